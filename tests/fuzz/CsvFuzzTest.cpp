/*
 * Fuzzes the CSV reader PlikCSV with random byte strings from a fixed seed, so every run sees the
 * same inputs. The first test feeds arbitrary bytes. Each input must either be refused with a
 * message and an unknown encoding, or read as records of bounded count and width that end without
 * a refusal. The second test builds quoted records containing separators, quotes and line breaks,
 * and requires them to read back exactly. The third test checks very wide records against MaksPol.
 */
#include "data/PlikCSV.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class LosoweBajty
{
public:
    // uniform_int_distribution includes both bounds, so Liczba(0, 3) can return 0, 1, 2 or 3.
    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

    QByteArray Bajty(const QByteArray &znaki, int dlugosc)
    {
        QByteArray wynik;
        // The length is itself drawn from 0..dlugosc, so empty inputs occur too. znaki must not be
        // empty, or the index range becomes 0..-1.
        for (int i = Liczba(0, dlugosc); i > 0; --i)
            wynik += znaki.at(Liczba(0, int(znaki.size()) - 1));
        return wynik;
    }

private:
    std::mt19937 m_gen{20261214};
};

} // namespace

TEST(CsvFuzz, AnyBytesReadAsBoundedRecords)
{
    LosoweBajty los;
    // Separators, quotes, every line end, blanks, Polish cp1250 and UTF-8 bytes, NUL and marks.
    const QByteArray znaki("ab;,\"\"\r\n \t\xA3\xD3\xC5\x81\xEF\xBB\xBF\xFF\xFE");
    for (int i = 0; i < 20000; ++i) {
        // The NUL is appended here because the QByteArray constructor taking a C string stops at
        // the first NUL.
        const QByteArray bajty = los.Bajty(znaki + QByteArray(1, '\0'), 80);
        PlikCSV plik;
        if (const Rezultat<> ustawiono = plik.Ustaw(bajty); !ustawiono) {
            ASSERT_EQ(PlikCSV::Rozpoznaj(bajty), PlikCSV::Kodowanie::Nieznane);
            ASSERT_FALSE(ustawiono.blad().isEmpty());
            continue;
        }
        // Each record takes at least one character or line end, and holds at most the limit.
        int rekordy = 0;
        Rezultat<std::optional<QStringList>> r = plik.Nastepny(QLatin1Char(';'));
        for (; r && r->has_value(); r = plik.Nastepny(QLatin1Char(';'))) {
            // Every record consumes at least one byte, so more records than bytes would mean the
            // reader is looping without making progress.
            ASSERT_LE(++rekordy, bajty.size());
            ASSERT_GE((*r)->size(), 1);
            ASSERT_LE((*r)->size(), PlikCSV::MaksPol);
        }
        // Nastepny reports the end as an empty optional. A failed Rezultat here would mean the
        // reader refused partway through the file.
        ASSERT_TRUE(r) << "the end, not a refusal";
    }
}

TEST(CsvFuzz, QuotedFieldsWithLineBreaksReadBackUnchanged)
{
    LosoweBajty los;
    const QByteArray znaki = "ab;,\" \n\xA3\xB3";
    for (int i = 0; i < 5000; ++i) {
        QList<QStringList> zapisane;
        QByteArray plik;
        for (int r = los.Liczba(1, 4); r > 0; --r) {
            QStringList rekord;
            QByteArrayList komorki;
            for (int p = los.Liczba(1, 5); p > 0; --p) {
                const QByteArray pole = los.Bajty(znaki, 8);
                rekord
                    << QString::fromLatin1(pole).replace(QChar(0xA3), QChar(0x141)).replace(QChar(0xB3), QChar(0x142));
                // Quotes inside the cell are doubled, the usual CSV escape. Any '\n' from znaki
                // stays inside the quotes and so belongs to the field.
                komorki << '"' + QByteArray(pole).replace('"', "\"\"") + '"';
            }
            zapisane << rekord;
            plik += komorki.join(';') + "\r\n";
        }
        PlikCSV czytnik;
        ASSERT_TRUE(czytnik.Ustaw(plik));
        QList<QStringList> odczytane;
        for (Rezultat<std::optional<QStringList>> r = czytnik.Nastepny(QLatin1Char(';')); r && r->has_value();
             r = czytnik.Nastepny(QLatin1Char(';')))
            odczytane << **r;
        ASSERT_EQ(odczytane, zapisane) << plik.constData();
    }
}

TEST(CsvFuzz, WideRecordsStopAtTheLimit)
{
    LosoweBajty los;
    for (int i = 0; i < 200; ++i) {
        const int separatory = los.Liczba(PlikCSV::MaksPol - 2, PlikCSV::MaksPol * 3);
        // The number of separators runs from just under MaksPol to three times MaksPol, with
        // random quote and line-end pieces around them. An opening quote may therefore swallow the
        // separators into one field.
        QByteArray bajty = los.Bajty("ab\"", 5) + QByteArray(separatory, ';') + los.Bajty("\"\r\n", 3);
        PlikCSV plik;
        ASSERT_TRUE(plik.Ustaw(bajty));
        const Rezultat<std::optional<QStringList>> r = plik.Nastepny(QLatin1Char(';'));
        // Reading such a record may be refused. Only a record that is actually returned has its
        // width checked.
        if (r && r->has_value()) {
            ASSERT_LE((*r)->size(), PlikCSV::MaksPol);
        }
    }
}
