#pragma once

#include "common/NameValueList.h"
#include "common/Rezultat.h"
#include "data/LinieEReceptWBazie.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/DaneLeku.h"
#include "issuing/KomorkiEDokumentow.h"
#include "issuing/KontekstEDokumentow.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class SiatkaEDokumentow;
class TDataModuleFak;

// Rules of the e-prescription tab of the prescription window, over the window's state: the
// button states, the date filter's setting, adding and editing lines, the compounded-drug
// history, copying and deleting lines. Rows are the grids' data rows counted from 0.
class ZakladkaERecept
{
public:
    using Siatka = KomorkiEDokumentow::Siatka;
    // A question defaulting to "Nie"; true for "Tak".
    using Pytanie = std::function<bool(const QString &tekst)>;

    struct StanPrzyciskow {
        bool wyslijJedna = false;
        bool weryfikacja = false;
        bool edytuj = false;
        bool usun = false;
        bool anuluj = false;
        bool drukuj = false;
        bool drukujPakiet = false;
        bool powiel = false;
        bool wszystkie = false; // visible and enabled
        QString podpisWszystkie;
        bool dzien = false; // the day item visible
        QString podpisDnia;
    };

    enum class WynikPowielenia { Brak, Odmowa, Powielono };
    static const QString kBrakDoPowielenia;
    // A delete refused since another program sent, claimed, changed or deleted the row meanwhile.
    static const QString kUsuniecieWInnymProgramie;
    // Put before the delete question of a row whose last send may have been taken by the platform.
    static const QString kRyzykoUsunieciaRecepty;
    static const QString kRyzykoUsunieciaSkierowania;

    ZakladkaERecept(const KontekstEDokumentow &kontekst, TDataModuleFak &dm);

    // Sets DataDoPowielenia and gives the states for the row of the e-prescription grid.
    StanPrzyciskow UstawPrzyciskiERecept(const SiatkaEDokumentow &siatka, int wiersz);

    // Keeps the filter item as the profile's ReceptyFiltr setting and stores it at once; errors are
    // ignored.
    void ZapiszFiltr(Konfiguracja &ustawienia, int indeks) const;
    // The e-prescription help page on the maker's server of aktualizacja.
    static QString AdresPomocy(const Konfiguracja::SekcjaAktualizacja &aktualizacja);

    // The picker kind of the add buttons: 1 devices for "W", 2 foods for "S", else 0.
    static int RodzajWyboru(QChar rodzaj);

    // An editor's saved record as a new unsent line dated today; gives its id. A compounded line
    // empties the history. Writes that fail say that the line was not saved, with the reason.
    Rezultat<int> DodajLinie(const QString &rodzaj, const NameValueList &rekord, const QString &typ);
    // The unsent line behind a grid row with its state, read for editing; none for the header, a sent or
    // cancelled row and a row that is gone. A line being sent, or whose last send may have been
    // taken, is not edited: it fails with kNiepewnyNieDoEdycji, or with why a run the pickup did not see end holds
    // it (zalegle, ZalegleWyniki::Dokonczenie::Wstrzymanie), and the editor does not open.
    Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>>
    LiniaDoEdycji(const SiatkaEDokumentow &siatka, int wiersz, const ZalegleWyniki::Dokonczenie &zalegle) const;
    // The drug-line editor's store of a new line of that kind; ider gets its id once stored.
    DaneLeku::ZapisLinii ZapisNowejLinii(const QString &rodzaj, int &ider) const;
    // The store of an edit of the line as loaded: written only while the row still reads so. A row
    // another program changed is handed back for the editor to load or overwrite, unless it was
    // sent or is being sent meanwhile (then refused); one deleted meanwhile may be saved as a new
    // line, whose id goes to ider.
    DaneLeku::ZapisLinii ZapisEdycjiLinii(const WczytanyWiersz<WierszERecepty> &linia, int &ider) const;

    // What a refused save says under what was not saved when another program sent the document,
    // or began to, after its editor opened.
    static const QString kWyslanyWMiedzyczasie;
    // What a refused save or copy says under what was not done when the patient it is for was deleted meanwhile.
    static const QString kPacjentUsuniety;
    // A failed write of a new line or referral for the patient idp: that the patient is gone when it is (the
    // database refuses the row by its key), else the database's reason; both under co.
    static QString NieZapisanoDlaPacjenta(TDataModuleFak &dm, int idp, const QString &co, const QString &blad);
    // Why a line or referral that is being sent or may have been taken is not opened for editing (%1:
    // the numbers of the documents it went out as, when known).
    static const QString kNiepewnyNieDoEdycji;
    static QString NiepewnyNieDoEdycji(const QString &numery);

    // Fills HistoriaReceptur once: every compounded line by name, refund reset to 100%. A failed
    // read leaves it empty and not loaded.
    Rezultat<> WczytajHistorieReceptur(bool wszystkieProfile);
    static QString SzablonReceptury(const QString &tresc);

    // Asks, deletes the row behind the grid row and removes it from the grid; with a single data row
    // that row is taken whatever row was given. A row whose last send may have been taken is asked
    // about with that risk named first, and with the exchange folder that picks its result up when that is another's;
    // one that carries a claim a run the pickup that ran first did not see end holds (zalegle), as the grid read it or
    // as the row reads now, is not asked about and fails with why (ZalegleWyniki::Dokonczenie::Wstrzymanie).
    // Only a row still unsent with the key column the grid read is deleted. True when deleted, false
    // when there is no row or the answer was "Nie"; fails with the message when the database refused
    // the delete or the row changed meanwhile (kUsuniecieWInnymProgramie).
    Rezultat<bool> UsunWybranaPozycje(Siatka siatka, SiatkaEDokumentow &wiersze, int wiersz, bool usun,
                                      const ZalegleWyniki::Dokonczenie &zalegle, const Pytanie &pytanie);
    // The grid's delete key: deletes an unsent row; the grid itself never removes one.
    Rezultat<> UsunKlawiszem(Siatka siatka, SiatkaEDokumentow &wiersze, int wiersz,
                             const ZalegleWyniki::Dokonczenie &zalegle, const Pytanie &pytanie);

    // A copy of the line as an unsent line dated today.
    Rezultat<> Powiel(int ider);
    // Copies of every sent line of the day DataDoPowielenia, newest source first; Brak is told
    // with kBrakDoPowielenia.
    Rezultat<WynikPowielenia> PowielDzien(const Pytanie &pytanie);

    // Gathers the sent lines of the selected row's day (or package) into gEReceptyLista, newest
    // first. Gives what tells the user why there is nothing to print, empty when the print dialog
    // is to be shown; a failed read fails.
    Rezultat<QString> DrukujReceptyElektroniczne(bool poPakiecie, const SiatkaEDokumentow &siatka, int wiersz);

private:
    // The line as it was loaded, changed only while the row still reads so; see ZapisEdycjiLinii.
    Rezultat<ZmianaWiersza> ZmienLinie(WczytanyWiersz<WierszERecepty> &wczytany, DaneLeku::Linia &linia);
    Rezultat<ZmianaWiersza> DodajNowaLinie(const QString &rodzaj, const DaneLeku::Linia &linia, int &ider);

    KontekstEDokumentow kontekst_;
    TDataModuleFak &dm_;
};
