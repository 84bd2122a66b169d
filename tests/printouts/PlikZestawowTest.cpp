/*
 * Tests how print-layout sets are read from and written to an INI file. The cases cover the number
 * formatting and parsing helpers, Cp1250 versus UTF-8 with BOM, defaults for missing sections and
 * keys, version 1 migration, what a shorter write keeps, failed writes, and loading at program
 * start. Each test gets a fresh temporary folder. czytaj reads through CzytajZapiszZestawy with
 * true, and tests write by passing false. zapiszTekst lets a test hand-craft the file bytes. Tests
 * that clear or fill the global gReceptaParamZestawy share it with the program, which is why the
 * fixture holds a ZachowanaWartosc of it.
 */
#include "data/PlikZestawow.h"
#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "data/PozycjeZestawu.h"
#include "data/ZestawDomyslny.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PlikZestawowTest : public ::testing::Test
{
protected:
    // The path is rebuilt from dir on every call, so all helpers within one test point at the same
    // file.
    QString sciezka() const { return dir.filePath(QStringLiteral("kardelo_recepty.ini")); }
    // The text is encoded to Cp1250 before writing, so a hand-written file has the same byte form
    // as one the program writes without a BOM.
    void zapiszTekst(const QString &tekst) const { TestSupport::writeAll(sciezka(), Cp1250::encode(tekst)); }
    _ReceptaParamZestawy czytaj() const
    {
        _ReceptaParamZestawy lista;
        // An EXPECT is used because an ASSERT cannot be used in a function that returns a value. A
        // failed read is reported, and the test goes on with whatever the list holds.
        EXPECT_TRUE(CzytajZapiszZestawy(lista, true, sciezka()));
        return lista;
    }

    // QTemporaryDir deletes the folder and its files when the fixture is destroyed, so no test
    // sees another test's file.
    QTemporaryDir dir;
    // The start's tests fill the program's list: it is given back whatever they do.
    const TestSupport::ZachowanaWartosc<_ReceptaParamZestawy> zestawyProgramu{gReceptaParamZestawy};
};

} // namespace

TEST(LiczbyPlikuZestawow, LiczbaNaTekst)
{
    // Values are rounded to one decimal and written with a comma. A zero fraction is dropped (6
    // gives "6"). 0.05 rounds up to "0,1", -1.26 gives "-1,3", and -0.04 gives "0" with no minus
    // sign.
    const std::pair<double, const char *> przypadki[] = {
        {3.5, "3,5"}, {6, "6"}, {0.6, "0,6"}, {0.05, "0,1"}, {0.04, "0"}, {-1, "-1"}, {-1.26, "-1,3"}, {-0.04, "0"}};
    for (const auto &[wartosc, tekst] : przypadki) {
        EXPECT_EQ(LiczbaNaTekst(wartosc, 1), QLatin1String(tekst)) << wartosc;
    }
}

TEST(LiczbyPlikuZestawow, TekstNaLiczbe)
{
    struct Przypadek {
        const char *tekst;
        bool nieujemna;
        double oczekiwana;
    };
    // The default is a value that no case parses to, so a case that falls back to it can be told
    // apart from a parsed result.
    const double d = 7.25; // default
    // Both comma and dot are accepted, and spaces, tab and CR are trimmed. Exponent notation
    // parses ("1e1" gives 10). With nieujemna set, "-4" gives 4. Text that is not wholly one
    // number gives the default: a thousands separator, a unit suffix, two commas, a lone minus or
    // an empty string.
    const Przypadek przypadki[] = {
        {" 0,6 ", false, 0.6},
        {"0.6", false, 0.6},
        {"0,6", false, 0.6},
        {"-4", true, 4},
        {"-2,5", false, -2.5},
        {"abc", false, d},
        {"1.234,5", false, d},
        {"3,5mm", false, d},
        {"", true, d},
        {"\t1e1\r", false, 10},
        {"1,2,3", false, d},
        {"-", false, d},
    };
    for (const Przypadek &p : przypadki) {
        EXPECT_DOUBLE_EQ(TekstNaLiczbe(QString::fromUtf8(p.tekst), d, p.nieujemna), p.oczekiwana) << p.tekst;
    }
}

