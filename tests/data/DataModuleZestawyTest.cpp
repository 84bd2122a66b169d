/*
 * Tests of prescription sets stored in ZESTAWY_RECEPT. A new numbered set is refused when its
 * numbers clash with a stored set. Stored flags and texts are normalised on load, and the numbers
 * are stored as either a range or a list. Pasting one section into an existing set keeps its
 * printed mark, and every text field round-trips. numerZestawu builds a full number from a serial,
 * and zakres and lista turn serials into a _DaneRecepty. The fixture's zapisz saves each set as a
 * new one (id -1) with fixed flag arguments, and liczbaZestawow counts the stored rows.
 */
#include "support/BazaTestowa.h"

#include "data/DaneRecepty.h"
#include "data/NumeryRecept.h"
#include "data/OznaczeniaZestawowWBazie.h"

namespace {

QString numerZestawu(qint64 seryjny, const QString &przenoszone = QStringLiteral("123456"))
{
    // For serial 100 the number is "01" + "123456" + "000000000100" + "80", to which
    // NumerZCyfraKontrolna adds its check digit.
    return NumerZCyfraKontrolna(QStringLiteral("01") + przenoszone
                                + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0')) + QStringLiteral("80"));
}

_DaneRecepty zakres(qint64 od, qint64 doNumeru, const QString &przenoszone = QStringLiteral("123456"))
{
    _DaneRecepty z;
    z.recepty_start = numerZestawu(od, przenoszone);
    z.recepty_end = numerZestawu(doNumeru, przenoszone);
    z.recepty_zakres = true;
    // The count includes both ends: 100 to 199 gives 100.
    z.recepty_ilosc = int(doNumeru - od + 1);
    return z;
}

_DaneRecepty lista(const QList<qint64> &seryjne)
{
    _DaneRecepty z;
    for (qint64 s : seryjne)
        z.recepty_lista << numerZestawu(s);
    // A list's start and end are its first and last entries as given; the list is not sorted.
    z.recepty_start = z.recepty_lista.first();
    z.recepty_end = z.recepty_lista.last();
    return z;
}

} // namespace

class DataModuleZestawyTest : public BazaTestowa
{
protected:
    Rezultat<> zapisz(_DaneRecepty z) { return modul->ZapiszZestawRecept(-1, z, false, true, true, true); }
    int liczbaZestawow() { return jednaWartosc(QStringLiteral("select count(*) from ZESTAWY_RECEPT")).toInt(); }
};

TEST_F(DataModuleZestawyTest, NewNumberedSetOverlappingAStoredOneIsRefused)
{
    ASSERT_TRUE(zapisz(zakres(100, 199)));
    ASSERT_TRUE(zapisz(lista({500, 510, 520})));
    // Stored are the range 100–199 and the list 500, 510, 520. A new set is refused when any of
    // its numbers equals a stored listed number or lies in a stored range, ends included. A stored
    // list covers only its own numbers, and numbers with other carried digits never clash.
    const QList<QPair<_DaneRecepty, bool>> przypadki = {
        {zakres(199, 250), false},          // first equals the stored last
        {zakres(150, 160), false},          // inside the stored range
        {zakres(50, 100), false},           // ends on the stored first
        {zakres(20, 300), false},           // around the stored range
        {lista({90, 120}), false},          // one listed number inside the range
        {lista({505, 510}), false},         // shares a number with the stored list
        {zakres(505, 515), false},          // range holding a listed number
        {zakres(501, 509), true},           // range between listed numbers
        {zakres(200, 299), true},           // next range
        {zakres(100, 199, "654321"), true}, // same serials, other carried digits
        {lista({511, 512}), true},
    };
    // The count must rise only for accepted sets, so a refused save must add no row.
    int oczekiwane = liczbaZestawow();
    for (const auto &[zestaw, przyjety] : przypadki) {
        const Rezultat<> zapis = zapisz(zestaw);
        EXPECT_EQ(zapis.ok(), przyjety) << qPrintable(zestaw.recepty_start);
        oczekiwane += przyjety ? 1 : 0;
        EXPECT_EQ(liczbaZestawow(), oczekiwane);
        // The refusal message quotes the start and end numbers of the new set.
        const QString komunikat = QStringLiteral("Zestaw o numerach:\n\n") + zestaw.recepty_start + QStringLiteral("\n")
                                  + zestaw.recepty_end + QStringLiteral("\n\njest już w bazie danych!");
        if (!przyjety) {
            EXPECT_EQ(zapis.blad(), komunikat);
        }
    }
    _DaneRecepty puste = zakres(100, 199);
    // A set marked as blanks overlaps 100–199 yet is accepted, because blanks are not checked.
    puste.recepty_puste = 1;
    EXPECT_TRUE(zapisz(puste)) << "unnumbered blanks are not tested";
    _DaneRecepty pusteInne = zakres(900, 999);
    pusteInne.recepty_puste = 1;
    ASSERT_TRUE(zapisz(pusteInne));
    // Against the stored blanks set 900–999, a range starting on 999 is refused while 950–960
    // inside it is accepted.
    EXPECT_FALSE(zapisz(zakres(999, 1099))) << "the last number of a stored unnumbered set";
    EXPECT_TRUE(zapisz(zakres(950, 960))) << "inside an unnumbered set only the ends count";
    // 199 is the last number of the stored range 100–199, while neither 300 nor 301 lies in any
    // stored set.
    EXPECT_TRUE(WartoscRezultatu(modul->ZestawReceptIstnieje(numerZestawu(300), numerZestawu(199))));
    EXPECT_FALSE(WartoscRezultatu(modul->ZestawReceptIstnieje(numerZestawu(300), numerZestawu(301))));
}

TEST_F(DataModuleZestawyTest, StoredFlagsAndSpecialityAreNormalisedOnLoad)
{
    // The row stores sw_drukuj 1 with both sub-flags 0, a blank lek_spec, a lek_spec_long wrapped
    // in spaces and control characters, and a comma-joined list.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
        "insert into ZESTAWY_RECEPT (idz, sw_drukuj, sw_drukuj_regon, sw_drukuj_kodnfz, lek_spec, lek_spec_long, "
        "recepty_lista, druk, data_druk, data_wpr) values (5, 1, 0, 0, '  ', char(1) || ' chirurg ' || char(31), "
        "'a,b', 1, "
        "'2024-03-01 10:20:30', '2024-02-01 08:00:00')"));
    _DaneRecepty z;
    ASSERT_TRUE(modul->WczytajZestawRecept(5, z));
    EXPECT_EQ(z.idz, 5);
    EXPECT_TRUE(z.sw_drukuj);
    // Alongside sw_drukuj 1, the regon and kodnfz flags stored as 0 load as set.
    EXPECT_TRUE(z.sw_drukuj_regon);
    EXPECT_EQ(z.sw_drukuj_kodnfz, 1);
    // A stored text loses the blanks and control characters at its ends.
    EXPECT_EQ(z.lek_spec, QStringLiteral("chirurg"));
    // The stored list is split on commas.
    EXPECT_EQ(z.recepty_lista, QStringList({"a", "b"}));
    EXPECT_TRUE(z.druk);
    EXPECT_EQ(z.data_druk, QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)));

    // Saving the loaded set writes regon 1, an empty lek_spec and "chirurg" into lek_spec_long,
    // and leaves data_wpr as it was.
    ASSERT_TRUE(modul->ZapiszZestawRecept(5, z, true, true, true, true));
    EXPECT_EQ(jednaWartosc("select sw_drukuj_regon || '|' || lek_spec || '|' || lek_spec_long || '|' || data_wpr "
                           "from ZESTAWY_RECEPT where idz=5")
                  .toString(),
              QStringLiteral("1||chirurg|2024-02-01 08:00:00"));
    _DaneRecepty brak;
    brak.lek_nazwa = QStringLiteral("bez zmian");
    // An unknown idz fails and leaves the passed struct untouched.
    EXPECT_FALSE(modul->WczytajZestawRecept(99, brak));
    EXPECT_EQ(brak.lek_nazwa, QStringLiteral("bez zmian"));
}

