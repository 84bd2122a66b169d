#pragma once

#include "common/Rezultat.h"
#include "data/SL_Item.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ICD9List;
class SL_SlownikList;
class TDataModuleFak;

// The dictionary picker without its window: the state of one opening (type, title, groups, marked
// entries and codes) and its rules, with the search masks, the ICD-9 file, the import of clipboard text
// and the ICD-10 codes of a choice.
class WyborZeSlownika
{
public:
    // What the user chose: the dictionary entries and the code-page lines (the marked ones, else
    // the selected row) and, for ICD-10, the entries' codes. zatwierdzony is false after a cancel.
    struct Wybor {
        bool zatwierdzony = false;
        QString typ;
        QStringList wpisy;
        QStringList kody;
        QString kodyICD10;
    };

    // An opening for the caller's control: another control than last time clears the code search.
    void Otworz(bool wyborWielokrotny, const QString &typ, const QObject *kontrolka);
    // A (re)load of the dictionary: title and group kept, groups and marks emptied.
    void Zaladuj(const QString &tytul, const QString &grupa);
    // The groups of the loaded entries, in Polish order, each once (ignoring case).
    void UstawGrupy(const SL_SlownikList &slownik);
    void UstawGrupe(const QString &grupa) { m_biezacaGrupa = grupa; }
    void UstawProfil(int idProfilu) { m_idProfilu = idProfilu; }
    void UstawTylkoBadaniaLab(bool tylko) { m_tylkoBadaniaLab = tylko; }

    // The dictionary of the opening read into gSlownikList, and the window's writes on its rows;
    // a failed read gives the database's reason, a refused write the message for the user (that
    // the entry was not saved, then the database message with its reason, or the row found gone).
    Rezultat<> WczytajSlownik(TDataModuleFak &dm) const;
    Rezultat<> ZapiszPozycje(TDataModuleFak &dm, const SL_Item &pozycja) const;
    // An entry the item editor opens, as stored now with its state; none when it is gone.
    static Rezultat<std::optional<WczytanyWiersz<SL_Item>>> WczytajPozycje(TDataModuleFak &dm, int id);
    // The editor's save of an entry loaded with the state wczytany: written only while its row is
    // stored so. On a change meanwhile the entry and wczytany take the row as stored now, for the
    // next save to compare with; once written, wczytany is the state as written.
    Rezultat<ZmianaWiersza> ZmienPozycje(TDataModuleFak &dm, SL_Item &pozycja, StanWiersza &wczytany) const;
    Rezultat<> UsunPozycje(TDataModuleFak &dm, int id) const;
    Rezultat<> UsunSlownik(TDataModuleFak &dm) const;
    // Each name stored as a new entry of the group in the opening's dictionary; stops at the first
    // refused write.
    Rezultat<> ZapiszNowe(TDataModuleFak &dm, const QStringList &nazwy, const QString &grupa) const;

    // What an empty dictionary of the type offers to load: the question and the entries. Dosage
    // types offer the dosage texts, read then into tekstyDawkowania; other types offer nothing.
    // Fails when the dosage file is there but cannot be read.
    struct DomyslnaZawartosc {
        QString pytanie;
        QStringList teksty;
    };
    static Rezultat<std::optional<DomyslnaZawartosc>> Domyslna(const QString &typ, const QString &folderUstawien,
                                                               QStringList &tekstyDawkowania);
    // The lines of "dawkowanie.txt" in the settings folder, sorted and free of duplicates (both
    // ignoring case), else (no file, or no lines) the built-in seven. Fails with the reason when the
    // file is there but cannot be read.
    static Rezultat<QStringList> TekstyDawkowania(const QString &folderUstawien);

    // The row of the groups list to show after a load (row 0 is "<wszystkie>"): the named group,
    // ignoring case; with no group named and a positive hint, the group without a name; else 0.
    int WierszGrupy(const QString &grupa, int wskazowka) const;
    // The entries of the group (every entry when wszystkie) that match the search, in order.
    static QList<SL_Item> WpisyGrupy(const SL_SlownikList &slownik, bool wszystkie, const QString &grupa,
                                     const QString &szukaj, bool wCalejNazwie);

    // What a choice writes into the caller's control: a memo gets the codes (ICD-9) or entries,
    // each followed by CR LF, nothing when there are none; an edit gets an e-referral code's last
    // code or the entries joined by blanks, nothing (it keeps its text) when none was chosen.
    static QString TekstDoMemo(const Wybor &wybor);
    static std::optional<QString> TekstDoEdycji(const Wybor &wybor);

    // The memo after a text is put at the caret (on a line of its own unless the caret is at the
    // start; the text's CR LF become LF) and every line that is empty or holds only blanks is then
    // deleted, the whole memo over. The caret stands after the inserted text, or at the start of the
    // next line kept when its own line was deleted.
    struct WstawkaMemo {
        QString tekst;
        int kursor = 0;
    };
    static WstawkaMemo Wstawka(const QString &memo, int kursor, const QString &tekst);

    // The help of the import menu.
    static QString PomocImportu();

