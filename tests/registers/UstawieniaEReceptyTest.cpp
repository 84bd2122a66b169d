/*
 * Tests the e-prescription settings text. Zbuduj writes CRLF-terminated name=value lines whose
 * keys and their order depend on typ, and Czytaj parses such text back while tolerating malformed
 * input. pelne fills every control with a value that names it, so each written line shows which
 * control feeds which key. nazwy extracts the key order for comparison. The last test pins the
 * sizes and some entries of the fixed profile lists.
 */
#include "registers/UstawieniaERecepty.h"
#include "common/NameValueList.h"
#include "registers/ListyProfilu.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every text control filled with a value naming it, switches on, the given type.
UstawieniaERecepty pelne(int typ)
{
    UstawieniaERecepty u;
    u.typ = typ;
    for (const QString &k : UstawieniaERecepty::Kontrolki())
        u.pola[k] = QStringLiteral("w_") + k;
    u.platformaTestowa = true;
    u.zapiszRecepte = true;
    return u;
}

// Returns the key of each CRLF line, that is, the text before its first '='.
QStringList nazwy(const QString &tekst)
{
    QStringList wynik;
    for (const QString &linia : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        wynik << linia.section(QLatin1Char('='), 0, 0);
    return wynik;
}

} // namespace

TEST(UstawieniaEReceptyTest, BuilderWritesTheKeysOfTheTypeInOrder)
{
    // Keys written for every type, always after the type-specific keys and with
    // _TypWystawcyDokumentu last.
    const QStringList zawsze = {"miasto_zamieszkania_wystawcy",
                                "kod_pocztowy_zamieszkania_wystawcy",
                                "ulica_zamieszkania_wystawcy",
                                "numerDomu_zamieszkania_wystawcy",
                                "numerLokalu_zamieszkania_wystawcy",
                                "numerTelefonu_zamieszkania_wystawcy",
                                "platforma_testowa",
                                "pokazErecepty",
                                "zapiszRecepte",
                                "_CertTLS",
                                "_CertTLSPass",
                                "_CertWSS",
                                "_CertWSSPass",
                                "_CertUser",
                                "_CertUserPass",
                                "_TypWystawcyDokumentu"};
    // Keys shared by types 0 to 2. Only the second key differs: nrKsiegiRejestrowej for the
    // practice layout and idPodmiotuExt for the entity layout.
    const auto wspolne = [](const char *ksiega) {
        return QStringList{"idLokalnePodmiotu",
                           ksiega,
                           "nrKsiegiRejestrowejNumer",
                           "idRolaBiznesowa",
                           "idPracownikaExt",
                           "specjalizacja_1",
                           "specjalizacja_2",
                           "specjalizacja_3",
                           "imie1Pracownik",
                           "imie2Pracownik",
                           "nazwiskoPracownik",
                           "zawodMedyczny",
                           "refundacja_kod_platnika_autora",
                           "refundacja_umowa_skierowanie"};
    };
    const QStringList praktyka = wspolne("nrKsiegiRejestrowej")
                                 + QStringList{"izba_praktyki",
                                               "panstwo_praktyki",
                                               "kod_pocztowy_praktyki",
                                               "miasto_praktyki",
                                               "ulica_praktyki",
                                               "numerDomu_praktyki",
                                               "numerLokalu_praktyki",
                                               "numerRegon_praktyki",
                                               "nazwa_praktyki",
                                               "tel_praktyki",
                                               "panstwo_praktyki_miejsce_pracy",
                                               "kod_pocztowy_praktyki_miejsce_pracy",
                                               "miasto_praktyki_miejsce_pracy",
                                               "ulica_praktyki_miejsce_pracy",
                                               "numerDomu_praktyki_miejsce_pracy",
                                               "numerLokalu_praktyki_miejsce_pracy"};
    const QStringList podmiot = wspolne("idPodmiotuExt")
                                + QStringList{"panstwo_podmiotu",
                                              "kod_pocztowy_podmiotu",
                                              "miasto_podmiotu",
                                              "ulica_podmiotu",
                                              "numerDomu_podmiotu",
                                              "numerLokalu_podmiotu",
                                              "regon14_podmiotu",
                                              "nazwa_podmiotu",
                                              "tel_podmiotu",
                                              "nazwa_podmiotu_jedn_komorka",
                                              "nazwa_podmiotu_kod_komorka"};
    const struct {
        int typ;
        QStringList klucze;
        const char *typTekst;
    } przypadki[] = {
        {-1, zawsze, "0"}, {0, praktyka + zawsze, "1"}, {1, podmiot + zawsze, "2"}, {2, podmiot + zawsze, "3"}};
    for (const auto &c : przypadki) {
        const QString tekst = pelne(c.typ).Zbuduj();
        EXPECT_EQ(nazwy(tekst), c.klucze) << c.typ;
        EXPECT_TRUE(tekst.endsWith(QStringLiteral("\r\n_TypWystawcyDokumentu=") + QLatin1String(c.typTekst)
                                   + QStringLiteral("\r\n")));
        // The counts of CRLF and of '\n' both equal the key count, so every line, the last
        // included, ends in CRLF.
        EXPECT_EQ(tekst.count(QStringLiteral("\r\n")), c.klucze.size());
        EXPECT_EQ(tekst.count(QLatin1Char('\n')), c.klucze.size()) << "no bare LF";
    }
    // 30 practice keys plus the 16 shared keys give 46. 25 entity keys plus 16 give 41.
    EXPECT_EQ(praktyka.size() + zawsze.size(), 46);
    EXPECT_EQ(podmiot.size() + zawsze.size(), 41);
}