TEST_F(PlikZestawowTest, ZestawFabrycznyZapisujeSieWCp1250ICzytaRowno)
{
    _ReceptaParamZestawy lista;
    // Each call appends one factory set under the given name, so the list ends with two entries
    // and the second gets the changed fields.
    ZestawDomyslny(lista, QStringLiteral("Domyślny"), nullptr);
    ZestawDomyslny(lista, QStringLiteral("Gabinet"), nullptr);
    lista[1][DaneLekiNazwa].MarginX = -1.5;
    lista[1][DaneLekiNazwa].FontColor = 0x0000ff;
    const Rezultat<> zapisano = CzytajZapiszZestawy(lista, false, sciezka());
    ASSERT_TRUE(zapisano) << zapisano.blad().toStdString();

    const QByteArray bajty = TestSupport::readAll(sciezka());
    // No BOM is expected, because every name fits Cp1250.
    EXPECT_FALSE(bajty.startsWith("\xEF\xBB\xBF"));
    // The name's non-ASCII letter must appear as a single Cp1250 byte, and the line must end with
    // CRLF.
    EXPECT_TRUE(bajty.contains("Name=Domy\x9Clny\r\n"));
    // The [Dane] section records the number of sets and the format version, which is 2.
    EXPECT_TRUE(bajty.contains("[Dane]\r\nIlosc=2\r\nWersja=2\r\n"));
    EXPECT_TRUE(bajty.contains("FontSize=3,5\r\n"));
    EXPECT_TRUE(bajty.contains("PrzerywanaGrubosc=0,1\r\n"));
    // Per-item sections are named Zestaw_<set index>_<item name>.
    EXPECT_TRUE(bajty.contains("[Zestaw_1_DaneLekiOdplatnosc]\r\n"));
    // Once every CRLF pair is removed, no bare LF may remain, so every line ends in CRLF.
    EXPECT_FALSE(QByteArray(bajty).replace("\r\n", "").contains('\n'));

    const _ReceptaParamZestawy wczytane = czytaj();
    ASSERT_EQ(wczytane.size(), 2u);
    // The expected set is a copy of what was written, with only the field that loses precision on
    // writing replaced.
    _ReceptaParamSet oczekiwany = lista[0];
    oczekiwany.PrzerywanaGrubosc = 0.1; // written with one decimal
    EXPECT_EQ(wczytane[0], oczekiwany);
    oczekiwany = lista[1];
    oczekiwany.PrzerywanaGrubosc = 0.1;
    EXPECT_EQ(wczytane[1], oczekiwany);
}

TEST_F(PlikZestawowTest, NazwaSpozaCp1250DajeUtf8ZBom)
{
    // This probes whether IniFile itself switches to UTF-8 with a BOM for a character outside
    // Cp1250. If it does not, the test is skipped instead of failing.
    IniFile probny(dir.filePath(QStringLiteral("probny.ini")));
    probny.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Ω"));
    ASSERT_TRUE(probny.save());
    if (!TestSupport::readAll(probny.path()).startsWith("\xEF\xBB\xBF")) {
        GTEST_SKIP() << "IniFile writes cp1250 only";
    }
    _ReceptaParamZestawy lista;
    ZestawDomyslny(lista, QStringLiteral("Gabinet Ω"), nullptr);
    ASSERT_TRUE(CzytajZapiszZestawy(lista, false, sciezka()));
    // A single name outside Cp1250 makes the whole file UTF-8 with a BOM, and reading it back
    // restores the name exactly.
    EXPECT_TRUE(TestSupport::readAll(sciezka()).startsWith("\xEF\xBB\xBF"));
    const _ReceptaParamZestawy wczytane = czytaj();
    ASSERT_EQ(wczytane.size(), 1u);
    EXPECT_EQ(wczytane[0].Name, QStringLiteral("Gabinet Ω"));
}

