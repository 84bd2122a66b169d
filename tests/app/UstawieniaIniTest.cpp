#include "app/UstawieniaIni.h"
#include "app/SchowekHasel.h"
#include "app/SprawdzanieWersji.h"
#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "data/ReceptyWymiary.h"
#include "platform/UstawieniaHttps.h"
#include "issuing/eWUS.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <variant>

namespace {

struct Oczekiwany {
    const char *sekcja;
    const char *klucz;
    std::variant<bool *, int *, QString *> zmienna;
    std::variant<bool, int, QString> domyslna;
    std::variant<bool, int, QString> inna; // a value other than the default, as read back
};

const std::vector<Oczekiwany> &tabela()
{
    static const std::vector<Oczekiwany> t = {
        {"BazaDanych", "FolderLeki", &FolderLeki, QString(), QStringLiteral("/leki")},
        {"BazaDanych", "HasloBazyDanych", &HasloBazyDanych, QStringLiteral("vexor"), QStringLiteral("inne")},
        {"Ustawienia", "LastAkt", &LastAkt, 0, 7},
        {"Ustawienia", "NowaWersjaCheck", &NowaWersjaCheck, false, true},
        {"Ustawienia", "gWylaczBLR", &gWylaczBLR, false, true},
        {"Ustawienia", "gRecepturyWszystkieProfile", &gRecepturyWszystkieProfile, true, false},
        {"Ustawienia", "gInterlinia", &gInterlinia, 10, 12},
        {"Ustawienia", "DomyslnyOddzialNFZ", &DomyslnyOddzialNFZ, QString(), QStringLiteral("07")},
        {"Ustawienia", "DomyslnyJM", &DomyslnyJM, QStringLiteral("OP"), QStringLiteral("szt.")},
        {"Ustawienia", "gKomunikatWolneRecepty", &gKomunikatWolneRecepty, 0, 3},
        {"Ustawienia", "gWspolnePuleRecept", &gWspolnePuleRecept, false, true},
        {"Ustawienia", "gBlokuj100Proc", &gBlokuj100Proc, false, true},
        {"Ustawienia", "gSelectBaza", &gSelectBaza, 2, 1},
        {"Ustawienia", "gEwusAktive", &gEwusAktive, false, true},
        {"Ustawienia", "gEwusUser", &gEwusUser, QString(), QStringLiteral("jan")},
        {"Ustawienia", "gEwusDomain", &gEwusDomain, QString(), QStringLiteral("07")},
        {"Ustawienia", "gEwusType", &gEwusType, QString(), QStringLiteral("LEK")},
        {"Ustawienia", "gEwusidWSD", &gEwusidWSD, QString(), QStringLiteral("123")},
        {"Ustawienia", "gEwusAutoCheck", &gEwusAutoCheck, true, false},
        {"Ustawienia", "gEwusFolder", &gEwusFolder, QString(), QStringLiteral("/ewus")},
        {"Ustawienia", "gEwusWersja3", &gEwusWersja3, false, true},
        {"Ustawienia", "gEwusTest", &gEwusTest, false, true},
        {"Ustawienia",
         "gEwusHostTestowy",
         &gEwusHostTestowy,
         eWUS::DomyslnyHost(),
         QStringLiteral("https://t.invalid")},
        {"Ustawienia",
         "gEwusHostProdukcyjny",
         &gEwusHostProdukcyjny,
         eWUS::DomyslnyHost(),
         QStringLiteral("https://p.invalid")},
        {"Ustawienia",
         "gEwusHostPrzestrzeni",
         &gEwusHostPrzestrzeni,
         eWUS::DomyslnyHostPrzestrzeni(),
         QStringLiteral("http://x.invalid")},
        {"Ustawienia", "gEwusUsluga", &gEwusUsluga, eWUS::DomyslnaNazwaUslugi(), QStringLiteral("x.invalid/cwu")},
        {"Poczta", "SMTPSerwer", &SMTPSerwer, QString(), QStringLiteral("smtp.example.org")},
        {"Poczta", "SMTPUser", &SMTPUser, QString(), QStringLiteral("u")},
        {"Poczta", "SMTPPort", &SMTPPort, 25, 587},
        {"Poczta", "SMTPOd", &SMTPOd, QStringLiteral("nazwa wysyłającego e-mail"), QStringLiteral("Gabinet")},
        {"Poczta", "SMTPEmail", &SMTPEmail, QStringLiteral("zwrotny adres e-mail"), QStringLiteral("a@b.pl")},
        {"Recepta", "ReceptyPath", &ReceptyPath, QString(), QStringLiteral("/nfz")},
        {"Recepta", "ReceptyStopka", &ReceptyStopka, QStringLiteral("wydruk własny"), QStringLiteral("żółć")},
        {"Recepta", "ReceptyRamka", &ReceptyRamka, false, true},
        {"Recepta", "DrukujPokwitowanie", &DrukujPokwitowanie, true, false},
        {"Recepta", "Skala", &Skala, 100, 120},
        {"Recepta", "ReceptyLiczba", &ReceptyLiczba, 1, 2},
        {"Recepta", "ReceptyStos", &ReceptyStos, 1, 2},
        {"Recepta", "ReceptyDrukujPrzekladka", &ReceptyDrukujPrzekladka, false, true},
        {"Recepta", "gNadrukujBold", &gNadrukujBold, true, false},
        {"Recepta", "ReceptyElementyGraf", &ReceptyElementyGraf, true, false},
        {"Recepta", "ReceptyDrukujPogrubioneLinie", &ReceptyDrukujPogrubioneLinie, false, true},
        {"Recepta", "ReceptyLiniePodzialow", &ReceptyLiniePodzialow, true, false},
        {"Recepta", "CentrujNaglowek", &CentrujNaglowek, false, true},
        {"Wydruk", "gRecDrukUkladKartki", &gRecDrukUkladKartki, 1, 0},
        {"Wydruk", "gRecDrukAlignV", &gRecDrukAlignV, 1, 2},
        {"Wydruk", "gRecDrukAlignH", &gRecDrukAlignH, 0, 2},
        {"Wydruk", "gRecDrukIloscRecept", &gRecDrukIloscRecept, 1, 2},
        {"Wydruk", "gDrukarka", &gDrukarka, QString(), QStringLiteral("HP")},
        {"Wydruk", "gDrukarkaPodajnik", &gDrukarkaPodajnik, QString(), QStringLiteral("Tray 2")},
        {"Wydruk", "gRecDrukRamka", &gRecDrukRamka, 2, 0},
        {"Wydruk", "gRecDrukPeselKod", &gRecDrukPeselKod, true, false},
        {"Wydruk", "gRecDrukPeselWithPin", &gRecDrukPeselWithPin, false, true},
        {"Wydruk", "gShowPacjentaAdres", &gShowPacjentaAdres, true, false},
        {"Wydruk", "gShowPacjentaTelefon", &gShowPacjentaTelefon, true, false},
        {"Wydruk", "gShowBadaniaWykonane", &gShowBadaniaWykonane, true, false},
        {"Wydruk", "gShowWynikiBadan", &gShowWynikiBadan, true, false},
        {"Wydruk", "gShowZalaczniki", &gShowZalaczniki, true, false},
        {"Wydruk", "gRecNadruk", &gRecNadruk, false, true},
        {"Wydruk", "gLekarzDaneNadruk", &gLekarzDaneNadruk, true, false},
        {"Wydruk", "gLekarzKodNadruk", &gLekarzKodNadruk, true, false},
        {"Wydruk", "gSWDaneNadruk", &gSWDaneNadruk, true, false},
        {"Wydruk", "gSWKodNadruk", &gSWKodNadruk, true, false},
        {"Aktualizacja",
         "Serwer",
         &gSerwerProducenta,
         QStringLiteral("https://aktualizacje.kardelo.invalid"),
         QStringLiteral("https://127.0.0.1:8443")},
        {"Aktualizacja", "PlikCA", &UstawieniaHttps::PlikCA, QString(), QStringLiteral("/etc/kardelo/ca.pem")},
    };
    return t;
}

QString tekst(const std::variant<bool, int, QString> &v)
{
    if (auto *b = std::get_if<bool>(&v)) {
        return *b ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (auto *i = std::get_if<int>(&v)) {
        return QString::number(*i);
    }
    return std::get<QString>(v);
}

std::variant<bool, int, QString> wartosc(const std::variant<bool *, int *, QString *> &z)
{
    if (auto *b = std::get_if<bool *>(&z)) {
        return **b;
    }
    if (auto *i = std::get_if<int *>(&z)) {
        return **i;
    }
    return *std::get<QString *>(z);
}

class UstawieniaIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        plik = dir.filePath(QStringLiteral("kardelo.ini"));
        gReceptyWymiary1 = _ReceptyWymiary(1);
        gReceptyWymiary2 = _ReceptyWymiary(2);
        gReceptyWymiary3 = _ReceptyWymiary(3);
        plikCA = UstawieniaHttps::PlikCA;
    }
    // The download tests of this executable rely on the CA file they set themselves.
    void TearDown() override { UstawieniaHttps::PlikCA = plikCA; }
    QTemporaryDir dir;
    QString plikCA;
    QString plik;
};

