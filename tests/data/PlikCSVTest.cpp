/*
 * Tests PlikCSV: guessing the encoding from raw bytes, splitting records across every line-end
 * style, and quoted fields spanning lines. It also covers the limits on fields per record and on
 * file size. The rekordy helper loads bytes with Ustaw and then pulls records with Nastepny until
 * the end or an error. So Ustaw must come before any Nastepny, and each new Ustaw starts the
 * reading again. The last test checks LiniaCSV's escaping of formula-like cells in both
 * directions.
 */
#include "data/PlikCSV.h"

#include "common/Cp1250.h"
#include "data/LiniaCSV.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every record of the bytes, split with ";".
QList<QStringList> rekordy(const QByteArray &bajty)
{
    // Splits the bytes into records using ";" as the separator. A failed Ustaw is reported but
    // still returns whatever records were read.
    PlikCSV plik;
    const Rezultat<> ustawiono = plik.Ustaw(bajty);
    EXPECT_TRUE(ustawiono) << qPrintable(ustawiono.blad());
    QList<QStringList> wynik;
    // Nastepny signals the end with a successful empty optional. An error also ends the loop, so
    // the records read before it are returned.
    for (Rezultat<std::optional<QStringList>> r = plik.Nastepny(QLatin1Char(';')); r && r->has_value();
         r = plik.Nastepny(QLatin1Char(';')))
        wynik << **r;
    return wynik;
}

// Without a byte-order mark.
QByteArray utf16(const QString &tekst, bool le)
{
    // QStringEncoder writes no byte-order mark unless asked for one. This lets the cases add the
    // mark by hand or leave it out.
    QStringEncoder koder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return koder(tekst);
}

} // namespace

TEST(PlikCSV, EncodingIsGuessedFromTheBytes)
{
    using K = PlikCSV::Kodowanie;
    struct Przypadek {
        const char *opis;
        QByteArray bajty;
        K kodowanie;
    };
    // Bytes that decode as UTF-8 are still taken as Ansi when they look like cp1250 Polish text.
    // Marked UTF-16 is recognised, while UTF-16 without a mark stays Nieznane.
    const QList<Przypadek> przypadki = {
        {"ascii", "Jan;Nowak", K::Ansi},
        // cp1250 "PÓŁTORAK;SÓŁ" and "RÓŻA" are also valid UTF-8 (Cyrillic letters).
        {"cp1250 ÓŁ pairs", Cp1250::encode(QStringLiteral("PÓŁTORAK;SÓŁ\r\nBÓŁ")), K::Ansi},
        {"cp1250 ÓŻ", Cp1250::encode(QStringLiteral("RÓŻA „Zielona” – 5 €")), K::Ansi},
        {"cp1250, not UTF-8", Cp1250::encode(QStringLiteral("Łódź")), K::Ansi},
        {"UTF-8 Polish", QStringLiteral("Łódź;Żółć").toUtf8(), K::Utf8},
        {"UTF-8 only ó", QStringLiteral("Kraków").toUtf8(), K::Utf8},
        {"UTF-8 Cyrillic", QStringLiteral("Иван").toUtf8(), K::Utf8},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + Cp1250::encode(QStringLiteral("a")), K::Utf8},
        {"UTF-16LE with mark", "\xFF\xFE" + utf16(QStringLiteral("Łódź"), true), K::Utf16LE},
        {"UTF-16BE with mark", "\xFE\xFF" + utf16(QStringLiteral("Łódź"), false), K::Utf16BE},
        {"UTF-16 without mark", utf16(QStringLiteral("Imie;Nazwisko"), true), K::Nieznane},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(PlikCSV::Rozpoznaj(p.bajty), p.kodowanie) << p.opis;
}

