/*
 * Unit tests of the in-memory record types for patients, issuer profiles, drugs, prescriptions and
 * prescription lists, and of the sample-data helpers that fill them. No database is used: each
 * test builds records, sets fields and checks defaults, reset values and the display texts built
 * from the fields, including the exact CRLF line breaks. ReceptaInfoTest installs a FixedClock
 * before each test so that a new prescription takes a known date, and removes it afterwards.
 */
#include "common/Clock.h"
#include "data/ReceptyLista.h"

#include <gtest/gtest.h>

namespace {

TEST(PacjentInfo, NewAndCleared)
{
    // A new record and a cleared record are checked separately because they differ: oddzialNFZ is
    // empty when new but "X" after Wyczysc.
    _PacjentInfo p;
    EXPECT_EQ(p.idp, -1);
    EXPECT_EQ(p.uprawnienia, QStringLiteral("X"));
    EXPECT_EQ(p.oddzialNFZ, QString());
    EXPECT_EQ(p.przewlekle, QStringLiteral("X"));
    EXPECT_EQ(p.inny_dokument_typ, 0);

    // The sample data gives Wyczysc something to reset, and inny_dokument_typ is set by hand so
    // that its reset to 0 is checked too.
    PrzykladowyPacjent(p, 7);
    p.inny_dokument_typ = 5;
    p.Wyczysc();
    EXPECT_EQ(p.idp, -1);
    EXPECT_EQ(p.pesel, QString());
    EXPECT_EQ(p.imie, QString());
    EXPECT_EQ(p.uprawnienia, QStringLiteral("X"));
    EXPECT_EQ(p.oddzialNFZ, QStringLiteral("X"));
    EXPECT_FALSE(p.proF);
    EXPECT_EQ(p.inny_dokument_typ, 0);
}

TEST(PacjentInfo, AddressTexts)
{
    _PacjentInfo p;
    p.ulica = QStringLiteral("Lipowa");
    // The cases show that a blank house number, even a single space, drops the slash and leaves
    // only the flat number, and that with neither number the street stands alone.
    const struct {
        const char *dom, *mieszkanie, *wynik;
    } cases[] = {
        {"5", "", "Lipowa 5"},
        {"5", "3", "Lipowa 5/3"},
        {"", "3", "Lipowa 3"},
        {" ", "3", "Lipowa 3"},
        {"", "", "Lipowa"},
    };
    for (const auto &c : cases) {
        p.numerDomu = QString::fromLatin1(c.dom);
        p.mumerMieszkania = QString::fromLatin1(c.mieszkanie);
        EXPECT_EQ(p.UlicaINumer(), QString::fromLatin1(c.wynik)) << c.dom << "/" << c.mieszkanie;
    }

    p.kod = QStringLiteral("00-950");
    p.miejscowosc = QStringLiteral("Warszawa");
    p.numerDomu = QStringLiteral("5");
    p.mumerMieszkania = QStringLiteral("3");
    // Unlike UlicaINumer, AdresPelny separates house and flat with a space, giving "Lipowa 5 3".
    EXPECT_EQ(p.AdresPelny(), QStringLiteral("00-950 Warszawa, Lipowa 5 3"));
    EXPECT_EQ(p.KodIMiejscowosc(), QStringLiteral("00-950 Warszawa"));
    // With poczta and panstwo unset, Poczta falls back to miejscowosc and Panstwo to "POLSKA";
    // once set, their own values are returned.
    EXPECT_EQ(p.Poczta(), QStringLiteral("Warszawa"));
    EXPECT_EQ(p.Panstwo(), QStringLiteral("POLSKA"));
    p.poczta = QStringLiteral("Piaseczno");
    p.panstwo = QStringLiteral("NIEMCY");
    EXPECT_EQ(p.Poczta(), QStringLiteral("Piaseczno"));
    EXPECT_EQ(p.Panstwo(), QStringLiteral("NIEMCY"));
    p.imie = QStringLiteral("Jan");
    // With no surname there is no trailing space, only the first name.
    EXPECT_EQ(p.ImieNazwisko(), QStringLiteral("Jan"));
}

TEST(PacjentInfo, DokumentTekst)
{
    _PacjentInfo p;
    // Type 5 is named "Paszport" per the table below; the number is set but the country is not
    // yet.
    p.inny_dokument_typ = 5;
    p.inny_dokument_numer = QStringLiteral("AB123");
    // A type and a number without a country are not enough for MaDokumentTozsamosci.
    EXPECT_FALSE(p.MaDokumentTozsamosci());
    // The modes checked: 1 gives the type name, 2 "name: number", 3 "name: number (country)" but
    // empty when there is no country, 4 "number (country)" even with empty parentheses, 5 the
    // country, and 6 nothing.
    EXPECT_EQ(p.DokumentTekst(1), QStringLiteral("Paszport"));
    EXPECT_EQ(p.DokumentTekst(2), QStringLiteral("Paszport: AB123"));
    EXPECT_EQ(p.DokumentTekst(3), QString());
    EXPECT_EQ(p.DokumentTekst(4), QStringLiteral("AB123 ()"));

    p.inny_dokument_panstwo = QStringLiteral("UA");
    EXPECT_TRUE(p.MaDokumentTozsamosci());
    EXPECT_EQ(p.DokumentTekst(3), QStringLiteral("Paszport: AB123 (UA)"));
    EXPECT_EQ(p.DokumentTekst(5), QStringLiteral("UA"));
    EXPECT_EQ(p.DokumentTekst(6), QString());

    // Indexed by type; types 0 and 6 both give an empty name, so a type past the named ones shows
    // nothing.
    const char *nazwy[] = {"", "ID", "Dowód osobisty", "Prawo jazdy", "Książeczka żeglarska", "Paszport", ""};
    for (int typ = 0; typ <= 6; ++typ) {
        p.inny_dokument_typ = typ;
        EXPECT_EQ(p.DokumentTekst(1), QString::fromUtf8(nazwy[typ])) << typ;
    }
    // With the country still set, type 0 alone makes MaDokumentTozsamosci false.
    p.inny_dokument_typ = 0;
    EXPECT_FALSE(p.MaDokumentTozsamosci());
}

TEST(ReceptaWystawcaInfo, BrakKoduPlatnika)
{
    _ReceptaWystawcaInfo w;
    // The defaults: no profile id yet (-1), and LekarzPokazDane on.
    EXPECT_EQ(w.ids, -1);
    EXPECT_EQ(w.LekarzPokazDane, 1);
    // ereceptadane holds key=value lines split by CRLF, and the key matches in any case; by these
    // cases a missing, empty, "X" or "xyz" value counts as missing, while "07" or " X" with a
    // leading space counts as present.
    const struct {
        const char *ereceptadane;
        bool brak;
    } cases[] = {
        {"", true},
        {"inny=1", true},
        {"refundacja_kod_platnika_autora=", true},
        {"refundacja_kod_platnika_autora=X", true},
        {"refundacja_kod_platnika_autora=xyz", true},
        {"a=1\r\nREFUNDACJA_KOD_PLATNIKA_AUTORA=07", false},
        {"refundacja_kod_platnika_autora= X", false},
    };
    for (const auto &c : cases) {
        w.ereceptadane = QString::fromLatin1(c.ereceptadane);
        EXPECT_EQ(w.BrakKoduPlatnika(), c.brak) << c.ereceptadane;
    }
}

// Quantity "2" and unit "op." are fixed, so every package text built from this helper ends in "2
// op.".
_LekInfo Lek(const char *nazwa, const char *postac, const char *dawka, const char *opakowanie, const char *dawkowanie)
{
    _LekInfo lek;
    lek.nazwa = QString::fromUtf8(nazwa);
    lek.Postac = QString::fromUtf8(postac);
    lek.Dawka = QString::fromUtf8(dawka);
    lek.IloscWOpakowaniu = QString::fromUtf8(opakowanie);
    lek.Ilosc = QStringLiteral("2");
    lek.JednostkaMiary = QStringLiteral("op.");
    lek.Dawakowanie = QString::fromUtf8(dawkowanie);
    return lek;
}

TEST(LekInfo, NewAndTexts)
{
    _LekInfo nowy;
    EXPECT_EQ(nowy.idl, -1);
    EXPECT_EQ(nowy.Ilosc, QStringLiteral("1"));
    EXPECT_EQ(nowy.odplatnosc, QStringLiteral("100%"));
    // With nothing but the default quantity, the package text is just "1", with no unit and no
    // parentheses.
    EXPECT_EQ(nowy.OpakowanieIIlosc(), QStringLiteral("1"));

    const _LekInfo lek = Lek("Apap", "tabl.", "500 mg", "30", "");
    EXPECT_EQ(lek.PostacIDawka(), QStringLiteral("tabl. 500 mg"));
    // The pack size goes in parentheses before "x quantity unit"; below, a pack size of one space
    // drops that part, giving "2 op.".
    EXPECT_EQ(lek.OpakowanieIIlosc(), QStringLiteral("(30 w op) x 2 op."));
    EXPECT_EQ(Lek("Apap", "", "", " ", "").OpakowanieIIlosc(), QStringLiteral("2 op."));
}

class ReceptaInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setInstance(&m_zegar); }
    void TearDown() override { Clock::setInstance(nullptr); }
    // The prescription's dates come from this clock, so they are the clock's date even with the
    // time at 23:59.
    FixedClock m_zegar{QDateTime(QDate(2024, 6, 15), QTime(23, 59))};
};