TEST_F(UstawieniaIniTest, MissingKeysGiveTheDefaults)
{
    IniFile ini;
    UstawieniaIni::Wczytaj(ini);
    for (const auto &o : tabela()) {
        EXPECT_EQ(wartosc(o.zmienna), o.domyslna) << o.klucz;
    }
    EXPECT_FALSE(NadrukRecept);
    EXPECT_EQ(gReceptyWymiary2.cNazwa, QStringLiteral("zestaw 2"));
}

TEST_F(UstawieniaIniTest, EveryKeyIsReadAndWrittenBackUnderItsSection)
{
    IniFile ini;
    for (const auto &o : tabela()) {
        ini.writeString(QString::fromLatin1(o.sekcja), QString::fromLatin1(o.klucz), tekst(o.inna));
    }
    UstawieniaIni::Wczytaj(ini);
    for (const auto &o : tabela()) {
        EXPECT_EQ(wartosc(o.zmienna), o.inna) << o.klucz;
    }

    IniFile zapis;
    UstawieniaIni::Zapisz(zapis);
    for (const auto &o : tabela()) {
        EXPECT_EQ(zapis.readString(QString::fromLatin1(o.sekcja), QString::fromLatin1(o.klucz), QStringLiteral("?")),
                  tekst(o.inna))
            << o.klucz;
    }
}

