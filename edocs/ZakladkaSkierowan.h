#pragma once

#include "common/Rezultat.h"
#include "data/ESkierowaniaWBazie.h"
#include "edocs/EdytorSkierowania.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/KontekstEDokumentow.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SiatkaEDokumentow;
class TDataModuleFak;

// Rules of the e-referral tab of the prescription window: the button states, the kind menu, new,
// edited and copied referrals, the information printout and the exchange with the sender (send,
// cancel, preview) with the HTML page of the built document. Rows are the grid's data rows from 0.
class ZakladkaSkierowan
{
public:
    enum class Tryb { Wyslij, Anuluj, Podglad };

    struct StanPrzyciskow {
        bool wyslij = false;
        bool edytuj = false;
        bool usun = false;
        bool anuluj = false;
        bool drukuj = false;
        bool kopiuj = false;
    };

    // One item of the kind menu; a caption "-" is a separator.
    struct PozycjaRodzaju {
        QString podpis;
        int rodzaj = 0;
        bool wlaczona = false;
    };

    // What an exchange needs of the user and the window.
    struct Interakcja {
        std::function<void(const QString &tekst)> komunikat;
        std::function<bool(const QString &tekst)> pytanie; // defaults to "Nie"
        std::function<void(const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze)> pokazBlad;
        std::function<void(const QString &strona)> otworzStrone; // a failure is told by the opener
        std::function<void(int ider)> odswiezListe;
    };

    static const QString kPytanieAnulowania;
    static const QString kBrakUmowy;
    static const QString kBrakDoWydruku;
    // A sent referral without its key (kept from older results that lacked it) is not cancelled.
    static const QString kBrakKluczaSkierowania;
    static const QString kNieWyslano;
    static const QString kNieAnulowano;
    // Another program sent, cancelled, claimed, changed or deleted the referral since the list was filled.
    static const QString kWysylkaWInnymProgramie;
    static const QString kAnulowanieWInnymProgramie;
    // Asked before a cancellation that left no definite result is repeated ("Nie" preselected).
    static const QString kPytanieNiepewnegoAnulowania;
    // A successful answer without the referral's key (%1: its number): it stays uncertain.
    static const QString kBezKluczaSkierowania;

    // zalegle: the program's pickup, run before a send or a cancellation.
    ZakladkaSkierowan(const KontekstEDokumentow &kontekst, TDataModuleFak &dm, ZalegleWyniki &zalegle);

    StanPrzyciskow UstawPrzyciskiSkierowan(const SiatkaEDokumentow &siatka, int wiersz) const;

    // The kind menu: the editor's kind list, "00" lines separating.
    static QList<PozycjaRodzaju> RodzajeSkierowan();

    // The ICD-9 dictionary on the maker's server, the question and name of its download, and the
    // check that a downloaded file reads as that dictionary.
    static QString AdresICD9(const Konfiguracja::SekcjaAktualizacja &aktualizacja);
    static const QString kPytanieICD9;
    static const QString kNazwaICD9;
    static bool JestSlownikiemICD9(const QString &plik);

    // A saved editor's referral as a new unsent row dated today; gives its id. A failed write says
    // that the referral was not saved, with the reason.
    Rezultat<int> DodajSkierowanie(int rodzaj, const QString &tytul, const QString &refundacja, const QString &rekord);
    // The unsent referral behind a grid row with its state, read for editing; none for a sent row. One being
    // sent, or whose last send may have been taken, fails with ZakladkaERecept::kNiepewnyNieDoEdycji, or with why a run
    // the pickup did not see end holds it (zalegle, ZalegleWyniki::Dokonczenie::Wstrzymanie).
    Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>>
    WierszDoEdycji(const SiatkaEDokumentow &siatka, int wiersz, const ZalegleWyniki::Dokonczenie &zalegle) const;
    Rezultat<std::optional<WierszSkierowania>> Wiersz(int ider) const;
    // The referral editor's store of a new referral of that kind; ider gets its id once stored.
    EdytorSkierowania::ZapisSkierowania ZapisNowegoSkierowania(int rodzaj, int &ider) const;
    // The store of an edit of the referral as loaded: written only while the row still reads so. A
    // row another program changed is handed back for the editor to load or overwrite, unless it
    // was sent or is being sent meanwhile (then refused); one deleted meanwhile may be saved as a
    // new referral, whose id goes to ider.
    EdytorSkierowania::ZapisSkierowania ZapisEdycjiSkierowania(const WczytanyWiersz<WierszSkierowania> &skierowanie,
                                                               int &ider) const;

    // Fills gEReceptyLista with the sent referral; false (list empty) for any other row.
    Rezultat<bool> SkierowanieDrukuj(int ider);

    // The exchange in one of its three modes for the referral of the grid row. A send or a cancellation
    // claims the row only while it reads as the grid shows it, so two programs never send or cancel it
    // at once.
    void SkierowanieWyslij(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja);
    // "skierowanie_<DocumentNumer>.html" of the exchange folder; characters other than letters,
    // digits, "-" and "_" of the number become "_".
    static QString StronaSkierowania(const Konfiguracja::SekcjaFoldery &foldery, const QString &numerDokumentu);
    // Renders the built document into the page (empty: the default page) and opens it when asked.
    static void PodgladSkierowania(const Konfiguracja::SekcjaFoldery &foldery, bool otworz, const QString &strona,
                                   const Interakcja &interakcja);

private:
    Rezultat<ZmianaWiersza> ZmienSkierowanie(WczytanyWiersz<WierszSkierowania> &wczytany,
                                             EdytorSkierowania::Zapis &zapis);
    Rezultat<ZmianaWiersza> DodajNoweSkierowanie(int rodzaj, const EdytorSkierowania::Zapis &zapis, int &ider);

    NameValueList Zapytanie(Tryb tryb, const WierszSkierowania &w, const NameValueList &poczatek) const;
    // Stores what earlier runs left unstored (a change refills the list) and whether the row may be sent or
    // cancelled now: neither its last result waits on disk nor does a live run hold it as the list read it;
    // else the user is told why. wInnymFolderze, when given, tells whether its last send's or cancellation's result
    // waits in another exchange folder.
    bool Wolny(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja,
               bool *wInnymFolderze = nullptr);
    // After a success: the preview opened, or the store's outcome told (it runs in the exchange sequence).
    void Sukces(Tryb tryb, const WierszSkierowania &w, const WymianaZNadawca::Wynik &wynik,
                const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis, const Interakcja &interakcja);

    KontekstEDokumentow kontekst_;
    TDataModuleFak &dm_;
    ZalegleWyniki &zalegle_;
};
