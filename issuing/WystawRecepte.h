#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "data/PacjentInfo.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyLista.h"
#include "data/StanWiersza.h"
#include "issuing/DaneLek.h"
#include "issuing/DaneRecepty.h"
#include "issuing/DaneZdalne.h"
#include "issuing/DrukReceptPacjenta.h"
#include "issuing/EReceptyModel.h"
#include "issuing/KontekstEDokumentow.h"
#include "issuing/MyStrStrList.h"
#include "issuing/ReceptyPapieroweModel.h"
#include "issuing/SkierowaniaModel.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDataModuleFak;

class eWUS;

// State and rules of the prescription window: the profile and patient it works for, the members
// its commands share, the first activation and the texts of its caption and patient panel.
class WystawRecepte
{
public:
    // The tabs of the prescription lists, in the order of the tab control.
    enum Zakladka { ZakladkaPapierowe = 0, ZakladkaERecepty = 1, ZakladkaSkierowania = 2 };

    // What loading needs of the user; the window plugs in its dialogs.
    struct Interakcja {
        std::function<void(const QString &tekst)> komunikat;
        // The position of the chosen name, -1 when cancelled.
        std::function<int(const QStringList &nazwyProfili)> wybierzProfil;
        // True when the password typed for the profile matches its stored value.
        std::function<bool(const _ReceptaWystawcaInfo &profil)> zaloguj;
    };

    // Items of the date filter.
    enum FiltrDatyERecept { FiltrDzisiaj = 0, FiltrOstatniaWizyta = 1, FiltrWszystkie = 2 };

    // One item of the pools combo.
    struct PozycjaPuli {
        QString opis;
        int idpuli = 0;
    };

    _PacjentInfo Pacjent;
    _ReceptaWystawcaInfo Profil;
    _ReceptyLista ReceptyPapierowe;
    _PulaNumerowLista Pule;
    int IdProfilu = -1;
    bool TrybZdalny = false;
    bool TrybShowPL = false;
    QString IdPacjentaShowPL;
    QString IdProfiluShowPL;
    QStringList ArgumentyZdalne; // the command line after the program name, in a remote start
    DaneZdalne Zdalne;           // the keys of a "remote" start
    QString ProfilZdalny;        // the key PROFIL of a remote start
    QString PeselZdalny;
    QString RozpoznanieZdalne1;
    QString RozpoznanieZdalne2;
    bool TylkoSkierowania = false;
    bool PokazRecepty = false;
    bool TrybAuto = false;
    bool KopiaUtworzona = false;
    bool Aktywowano = false;
    QStringList PodsumowanieRecept;
    QStringList PodsumowanieLekow;
    MyIntWithStrList WynikiZdalne;
    MyStrStrList HistoriaReceptur;
    QString NazwaSzablonu;
    QString TypNowegoLeku = QStringLiteral("Rp");
    int LiczbaNiewyslanych = 0;
    QString DataDoPowielenia;
    QStringList BuforSkierowania;

    // The lists the window shows.
    ReceptyPapieroweModel ModelRecept;
    EReceptyModel ModelERecept;
    SkierowaniaModel ModelSkierowan;

    // Works on the data module and reads the settings it is handed, which both outlive it.
    WystawRecepte(TDataModuleFak &dm, const Konfiguracja &ustawienia);
    WystawRecepte(TDataModuleFak &dm, const Konfiguracja &&) = delete;

    bool JestProfil() const { return Profil.ids != -1; }
    bool JestPacjent() const { return Pacjent.idp != -1; }
    // The window's state as the e-document rules see it; valid while this object lives.
    KontekstEDokumentow Kontekst();

    // The state part of the first activation; false when it already ran for this opening.
    bool PierwszaAktywacja();
    // Step 3 of the remote start: the members of a "showPL" or "remote" start from
    // ArgumentyZdalne. Gives the decoded lines of a "remote" start (for the hidden memo).
    QStringList UstawStartZdalny();
    // The clipboard answer of the remote close: the results appended to PodsumowanieRecept, as
    // text with every item followed by CR LF.
    QString OdpowiedzZdalna();
    // The answer of a remote run that issued nothing (after UstawStartZdalny): what the close
    // would give with no result.
    QString OdpowiedzBezWynikow() const;
    // Told when the answer of a remote run does not reach the clipboard holder; the reason follows.
    static const QString kOdpowiedzNiePrzekazana;