TEST_F(UstawieniaIniTest, NonNumbersGiveTheDefault)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Ustawienia]\r\ngInterlinia=abc\r\ngWylaczBLR=tak\r\n[Poczta]\r\nSMTPPort=2 5\r\n"));
    UstawieniaIni::Wczytaj(ini);
    EXPECT_EQ(gInterlinia, 10);
    EXPECT_FALSE(gWylaczBLR);
    EXPECT_EQ(SMTPPort, 25);
}

TEST_F(UstawieniaIniTest, AnyNonZeroNumberIsTrue)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Ustawienia]\r\ngWylaczBLR=-3\r\n[Recepta]\r\nDrukujPokwitowanie=0\r\n"));
    UstawieniaIni::Wczytaj(ini);
    EXPECT_TRUE(gWylaczBLR);
    EXPECT_FALSE(DrukujPokwitowanie);
}

TEST_F(UstawieniaIniTest, StackingChoiceKeepsItsThreeValues)
{
    const struct {
        const char *zapis;
        int odczyt;
    } przypadki[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"5", 1}, {"-1", 1}, {"x", 1}};
    for (const auto &p : przypadki) {
        IniFile ini;
        ini.writeString(QStringLiteral("Recepta"), QStringLiteral("ReceptyStos"), QString::fromLatin1(p.zapis));
        UstawieniaIni::Wczytaj(ini);
        EXPECT_EQ(ReceptyStos, p.odczyt) << p.zapis;
    }
}

TEST_F(UstawieniaIniTest, CloseWritesTheFixedValuesAndLeavesTheImmediateKeys)
{
    IniFile ini;
    ini.setText(QStringLiteral("[BazaDanych]\r\nDataFile=/x/recepty.rec\r\n[Ustawienia]\r\ngDomyslnyProfil=4\r\n"
                               "NadrukRecept=1\r\n[Aktualizacja]\r\nSprawdz=45000\r\n[Obcy]\r\nKlucz=zostaje\r\n"));
    UstawieniaIni::Wczytaj(ini);
    DataFile = QStringLiteral("/inny.rec");
    UstawieniaIni::Zapisz(ini);
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
              QStringLiteral("/x/recepty.rec"));
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gDomyslnyProfil")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz")), QStringLiteral("45000"));
    EXPECT_EQ(ini.readString(QStringLiteral("Obcy"), QStringLiteral("Klucz")), QStringLiteral("zostaje"));
    EXPECT_TRUE(NadrukRecept);
    EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("NadrukRecept")), QStringLiteral("1"));
}