TEST_F(ReceptaInfoTest, NewPrescription)
{
    const _ReceptaInfo r;
    EXPECT_EQ(r.idr, -1);
    EXPECT_EQ(r.data, QDate(2024, 6, 15));
    EXPECT_EQ(r.data_realizacji, QDate(2024, 6, 15));
    EXPECT_FALSE(r.Realizacja);
    EXPECT_EQ(r.LiczbaLekow(), 0);
    // The prescription has its own oddzialNFZ, defaulting to "X", separate from the embedded
    // patient's, which starts empty.
    EXPECT_EQ(r.oddzialNFZ, QStringLiteral("X"));
    EXPECT_EQ(r.pacjent.oddzialNFZ, QString());
    EXPECT_EQ(r.wymiary.cWysRamkaDataW, 20);
    EXPECT_EQ(r.OpisLekow(), QString());
    EXPECT_EQ(r.LekiWJednejLinii(true), QString());
}

TEST_F(ReceptaInfoTest, OpisLekow)
{
    _ReceptaInfo r;
    _LekInfo receptura;
    receptura.nazwa = QStringLiteral("Maść");
    receptura.receptura = true;
    receptura.trescRecptury = QStringLiteral("Rp.\r\nVaselini 50,0");
    r.DodajLek(receptura);
    EXPECT_TRUE(r.ZawieraReceptureLubPsychotrop());
    EXPECT_EQ(r.OpisLekow(), QStringLiteral("Maść\r\nOdpłatność: 100%\r\n/*\r\nRp.\r\nVaselini 50,0\r\n*/"));

    r.DodajLek(Lek("Apap", "tabl.", "500 mg", "30", "1x1"));
    r.DodajLek(Lek("Witamina C", "", "", "", ""));
    // Drug blocks are separated by a blank line, and empty fields leave out their lines entirely:
    // the third drug has only its name, its payment line and "2 op.".
    EXPECT_EQ(r.OpisLekow(),
              QStringLiteral("Maść\r\nOdpłatność: 100%\r\n/*\r\nRp.\r\nVaselini 50,0\r\n*/\r\n\r\n"
                             "Apap\r\nOdpłatność: 100%\r\ntabl. 500 mg\r\n(30 w op) x 2 op.\r\n1x1\r\n\r\n"
                             "Witamina C\r\nOdpłatność: 100%\r\n2 op."));
}

