/*
 * Tests the prescription-set editor logic in ReceptyZakres. The static WyznaczNumery expands a
 * number range into a list. Through a fixture built on the ZestawyTestowe module, the tests run
 * the editor's cycle: WczytajZestaw loads a record with a ZapisBezBazy saver, the Pola fields are
 * edited, Sprawdz reports a message, a focus control name and a count, and then Zastosuj writes
 * the result back into the record that was loaded. Further cases cover overlap with stored sets
 * and profile pools, stamp lines, and saving or loading provider rows in DANE_JEDNOSTKI.
 */
#include "blanks/ReceptyZakres.h"
#include "ZestawyTestowe.h"
#include "data/DaneLekarza.h"
#include "data/JednostkiWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "registers/SwiadczeniodawcyModel.h"
#include "registers/TekstPieczatki.h"
#include "support/ZapisTestowy.h"

namespace {

class ReceptyZakresTest : public ZestawyTestowe
{
protected:
    void SetUp() override
    {
        ZestawyTestowe::SetUp();
        // Created after the base SetUp because the editor is constructed from *modul.
        logika = std::make_unique<ReceptyZakres>(*modul);
    }

    std::unique_ptr<ReceptyZakres> logika;
    // Returns a reference so the tests read as calls on the editor; it is valid only after SetUp.
    ReceptyZakres &edytor() { return *logika; }
};

// Marks the record as a range set with the given first and last numbers, which is the input
// WyznaczNumery reads.
_DaneRecepty zakres(const QString &od, const QString &doNumeru)
{
    _DaneRecepty z;
    z.recepty_zakres = true;
    z.recepty_start = od;
    z.recepty_end = doNumeru;
    return z;
}

} // namespace

TEST(WyznaczNumery, CasesOfTheRange)
{
    // First: prefix 01, serial 100; last: prefix 07, other digits at 3-8 and 21, serial 102.
    const QString od = QStringLiteral("01") + QStringLiteral("123456") + QStringLiteral("000000000100") + "8" + "0";
    const QString doNumeru =
        QStringLiteral("07") + QStringLiteral("654321") + QStringLiteral("000000000102") + "9" + "5";
    // Each number has 22 digits: a two-digit prefix, six digits, a 12-digit serial, one digit and
    // a final check digit. Serials 100 to 102 give three entries.
    _DaneRecepty z = zakres(od, doNumeru);
    ReceptyZakres::WyznaczNumery(z);
    ASSERT_EQ(z.recepty_lista.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The expected entry keeps every digit of the first number except the serial, pads the
        // serial to 12 places (000000000101), and appends the check digit computed over those 21
        // digits.
        const QString cialo = QStringLiteral("01123456") + QString::number(100 + i).rightJustified(12, '0') + "8";
        EXPECT_EQ(z.recepty_lista.at(i), cialo + CyfraKontrolna(cialo));
    }

    struct Przypadek {
        _DaneRecepty zestaw;
        qsizetype liczba;
    };
    _DaneRecepty rowne = zakres(od, od);
    _DaneRecepty malejacy = zakres(doNumeru, od);
    _DaneRecepty krotki = zakres(od.left(21), doNumeru);
    _DaneRecepty niekodowany = zakres({}, {});
    niekodowany.recepty_puste = 1;
    niekodowany.recepty_ilosc = 300;
    _DaneRecepty pusty = niekodowany;
    pusty.recepty_ilosc = 0;
    // This end lies 1000000 serials after the start, which spans 1000001 numbers.
    _DaneRecepty ogromny = zakres(od, QStringLiteral("01123456") + QStringLiteral("000001000100") + "80");
    // Equal ends, descending ends, a 21-digit start and the 1000001-number span each give no
    // entries. An uncoded set gets recepty_ilosc entries, and a zero count gets none.
    for (const Przypadek &p : {Przypadek{malejacy, 0},
                               Przypadek{rowne, 0},
                               Przypadek{krotki, 0},
                               Przypadek{niekodowany, 300},
                               Przypadek{pusty, 0},
                               Przypadek{ogromny, 0}}) {
        _DaneRecepty r = p.zestaw;
        ReceptyZakres::WyznaczNumery(r);
        EXPECT_EQ(r.recepty_lista.size(), p.liczba) << qPrintable(r.recepty_start);
    }
    EXPECT_EQ(niekodowany.recepty_lista.value(0), QString()); // copies were changed, not the originals

    _DaneRecepty lista = zakres(od, doNumeru);
    // With recepty_zakres false the existing list is kept as it is, even though the start and end
    // would form a valid range.
    lista.recepty_zakres = false;
    lista.recepty_lista = {QStringLiteral("x")};
    ReceptyZakres::WyznaczNumery(lista);
    EXPECT_EQ(lista.recepty_lista, QStringList{QStringLiteral("x")});
}