TEST_F(PlikZestawowTest, BrakujaceSekcjeIKluczeDajaWartosciDomyslne)
{
    // The file claims two sets but only has sections for set 0. Its item values trace as follows:
    // FontSize -4 becomes 4, MarginX -2,5 stays negative, Height "abc" falls back to 6, MarginY is
    // trimmed to 0.6, Bold 2 counts as true, Italic "true" counts as false, FontColor "0x10" reads
    // as 16, and Align 7 is kept as is.
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=2\r\nWersja=2\r\n[Zestaw_0]\r\nName=\r\nPrzerywanaUkryj=0\r\n"
                               "[Zestaw_0_LabelRecepta]\r\nFontSize=-4\r\nMarginX=-2,5\r\nHeight=abc\r\n"
                               "MarginY= 0,6 \r\nBold=2\r\nItalic=true\r\nFontColor=0x10\r\nAlign=7\r\n"));
    const _ReceptaParamZestawy lista = czytaj();
    ASSERT_EQ(lista.size(), 2u);
    // An empty Name in an existing section stays empty. Only a set with no section at all gets
    // "?".
    EXPECT_EQ(lista[0].Name, QString());
    EXPECT_TRUE(lista[0].PrzerywanaUkryj);
    const _ReceptaParamItem &r = lista[0][LabelRecepta];
    EXPECT_EQ(r.FontSize, 4);
    EXPECT_EQ(r.MarginX, -2.5);
    EXPECT_EQ(r.Height, 6);
    EXPECT_EQ(r.MarginY, 0.6);
    EXPECT_TRUE(r.Bold);
    EXPECT_FALSE(r.Italic);
    EXPECT_EQ(r.FontColor, 16);
    EXPECT_EQ(r.Align, 7);

    // Set 1 has no section in the file, so every field comes from the defaults checked below.
    const _ReceptaParamSet &brak = lista[1];
    EXPECT_EQ(brak.Name, QStringLiteral("?"));
    EXPECT_EQ(brak.DataFormat, QStringLiteral("dd-MM-rrrr"));
    EXPECT_EQ(brak.CiagaKolor, 0);
    EXPECT_EQ(brak.PrzerywanaKolor, 0);
    EXPECT_EQ(brak.CiagaPrzerywana, 0.1);
    EXPECT_EQ(brak.PrzerywanaGrubosc, 0.1);
    EXPECT_EQ(brak.PrzerywanaSpace, 1.0);
    // A default item differs from a value-initialised _ReceptaParamItem only in Align 1 and Height
    // 6.
    _ReceptaParamItem domyslny;
    domyslny.Align = 1;
    domyslny.Height = 6;
    for (int p = 0; p < LiczbaPozycjiZestawu; ++p) {
        EXPECT_EQ(brak[p], domyslny) << p;
    }

    _ReceptaParamZestawy doZapisu = lista;
    doZapisu.resize(1);
    // Only the first set is written back. The file is then opened through IniFile to check the raw
    // key text.
    ASSERT_TRUE(CzytajZapiszZestawy(doZapisu, false, sciezka()));
    IniFile plik(sciezka());
    ASSERT_TRUE(Udany(plik.load()));
    EXPECT_EQ(plik.readString(QStringLiteral("Zestaw_0"), QStringLiteral("PrzerywanaUkryj")), QStringLiteral("1"));
}

TEST_F(PlikZestawowTest, IloscBezZestawow)
{
    // A count of zero, a negative count, a non-number or an empty value each gives no sets, even
    // though [Zestaw_0] is present.
    for (const char *ilosc : {"0", "-3", "dwa", ""}) {
        zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=%1\r\n[Zestaw_0]\r\nName=A\r\n").arg(QLatin1String(ilosc)));
        EXPECT_TRUE(czytaj().empty()) << ilosc;
    }
    // A missing file also reads as an empty list, and czytaj still expects the read to succeed.
    QFile::remove(sciezka());
    EXPECT_TRUE(czytaj().empty());
}