TEST_F(ReceptaInfoTest, LekiWJednejLinii)
{
    _ReceptaInfo r;
    r.DodajLek(Lek("Apap", "tabl.", "500 mg", "30", "1x1"));
    r.DodajLek(Lek("Witamina C", "", "", "", ""));
    // Lek returns a modifiable reference, so clearing quantity and unit here changes the stored
    // drug.
    r.Lek(1).Ilosc.clear();
    r.Lek(1).JednostkaMiary.clear();
    EXPECT_FALSE(r.ZawieraReceptureLubPsychotrop());
    // The short form is name and dosage joined by "  |  "; the long form joins name, form with
    // dose, package and dosage with ", ". Each drug takes its own line, and empty parts are
    // dropped with their separators.
    EXPECT_EQ(r.LekiWJednejLinii(false), QStringLiteral("Apap  |  1x1\r\nWitamina C"));
    EXPECT_EQ(r.LekiWJednejLinii(true), QStringLiteral("Apap, tabl. 500 mg, (30 w op) x 2 op., 1x1\r\nWitamina C"));
}

TEST_F(ReceptaInfoTest, DrugListOperations)
{
    _ReceptaInfo r;
    // Two drugs share idl -1 to show that ZnajdzLek returns the first match.
    for (int idl : {-1, 10, 11, -1}) {
        _LekInfo lek;
        lek.idl = idl;
        lek.nazwa = QString::number(idl);
        r.DodajLek(lek);
    }
    ASSERT_EQ(r.LiczbaLekow(), 4);
    EXPECT_EQ(r.ZnajdzLek(-1), &r.Lek(0));
    EXPECT_EQ(r.ZnajdzLek(11), &r.Lek(2));
    EXPECT_EQ(r.ZnajdzLek(12), nullptr);

    r.ZnajdzLek(11)->psychotrop = true;
    EXPECT_TRUE(r.ZawieraReceptureLubPsychotrop());

    // UsunLek takes a pointer to an element; removing index 1 shifts the later drugs down.
    r.UsunLek(r.ZnajdzLek(10));
    ASSERT_EQ(r.LiczbaLekow(), 3);
    EXPECT_EQ(r.Lek(1).idl, 11);
    const _LekInfo obcy;
    // obcy has idl -1 like two stored drugs but is not one of them, and the count is expected to
    // stay at three: removal goes by element, not by idl.
    r.UsunLek(&obcy);
    EXPECT_EQ(r.LiczbaLekow(), 3);

    // The copy keeps its own drugs, so renaming the original's first drug leaves the copy's name
    // "-1".
    const _ReceptaInfo kopia = r;
    r.Lek(0).nazwa = QStringLiteral("zmieniony");
    EXPECT_EQ(kopia.Lek(0).nazwa, QStringLiteral("-1"));
}