TEST_F(ReceptyZakresTest, ChecksInOrderWithMessageAndFocus)
{
    _DaneRecepty z;
    z.recepty_zakres = true;
    edytor().WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
    EXPECT_EQ(edytor().TypRecept(), QStringLiteral("Recepty kodowane - zakres numerów"));
    struct Przypadek {
        QString regon, pesel, od, doNumeru;
        QString komunikat, fokus;
    };
    const QString dobryOd = numer(100), dobryDo = numer(102);
    // Each case gets past the checks ahead of it and fails at the next one, in the order Sprawdz
    // applies them. Only the beginning of the message has to match.
    const QList<Przypadek> przypadki = {
        {"12345678", "1", "", "", "Wypełnij poprawnie pole REGON!", "AdvEdittNumerRegon"},
        {"", "44051401358", "", "", "Wprowadzono błędny PESEL pacjenta.", "AdvEditPacjentPESEL"},
        {"", "", dobryOd.left(21), dobryDo, "Numer recepty początkowej musi mieć 22 cyfr!", "AdvEditReceptaStart"},
        {"", "", dobryOd, dobryDo.left(21), "Numer recepty końcowej musi mieć 22 cyfr!", "AdvEditReceptaEnd"},
        {"", "", dobryOd, dobryOd, "Liczba recept do wydruku: 0", "AdvEditReceptaEnd"},
        {"", "", dobryOd, numer(100 + 100000), "Zakres numerów jest zbyt duży: 100001 recept.", "AdvEditReceptaEnd"},
    };
    for (const Przypadek &p : przypadki) {
        edytor().Pola.sw_regon = p.regon;
        edytor().Pola.PacjentPESEL = p.pesel;
        edytor().Pola.numerOd = p.od;
        edytor().Pola.numerDo = p.doNumeru;
        QString komunikat, fokus;
        int liczba = 0;
        EXPECT_FALSE(edytor().Sprawdz(komunikat, fokus, liczba));
        EXPECT_TRUE(komunikat.startsWith(p.komunikat)) << qPrintable(komunikat);
        EXPECT_EQ(fokus, p.fokus);
    }
    edytor().Pola.sw_regon.clear();
    edytor().Pola.PacjentPESEL.clear();
    edytor().Pola.numerOd = dobryOd.left(21) + QStringLiteral("0"); // a wrong check digit is mended
    edytor().Pola.numerDo = dobryDo;
    QString komunikat, fokus;
    int liczba = 0;
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba)) << qPrintable(komunikat);
    // 100 through 102 inclusive gives 3.
    EXPECT_EQ(liczba, 3);
    edytor().Zastosuj(liczba);
    // The record passed to WczytajZestaw is the one Zastosuj changes, and it receives the start
    // with its corrected check digit.
    EXPECT_EQ(z.recepty_start, dobryOd);
    EXPECT_EQ(z.recepty_end, dobryDo);
    EXPECT_EQ(z.recepty_lista.size(), 3);
}