TEST_F(PlikZestawowTest, MigracjaWersji1)
{
    // MarginY of _LabelWydrukWlasny above that of _LabelDanePodmiotDrukujacy: step 2 applies.
    const QString zestaw = QStringLiteral("[Zestaw_0]\r\nName=A\r\n"
                                          "[Zestaw_0_LabelDaneLekarza]\r\nAlign=2\r\n"
                                          "[Zestaw_0_LabelWydrukWlasny]\r\nMarginY=%1\r\nFontSize=4\r\nAlign=1\r\n"
                                          "[Zestaw_0_LabelDanePodmiotDrukujacy]\r\nMarginY=%2\r\nFontSize=4\r\n"
                                          "[Zestaw_0_DaneLekarzBarcodeLabel]\r\nMarginY=1\r\nFontSize=3,5\r\n"
                                          "[Zestaw_0_DaneLekarzBarcode]\r\nMarginY=%3\r\n");
    struct Przypadek {
        QString wersja; // the [Dane] lines after Ilosc
        QString wydruk, podmiot, kod;
        bool migruj;
        double wydrukY, podmiotY, rozmiar, kodY;
    };
    // A missing Wersja, Wersja=1 or a non-numeric one migrates; 0, 2 and 3 do not. Step 2 fires
    // only when the first MarginY is larger (8 over 6). It moves the two labels to 2 and 5 and
    // sets both font sizes to 3. The barcode's expected MarginY is the barcode label's MarginY 1
    // plus its FontSize 3.5, plus the second label's migrated MarginY and FontSize. The first case
    // gives 1+3.5+5+3 = 12.5. With equal margins the sum is 14.5: a file value of 4 rises to it,
    // while 20 is kept.
    const Przypadek przypadki[] = {
        {QString(), "8", "6", "4", true, 2, 5, 3, 1 + 3.5 + 5 + 3},
        {"Wersja=1\r\n", "6", "6", "20", true, 6, 6, 4, 20},
        {"Wersja=1\r\n", "6", "6", "4", true, 6, 6, 4, 1 + 3.5 + 6 + 4},
        {"Wersja=x\r\n", "8", "6", "4", true, 2, 5, 3, 12.5},
        {"Wersja=0\r\n", "8", "6", "4", false, 8, 6, 4, 4},
        {"Wersja=2\r\n", "8", "6", "4", false, 8, 6, 4, 4},
        {"Wersja=3\r\n", "8", "6", "4", false, 8, 6, 4, 4},
    };
    for (const Przypadek &p : przypadki) {
        zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=1\r\n") + p.wersja + zestaw.arg(p.wydruk, p.podmiot, p.kod));
        for (int odczyt = 0; odczyt < 2; ++odczyt) { // migrated at every read, the file is left alone
            const _ReceptaParamZestawy lista = czytaj();
            ASSERT_EQ(lista.size(), 1u);
            const _ReceptaParamSet &z = lista[0];
            // A migrated set has Align 0 on all three labels. Otherwise the doctor's label keeps
            // the file's 2, and the other two keep the default 1.
            const int align = p.migruj ? 0 : 2;
            EXPECT_EQ(z[LabelDaneLekarza].Align, align) << p.wersja.toStdString();
            EXPECT_EQ(z[LabelWydrukWlasny].Align, p.migruj ? 0 : 1);
            EXPECT_EQ(z[LabelDanePodmiotDrukujacy].Align, p.migruj ? 0 : 1);
            EXPECT_DOUBLE_EQ(z[LabelWydrukWlasny].MarginY, p.wydrukY) << p.wersja.toStdString();
            EXPECT_DOUBLE_EQ(z[LabelDanePodmiotDrukujacy].MarginY, p.podmiotY);
            EXPECT_DOUBLE_EQ(z[LabelWydrukWlasny].FontSize, p.rozmiar);
            EXPECT_DOUBLE_EQ(z[LabelDanePodmiotDrukujacy].FontSize, p.rozmiar);
            EXPECT_DOUBLE_EQ(z[DaneLekarzBarcode].MarginY, p.kodY) << p.wersja.toStdString();
        }
    }
}