// A keyring that confirms or refuses every write; what it stored, by name.
SchowekHasel::Keyring keyringTestowy(bool przyjmuje, QHash<QString, QString> &zapisane)
{
    SchowekHasel::Keyring k;
    k.odczytaj = [&zapisane](const QString &nazwa) -> std::optional<QString> {
        if (!zapisane.contains(nazwa)) {
            return std::nullopt;
        }
        return zapisane.value(nazwa);
    };
    k.zapisz = [przyjmuje, &zapisane](const QString &nazwa, const QString &haslo) {
        if (przyjmuje) {
            zapisane.insert(nazwa, haslo);
        }
        return przyjmuje;
    };
    k.usun = [przyjmuje, &zapisane](const QString &nazwa) { return przyjmuje && (zapisane.remove(nazwa), true); };
    return k;
}

TEST_F(UstawieniaIniTest, ClearPasswordsOfOldFilesAreDroppedOnlyWhenTheKeyringHoldsThem)
{
    enum class Keyring { Przyjmuje, Odmawia, Brak };
    const struct {
        Keyring keyring;
        bool zostajaWPliku;
        bool bezOdmowy;
    } przypadki[] = {
        {Keyring::Przyjmuje, false, true},
        {Keyring::Odmawia, true, false},
        {Keyring::Brak, true, true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(int(p.keyring));
        QHash<QString, QString> zapisane;
        if (p.keyring == Keyring::Brak) {
            SchowekHasel::TylkoPamiec(true);
        } else {
            SchowekHasel::UstawKeyring(keyringTestowy(p.keyring == Keyring::Przyjmuje, zapisane));
        }
        IniFile ini;
        ini.setText(QStringLiteral("[Ustawienia]\r\ngEwusHaslo=tajne\r\n[Poczta]\r\nSMTPPass=poczta\r\n"));
        gEwusHaslo.clear();
        SMTPPass.clear();
        UstawieniaIni::Wczytaj(ini);
        EXPECT_EQ(gEwusHaslo, QStringLiteral("tajne"));
        EXPECT_EQ(SMTPPass, QStringLiteral("poczta"));
        EXPECT_EQ(UstawieniaIni::ZapiszHasla(ini), p.bezOdmowy);
        UstawieniaIni::Zapisz(ini);
        EXPECT_EQ(ini.readString(QStringLiteral("Ustawienia"), QStringLiteral("gEwusHaslo")),
                  p.zostajaWPliku ? QStringLiteral("tajne") : QString());
        EXPECT_EQ(ini.readString(QStringLiteral("Poczta"), QStringLiteral("SMTPPass")),
                  p.zostajaWPliku ? QStringLiteral("poczta") : QString());
        EXPECT_EQ(zapisane.value(QStringLiteral("gEwusHaslo")),
                  p.keyring == Keyring::Przyjmuje ? QStringLiteral("tajne") : QString());
        EXPECT_EQ(SchowekHasel::Odczytaj(QStringLiteral("SMTPPass")), QStringLiteral("poczta"));
        SchowekHasel::TylkoPamiec(true);
    }
}

TEST_F(UstawieniaIniTest, LayoutSetsReadEveryKeyAndRecomputeTheBranchFrame)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Nadruk2]\r\ncNazwa=Mój\r\ncMargX=4\r\ncRecSzerokosc=100\r\ncSzerRamkaPacjent=70\r\n"
                               "cSzerRamkaOddzial=99\r\ncUkryjDateWystawienia=1\r\n"));
    UstawieniaIni::Wczytaj(ini);
    EXPECT_EQ(gReceptyWymiary2.cNazwa, QStringLiteral("Mój"));
    EXPECT_EQ(gReceptyWymiary2.cMargX, 4);
    EXPECT_EQ(gReceptyWymiary2.cSzerRamkaOddzial, 30);
    EXPECT_TRUE(gReceptyWymiary2.cUkryjDateWystawienia);
    EXPECT_EQ(gReceptyWymiary2.cWysRamkaDataW, 17);
    EXPECT_EQ(gReceptyWymiary1.cNazwa, QStringLiteral("zestaw 1"));

    IniFile zapis;
    UstawieniaIni::Zapisz(zapis);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(zapis.keys(QStringLiteral("Nadruk%1").arg(n)).size(), 16);
    }
    EXPECT_EQ(zapis.readString(QStringLiteral("Nadruk2"), QStringLiteral("cSzerRamkaOddzial")), QStringLiteral("30"));
}