    // The tab the lists open on.
    Zakladka ZakladkaStartowa() const;
    // Whether a tab is shown: outside remote mode all are.
    bool ZakladkaWidoczna(Zakladka zakladka) const;

    // Loads the profile (in remote mode chosen from gWystawcyLista), its pools and the patient; a
    // failed read is told through interakcja.
    void WczytajProfilIPacjenta(const Interakcja &interakcja);
    // The profile's date filter item (0..2) as the settings keep it, their default item when they
    // hold none or another number.
    int FiltrDaty() const;

    // "Profil: <name>[ [<doctor>]] ID: <id> v. <version>".
    QString Tytul() const;
    // HTML of the patient panel; stored values are escaped.
    QString EtykietaPacjenta() const;

    // Reads the current patient again by its idp. A patient whose row is gone is dropped, never
    // stored again; so is one that cannot be read, and that fails.
    [[nodiscard]] Rezultat<> PrzeladujPacjenta();
    // The patient the picker chose.
    [[nodiscard]] Rezultat<> WybierzPacjenta(int idp);
    // Whether the current patient's row can be read for editing; a failed read gives the message.
    Rezultat<> PacjentDoEdycji() const;
    // After the profile editor saved: the profile read again.
    [[nodiscard]] Rezultat<> PrzeladujProfil();
    // The profile's pools; none when they cannot be read, and that fails.
    [[nodiscard]] Rezultat<> PrzeladujPule();

    // The paper list: the patient's prescriptions of the range (0 all, 1 today, 2 the last month,
    // 3 the last year), only the cyclic or unprinted ones when asked. A failed read leaves the
    // list empty and fails.
    [[nodiscard]] Rezultat<> OdswiezRecepty(int zakres, bool tylkoCykliczneLubDoWydruku);
    // "&Drukuj (<unprinted>)".
    QString TekstPrzyciskuDrukuj() const;
    bool SaNiewydrukowane() const { return ReceptyPapierowe.LiczbaNiewydrukowanych() > 0; }
    // "Drukuj" is there for unprinted prescriptions and for those whose print nobody confirmed.
    bool DrukujWlaczony() const;
    // The prescription at a position of the paper list; nullptr when none.
    const _ReceptaInfo *Recepta(int pozycja) const;
    // The drug text of the prescription at a position; empty when none.
    QString OpisRecepty(int pozycja) const;
    // "Usuń receptę" on the prescription at a position: asked first (tak: true for "Tak"), naming
    // a print job that took it and nobody confirmed (read as stored now), then deleted with its drug
    // lines; one a print job took after the question is asked about again. True when the list is
    // to be read again; a failed delete gives the program's database message.
    Rezultat<bool> UsunRecepte(int pozycja, const std::function<bool(const QString &pytanie)> &tak);

    // The e-prescription grid under the date filter; counts LiczbaNiewyslanych, which leaves out the lines
    // another program sends now (their key column holds one of trwajace, the claims live runs hold, which
    // their status cells name; of those, niesprawdzone are the claims whose runs cannot be tested, named so).
    // Gives the grid row of ider, -1 when it is not shown; a failed read empties the grid and gives the message.
    Rezultat<int> OdswiezERecepty(int ider, int filtrDaty, const QSet<QString> &trwajace = {},
                                  const QSet<QString> &niesprawdzone = {});
    // The e-referral grid, every referral, those another program sends or cancels now named so (as trwajace and
    // niesprawdzone tell); the grid row of ider, -1 when none. A failed read empties the grid and gives the message.
    Rezultat<int> OdswiezSkierowania(int ider, const QSet<QString> &trwajace = {},
                                     const QSet<QString> &niesprawdzone = {});
    // "dzisiaj", "wczoraj" or "<n> dni temu", counted from Clock::today().
    static QString DzienWzgledny(const QDate &data);
    // The short code under a drug line's refund level: its entitlement, else its payer.
    static QString KodUprawnienia(const QString &uprawnienia, const QString &platnik);

    // Items of the pools combo: active pools with free numbers.
    QList<PozycjaPuli> PozycjePul() const;
    // The low-pool warning when one is due (also at the threshold); empty otherwise.
    QString OstrzezenieOPulach() const;