TEST(PlikCSV, TextsOfEveryEncodingAndLineEnd)
{
    using L = QList<QStringList>;
    // CR LF, a lone CR and a lone LF each end a record. The last line needs no line end.
    EXPECT_EQ(rekordy("a\r\nb\rc\nd"), L({{"a"}, {"b"}, {"c"}, {"d"}}));
    // A line end at the very end adds no empty record.
    EXPECT_EQ(rekordy("a\r\n"), L({{"a"}}));
    EXPECT_EQ(rekordy("a\n\nb"), L({{"a"}, {""}, {"b"}})) << "a blank line is a record of one empty field";
    // The UTF-8 mark is dropped before splitting, and the two bytes after it decode as one letter.
    EXPECT_EQ(rekordy("\xEF\xBB\xBFx;\xC5\x81"), L({{"x", "Ł"}}));
    EXPECT_EQ(rekordy("\xC5\x81\xC3\xB3"), L({{"Łó"}}));
    // The same letters as the previous case, as single cp1250 bytes that are not valid UTF-8.
    EXPECT_EQ(rekordy("\xA3\xF3"), L({{"Łó"}})) << "cp1250";
    EXPECT_EQ(rekordy(Cp1250::encode(QStringLiteral("PÓŁTORAK;SÓŁ"))), L({{"PÓŁTORAK", "SÓŁ"}}));
    EXPECT_EQ(rekordy("\xFF\xFE" + utf16(QStringLiteral("Imię;Łódź\r\nx"), true)), L({{"Imię", "Łódź"}, {"x"}}));

    PlikCSV plik;
    // Unmarked UTF-16 is refused rather than read byte by byte, and the message names the
    // encoding.
    const Rezultat<> odrzucony = plik.Ustaw(utf16(QStringLiteral("Imie;Nazwisko"), true));
    EXPECT_FALSE(odrzucony);
    EXPECT_TRUE(odrzucony.blad().contains(QStringLiteral("UTF-16"))) << qPrintable(odrzucony.blad());
    // Empty input is accepted and leaves the file empty rather than failing.
    EXPECT_TRUE(plik.Ustaw(QByteArray()));
    EXPECT_TRUE(plik.Pusty());
}

TEST(PlikCSV, QuotedFieldMayHoldLineBreaks)
{
    using L = QList<QStringList>;
    // Line breaks inside quotes, whether CR LF or a lone CR, come back as a single "\n" and do not
    // end the record.
    EXPECT_EQ(rekordy("Imie;Uwagi;PESEL\r\nJan;\"linia 1\r\nlinia 2\rlinia 3\";123\r\nEwa;x;456\r\n"),
              L({{"Imie", "Uwagi", "PESEL"}, {"Jan", "linia 1\nlinia 2\nlinia 3", "123"}, {"Ewa", "x", "456"}}));
    // A quote inside an unquoted field opens nothing, so the line break ends the record.
    EXPECT_EQ(rekordy("a;5\" ekran\nb"), L({{"a", "5 ekran"}, {"b"}}));
    // A doubled quote inside quotes is one literal quote, and the quoted line break after it stays
    // in the field.
    EXPECT_EQ(rekordy("\"a\"\"\n\";b\nc"), L({{"a\"\n", "b"}, {"c"}}));
    EXPECT_EQ(rekordy("  \"x\ny\";z"), L({{"x\ny", "z"}})) << "leading blanks are trimmed";

    // Each record remembers the line it starts on.
    PlikCSV plik;
    ASSERT_TRUE(plik.Ustaw("h\n\"1\n2\n3\"\nx"));
    ASSERT_TRUE(WartoscRezultatu(plik.Nastepny(QLatin1Char(';'))).has_value());
    ASSERT_TRUE(WartoscRezultatu(plik.Nastepny(QLatin1Char(';'))).has_value());
    EXPECT_EQ(plik.NumerWiersza(), 2);
    ASSERT_TRUE(WartoscRezultatu(plik.Nastepny(QLatin1Char(';'))).has_value());
    EXPECT_EQ(plik.NumerWiersza(), 5);
    // Reading past the last record is a success with no value, not an error.
    const Rezultat<std::optional<QStringList>> koniec = plik.Nastepny(QLatin1Char(';'));
    ASSERT_TRUE(koniec);
    EXPECT_FALSE(koniec->has_value());
}

TEST(PlikCSV, SingleLinesSplitAsTheLineSplitterDoes)
{
    // The cases include quoted separators, doubled quotes, blanks around fields, quotes inside an
    // unquoted field, empty fields, and a quote that is never closed.
    const QStringList linie = {
        "a;\"b;c\";\"d\"\"e\"", "  x ; y  ", "\"\";\"\"\"\"", "a\"b\"c;", ";;", "\"otwarte;bez końca  "};
    for (const QString &linia : linie) {
        PlikCSV plik;
        ASSERT_TRUE(plik.Ustaw(linia.toUtf8()));
        const Rezultat<std::optional<QStringList>> pola = plik.Nastepny(QLatin1Char(';'));
        ASSERT_TRUE(pola && pola->has_value());
        EXPECT_EQ(**pola, LiniaCSV::Podziel(linia, QLatin1Char(';'))) << qPrintable(linia);
    }
}