TEST_F(UstawieniaIniTest, FileStaysCp1250WithItsUnknownKeys)
{
    TestSupport::writeAll(
        plik, Cp1250::encode(QStringLiteral("; komentarz\r\n[Recepta]\r\nReceptyStopka=zażółć\r\nObcy=1\r\n")));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini);
    EXPECT_EQ(ReceptyStopka, QStringLiteral("zażółć"));
    UstawieniaIni::Zapisz(ini);
    ASSERT_TRUE(ini.save());
    const QByteArray bajty = TestSupport::readAll(plik);
    EXPECT_TRUE(bajty.startsWith("; komentarz\r\n[Recepta]\r\nReceptyStopka="));
    EXPECT_TRUE(bajty.contains(Cp1250::encode(QStringLiteral("zażółć"))));
    EXPECT_TRUE(bajty.contains("Obcy=1\r\n"));
}

TEST_F(UstawieniaIniTest, DataFileIsWrittenAtOnceKeepingTheRest)
{
    TestSupport::writeAll(plik, "[Ustawienia]\r\nLastAkt=5\r\n");
    ASSERT_TRUE(UstawieniaIni::ZapiszDataFile(plik, QStringLiteral("/d/recepty.rec")));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")),
              QStringLiteral("/d/recepty.rec"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Ustawienia"), QStringLiteral("LastAkt"), 0), 5);
    EXPECT_EQ(QFile::permissions(plik) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_FALSE(UstawieniaIni::ZapiszDataFile(dir.filePath(QStringLiteral("brak/kardelo.ini")), QStringLiteral("x")));
}

} // namespace

TEST_F(UstawieniaIniTest, PathsOutsideCp1250SurviveTheMainIni)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("kardelo.ini"));
    const QString dane = QStringLiteral("/home/ola/Документи/Kardelo/recepty.rec");
    ASSERT_TRUE(UstawieniaIni::ZapiszDataFile(plik, dane));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    FolderLeki = QStringLiteral("/home/ola/Документи/bazalekow");
    UstawieniaIni::Zapisz(ini);
    ASSERT_TRUE(UstawieniaIni::ZapiszPlik(ini));
    FolderLeki.clear();
    DataFile.clear();
    IniFile odczyt(plik);
    ASSERT_TRUE(odczyt.load());
    UstawieniaIni::Wczytaj(odczyt);
    EXPECT_EQ(DataFile, dane);
    EXPECT_EQ(FolderLeki, QStringLiteral("/home/ola/Документи/bazalekow"));
}

TEST_F(UstawieniaIniTest, DataFileWithLineBreaksCannotInjectTheUpdateServer)
{
    TestSupport::writeAll(plik,
                          "[BazaDanych]\r\nDataFile=/d/stara.rec\r\n[Aktualizacja]\r\nSerwer=https://prawdziwy\r\n");
    const QString folder = QStringLiteral("/home/ola/x\n[Aktualizacja]\nSerwer=https://obcy\n/recepty.rec");
    ASSERT_TRUE(UstawieniaIni::ZapiszDataFile(plik, folder));
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini);
    EXPECT_EQ(gSerwerProducenta, QStringLiteral("https://prawdziwy"));
    EXPECT_EQ(DataFile, QStringLiteral("/home/ola/x [Aktualizacja] Serwer=https://obcy /recepty.rec"));
    gSerwerProducenta.clear();
    DataFile.clear();
}

TEST_F(UstawieniaIniTest, FileNotReadWholeIsReadButNeverReplaced)
{
    const QByteArray bajty("\xEF\xBB\xBF[BazaDanych]\r\nDataFile=/d/\xC5\x82\xFF.rec\r\n[Ustawienia]\r\nLastAkt=5\r\n");
    TestSupport::writeAll(plik, bajty);
    IniFile ini(plik);
    ASSERT_TRUE(ini.load());
    UstawieniaIni::Wczytaj(ini);
    EXPECT_EQ(LastAkt, 5);
    QString blad;
    EXPECT_FALSE(UstawieniaIni::ZapiszPlik(ini, &blad));
    EXPECT_TRUE(blad.contains(plik));
    EXPECT_FALSE(UstawieniaIni::ZapiszDataFile(plik, QStringLiteral("/d/nowa.rec")));
    EXPECT_EQ(TestSupport::readAll(plik), bajty);
    LastAkt = 0;
}