TEST_F(DataModuleZestawyTest, NumbersSectionStoresRangeOrList)
{
    // A range set given a stray list stores no list and its own count of 10. A list set stores its
    // joined list and a count of 3 taken from the list, ignoring the 99.
    _DaneRecepty r = zakres(1, 10);
    r.recepty_lista = {"x"};
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, r, true, true, true, true));
    _DaneRecepty l = lista({20, 21, 22});
    l.recepty_ilosc = 99;
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, l, false, true, true, true));
    // The save writes the new idz back into the passed struct, and a later set gets a larger one.
    EXPECT_GT(l.idz, r.idz);
    EXPECT_EQ(jednaWartosc("select coalesce(recepty_lista,'') || '|' || recepty_ilosc from ZESTAWY_RECEPT where idz=?",
                           {r.idz})
                  .toString(),
              QStringLiteral("|10"));
    EXPECT_EQ(jednaWartosc("select recepty_lista || '|' || recepty_ilosc from ZESTAWY_RECEPT where idz=?", {l.idz})
                  .toString(),
              l.recepty_lista.join(',') + QStringLiteral("|3"));
}

TEST_F(DataModuleZestawyTest, PastingOneSectionKeepsPrintedMark)
{
    _DaneRecepty cel = zakres(1, 10);
    cel.lek_nazwa = QStringLiteral("Lekarz A");
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, cel, false, true, true, true));
    const QDateTime pierwszyDruk(QDate(2024, 3, 1), QTime(9, 0));
    // The marking buttons' store, which compares nothing.
    const auto oznacz = [&](int idz, bool wydrukowany, const QDateTime &data) {
        return OznaczeniaZestawowWBazie::Oznacz(*modul, {{idz, std::nullopt}}, wydrukowany, data);
    };
    // An empty list of skipped sets means the mark was applied.
    EXPECT_TRUE(WartoscRezultatu(oznacz(cel.idz, true, pierwszyDruk)).isEmpty());
    // Marking as printed again with a later date keeps the first print date, as the check after
    // the paste shows.
    EXPECT_TRUE(WartoscRezultatu(oznacz(cel.idz, true, pierwszyDruk.addDays(3))).isEmpty());

    _DaneRecepty wzor = zakres(500, 600);
    wzor.sw_nazwa = QStringLiteral("Przychodnia 'Zdrowie' 100%");
    wzor.lek_nazwa = QStringLiteral("Lekarz B");
    // With these flags only the section holding sw_nazwa is copied from wzor; lek_nazwa, the
    // numbers and the printed mark of cel stay.
    ASSERT_TRUE(modul->ZapiszZestawRecept(cel.idz, wzor, false, false, true, false));
    _DaneRecepty po;
    ASSERT_TRUE(modul->WczytajZestawRecept(cel.idz, po));
    EXPECT_EQ(po.sw_nazwa, wzor.sw_nazwa);
    EXPECT_EQ(po.lek_nazwa, QStringLiteral("Lekarz A"));
    EXPECT_EQ(po.recepty_start, cel.recepty_start);
    EXPECT_TRUE(po.druk);
    EXPECT_EQ(po.data_druk, pierwszyDruk);

    // Unmarking clears both druk and data_druk.
    EXPECT_TRUE(WartoscRezultatu(oznacz(cel.idz, false, {})).isEmpty());
    ASSERT_TRUE(modul->WczytajZestawRecept(cel.idz, po));
    EXPECT_FALSE(po.druk);
    EXPECT_FALSE(po.data_druk.isValid());
    // A set that does not exist comes back as one skipped entry with UsunietaWMiedzyczasie.
    const QList<OznaczeniaZestawowWBazie::Pominiety> brak = WartoscRezultatu(oznacz(cel.idz + 100, true, pierwszyDruk));
    ASSERT_EQ(brak.size(), 1);
    EXPECT_EQ(brak.first().zmiana, ZmianaWiersza::UsunietaWMiedzyczasie);
}