TEST(PlikCSV, RecordWithTooManyFieldsIsRefusedWithoutSplittingItAll)
{
    // A line of separators far beyond the limit: refused with a message naming the limit, and no
    // more fields than the limit are ever built.
    const QByteArray naglowek = "a;b\r\n";
    PlikCSV plik;
    // 200000 separators make 200001 fields. The second record is refused, and the message gives
    // its line number and the limit of 1000.
    ASSERT_TRUE(plik.Ustaw(naglowek + QByteArray(200000, ';') + "\r\nc"));
    ASSERT_TRUE(WartoscRezultatu(plik.Nastepny(QLatin1Char(';'))).has_value());
    const Rezultat<std::optional<QStringList>> szeroki = plik.Nastepny(QLatin1Char(';'));
    EXPECT_FALSE(szeroki);
    EXPECT_EQ(szeroki.blad(),
              QStringLiteral("Wiersz 2 pliku ma więcej niż 1000 pól (największa dopuszczalna liczba pól w wierszu)."));

    // Exactly the limit is accepted.
    ASSERT_TRUE(plik.Ustaw(QByteArray(PlikCSV::MaksPol - 1, ';')));
    const Rezultat<std::optional<QStringList>> pola = plik.Nastepny(QLatin1Char(';'));
    ASSERT_TRUE(pola && pola->has_value());
    EXPECT_EQ((*pola)->size(), PlikCSV::MaksPol);
    ASSERT_TRUE(plik.Ustaw(QByteArray(PlikCSV::MaksPol, ';')));
    EXPECT_FALSE(plik.Nastepny(QLatin1Char(';')));
}

TEST(PlikCSV, FileLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    QTemporaryDir katalog;
    const QString nazwa = katalog.filePath(QStringLiteral("duzy.csv"));
    QFile f(nazwa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the size counts here, so Otworz has to refuse the file from its size alone.
    ASSERT_TRUE(f.resize(PlikCSV::MaksRozmiar + 1)); // sparse: nothing is written
    f.close();
    PlikCSV plik;
    const Rezultat<bool> duzy = plik.Otworz(nazwa);
    EXPECT_FALSE(duzy);
    EXPECT_EQ(duzy.blad(), QStringLiteral("Plik jest za duży. Największy dopuszczalny rozmiar pliku CSV to 64 MiB."));

    // A missing file is not an error: the result succeeds and holds false.
    const Rezultat<bool> brak = plik.Otworz(katalog.filePath(QStringLiteral("brak.csv")));
    ASSERT_TRUE(brak);
    EXPECT_FALSE(*brak);
}

TEST(LiniaCSV, FormulaCellsAreEscapedForSpreadsheetsAndComeBack)
{
    struct Przypadek {
        QString wartosc;
        QString wArkuszu;
    };
    // A value starting with =, +, - or @ gets a leading apostrophe, and so does one already
    // starting with an apostrophe. This lets ZPolaArkusza remove exactly one. A value that starts
    // with a blank, or has an apostrophe inside it, is left as it is.
    const QList<Przypadek> przypadki = {{"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
                                        {"+48 600", "'+48 600"},
                                        {"-1+2", "'-1+2"},
                                        {"@SUMA(A1)", "'@SUMA(A1)"},
                                        {"'=x", "''=x"},
                                        {"'", "''"},
                                        {"O'Brien", "O'Brien"},
                                        {"01-01-1985", "01-01-1985"},
                                        {" =x", " =x"},
                                        {"", ""}};
    for (const Przypadek &p : przypadki) {
        EXPECT_EQ(LiniaCSV::DoArkusza(p.wartosc), p.wArkuszu) << qPrintable(p.wartosc);
        EXPECT_EQ(LiniaCSV::ZPolaArkusza(p.wArkuszu), p.wartosc) << qPrintable(p.wartosc);
    }
}
