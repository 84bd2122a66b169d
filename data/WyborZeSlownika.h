#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ICD9List;
class SL_SlownikList;

// The rules of the dictionary picker that need no window: search masks, the ICD-9 file, the
// import of clipboard text and the ICD-10 codes of a choice.
class WyborZeSlownika
{
public:
    // A whole-string wildcard match: "*" any run, "?" any one character, everything else literal.
    static bool PasujeDoMaski(const QString &tekst, const QString &maska);
    // Whole-name match against the search text followed by "*" (or "*", text, "*" when the
    // whole name is searched); case is ignored.
    static bool PasujeDoSzukania(const QString &nazwa, const QString &szukaj, bool wCalejNazwie);

    // Fills an empty list from the ICD-9 file: every "pozycja_slownika" child of the root
    // "komunikat" that has child nodes, in document order. A loaded list, a missing file or
    // another root leaves the list as it is.
    static void WczytajICD9(const QString &plik, ICD9List &lista);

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
};