TEST_F(ReceptyZakresTest, UncodedKindsAndListSets)
{
    _DaneRecepty rp;
    rp.recepty_zakres = true;
    rp.recepty_puste = 1;
    edytor().WczytajZestaw(rp, ZapisBezBazy<_DaneRecepty>());
    // An uncoded set loaded with no count is expected to start at 300.
    EXPECT_EQ(edytor().Pola.liczba, 300);
    EXPECT_TRUE(edytor().RodzajeWidoczne());
    edytor().Pola.nrl = edytor().Pola.pielegniarki = true;
    QString komunikat, fokus;
    int liczba = 0;
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba));
    edytor().Zastosuj(liczba);
    // With both kind flags set, recepty_puste goes from 1 to 4, and the list becomes 300 copies of
    // Placeholder.
    EXPECT_EQ(rp.recepty_puste, 4);
    EXPECT_EQ(rp.recepty_lista, QStringList(300, ReceptyZakres::Placeholder));

    _DaneRecepty rpw;
    rpw.recepty_zakres = true;
    rpw.recepty_puste = 10;
    edytor().WczytajZestaw(rpw, ZapisBezBazy<_DaneRecepty>());
    // For recepty_puste 10 the kind choices are hidden, and the value stays 10 after Zastosuj.
    EXPECT_FALSE(edytor().RodzajeWidoczne());
    EXPECT_EQ(edytor().TypRecept(), QStringLiteral("Recepty niekodowane - bez numerów [Rpw]"));
    edytor().Pola.nrl = true;
    edytor().Pola.liczba = 0;
    // A zero count is refused with its own message.
    EXPECT_FALSE(edytor().Sprawdz(komunikat, fokus, liczba));
    EXPECT_EQ(komunikat, QStringLiteral("Liczba recept musi być większa niż 0"));
    edytor().Pola.liczba = 5;
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba));
    edytor().Zastosuj(liczba);
    EXPECT_EQ(rpw.recepty_puste, 10);
    EXPECT_EQ(rpw.recepty_lista.size(), 5);

    _DaneRecepty plik;
    plik.recepty_zakres = false;
    plik.recepty_lista = {numer(7), numer(9)};
    plik.lek_pesel = QStringLiteral("80010112345");
    edytor().WczytajZestaw(plik, ZapisBezBazy<_DaneRecepty>());
    // A list set read from a file has no editable numbers. Zastosuj keeps its list and is expected
    // to clear lek_pesel.
    EXPECT_FALSE(edytor().NumeryDostepne());
    EXPECT_EQ(edytor().TypRecept(), QStringLiteral("Recepty kodowane - z pliku XML lub XMZ"));
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba));
    edytor().Zastosuj(liczba);
    EXPECT_EQ(plik.recepty_lista, (QStringList{numer(7), numer(9)}));
    EXPECT_TRUE(plik.lek_pesel.isEmpty());
}

TEST_F(ReceptyZakresTest, NineLineStampKeepsSevenLinesAndTheWholeRtf)
{
    _DaneRecepty z;
    z.recepty_zakres = true;
    z.recepty_puste = 1;
    edytor().WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
    QStringList linie;
    for (int i = 1; i <= 9; ++i)
        linie << QStringLiteral("Linia %1").arg(i);
    TekstPieczatki::UstawRTF(edytor().Pieczatka, linie.join(QStringLiteral("\r\n")), false);
    // Zastosuj is called directly with a count, without Sprawdz.
    edytor().Zastosuj(300);
    EXPECT_EQ(z.sw_nazwa, QStringLiteral("Linia 1"));
    EXPECT_EQ(z.sw_linia6, QStringLiteral("Linia 7"));
    EXPECT_TRUE(z.DANE_SW_RTF.contains(QStringLiteral("Linia 9")));
}

TEST_F(ReceptyZakresTest, OverlapWithAStoredSetKeepsTheEditorsWork)
{
    // Stores a set that the range 140–160 overlaps, as the expected message shows.
    const int stary = zestaw(zegar.now(), 100, 50);
    _DaneRecepty z;
    z.recepty_zakres = true;
    edytor().WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
    edytor().Pola.numerOd = numer(140);
    edytor().Pola.numerDo = numer(160);
    QString komunikat, fokus;
    int liczba = 0;
    EXPECT_FALSE(edytor().Sprawdz(komunikat, fokus, liczba));
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Zestaw o numerach:\n\n") + numer(140)));
    EXPECT_EQ(fokus, QStringLiteral("AdvEditReceptaStart"));
    // A failed check leaves the loaded record's start empty.
    EXPECT_TRUE(z.recepty_start.isEmpty());

    // The stored set itself may be edited without changing its numbers, and moved clear.
    _DaneRecepty zapisany;
    ASSERT_TRUE(modul->WczytajZestawRecept(stary, zapisany));
    edytor().WczytajZestaw(zapisany, ZapisBezBazy<_DaneRecepty>());
    // Reopening the stored set and keeping its own numbers is not reported as an overlap.
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba)) << qPrintable(komunikat);
    edytor().Pola.numerOd = numer(120);
    edytor().Pola.numerDo = numer(130);
    ASSERT_TRUE(edytor().Sprawdz(komunikat, fokus, liczba)) << qPrintable(komunikat);
    // A second stored set makes 190–210 overlap again, so the check fails.
    zestaw(zegar.now(), 200, 1);
    edytor().Pola.numerOd = numer(190);
    edytor().Pola.numerDo = numer(210);
    EXPECT_FALSE(edytor().Sprawdz(komunikat, fokus, liczba));
    edytor().Zastosuj(21);
    // After Zastosuj ran on the failed range, saving the stored set under its id is expected to
    // fail.
    EXPECT_FALSE(modul->ZapiszZestawRecept(stary, zapisany, false, true, true, true));
}