    // --- templates, documents and eWUŚ
    // The template names (the own drug base's groups), in the order read.
    [[nodiscard]] Rezultat<QStringList> SzablonyReceptur() const;
    // A template name as a menu item shows it: "&" doubled, so it marks no accelerator.
    static QString TekstPozycjiSzablonu(const QString &nazwa);
    // The help text of "Jak utworzyć szablon?" as rich text: its list items indented by the lists.
    static QString PomocSzablonow();

    // One item of the documents menu; grupa names the submenu, empty for the menu itself.
    struct PozycjaDokumentu {
        QString grupa;
        QString tekst;
        int rodzaj = 0;
    };
    static const QList<PozycjaDokumentu> &PozycjeDokumentow();
    // What the document generator is given besides the profile and patient.
    struct ZlecenieDokumentu {
        int rodzaj = 0;
        QList<QPair<QString, QString>> pola; // field name, value
    };
    static ZlecenieDokumentu InformacjaBrakUprawnien();

    // The outcome of "Sprawdź" with a sender: the messages in the order shown and, when the eWUŚ
    // edits change, their new texts.
    struct SprawdzenieEwus {
        QStringList komunikaty;
        bool zmienPola = false;
        QString status;
        QString operacja;
    };
    SprawdzenieEwus SprawdzEwus(eWUS &klient) const;
    // True when the status text of the last check does not confirm the entitlement.
    static bool BrakUprawnienEwus(const QString &status);

    // objectName of the button a letter key clicks; empty for other keys.
    static QString PrzyciskSkrotu(int klawisz);

    // What the paper-prescription commands need of the prescription editor and the user. edytuj
    // prepares the editor with recepta (and, with a template, its lines), shows it when pokaz is
    // set, stores it through zapis before it closes (a failed store is told and keeps it open; an
    // unshown one then gives mrCancel), leaves the editor's record in recepta and gives the modal
    // result.
    struct EdytorRecepty {
        std::function<int(_ReceptaInfo &recepta, bool brakUprawnien, const std::optional<QString> &szablon, bool pokaz,
                          const DaneRecepty::ZapisRecepty &zapis)>
            edytuj;
        std::function<void(const QString &tekst)> komunikat;
        // A Tak/Nie question, true for "Tak"; unset: "Nie".
        std::function<bool(const QString &pytanie)> pytanie;
    };
    // The template name that asks for an empty prescription, saved without the editor.
    static const QString PustaRecepta;

    // Whether the practice database is open for a remote start.
    static bool BazaOtwarta(const TDataModuleFak *dm);
    // The profile's password as its hash after a log-in with an older stored form, sprawdzone, the
    // stored value it was checked against; the message when the database refused it or another
    // program changed the password or deleted the profile meanwhile.
    static Rezultat<> ZapiszSkrotHasla(TDataModuleFak &dm, int idProfilu, const QString &skrot,
                                       const QString &sprawdzone);

    // A new prescription of the kind for the current patient.
    _ReceptaInfo NowyRekord(const QString &typ, const QString &statusEwus) const;
    // The commands; true when the list is to be read again: a prescription was stored, or the one
    // to edit turned out changed or deleted by another program.
    bool NowaRecepta(const QString &typ, bool zSzablonu, const QString &nazwaSzablonu, const QString &statusEwus,
                     const EdytorRecepty &edytor);
    // The edit of a prescription a print job holds (taken, nobody confirmed or gave it back) asks first:
    // its paper may show what the edit changes.
    bool EdytujRecepte(int indeks, const QString &statusEwus, const EdytorRecepty &edytor);
    [[nodiscard]] bool KopiujRecepte(int indeks, const QString &statusEwus, const EdytorRecepty &edytor);