TEST_F(ReceptaInfoTest, ReceptyLista)
{
    _ReceptyLista lista;
    EXPECT_EQ(lista.LiczbaNiewydrukowanych(), 0);
    for (int idr : {5, -1, 7}) {
        _ReceptaInfo r;
        r.idr = idr;
        // Only idr 7 is printed, so two of the three start unprinted.
        r.druk = idr == 7;
        lista.Dodaj(r);
    }
    EXPECT_EQ(lista.Liczba(), 3);
    EXPECT_EQ(lista.LiczbaNiewydrukowanych(), 2);
    EXPECT_EQ(lista.Znajdz(-1), &lista[1]);
    EXPECT_EQ(lista.Znajdz(8), nullptr);
    // Znajdz returns a pointer into the list, so marking through it changes
    // LiczbaNiewydrukowanych.
    lista.Znajdz(5)->druk = true;
    EXPECT_EQ(lista.LiczbaNiewydrukowanych(), 1);
    lista.Wyczysc();
    EXPECT_EQ(lista.Liczba(), 0);
}

TEST(PrzykladoweDane, SampleRecordsAreConsistent)
{
    _PacjentInfo p;
    // Fields set before the helper is called show which ones it leaves alone: inny_dokument_numer
    // here and PROFIL_NAZWA below must survive.
    p.inny_dokument_numer = QStringLiteral("zostaje");
    PrzykladowyPacjent(p, 3);
    EXPECT_EQ(p.idp, 3);
    EXPECT_FALSE(p.DataUrodzenia().isEmpty());
    EXPECT_EQ(p.uprawnienia, QStringLiteral("S"));
    EXPECT_EQ(p.oddzialNFZ, QStringLiteral("11"));
    EXPECT_TRUE(p.proF);
    EXPECT_EQ(p.inny_dokument_numer, QStringLiteral("zostaje"));

    _ReceptaWystawcaInfo w;
    w.PROFIL_NAZWA = QStringLiteral("zostaje");
    PrzykladowyWystawca(w, 4);
    EXPECT_EQ(w.ids, 4);
    EXPECT_TRUE(w.nazwa5.startsWith(QStringLiteral("REGON: ")));
    EXPECT_TRUE(w.nazwa6.startsWith(QStringLiteral("NIP: ")));
    EXPECT_TRUE(w.LekarzTelefon.startsWith(QStringLiteral("tel. ")));
    // By this check, the sample PWZ number is always 7 characters long.
    EXPECT_EQ(w.LekarzPWZ.size(), 7);
    EXPECT_EQ(w.PROFIL_NAZWA, QStringLiteral("zostaje"));
}

} // namespace
