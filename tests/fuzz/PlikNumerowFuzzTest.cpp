/*
 * Fuzzes the reader for health-fund number files and the attribute scan it uses. LosowePliki
 * builds a file from one header, one root and up to 25 pieces, rarely damaged, then usually closes
 * the root and sometimes truncates. Each file is written to a temporary path and read with
 * CzytajPlikNumerow, alternating between the two variants. A refusal must carry a message and
 * leave the request and the places as they were. A success must stay within counts bounded by the
 * file's own markup. Two further tests cover ZaDuzoAtrybutow on raw markup and an oversized file.
 */
#include "data/CzytanieXml.h"
#include "data/SL_Miejsca.h"
#include "registers/PlikNumerow.h"
#include "registers/Wniosek.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

QByteArray atrybuty(int liczba)
{
    QByteArray tekst;
    for (int i = 0; i < liczba; ++i)
        tekst += " a" + QByteArray::number(i) + "='1'";
    return tekst;
}

// Health fund number files of the four layouts, built from their elements and attributes with
// damaged numbers, unclosed tags, entity references (internal and external) and stray text mixed in.
class LosowePliki
{
public:
    QByteArray Plik()
    {
        static const QByteArray korzenie[] = {
            "<komunikat typ=\"NR_REC\" rodzaj=\"R\">", "<komunikat>", "<recepty>", "<wydruk>", "<inny>", ""};
        static const QByteArray kawalki[] = {
            "<miejsce kod-miejsca=\"01\" typ=\"1\" ulica=\"Polna\" kod-poczt=\"00950\" regon=\"123\"/>",
            "<swiadczeniodawca nazwa=\"Przychodnia\" regon=\"999\"><osoba nazwisko=\"KOWALSKI-NOWAK\" pesel=\"1\"/>"
            "</swiadczeniodawca>",
            "<osoba_upr_ind><osoba nr-prawa=\"123\" imiona=\"JAN\"/></osoba_upr_ind>",
            "<zakres_numerow kod-miejsca=\"01\" nr-pocz=\"0112\" nr-konc=\"0119\" liczba-recept=\"8\"/>",
            "<wniosek id=\"7\"><umowa_up regon=\"1\" nazwa=\"N\"/><lekarz kod=\"K\" nazwisko=\"A\"/>"
            "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"1\" nr_recepty_do=\"2\" liczba_recept=\"2\"/></wniosek>",
            "<lekarz pr_zawod=\"1\" imie=\"EWA\"><n>0112345678901234567890</n><n>4</n>"
            "<pula><x>1</x><x><![CDATA[2]]></x></pula></lekarz>",
            "<personel nr_prawa=\"5\"><pula/><pula><y>3</y></pula></personel>",
            "<n>1</n>",
            "<!-- uwaga -->",
            "<?pi dane?>",
            "tekst",
        };
        // Pieces that break the document or name an entity that may be undefined: kept rare, so
        // that most files reach the readers behind the parser.
        static const QByteArray usterki[] = {"&e;",
                                             "&x;",
                                             "<n>&e;</n>",
                                             "<",
                                             ">",
                                             "\"",
                                             "</lekarz>",
                                             "\xff\xfe",
                                             "\xc5",
                                             "<miejsce typ=\"x\"/>",
                                             "<zakres_numerow liczba-recept=\"99999999999\"/>",
                                             "<wniosek id=\"-\"/>",
                                             "<miejsce" + atrybuty(257) + "/>"};
        static const QByteArray naglowki[] = {
            "",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<?xml version=\"1.0\" encoding=\"windows-1250\"?>",
            "<!DOCTYPE k [<!ENTITY e \"9999\"><!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]>",
            "<!DOCTYPE k [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
            "<!ENTITY e \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>",
            "<!DOCTYPE k SYSTEM \"file:///etc/passwd\">",
        };
        const QByteArray &korzen = korzenie[Liczba(0, int(std::size(korzenie)) - 1)];
        QByteArray plik = naglowki[Liczba(0, int(std::size(naglowki)) - 1)] + korzen;
        for (int k = Liczba(0, 25); k > 0; --k) {
            // Liczba(0, 40) is zero one time in 41, so about one piece in 41 comes from usterki.
            plik += Liczba(0, 40) == 0 ? usterki[Liczba(0, int(std::size(usterki)) - 1)]
                                       : kawalki[Liczba(0, int(std::size(kawalki)) - 1)];
        }
        // Nine times in ten the root is closed. An empty root has nothing to close.
        if (!korzen.isEmpty() && Liczba(0, 9) != 0) {
            // The closing name runs from after '<' to the first space, or to '>' when the root has
            // no attributes. For example, "<komunikat typ=..." gives index 10 and mid(1, 9)
            // "komunikat".
            plik += "</" + korzen.mid(1, korzen.indexOf(korzen.contains(' ') ? ' ' : '>') - 1) + ">";
        }
        if (Liczba(0, 15) == 0) {
            // One file in sixteen is cut at a random point, possibly down to nothing.
            plik.truncate(Liczba(0, int(plik.size())));
        }
        return plik;
    }

    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

private:
    std::mt19937 m_gen{20261215};
};