// Values are trimmed except certificate paths and passwords. An empty control still writes its
// "key=" line, and a switch that is off writes "Nie". Under type 0, the nazwa_p control writes
// nazwa_praktyki and CertTLS writes _CertTLS.
TEST(UstawieniaEReceptyTest, ValuesAreTrimmedExceptCertificatesAndEmptyOnesKeepTheirLine)
{
    UstawieniaERecepty u;
    u.typ = 0;
    u.pola[QStringLiteral("imie1Pracownik")] = QStringLiteral(" Jan \t");
    u.pola[QStringLiteral("nazwa_p")] = QStringLiteral("\"Zdrowie\" Łódź");
    u.pola[QStringLiteral("CertTLS")] = QStringLiteral(" a.p12 ");
    u.pola[QStringLiteral("CertTLSPass")] = QStringLiteral(" tajne ");
    const NameValueList r(u.Zbuduj());
    EXPECT_EQ(r.value(QStringLiteral("imie1Pracownik")), QStringLiteral("Jan"));
    EXPECT_EQ(r.value(QStringLiteral("nazwa_praktyki")), QStringLiteral("\"Zdrowie\" Łódź"));
    EXPECT_EQ(r.value(QStringLiteral("_CertTLS")), QStringLiteral(" a.p12 "));
    EXPECT_EQ(r.value(QStringLiteral("_CertTLSPass")), QStringLiteral(" tajne "));
    EXPECT_TRUE(r.lines().contains(QStringLiteral("imie2Pracownik=")));
    EXPECT_TRUE(r.lines().contains(QStringLiteral("platforma_testowa=Nie")));
}

// For each type, reading the built text and building again gives identical text. After switching
// from type 0 to 1, no _praktyki key is written, while shared controls move to the entity keys.
TEST(UstawieniaEReceptyTest, TextStructTextIsIdenticalPerTypeAndASwitchDropsTheOldKeys)
{
    for (int typ : {-1, 0, 1, 2}) {
        const QString tekst = pelne(typ).Zbuduj();
        const UstawieniaERecepty u = UstawieniaERecepty::Czytaj(tekst);
        EXPECT_EQ(u.typ, typ);
        EXPECT_EQ(u.Zbuduj(), tekst) << typ;
    }
    UstawieniaERecepty u = UstawieniaERecepty::Czytaj(pelne(0).Zbuduj());
    u.typ = 1;
    const QString po = u.Zbuduj();
    EXPECT_FALSE(po.contains(QStringLiteral("izba_praktyki")));
    EXPECT_FALSE(po.contains(QStringLiteral("_praktyki")));
    EXPECT_TRUE(po.contains(QStringLiteral("idPodmiotuExt=w_nrKsiegiRejestrowej\r\n")));
    EXPECT_TRUE(po.contains(QStringLiteral("miasto_podmiotu=w_miasto\r\n")));
}