TEST_F(DataModuleZestawyTest, EveryTextOfASetRoundTripsWithQuotesPercentAndPolishLetters)
{
    // Member pointers cover every text field of a set, so one loop can fill and compare all of
    // them.
    const QList<QString _DaneRecepty::*> pola = {
        &_DaneRecepty::sw_p,         &_DaneRecepty::sw_logo,          &_DaneRecepty::sw_skrot,
        &_DaneRecepty::sw_nazwa,     &_DaneRecepty::sw_linia1,        &_DaneRecepty::sw_linia2,
        &_DaneRecepty::sw_linia3,    &_DaneRecepty::sw_linia4,        &_DaneRecepty::sw_linia5,
        &_DaneRecepty::sw_linia6,    &_DaneRecepty::sw_regon,         &_DaneRecepty::DANE_SW_RTF,
        &_DaneRecepty::PacjentDane,  &_DaneRecepty::PacjentUlica,     &_DaneRecepty::PacjentAdres,
        &_DaneRecepty::PacjentPESEL, &_DaneRecepty::PacjentAdnotacja, &_DaneRecepty::lek_nazwa,
        &_DaneRecepty::lek_pwz,      &_DaneRecepty::lek_telefon,      &_DaneRecepty::lek_pwzkod,
        &_DaneRecepty::lek_spec};
    _DaneRecepty z = zakres(1, 5);
    for (int i = 0; i < pola.size(); ++i)
        z.*pola[i] = QStringLiteral("Ż'ółć \"%1\" 50% a_b").arg(i);
    ASSERT_TRUE(modul->ZapiszZestawRecept(-1, z, false, true, true, true));
    _DaneRecepty wczytany;
    ASSERT_TRUE(modul->WczytajZestawRecept(z.idz, wczytany));
    for (int i = 0; i < pola.size(); ++i)
        EXPECT_EQ(wczytany.*pola[i], z.*pola[i]) << i;
}