TEST_F(PlikZestawowTest, KrotszaListaZostawiaStareSekcjeINieznaneKlucze)
{
    // The file has a count of 3, an unknown key in [Dane], a foreign section, a stale [Zestaw_2],
    // and a lower-case [zestaw_0] holding an extra key and a lower-case name key.
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=3\r\nWersja=2\r\nInny=x\r\n[Obca]\r\nK=v\r\n"
                               "[Zestaw_2]\r\nName=C\r\n[zestaw_0]\r\nWlasny=1\r\nname=A\r\n"));
    _ReceptaParamZestawy lista;
    ZestawDomyslny(lista, QStringLiteral("B"), nullptr);
    ASSERT_TRUE(CzytajZapiszZestawy(lista, false, sciezka()));
    IniFile plik(sciezka());
    ASSERT_TRUE(Udany(plik.load()));
    // Ilosc is rewritten to the new length of 1. Unknown keys, foreign sections and the stale
    // Zestaw_2 are all kept.
    EXPECT_EQ(plik.readString(QStringLiteral("Dane"), QStringLiteral("Ilosc")), QStringLiteral("1"));
    EXPECT_EQ(plik.readString(QStringLiteral("Dane"), QStringLiteral("Inny")), QStringLiteral("x"));
    EXPECT_EQ(plik.readString(QStringLiteral("Obca"), QStringLiteral("K")), QStringLiteral("v"));
    EXPECT_EQ(plik.readString(QStringLiteral("Zestaw_2"), QStringLiteral("Name")), QStringLiteral("C"));
    // Section and key lookup ignore letter case. The existing [zestaw_0] is reused, keeping its
    // own keys first in their original order and spelling, and the new name is written into its
    // "name" key.
    EXPECT_EQ(plik.keys(QStringLiteral("Zestaw_0")).mid(0, 2), QStringList({"Wlasny", "name"}));
    EXPECT_EQ(plik.readString(QStringLiteral("Zestaw_0"), QStringLiteral("Name")), QStringLiteral("B"));
    const _ReceptaParamZestawy wczytane = czytaj();
    ASSERT_EQ(wczytane.size(), 1u);
    EXPECT_EQ(wczytane[0].Name, QStringLiteral("B"));
}

TEST_F(PlikZestawowTest, DwaZestawyJednejNazwyObaCzytane)
{
    // Two sets with the same Name are both read in file order and are not merged.
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=2\r\nWersja=2\r\n[Zestaw_0]\r\nName=A\r\nCiagaKolor=1\r\n"
                               "[Zestaw_1]\r\nName=A\r\nCiagaKolor=2\r\n"));
    const _ReceptaParamZestawy lista = czytaj();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].CiagaKolor, 1);
    EXPECT_EQ(lista[1].CiagaKolor, 2);
}

TEST_F(PlikZestawowTest, NieudanyZapisZostawiaStaryPlik)
{
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=1\r\n"));
    const QByteArray stary = TestSupport::readAll(sciezka());
    _ReceptaParamZestawy lista;
    ZestawDomyslny(lista, QStringLiteral("A"), nullptr);

    // There are two targets: a folder that does not exist, and a path whose parent is the existing
    // ini file itself.
    const QString brakFolderu = dir.filePath(QStringLiteral("brak/kardelo_recepty.ini"));
    const QString folderJestPlikiem = sciezka() + QStringLiteral("/kardelo_recepty.ini");
    for (const QString &cel : {brakFolderu, folderJestPlikiem}) {
        const Rezultat<> zapisano = CzytajZapiszZestawy(lista, false, cel);
        EXPECT_FALSE(zapisano) << cel.toStdString();
        EXPECT_FALSE(zapisano.blad().isEmpty());
    }
    // The earlier file must be byte-for-byte unchanged, and the failed write must not have created
    // the missing folder.
    EXPECT_EQ(TestSupport::readAll(sciezka()), stary);
    EXPECT_FALSE(QFile::exists(brakFolderu));

    // The target itself a folder: nothing is replaced.
    QDir(dir.path()).mkdir(QStringLiteral("folder.ini"));
    EXPECT_FALSE(CzytajZapiszZestawy(lista, false, dir.filePath(QStringLiteral("folder.ini"))));
}