TEST_F(ReceptyZakresTest, ProviderSavedAsADefaultBesideTheOtherAndDoctorsProvider)
{
    DaneSwiadczeniodawcy inny;
    inny.nazwa_skrot = QStringLiteral("Inny");
    inny.umowa = QStringLiteral("123456785");
    QString blad;
    ASSERT_TRUE(JednostkiWBazie::Dodaj(*modul, inny));
    // Another provider is made the default before the editor loads, to show that saving a new one
    // keeps both defaults.
    ASSERT_TRUE(JednostkiWBazie::UstawDomyslny(*modul, inny.idj));
    _DaneRecepty z;
    edytor().WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
    edytor().Pola.sw_regon = QStringLiteral("12345678");
    QString fokus;
    // An eight-digit REGON is refused, with focus on the REGON edit.
    EXPECT_FALSE(edytor().PytanieZapisuSwiadczeniodawcy(fokus));
    EXPECT_EQ(fokus, QStringLiteral("AdvEdittNumerRegon"));
    edytor().Pola.sw_regon = QStringLiteral("012345675");
    edytor().Pola.sw_skrot = QStringLiteral("Moja_Przychodnia");
    TekstPieczatki::UstawRTF(edytor().Pieczatka, QStringLiteral("<b>Moja</b>\r\nul. Krótka 1"), false);
    EXPECT_EQ(WartoscRezultatu(edytor().PytanieZapisuSwiadczeniodawcy(fokus)),
              QStringLiteral("Czy chcesz zapisać świadczeniodawcę do bazy danych?"));
    ASSERT_TRUE(Udany(edytor().ZapiszSwiadczeniodawce()));
    // The provider written here is a default, and the earlier default stays one.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from DANE_JEDNOSTKI where kod=100")).toInt(), 2);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from DANE_JEDNOSTKI where idj=?"), {inny.idj}).toInt(), 100);
    // nazwa2 is expected to hold the stamp's second line.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa2 from DANE_JEDNOSTKI where umowa='012345675'")).toString(),
              QStringLiteral("ul. Krótka 1"));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select kod from DANE_JEDNOSTKI where umowa='012345675'")).toInt(), 100);
    const Rezultat<QList<DaneSwiadczeniodawcy>> wiersze = JednostkiWBazie::Lista(*modul, {});
    ASSERT_TRUE(wiersze) << qPrintable(wiersze.blad());
    SwiadczeniodawcyModel lista;
    lista.ustawWiersze(*wiersze);
    ASSERT_EQ(lista.rowCount(), 2);
    for (int w = 0; w < lista.rowCount(); ++w)
        EXPECT_EQ(lista.index(w, SwiadczeniodawcyModel::Domyslny).data().toString(), QStringLiteral("Tak"));
    // Once the REGON is in the table, the question asks to modify the row instead of adding one.
    EXPECT_EQ(WartoscRezultatu(edytor().PytanieZapisuSwiadczeniodawcy(fokus)),
              QStringLiteral("Czy chcesz zmodyfikować dane świadczeniodawcy w bazie danych?"));

    // A doctor whose default provider is named by the short name, in other letter case it is
    // found; "_" is no wildcard.
    DaneLekarza l;
    l.nazwa1 = QStringLiteral("Jan Nowak");
    l.lek_drukuj_zakres = 2;
    l.domyslnySwiad = QStringLiteral("moja_przychodnia");
    edytor().Pola.sw_regon.clear();
    // With lek_drukuj_zakres 2, ZLekarza is expected to clear lek_drukuj and set kodPWZ.
    edytor().ZLekarza(l);
    EXPECT_FALSE(edytor().Pola.lek_drukuj);
    EXPECT_TRUE(edytor().Pola.kodPWZ);
    EXPECT_EQ(edytor().PytanieOSwiadczeniodawceLekarza(),
              QStringLiteral("Osoba ma przypisanego świadczeniodawcę [moja_przychodnia]\nCzy wczytać jego dane?"));
    // The lowercase short name still finds the Moja_Przychodnia row.
    ASSERT_TRUE(Udany(edytor().WczytajSwiadczeniodawceLekarza()));
    EXPECT_EQ(edytor().Pola.sw_regon, QStringLiteral("012345675"));
    // % is matched literally, so no row is found and the message names the value.
    l.domyslnySwiad = QStringLiteral("Moja%");
    edytor().ZLekarza(l);
    EXPECT_EQ(Odmowa(edytor().WczytajSwiadczeniodawceLekarza()),
              QStringLiteral("Brak w bazie świadczeniodawcy o tej nazwie [Moja%]!"));

    // A REGON two rows share is refused.
    inny.umowa = QStringLiteral("012345675");
    // Reusing umowa 012345675 with idj -1 adds another row carrying the same REGON.
    inny.idj = -1;
    ASSERT_TRUE(JednostkiWBazie::Dodaj(*modul, inny));
    edytor().Pola.sw_regon = QStringLiteral("012345675");
    EXPECT_TRUE(
        Odmowa(edytor().ZapiszSwiadczeniodawce()).startsWith(QStringLiteral("Nie moźna zapisać danych do bazy")));
}

