#pragma once

#include "common/Rezultat.h"

#include <QString>
#include <QStringList>

class ICD9List;

// The code lists of the referral editor: the organisational-cell specialty codes (in numbered
// sections), the lists of kinds with a list of their own (sections "CHZ.", "PO.", "UZ.", "ZO.",
// "SP.") and the Polish ICD-10. Each is read once from a UTF-8 file beside the program, one entry
// a line (code, a blank, the name), section headers such as "1." on lines of their own.
class ListyKodowSkierowania
{
public:
    static QString PlikJednostek() { return QStringLiteral("jednostki.txt"); }
    static QString PlikWykluczen() { return QStringLiteral("jednostki_wykluczenia.txt"); }
    static QString PlikICD10() { return QStringLiteral("icd10.txt"); }

    // Reads the files of the folder that are not read yet; a missing file, one that cannot be read
    // and one larger than 16 MiB leave their list unread (the reason kept for Gotowe).
    void Wczytaj(const QString &folder);
    void Ustaw(const QStringList &jednostki, const QStringList &wykluczenia, const QStringList &icd10);

    // The file a pick of this list still lacks ("" when everything it needs is read).
    QString BrakujacyPlik(int rodzaj, bool diagnozy) const;
    // Whether a pick of this list has every file it needs; else "Brak pliku [<name>]" for a missing
    // file, or the reason a file there was not read (naming its path).
    Rezultat<> Gotowe(int rodzaj, bool diagnozy) const;

    // The diagnosis list (every ICD-10 line, trimmed) or the unit list of the referral kind.
    QStringList FiltrujKody(int rodzaj, bool diagnozy) const;
    // The first unit line whose code is the given one, trimmed; "" when there is none.
    QString JednostkaPoKodzie(const QString &kod) const;

    // The picker's shared ICD list lent to the editor: emptied before and after a pick, and
    // filled with the built list's lines (code before the first blank, the name after it, at most
    // 1000 characters), marked as not holding the ICD-9 file so no first-letter filter applies.
    static void WyczyscListyICD(ICD9List &lista);
    static void DodajPozycjeICD(ICD9List &lista, const QString &linia);

    // The section a kind's units come from: a digit for the numbered sections, letters for the
    // kinds with a list of their own; "" for an unknown kind.
    static QString SekcjaRodzaju(int rodzaj);

private:
    bool m_jestJednostki = false;
    bool m_jestWykluczenia = false;
    bool m_jestICD10 = false;
    QStringList m_jednostki;
    QStringList m_wykluczenia;
    QString m_wykluczeniaTekst; // the whole text, searched for excluded codes
    QStringList m_icd10;
    // Why a file that is there was not read; "" when it was read or is missing.
    QString m_powodJednostek;
    QString m_powodWykluczen;
    QString m_powodICD10;
};