// typ stays -1 when the type text is not a number, is out of range, or is "0". Keys match
// regardless of case, the first copy of a key wins, and LF-only lines are accepted. A value is cut
// only at its first '='.
TEST(UstawieniaEReceptyTest, ReaderToleratesBadInput)
{
    const struct {
        const char *tekst;
        int typ;
        const char *kontrolka;
        const char *wartosc;
    } przypadki[] = {
        {"", -1, "miasto", ""},
        {"_TypWystawcyDokumentu=abc\r\n", -1, "miasto", ""},
        {"_TypWystawcyDokumentu=9\r\n", -1, "miasto", ""},
        {"_TypWystawcyDokumentu=0\r\n", -1, "miasto", ""},
        // LF-only lines, a doubled key (the first wins), names without case, a value holding "="
        {"_typwystawcydokumentu=1\nMIASTO_PRAKTYKI=Kraków\nmiasto_praktyki=Inne\nnieznany=x\n", 0, "miasto", "Kraków"},
        {"_TypWystawcyDokumentu=2\r\nnazwa_podmiotu=a=b\r\n", 1, "nazwa_p", "a=b"},
        {"_TypWystawcyDokumentu=2\r\nidPodmiotuExt=123\r\nnrKsiegiRejestrowej=999\r\n",
         1,
         "nrKsiegiRejestrowej",
         "123"},
        {"_TypWystawcyDokumentu=1\r\nidPodmiotuExt=123\r\nnrKsiegiRejestrowej=999\r\n",
         0,
         "nrKsiegiRejestrowej",
         "999"},
        {"zawodMedyczny=Coś innego\r\n", -1, "zawodMedyczny", "Coś innego"},
        {"miasto_praktyki_miejsce_pracy=Gdańsk\r\n", -1, "miasto_praktyki_miejsce_pracy", "Gdańsk"},
    };
    for (const auto &c : przypadki) {
        const UstawieniaERecepty u = UstawieniaERecepty::Czytaj(QString::fromUtf8(c.tekst));
        EXPECT_EQ(u.typ, c.typ) << c.tekst;
        EXPECT_EQ(u.pole(QString::fromUtf8(c.kontrolka)), QString::fromUtf8(c.wartosc)) << c.tekst;
    }
    // Only the exact text "Tak" turns the switch on; "tak" leaves it off.
    EXPECT_TRUE(UstawieniaERecepty::Czytaj(QStringLiteral("platforma_testowa=Tak")).platformaTestowa);
    EXPECT_FALSE(UstawieniaERecepty::Czytaj(QStringLiteral("platforma_testowa=tak")).platformaTestowa);
}

TEST(UstawieniaEReceptyTest, FixedListsHaveTheirSizes)
{
    EXPECT_EQ(ListyProfilu::Platnicy().size(), 21);
    EXPECT_EQ(ListyProfilu::Specjalizacje().size(), 85);
    // Specjalizacje has 85 entries but only 83 distinct ones, so two names are repeated.
    EXPECT_EQ(QSet<QString>(ListyProfilu::Specjalizacje().begin(), ListyProfilu::Specjalizacje().end()).size(), 83);
    EXPECT_EQ(ListyProfilu::Izby().size(), 69);
    EXPECT_EQ(ListyProfilu::Izby().at(1),
              QStringLiteral("2.4.51-Numery wpisów Beskidzkiej Okręgowej Izby Lekarskiej w Bielsku-Białej"));
    EXPECT_EQ(ListyProfilu::Izby().at(18),
              QStringLiteral("2.4.68-Numery wpisów Okręgowej Izby Lekarskiej w Warszawie"));
    EXPECT_EQ(ListyProfilu::Izby().at(24 + 41),
              QStringLiteral("2.5.42-Numery wpisów Okręgowej Izby Pielęgniarek i Położnych we Włocławku"));
    EXPECT_EQ(ListyProfilu::Izby().last(),
              QStringLiteral("2.5.45-Numery wpisów Okręgowej Izby Pielęgniarek i Położnych w Zielonej Górze"));
    EXPECT_EQ(ListyProfilu::Specjalizacje().first(), QStringLiteral("0701-anestezjologia i intensywna terapia"));
}