TEST_F(ReceptyZakresTest, TypedRangeThatAPoolHoldsIsNamed)
{
    // The cases show the pool covers 100 through 200: 201–250 misses it, and 50–100 touches it at
    // 100.
    ASSERT_NO_FATAL_FAILURE(pulaProfilu(100, 200));

    _DaneRecepty z;
    z.recepty_zakres = true;
    edytor().WczytajZestaw(z, ZapisBezBazy<_DaneRecepty>());
    struct Przypadek {
        qint64 od, doNumeru;
        bool nalozone;
    };
    for (const Przypadek &p : {Przypadek{150, 250, true}, Przypadek{201, 250, false}, Przypadek{50, 100, true}}) {
        edytor().Pola.numerOd = numer(p.od);
        edytor().Pola.numerDo = numer(p.doNumeru);
        const QStringList nakladki = WartoscRezultatu(edytor().NumeryWPulach());
        // One message is expected per overlapping range, and it names the typed ends rather than
        // only the shared part.
        const QStringList oczekiwane =
            p.nalozone ? QStringList{QStringLiteral("Numery %1 - %2 są już w puli profilu [Gabinet].")
                                         .arg(numer(p.od), numer(p.doNumeru))}
                       : QStringList{};
        EXPECT_EQ(nakladki, oczekiwane) << p.od;
    }

    // A stored set that keeps its numbers is not asked about again; new numbers are.
    const int stary = zestaw(zegar.now(), 150, 10);
    _DaneRecepty zapisany;
    ASSERT_TRUE(modul->WczytajZestawRecept(stary, zapisany));
    edytor().WczytajZestaw(zapisany, ZapisBezBazy<_DaneRecepty>());
    // Reopening a stored set with unchanged numbers gives no warning, but moving its end to 170
    // gives one.
    EXPECT_TRUE(WartoscRezultatu(edytor().NumeryWPulach()).isEmpty());
    edytor().Pola.numerDo = numer(170);
    EXPECT_EQ(WartoscRezultatu(edytor().NumeryWPulach()).size(), 1);

    // Uncoded sets carry no numbers.
    _DaneRecepty niekodowany;
    niekodowany.recepty_zakres = true;
    niekodowany.recepty_puste = 1;
    edytor().WczytajZestaw(niekodowany, ZapisBezBazy<_DaneRecepty>());
    // An uncoded set has no numbers, so no pool overlap is reported.
    EXPECT_TRUE(WartoscRezultatu(edytor().NumeryWPulach()).isEmpty());
}