TEST_F(PlikZestawowTest, StartBezPlikuDodajeDomyslnyINieTworzyPliku)
{
    // With no file, start-up adds the factory set named "Domyślny" and leaves the disk untouched.
    gReceptaParamZestawy.clear();
    EXPECT_TRUE(WczytajZestawyWydrukow(sciezka()));
    ASSERT_EQ(gReceptaParamZestawy.size(), 1u);
    EXPECT_EQ(gReceptaParamZestawy[0], ZestawFabryczny(QStringLiteral("Domyślny")));
    EXPECT_FALSE(QFile::exists(sciezka()));

    gReceptaParamZestawy.clear();
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=1\r\nWersja=2\r\n[Zestaw_0]\r\nName=Gabinet\r\n"));
    EXPECT_TRUE(WczytajZestawyWydrukow(sciezka()));
    ASSERT_EQ(gReceptaParamZestawy.size(), 1u);
    EXPECT_EQ(gReceptaParamZestawy[0].Name, QStringLiteral("Gabinet"));
}

// The count in [Dane] is believed only as far as the file has set sections to back it.
TEST_F(PlikZestawowTest, IloscPonadSekcjePlikuNieJestCzytana)
{
    QString tysiacPiecset = QStringLiteral("[Dane]\r\nIlosc=1500\r\nWersja=2\r\n");
    for (int i = 0; i < 1500; ++i) {
        tysiacPiecset += QStringLiteral("[Zestaw_%1]\r\nName=Z%1\r\n").arg(i);
    }
    // In these cases the result is the smaller of Ilosc and the number of sections whose name
    // starts with Zestaw_ in either letter case. So 2147483647 with no such sections gives 0, and
    // 3 with only Zestaw_0 and Zestaw_1 gives 2. 1500 fully backed sets are capped at 1000.
    const struct {
        QString tekst;
        size_t zestawy;
    } przypadki[] = {
        {QStringLiteral("[Dane]\r\nIlosc=2147483647\r\n"), 0},
        {QStringLiteral("[Dane]\r\nIlosc=100000\r\nWersja=2\r\n[Zestaw_0]\r\nName=A\r\n"), 1},
        {QStringLiteral("[Dane]\r\nIlosc=2147483647\r\n[Zestaw_0]\r\nName=A\r\n[zestaw_0_LabelRecepta]\r\nBold=1\r\n"),
         2},
        {QStringLiteral("[Dane]\r\nIlosc=3\r\n[Zestaw_0]\r\nName=A\r\n[Zestaw_1]\r\n[Inna]\r\n[Jeszcze_inna]\r\n"), 2},
        {tysiacPiecset, 1000},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst.left(60).toStdString());
        zapiszTekst(p.tekst);
        const _ReceptaParamZestawy lista = czytaj();
        ASSERT_EQ(lista.size(), p.zestawy);
        if (p.zestawy > 0) {
            // The first set comes from the file's own section, not from the "?" placeholder given
            // to a set with no section.
            EXPECT_NE(lista[0].Name, QStringLiteral("?"));
        }
    }
}

TEST_F(PlikZestawowTest, StartZUszkodzonaIlosciaDajeZestawDomyslny)
{
    gReceptaParamZestawy.clear();
    // A count with no backing sections reads as an empty list. Start-up then falls back to the
    // single factory set, as it does when there is no file.
    zapiszTekst(QStringLiteral("[Dane]\r\nIlosc=2147483647\r\nWersja=2\r\n"));
    EXPECT_TRUE(WczytajZestawyWydrukow(sciezka()));
    ASSERT_EQ(gReceptaParamZestawy.size(), 1u);
    EXPECT_EQ(gReceptaParamZestawy[0], ZestawFabryczny(QStringLiteral("Domyślny")));
}