    // What the print commands need of the print dialog and the recommendations window.
    struct Drukowanie {
        // Shows the print dialog for the records (blank forms when puste is set); true when the
        // print was confirmed.
        std::function<bool(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent,
                           const _ReceptyLista &recepty, bool puste, bool bezPytania)>
            drukuj;
        std::function<void(const QString &tekst)> komunikat;
        // Shows the recommendations window filled with tekst, or with ponownie as the user left
        // it; mrOk asks for a print, tekst then holds the user's text.
        std::function<int(QString &tekst, bool ponownie)> zalecenia;
        // Asks about prescriptions or numbered blanks a print job took and nobody confirmed; unset:
        // nothing changes.
        std::function<DrukReceptPacjenta::Odpowiedz(const QString &pytanie)> niepotwierdzone;
        // A Tak/Nie question, true for "Tak"; unset: "Nie".
        std::function<bool(const QString &pytanie)> pytanie;
    };
    // The options of the numbered-blanks page.
    struct OpcjeBlankietow {
        int idPuli = -1; // -1: no pool chosen
        int liczba = 10;
        bool bezNumeru = false;
        bool daneSwiadczeniodawcy = false;
        bool daneLekarza = false;
    };

    // The profile handed to the print dialog: the stamp as a file of the documents folder.
    _ReceptaWystawcaInfo ProfilDoWydruku() const;
    _ReceptaWystawcaInfo ProfilBlankietow(const OpcjeBlankietow &opcje) const;
    _ReceptaWystawcaInfo ProfilZalecen() const;
    static _ReceptaInfo RekordBlankietu(const QString &numer);
    static _ReceptaInfo RekordZalecen(const QString &tekst);
    // The recommendations' first text: today's prescriptions, each followed by an empty line.
    QString TekstZalecen() const;

    // Print of the unprinted prescriptions, read afresh: every print job of the dialog takes them
    // first (DrukReceptPacjenta). Those a print job took and nobody confirmed are asked about
    // first, and print only when the user gives them back. True when the list is to be refreshed:
    // after a confirmed print or an answer about them, when the dialog closed with its print
    // undecided, or when another program printed, took, changed or deleted one meanwhile.
    bool DrukujRecepty(const Drukowanie &druk);
    // What the print dialog's jobs do with the prescriptions DrukujRecepty prints or the numbers
    // DrukujBlankiety reserved; empty outside them, so the other prints mark nothing.
    const ZajecieWydruku &ZajecieDruku() const { return m_zajecieDruku; }
    // Numbered blanks: their numbers are spent in the pool before the dialog opens. They go back
    // only when nothing printed or the user said the print failed ("Nie"); a print left undecided
    // ("Anuluj", or the question closed) keeps them spent and says so.
    void DrukujBlankiety(const OpcjeBlankietow &opcje, const Drukowanie &druk);
    // A reprint of a printed prescription, which writes nothing. One whose print nobody confirmed is
    // refused while a live job of another program holds it, and asked about otherwise.
    void DrukujPonownie(int indeks, const Drukowanie &druk) const;
    void DrukujZalecenia(const Drukowanie &druk) const;

private:
    TDataModuleFak &m_dm;
    const Konfiguracja &m_ustawienia;
    ZajecieWydruku m_zajecieDruku;

    bool BezNumeru() const { return Profil.TYP_PROFILU != 0; }
    // Stores a new prescription, with a number from the pools unless the profile gives none;
    // reloads the pools on failure and gives the pool or database message.
    [[nodiscard]] Rezultat<> ZapiszNowa(_ReceptaInfo &recepta);
    // Stores an edited prescription; the message names what was not done.
    [[nodiscard]] Rezultat<> ZapiszZmiany(_ReceptaInfo &recepta);
    // The editor's stores of a new prescription and of an edit of one as loaded (written only while
    // its rows still read so; one another program deleted may be saved anew with the next number);
    // zmienionaWInnym is set once a save of the edit met another program's change or deletion.
    DaneRecepty::ZapisRecepty ZapisNowej();
    DaneRecepty::ZapisRecepty ZapisZmian(const StanWiersza &wczytana, bool &zmienionaWInnym);
    Rezultat<ZmianaWiersza> DodajRecepte(_ReceptaInfo &recepta);
    Rezultat<ZmianaWiersza> ZmienRecepte(StanWiersza &wczytana, _ReceptaInfo &recepta);
    // Gives the numbers of blanks that did not print back to their pool, unless another program took
    // a number since; a failure names them as spent.
    void OddajNumery(int idPuli, const QStringList &numery, const QString &poprzedni, const Drukowanie &druk);
    void wybierzProfilZdalnie(const Interakcja &interakcja);
    void wczytajPacjenta(const Interakcja &interakcja);
};