TEST(PlikNumerowFuzz, AnyFileGivesAResultWithinItsSizeOrAMessageAndNothing)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("numery.xml"));
    LosowePliki los;
    int wczytane = 0;
    // Each reading costs a buffer of the size limit, so the rounds are few.
    const int proby = 250;
    for (int proba = 0; proba < proby; ++proba) {
        const QByteArray plik = los.Plik();
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(plik), plik.size());
        f.close();
        // Prints the whole file alongside any failing assertion in this round.
        SCOPED_TRACE(plik.toStdString());

        SL_Miejsca miejsca;
        // One place is added before reading, so a refusal can be checked to have left exactly that
        // one.
        miejsca.Dodaj(SL_Miejsce());
        _Wniosek wniosek;
        // Odd rounds read as Profil and even rounds as DrukRecept, so both variants meet the same
        // kinds of file.
        const auto wariant = proba % 2 ? PlikNumerow::Wariant::Profil : PlikNumerow::Wariant::DrukRecept;
        if (const Rezultat<> wczytano = PlikNumerow::CzytajPlikNumerow(sciezka, wniosek, miejsca, wariant); !wczytano) {
            ASSERT_FALSE(wczytano.blad().isEmpty());
            ASSERT_TRUE(wniosek.bloczki.isEmpty());
            ASSERT_EQ(miejsca.Liczba(), 1);
            continue;
        }
        ++wczytane;
        // Nothing is expanded or fetched: every element and every text comes from the file itself.
        const qsizetype elementy = plik.count('<');
        // Every block and place comes from an element, and every element starts with '<'. The max
        // with 1 allows for the place added before reading when the file has no '<' at all.
        ASSERT_LE(wniosek.bloczki.size(), elementy);
        ASSERT_LE(miejsca.Liczba(), std::max<qsizetype>(elementy, 1));
        for (const _Bloczek &b : wniosek.bloczki) {
            ASSERT_LE(b.numery.size(), elementy);
            for (const QString &numer : b.numery) {
                // "9999" is the text of entity e in one header, and "root:" would come only from
                // reading the named system file. Neither may appear in any number.
                ASSERT_FALSE(numer.contains(QStringLiteral("9999")));
                ASSERT_FALSE(numer.contains(QStringLiteral("root:")));
            }
        }
        for (const QString &pole : {wniosek.nazwa, wniosek.nazwisko, wniosek.imiona, wniosek.regon, wniosek.kodPoczt}) {
            ASSERT_LE(pole.size(), plik.size() + 1);
        }
        // Run on the loaded data only so they execute; their results are not checked.
        PlikNumerow::OpiszBloczki(wniosek, miejsca);
        wniosek.LiczbaRecept();
    }
    // The generator reaches the readers behind the parser, not only its refusals.
    EXPECT_GT(wczytane, proby / 4);
}

// The attribute scan over random markup, each text in a buffer of its own size so that the
// sanitizer sees any read past its end; it never finds more attributes than the text has "=", and
// a text over a limit is over every lower one.
TEST(PlikNumerowFuzz, AttributeScanStaysInsideTheText)
{
    static const char *const kawalki[] = {"<",  ">",  "<!--", "-->", "<![CDATA[", "]]>",          "<?",
                                          "?>", "<!", "\"",   "'",   "=",         " a=",          "p",
                                          "<p", "/>", "[",    "]",   "&e;",       "<!DOCTYPE k ["};
    std::mt19937 gen(20261216);
    const auto liczba = [&gen](int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(gen); };
    for (int proba = 0; proba < 20000; ++proba) {
        std::string tekst;
        for (int k = liczba(0, 30); k > 0; --k)
            tekst += kawalki[liczba(0, int(std::size(kawalki)) - 1)];
        // The text is copied into a vector of exactly its length and wrapped by fromRawData
        // without copying. No terminating NUL follows the data, so a read past the end leaves the
        // buffer.
        const std::vector<char> bufor(tekst.begin(), tekst.end());
        const QByteArray widok = QByteArray::fromRawData(bufor.data(), qsizetype(bufor.size()));
        const int rowne = int(std::count(tekst.begin(), tekst.end(), '='));
        // Every attribute needs an '=', so a limit equal to the count of '=' must never be
        // reported as exceeded.
        ASSERT_FALSE(CzytanieXml::ZaDuzoAtrybutow(widok, rowne)) << tekst;
        const int limit = liczba(0, 3);
        // Exceeding limit + 1 must imply exceeding limit, for limits 0 to 3.
        if (CzytanieXml::ZaDuzoAtrybutow(widok, limit + 1)) {
            ASSERT_TRUE(CzytanieXml::ZaDuzoAtrybutow(widok, limit)) << tekst;
        }
    }
}

TEST(PlikNumerowFuzz, FileAboveTheSizeLimitIsRefusedUnread)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("duzy.xml"));
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A real root opening comes first, so only the size can be the reason for refusal.
    ASSERT_TRUE(f.write("<komunikat typ=\"NR_REC\">") > 0);
    ASSERT_TRUE(f.resize(CzytanieXml::MaksRozmiar + 1)); // sparse: no disk is spent on it
    f.close();
    SL_Miejsca miejsca;
    _Wniosek wniosek;
    const Rezultat<> wczytano =
        PlikNumerow::CzytajPlikNumerow(sciezka, wniosek, miejsca, PlikNumerow::Wariant::DrukRecept);
    EXPECT_FALSE(wczytano);
    // The message is matched by its Polish wording, so changing that text breaks this test.
    EXPECT_TRUE(wczytano.blad().contains(QStringLiteral("jest za duży"))) << qPrintable(wczytano.blad());
}

} // namespace
