/*
 * Loads and filters three text code lists used by the referral editor: units, exclusions and
 * ICD-10 entries. Wczytaj reads each file until a read succeeds and records a reason when one
 * fails. Gotowe and BrakujacyPlik report which file a kind still lacks, and FiltrujKody extracts
 * the lines of a kind's section. Ustaw fills all three lists directly and marks them present.
 */
#include "edocs/ListyKodowSkierowania.h"

#include "data/ICD9List.h"
#include "common/OdczytPliku.h"
#include "common/Przytnij.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Lists of a few hundred kilobytes; anything far larger is not such a list.
constexpr qint64 kNajwiekszyPlik = 16 * 1024 * 1024;

// The lines of the file; false when it is missing, or with the reason in powod when it is there
// but cannot be read or is larger than a list can be.
bool CzytajLinie(const QString &sciezka, QStringList &linie, QString &powod)
{
    // powod is cleared first, so an empty reason tells a missing file apart from an unreadable
    // one.
    powod.clear();
    if (!QFileInfo::exists(sciezka))
        return false;
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(sciezka, kNajwiekszyPlik);
    if (!dane) {
        powod = dane.blad();
        return false;
    }
    QString tekst = QString::fromUtf8(*dane);
    // Drops a leading byte-order mark and turns CRLF into LF, so that trimmed headers compare
    // exactly.
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linie = tekst.split(QLatin1Char('\n'));
    return true;
}

// A header is a short line containing a dot; FiltrujKody compares it with the section name
// followed by '.'.
bool JestNaglowkiem(const QString &linia)
{
    return linia.contains(QLatin1Char('.')) && linia.size() <= 9;
}

} // namespace

void ListyKodowSkierowania::Wczytaj(const QString &folder)
{
    const QDir katalog(folder);
    // Each list is read only while it is not yet present, so a later call retries just the files
    // that failed.
    if (!m_jestJednostki)
        m_jestJednostki = CzytajLinie(katalog.filePath(PlikJednostek()), m_jednostki, m_powodJednostek);
    if (!m_jestWykluczenia) {
        m_jestWykluczenia = CzytajLinie(katalog.filePath(PlikWykluczen()), m_wykluczenia, m_powodWykluczen);
        // The exclusions joined into one text, searched by substring in FiltrujKody; it is empty
        // when the read failed.
        m_wykluczeniaTekst = m_wykluczenia.join(QLatin1Char('\n'));
    }
    if (!m_jestICD10)
        m_jestICD10 = CzytajLinie(katalog.filePath(PlikICD10()), m_icd10, m_powodICD10);
}

Rezultat<> ListyKodowSkierowania::Gotowe(int rodzaj, bool diagnozy) const
{
    const QString brak = BrakujacyPlik(rodzaj, diagnozy);
    if (brak.isEmpty())
        return {};
    // Gives the reason recorded for the missing file, or a generic message naming the file when it
    // was simply absent.
    const QString &powod = brak == PlikICD10()       ? m_powodICD10
                           : brak == PlikWykluczen() ? m_powodWykluczen
                                                     : m_powodJednostek;
    return Rezultat<>::Blad(powod.isEmpty() ? QStringLiteral("Brak pliku [") + brak + QLatin1Char(']') : powod);
}

void ListyKodowSkierowania::Ustaw(const QStringList &jednostki, const QStringList &wykluczenia,
                                  const QStringList &icd10)
{
    m_jednostki = jednostki;
    m_wykluczenia = wykluczenia;
    m_wykluczeniaTekst = wykluczenia.join(QLatin1Char('\n'));
    m_icd10 = icd10;
    m_jestJednostki = m_jestWykluczenia = m_jestICD10 = true;
}

QString ListyKodowSkierowania::BrakujacyPlik(int rodzaj, bool diagnozy) const
{
    // ICD-10 mode needs only the ICD-10 file. Other kinds always need the exclusions, and numbered
    // sections need the units as well.
    if (diagnozy)
        return m_jestICD10 ? QString() : PlikICD10();
    if (!m_jestWykluczenia)
        return PlikWykluczen();
    // The numbered sections also need the exclusions, read above.
    if (SekcjaRodzaju(rodzaj).size() == 1 && !m_jestJednostki)
        return PlikJednostek();
    return QString();
}

QString ListyKodowSkierowania::SekcjaRodzaju(int rodzaj)
{
    // A one-character section selects the numbered units list, a longer one a section of the
    // exclusions file, and an unknown kind has no section.
    switch (rodzaj) {
    case 10:
    case 11:
        return QStringLiteral("1");
    case 20:
    case 21:
        return QStringLiteral("7");
    case 30:
    case 31:
        return QStringLiteral("4");
    case 40:
        return QStringLiteral("2");
    case 32:
        return QStringLiteral("SP");
    case 51:
        return QStringLiteral("UZ");
    case 52:
        return QStringLiteral("ZO");
    case 53:
        return QStringLiteral("PO");
    default:
        return QString();
    }
}

QStringList ListyKodowSkierowania::FiltrujKody(int rodzaj, bool diagnozy) const
{
    QStringList wynik;
    if (diagnozy) {
        wynik.reserve(m_icd10.size());
        for (const QString &linia : m_icd10) {
            const QString l = Teksty::Przytnij(linia);
            if (!l.isEmpty())
                wynik << l;
        }
        return wynik;
    }

    const QString sekcja = SekcjaRodzaju(rodzaj);
    if (sekcja.isEmpty())
        return wynik;
    const bool numerowana = sekcja.size() == 1;
    const QStringList &zrodlo = numerowana ? m_jednostki : m_wykluczenia;
    const QString otwarcie = sekcja + QLatin1Char('.');
    bool otwarta = false;
    // Collects the lines after the matching header until the next header closes the section. For
    // example, kind 21 takes the lines after "7." in the units file.
    for (const QString &linia : zrodlo) {
        const QString l = Teksty::Przytnij(linia);
        if (l.isEmpty())
            continue;
        if (JestNaglowkiem(l)) {
            if (otwarta)
                break;
            otwarta = l == otwarcie;
            continue;
        }
        if (!otwarta)
            continue;
        // In numbered sections, a unit whose first four characters occur anywhere in the
        // exclusions text is skipped.
        if (numerowana && m_wykluczeniaTekst.contains(l.left(4)))
            continue;
        wynik << l;
    }
    return wynik;
}

QString ListyKodowSkierowania::JednostkaPoKodzie(const QString &kod) const
{
    // Gives the first trimmed unit line whose first four characters equal kod, or an empty string
    // when none does.
    for (const QString &linia : m_jednostki) {
        const QString l = Teksty::Przytnij(linia);
        if (l.left(4) == kod)
            return l;
    }
    return QString();
}

void ListyKodowSkierowania::WyczyscListyICD(ICD9List &lista)
{
    lista.Wyczysc();
}

void ListyKodowSkierowania::DodajPozycjeICD(ICD9List &lista, const QString &linia)
{
    // Splits at the first space: the trimmed code before it, the name after it (at most 1000
    // characters). A line without a space is all code and has no name.
    const qsizetype odstep = linia.indexOf(QLatin1Char(' '));
    ICD9Item pozycja;
    pozycja.kod = Teksty::Przytnij(odstep < 0 ? linia : linia.left(odstep));
    pozycja.nazwa = odstep < 0 ? QString() : linia.mid(odstep + 1, 1000);
    lista.DodajPozycjeICD10(pozycja);
}