    // ICD-9 and the e-referral ICD-10 list show the code page, every other type the dictionary page.
    bool StronaKodow() const;
    // A click on an entry or a code: single choice marks only it, multiple choice toggles it.
    void PrzelaczWpis(const QString &nazwa);
    void PrzelaczKod(const QString &klucz);
    void WyczyscWpisy() { m_zaznaczone.clear(); }
    void WyczyscKody() { m_zaznaczoneICD.clear(); }
    // The code page's captions for the marked codes: "Wyczyść zaznaczenia (n)", "Wybierz (n)" (plain
    // "Wybierz" in single choice) and the clearing button shown only in multiple choice with marks.
    struct PodpisyKodow {
        QString wyczysc;
        QString wybierz;
        bool wyczyscWidoczne = false;
    };
    PodpisyKodow Podpisy() const;
    // OK: with nothing marked the selected row (empty: none) counts as chosen, as the user sees it.
    Wybor Zatwierdz(const QString &wybranyWpis, const QString &wybranyKod);

    const QString &Typ() const { return m_typ; }
    const QString &Tytul() const { return m_tytul; }
    bool WyborWielokrotny() const { return m_wyborWielokrotny; }
    bool ZmianaKontrolki() const { return m_zmianaKontrolki; }
    const QStringList &Grupy() const { return m_grupy; }
    const QString &BiezacaGrupa() const { return m_biezacaGrupa; }
    const QStringList &Zaznaczone() const { return m_zaznaczone; }
    const QStringList &ZaznaczoneICD() const { return m_zaznaczoneICD; }
    int IdProfilu() const { return m_idProfilu; }
    bool TylkoBadaniaLab() const { return m_tylkoBadaniaLab; }

    // Adds to a list kept sorted in Polish order and free of duplicates, both ignoring case; the
    // first spelling stays.
    static void DodajPosortowane(QStringList &lista, const QString &tekst);

    // A whole-string wildcard match: "*" any run, "?" any one character, everything else literal.
    static bool PasujeDoMaski(const QString &tekst, const QString &maska);
    // Whole-name match against the search text followed by "*" (or "*", text, "*" when the
    // whole name is searched); case is ignored.
    static bool PasujeDoSzukania(const QString &nazwa, const QString &szukaj, bool wCalejNazwie);

    // Fills an empty list from the ICD-9 file: every "pozycja_slownika" child of the root
    // "komunikat" that has child nodes, in document order; a loaded list is left as it is. A file
    // that is missing, cannot be read, is empty, is no XML, has another root or goes past a limit of
    // CzytanieXml (size, attributes, depth, lengths, DTD declarations, entities, namespaces,
    // encoding) fails with the message naming it, the list untouched. A dictionary of no entries
    // is read as such.
    static Rezultat<> WczytajICD9(const QString &plik, ICD9List &lista);
    // Fills an empty list from the file PlikICD9 picks. When that is the drug-base folder's copy (a
    // download) and it cannot be read, the copy shipped beside the program is read in its place: the
    // result is then the refusal of the download followed by "Wczytano słownik ICD-9 dostarczony z
    // programem: <path>", to be told to the user; "" when nothing was refused. Fails with the
    // first file's reason when no copy could be read.
    static Rezultat<QString> WczytajICD9ZDostarczonym(const QString &plikFolderuLekow, const QString &folderProgramu,
                                                      ICD9List &lista);
    // The ICD-9 file to read: the one of the drug-base folder (a download) when it is there, else
    // the one shipped beside the program, else the drug-base folder's path (a download's target).
    static QString PlikICD9(const QString &plikFolderuLekow, const QString &folderProgramu);

    // Lines as a string list reads them: CR LF, LF or CR end a line; a final break adds no line.
    static QStringList Linie(const QString &tekst);

    // The import variants of the picker's menu.
    enum class Import {
        KodyTrzyznakowe = 1, // ICD-10: lines whose code has three characters
        KodyWszystkie = 2,   // ICD-10: every line with a code
        TekstLinie = 3,      // every line one entry
        TekstCalosc = 4,     // the whole text one entry
    };
    struct PozycjaImportu {
        QString nazwa;
        QString grupa;
    };
    // The entries that importing the clipboard text adds, in order. Tabs count as blanks; code
    // lines already in the dictionary are left out; a code line's group is its first letter.
    static QList<PozycjaImportu> PozycjeImportu(const QString &schowek, Import wariant, const QString &biezacaGrupa,
                                                const SL_SlownikList &slownik);

    // "I10, I25.2": the codes (text before the first blank) of ICD-10 entries.
    static QString KodyICD10(const QStringList &wpisy);

private:
    QString m_typ;
    QString m_tytul;
    bool m_wyborWielokrotny = false;
    QStringList m_zaznaczone;
    QStringList m_zaznaczoneICD;
    QStringList m_grupy;
    QString m_biezacaGrupa;
    int m_idProfilu = 0;
    bool m_tylkoBadaniaLab = false;
    QPointer<QObject> m_ostatniaKontrolka;
    bool m_zmianaKontrolki = false;
};
