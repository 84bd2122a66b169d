/*
 * Exercises the prescription-number pools of a profile: the typed-pool editor PulaDodaj with its
 * checks, step buttons and save; the PuleWBazie store with its refusal of overlapping pools; and
 * ImportPul with PlikNumerow, which reads number files, picks booklets by a predicate and writes
 * them together. Each PuleTest case runs on a fresh test database from BazaTestowa. SetUp installs
 * a fixed clock, so stored dates and date texts are predictable. The clock must be removed again
 * in TearDown. A last plain test covers the layout-set list and the certificate filters of the
 * Swiadczeniodawca editor.
 */
#include "common/Clock.h"
#include "data/DaneRecepty.h"
#include "data/NumeryRecept.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/SL_Miejsca.h"
#include "registers/ImportPul.h"
#include "registers/PlikNumerow.h"
#include "registers/PulaDodaj.h"
#include "registers/Swiadczeniodawca.h"
#include "registers/Wniosek.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"
#include "support/RezultatTestu.h"

namespace {

// A valid 22-digit number of the series "01123456", kind 8, with the given serial.
QString numer(qint64 seryjny, const char *seria = "01123456")
{
    // The string built is the 8 series characters, the serial padded with zeros to 12 digits, and
    // "80": 22 characters in all. For serial 100 the middle part is 000000000100. A serial wider
    // than 12 digits is not cut, so it would make the number longer.
    return NumerZCyfraKontrolna(QString::fromLatin1(seria) + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// Keeps the first 21 characters and replaces the last digit with the next one modulo 10 (7 becomes
// 8, 9 becomes 0). The result therefore always differs from the valid number in its final digit.
// The tests use it as a wrong check digit, which the code under test must either refuse or
// recompute. A non-digit last character counts as 0.
QString zlaCyfra(const QString &n)
{
    return n.left(21) + QString::number((n.right(1).toInt() + 1) % 10);
}

} // namespace

class PuleTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        // The base must set up the database and modul first, because profil below writes through
        // it.
        BazaTestowa::SetUp();
        // From here on the code under test reads the fixed time of zegar. The tests compare saved
        // dates and date texts against it.
        Clock::setInstance(&zegar);
        idProfilu = profil(QStringLiteral("A"));
    }
    void TearDown() override
    {
        // Cleared before the base tear-down, since zegar is destroyed with the test object and
        // must not stay installed.
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }
    // Creates a profile of the given name through WczytajProfil and returns p.ids as the call
    // leaves it. The test expects the call to succeed. Profile B, made with this in later tests,
    // supplies pools of another profile.
    int profil(const QString &nazwa)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        return p.ids;
    }
    // Stores a pool directly, bypassing PulaDodaj's checks, stamped with the fixed time. It fails
    // the test unless the pool is written, so a refused overlap also counts as a failure. The
    // returned id is the largest idpuli in D_PULE, which is the new row only while ids grow with
    // each insert.
    int dodaj(int id, const QString &p, const QString &o, const QString &b = QString(),
              const QString &lista = QString())
    {
        PuleWBazie::WierszPuli w;
        w.numerP = p;
        w.numerO = o;
        w.numerB = b;
        w.REC_LISTA = lista;
        w.data = zegar.now();
        const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(*modul, id, w);
        EXPECT_TRUE(dodano) << qPrintable(dodano.blad());
        EXPECT_EQ(*dodano, PuleWBazie::Wynik::Zapisano);
        return int(jednaWartosc(QStringLiteral("select max(idpuli) from D_PULE")).toInt());
    }
    QList<PuleWBazie::WierszPuli> pule(int id)
    {
        const Rezultat<QList<PuleWBazie::WierszPuli>> w = PuleWBazie::PuleProfilu(*modul, id);
        EXPECT_TRUE(w);
        // On failure the failed expectation is already recorded and an empty list comes back.
        // Callers that assert a size then fail cleanly instead of dereferencing an error.
        return w ? *w : QList<PuleWBazie::WierszPuli>();
    }

    FixedClock zegar{QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
    int idProfilu = -1;
};

// Each case gets a fresh PulaDodaj for a new pool (id -1). SprawdzNumery must pass exactly when no
// message is expected, and it must name the field to focus. Zapisz must then give the same
// message.
TEST_F(PuleTest, NewPoolChecksInOrder)
{
    const QString p = numer(100), o = numer(199);
    const QString pierwszy = QStringLiteral("AdvEditNazwaNumer1");
    // The case order shows the order of checks. First comes the first number's length: p.left(21)
    // is one digit short and p + "1" is 23 digits. Next comes the last number's length, reported
    // on its own field. Last come the pair's contents: reversed ends, a wrong check digit, or
    // changed leading digits. Only the final case is valid.
    const struct {
        QString p, o, komunikat, pole;
    } przypadki[] = {
        {p.left(21), o, "Numer pierwszej recepty musi zawierać 22 cyfry!", pierwszy},
        {p + "1", o, "Numer pierwszej recepty musi zawierać 22 cyfry!", pierwszy},
        {p, o.left(21), "Numer ostatniej recepty musi zawierać 22 cyfry!", "AdvEditNazwaNumerO"},
        {o, p, "Błędne numery recept!", pierwszy},
        {zlaCyfra(p), o, "Błędne numery recept!", pierwszy},
        {"99" + p.mid(2), o, "Błędne numery recept!", pierwszy},
        {p, o, "", ""},
    };
    for (const auto &c : przypadki) {
        PulaDodaj d;
        d.IdProfilu = idProfilu;
        ASSERT_TRUE(Udany(d.Przygotuj(*modul, -1)));
        d.numerP = c.p;
        d.numerO = c.o;
        QString komunikat, pole;
        EXPECT_EQ(d.SprawdzNumery(komunikat, pole), c.komunikat.isEmpty()) << qPrintable(c.p);
        EXPECT_EQ(pole, c.pole) << qPrintable(c.p);
        const Rezultat<ZmianaWiersza> zapisano = d.Zapisz();
        EXPECT_EQ(zapisano.ok(), c.komunikat.isEmpty()) << qPrintable(c.p);
        EXPECT_EQ(zapisano.blad(), c.komunikat) << qPrintable(c.p);
    }
    // Only the last case saves, so exactly one stored pool proves that the refused cases wrote
    // nothing. That pool has no current number yet and carries the clock's time.
    const auto zapisane = pule(idProfilu);
    ASSERT_EQ(zapisane.size(), 1);
    EXPECT_TRUE(zapisane.first().numerB.isEmpty()) << "saved without a step";
    EXPECT_EQ(zapisane.first().data, zegar.now());
}

TEST_F(PuleTest, StepButtonsOfNewAndExistingPools)
{
    PulaDodaj d;
    ASSERT_TRUE(Udany(d.Przygotuj(*modul, -1)));
    // The insertion date comes from the fixed clock and is shown as day-month-year hours:minutes.
    EXPECT_EQ(PulaDodaj::TekstDaty(d.dataWstawienia), QStringLiteral("13-12-2026 09:30"));
    d.numerP = numer(1);
    d.numerO = numer(3);
    // From no current number, the first Nastepny lands on the first number. There is no step back
    // from it. For numer(1)..numer(3) the count is 3, because both ends are included.
    EXPECT_TRUE(d.Nastepny());
    EXPECT_EQ(d.numerB, numer(1));
    EXPECT_FALSE(d.Odswiez().poprzedni);
    EXPECT_EQ(d.Odswiez().liczbaRecept, QStringLiteral("3"));

    // The pool is stored with a current number whose check digit is wrong, and Przygotuj must give
    // back numer(15) with the digit recomputed. Reusing d also checks that Przygotuj switches the
    // editor from a new pool to an existing one.
    const int id = dodaj(idProfilu, numer(10), numer(20), zlaCyfra(numer(15)));
    ASSERT_TRUE(Udany(d.Przygotuj(*modul, id)));
    EXPECT_FALSE(d.Nowy);
    EXPECT_EQ(d.numerB, numer(15)) << "check digit recomputed";
    // At the current number loaded from the database there is no step back, even though the range
    // starts at numer(10).
    EXPECT_FALSE(d.Odswiez().poprzedni);
    EXPECT_FALSE(d.Poprzedni());
    // Nastepny returns false at numer(20), the range's last number, which ends the loop there.
    while (d.Nastepny()) {
    }
    EXPECT_EQ(d.numerB, numer(20));
    EXPECT_FALSE(d.Odswiez().nastepny);
    // One step back gives numer(19). Zapisz stores it together with the cleared aktywna flag and
    // leaves numerP as it was.
    EXPECT_TRUE(d.Poprzedni());
    d.aktywna = false;
    ASSERT_TRUE(Udany(d.Zapisz()));
    const auto zapisana = pule(idProfilu).first();
    EXPECT_EQ(zapisana.numerB, numer(19));
    EXPECT_FALSE(zapisana.aktywna);
    EXPECT_EQ(zapisana.numerP, numer(10));
}

// For a pool with a list, the count is the list's length (3), not the span numer(5)..numer(9) (5).
// Steps follow the list: the first Nastepny gives numer(5) and the second gives numer(7), skipping
// numer(6).
TEST_F(PuleTest, ListPoolCountsItsList)
{
    const QStringList lista = {numer(5), numer(7), numer(9)};
    const int id = dodaj(idProfilu, lista.first(), lista.last(), QString(), lista.join(','));
    PulaDodaj d;
    ASSERT_TRUE(Udany(d.Przygotuj(*modul, id)));
    EXPECT_EQ(d.Odswiez().liczbaRecept, QStringLiteral("3"));
    EXPECT_TRUE(d.Nastepny());
    EXPECT_TRUE(d.Nastepny());
    EXPECT_EQ(d.numerB, numer(7));
}

// Overlaps are checked across profiles: the stored pools belong to profile B, while the new ones
// go to idProfilu. The cases run in order against the same database, and every accepted one is
// stored, so later cases also meet earlier ones. For example, "1","3" is refused only because the
// case before stored "1" as an end.
TEST_F(PuleTest, OverlappingPoolsOfAnyProfileAreRefused)
{
    const int inny = profil(QStringLiteral("B"));
    dodaj(inny, numer(100), numer(199));
    dodaj(inny, numer(500), numer(520), QString(), QStringList{numer(500), numer(510), numer(520)}.join(','));
    // A new range is refused when it shares an end with a stored pool or holds any stored number;
    // numer(400)..numer(600) holds 500, 510 and 520. A new list pool numer(505),numer(515), lying
    // between a stored list's numbers, is accepted.
    const struct {
        QString p, o, lista;
        bool duplikat;
    } przypadki[] = {
        {numer(150), numer(250), "", true},                          // overlaps, no shared end
        {numer(50), numer(100), "", true},                           // touches the first number
        {numer(200), numer(299), "", false},                         // right after
        {numer(150, "02123456"), numer(160, "02123456"), "", false}, // another series
        {numer(190), numer(195), numer(190) + "," + numer(195), true},
        {numer(505), numer(515), numer(505) + "," + numer(515), false}, // between the list's numbers
        {numer(501), numer(510), numer(501) + "," + zlaCyfra(numer(510)), true},
        {numer(400), numer(600), "", true},                          // spans the stored list
        {numer(90), numer(150), numer(90) + "," + numer(150), true}, // a number in the stored range
        {numer(90), numer(99), "", false},                           // right before
        {"1", "2", "", false},                                       // malformed, ends stored nowhere
        {"1", "3", "", true},                                        // malformed, shares the first end
        {numer(1), numer(2), "1", true},                             // a list number equal to a stored end
    };
    for (const auto &c : przypadki) {
        PuleWBazie::WierszPuli w;
        w.numerP = c.p;
        w.numerO = c.o;
        w.REC_LISTA = c.lista;
        const Rezultat<PuleWBazie::Wynik> wynik = PuleWBazie::DodajPule(*modul, idProfilu, w);
        // A duplicate is a successful result with the value Duplikat, not an error, so any error
        // result fails the test at once.
        ASSERT_TRUE(wynik) << qPrintable(wynik.blad());
        EXPECT_EQ(*wynik == PuleWBazie::Wynik::Duplikat, c.duplikat) << qPrintable(c.p) << " " << qPrintable(c.o);
        // The refusal text is built from the pool's own first and last numbers as given, malformed
        // ones included.
        if (c.duplikat)
            EXPECT_EQ(PuleWBazie::KomunikatDuplikatu(w),
                      QStringLiteral("Pula o numerze: %1 - %2 jest już w bazie danych!").arg(c.p, c.o));
        else
            ASSERT_EQ(*wynik, PuleWBazie::Wynik::Zapisano);
    }
}

// Booklets of one file that overlap each other: the later is refused as the stored ones are.
TEST_F(PuleTest, ImportRefusesABookletMeetingAnEarlierOneOfTheSameFile)
{
    // Format 1 booklets carry only their ends. numer(3)..numer(4) lies inside the first booklet,
    // and numer(9)..numer(12) shares numer(9) with the third. The messages follow booklet order.
    _Wniosek w;
    w.format = 1;
    for (const auto &[od, doNumeru] : {std::pair{1, 5}, std::pair{3, 4}, std::pair{6, 9}, std::pair{9, 12}}) {
        _Bloczek b;
        b.nrOd = numer(od);
        b.nrDo = numer(doNumeru);
        w.bloczki << b;
    }
    // The predicate receives each booklet's number and decides whether to import it; returning
    // true takes every booklet.
    const ImportPul::Wynik wynik = ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; });
    EXPECT_EQ(wynik.zapisane, 2) << "the first and the third";
    EXPECT_EQ(
        wynik.komunikaty,
        QStringList({QStringLiteral("Pula o numerze: %1 - %2 jest już w bazie danych!").arg(numer(3), numer(4)),
                     QStringLiteral("Pula o numerze: %1 - %2 jest już w bazie danych!").arg(numer(9), numer(12))}));
}

// A full disk met by any booklet ends the import with nothing written, told as a full disk once.
TEST_F(PuleTest, FullDiskEndsThePoolImportWithNothingWrittenAndSaysSo)
{
    // Format 2 booklets carry explicit number lists. Booklet i holds serials i*100+1 to i*100+50,
    // so no booklet overlaps another and only the size limit below can stop the import.
    _Wniosek w;
    w.format = 2;
    for (int i = 0; i < 300; ++i) {
        _Bloczek b;
        for (int n = 0; n < 50; ++n)
            b.numery << numer(i * 100 + n + 1);
        w.bloczki << b;
    }
    // The database may now grow by two pages only, so some write during the import fails with a
    // full-disk error.
    const int strony = jednaWartosc(QStringLiteral("PRAGMA page_count")).toInt();
    jednaWartosc(QStringLiteral("PRAGMA max_page_count=%1").arg(strony + 2));
    const ImportPul::Wynik wynik = ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; });
    EXPECT_EQ(wynik.zapisane, 0);
    EXPECT_EQ(wynik.komunikaty,
              QStringList{QStringLiteral(
                  "Nie można wykonać zapytania do bazy danych!\nbrak miejsca na dysku (database or disk is full)")});
    // pule confirms that no row of any booklet remains, whether or not it was written before the
    // failure.
    EXPECT_TRUE(pule(idProfilu).isEmpty());
}

TEST_F(PuleTest, ImportWritesRangesOrListsAndSkipsStoredOnes)
{
    // f1 holds three booklets given by their ends: 1 to numer(10) with a wrong check digit on the
    // end, then 11..20, then 21..30. Profile B already holds the single-number pool numer(15).
    QTemporaryDir dir;
    const QString f1 = dir.filePath(QStringLiteral("f1.xml"));
    TestSupport::writeAll(
        f1,
        QStringLiteral("<komunikat><wniosek>"
                       "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"%1\" nr_recepty_do=\"%2\" liczba_recept=\"10\"/>"
                       "<bloczki lp_bloczka=\"2\" nr_recepty_od=\"%3\" nr_recepty_do=\"%4\" liczba_recept=\"10\"/>"
                       "<bloczki lp_bloczka=\"3\" nr_recepty_od=\"%5\" nr_recepty_do=\"%6\" liczba_recept=\"10\"/>"
                       "</wniosek></komunikat>")
            .arg(numer(1), zlaCyfra(numer(10)), numer(11), numer(20), numer(21), numer(30))
            .toUtf8());
    dodaj(profil(QStringLiteral("B")), numer(15), numer(15));
    _Wniosek w;
    SL_Miejsca miejsca;
    // Reading and describing fill w and miejsca. The summary counts 30 numbers, 10 per booklet.
    // With no places known, each description line has blank range and address parts.
    ASSERT_TRUE(Udany(PlikNumerow::CzytajPlikNumerow(f1, w, miejsca, PlikNumerow::Wariant::Profil)));
    PlikNumerow::OpiszBloczki(w, miejsca);
    const ImportPul::Podsumowanie pod = ImportPul::Opisz(w);
    EXPECT_EQ(pod.liczbaBloczkow, 3);
    EXPECT_EQ(pod.liczbaRecept, 30);
    ASSERT_EQ(pod.linie.size(), 3);
    EXPECT_EQ(pod.linie.at(0).zakres, QStringLiteral(" "));
    EXPECT_EQ(pod.linie.at(0).opis, QStringLiteral(" Adres: , "));

    // The predicate leaves out booklet 3, and booklet 2 meets profile B's numer(15). Only booklet
    // 1 is written: as an active range, with its end's check digit recomputed.
    ImportPul::Wynik wynik = ImportPul::Importuj(*modul, idProfilu, w, [](int n) { return n != 3; });
    EXPECT_EQ(wynik.zapisane, 1);
    EXPECT_EQ(
        wynik.komunikaty,
        QStringList{QStringLiteral("Pula o numerze: %1 - %2 jest już w bazie danych!").arg(numer(11), numer(20))});
    auto zapisane = pule(idProfilu);
    ASSERT_EQ(zapisane.size(), 1);
    EXPECT_EQ(zapisane.first().numerO, numer(10)) << "check digit recomputed";
    EXPECT_TRUE(zapisane.first().REC_LISTA.isEmpty());
    EXPECT_TRUE(zapisane.first().aktywna);

    // f3 uses another layout, in which each pula element lists its numbers in n elements. The
    // first pool's numbers, two with wrong check digits, become one list pool whose ends and list
    // carry recomputed digits. The empty pula adds nothing. w is reused, and two stored pools in
    // all show that the read replaced f1's booklets.
    const QString f3 = dir.filePath(QStringLiteral("f3.xml"));
    TestSupport::writeAll(
        f3,
        QStringLiteral("<wydruk><lekarz><pula><n>%1</n><n>%2</n><n>%3</n></pula><pula/></lekarz></wydruk>")
            .arg(zlaCyfra(numer(40)), numer(42), zlaCyfra(numer(44)))
            .toUtf8());
    ASSERT_TRUE(Udany(PlikNumerow::CzytajPlikNumerow(f3, w, miejsca, PlikNumerow::Wariant::Profil)));
    wynik = ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; });
    EXPECT_EQ(wynik.zapisane, 1);
    zapisane = pule(idProfilu);
    ASSERT_EQ(zapisane.size(), 2);
    const auto lista =
        std::find_if(zapisane.begin(), zapisane.end(), [](const auto &p) { return !p.REC_LISTA.isEmpty(); });
    ASSERT_NE(lista, zapisane.end());
    EXPECT_EQ(lista->numerP, numer(40));
    EXPECT_EQ(lista->numerO, numer(44));
    EXPECT_EQ(lista->REC_LISTA, QStringList({numer(40), numer(42), numer(44)}).join(','));
}

// The booklets of a file go in together: while another program is on the database past the wait
// none of them is written, also when it lets go right after, and the user is told why.
TEST_F(PuleTest, ImportWritesNoPoolWhileAnotherProgramIsOnTheDatabase)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("f.xml"));
    TestSupport::writeAll(
        f,
        QStringLiteral("<komunikat><wniosek>"
                       "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"%1\" nr_recepty_do=\"%2\" liczba_recept=\"10\"/>"
                       "<bloczki lp_bloczka=\"2\" nr_recepty_od=\"%3\" nr_recepty_do=\"%4\" liczba_recept=\"10\"/>"
                       "</wniosek></komunikat>")
            .arg(numer(1), numer(10), numer(11), numer(20))
            .toUtf8());
    _Wniosek w;
    SL_Miejsca miejsca;
    ASSERT_TRUE(Udany(PlikNumerow::CzytajPlikNumerow(f, w, miejsca, PlikNumerow::Wariant::Profil)));
    // In every mode of BlokadaZapisu, odmowy() must be 1: the import meets exactly one refusal and
    // does not try again. It writes nothing and reports the fixed text followed by the database's
    // reason.
    for (const auto tryb :
         {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::ZwalniaPoOdmowie, BlokadaZapisu::Tryb::Czyta}) {
        SCOPED_TRACE(static_cast<int>(tryb));
        BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
        const ImportPul::Wynik wynik = ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; });
        EXPECT_EQ(wynik.zapisane, 0);
        EXPECT_EQ(wynik.komunikaty,
                  QStringList{QStringLiteral("Baza danych jest używana przez inny program. Spróbuj ponownie za "
                                             "chwilę.\nplik bazy danych jest zablokowany przez inny program "
                                             "(database is locked)")});
        EXPECT_EQ(blokada.odmowy(), 1);
    }
    // Once the locks are gone, the same w imports both booklets, so the refused attempts left
    // nothing that would now count as a duplicate.
    EXPECT_TRUE(pule(idProfilu).isEmpty());
    EXPECT_EQ(ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; }).zapisane, 2);
}

// A default _Wniosek has no booklets, so the summary is all zeros and empty, and importing it
// writes nothing.
TEST_F(PuleTest, EmptyFileImportsNothing)
{
    _Wniosek w;
    const ImportPul::Podsumowanie pod = ImportPul::Opisz(w);
    EXPECT_EQ(pod.liczbaBloczkow, 0);
    EXPECT_EQ(pod.liczbaRecept, 0);
    EXPECT_TRUE(pod.linie.isEmpty() && pod.nazwa.isEmpty());
    EXPECT_EQ(ImportPul::Importuj(*modul, idProfilu, w, [](int) { return true; }).zapisane, 0);
}

TEST_F(PuleTest, NumbersABlankFormSetHoldsAreNamedForTheImportAndTheTypedPool)
{
    // A coded set from a number file, its numbers in the 20-digit form.
    _DaneRecepty z;
    z.data_wpr = zegar.now();
    z.recepty_zakres = false;
    for (const qint64 s : {21, 22}) {
        // mid(2, 19) keeps characters 3 to 21 of the 22, and CyfraKontrolna appends a newly
        // computed digit, giving 19 + 1 = 20 characters. The set holds serials 21 and 22.
        const QString cialo = numer(s).mid(2, 19);
        z.recepty_lista << cialo + CyfraKontrolna(cialo);
    }
    z.recepty_start = z.recepty_lista.first();
    z.recepty_end = z.recepty_lista.last();
    z.lek_nazwa = QStringLiteral("Jan Nowak");
    // The test expects ZapiszZestawRecept to succeed with these arguments. wZestawie is the text
    // expected for a pool that meets the set, with the pool's ends filled in.
    ASSERT_TRUE(Udany(modul->ZapiszZestawRecept(-1, z, false, true, true, true)));
    const QString wZestawie = QStringLiteral("Numery %1 - %2 są już w zestawie z dnia 13-12-2026 [Jan Nowak].");

    _Wniosek w;
    w.format = 1;
    // Booklet 2 (11..30) holds both set numbers, and booklet 3 (22..40) holds 22. With booklet 3
    // left out, only booklet 2 is named; with only booklet 1 chosen, nothing is. The message gives
    // the booklet's ends, not the set's numbers.
    for (const auto &[od, doNumeru] : {std::pair{1, 10}, std::pair{11, 30}, std::pair{22, 40}}) {
        _Bloczek b;
        b.nrOd = numer(od);
        b.nrDo = numer(doNumeru);
        w.bloczki << b;
    }
    EXPECT_EQ(WartoscRezultatu(ImportPul::NumeryWZestawach(*modul, w, [](int n) { return n != 3; })),
              QStringList{wZestawie.arg(numer(11), numer(30))});
    EXPECT_TRUE(WartoscRezultatu(ImportPul::NumeryWZestawach(*modul, w, [](int n) { return n == 1; })).isEmpty());

    PulaDodaj d;
    ASSERT_TRUE(Udany(d.Przygotuj(*modul, -1)));
    // A typed pool is checked the same way: numer(20)..numer(25) holds both set numbers, and
    // numer(23)..numer(25) holds neither.
    d.numerP = numer(20);
    d.numerO = numer(25);
    EXPECT_EQ(WartoscRezultatu(d.NumeryWZestawach(*modul)), QStringList{wZestawie.arg(numer(20), numer(25))});
    d.numerP = numer(23);
    EXPECT_TRUE(WartoscRezultatu(d.NumeryWZestawach(*modul)).isEmpty());

    // An existing pool keeps its numbers: nothing to ask.
    const int id = dodaj(idProfilu, numer(20), numer(25));
    // The range numer(20)..numer(25) still meets the set, so the empty list here comes from the
    // pool being an existing one, not from its numbers.
    ASSERT_TRUE(Udany(d.Przygotuj(*modul, id)));
    EXPECT_TRUE(WartoscRezultatu(d.NumeryWZestawach(*modul)).isEmpty());
}

TEST_F(PuleTest, ProfileEditorImportsTheTickedBookletsOfANumberFile)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("pule.xml"));
    TestSupport::writeAll(
        plik,
        QStringLiteral("<komunikat><wniosek>"
                       "<bloczki lp_bloczka=\"1\" nr_recepty_od=\"%1\" nr_recepty_do=\"%2\" liczba_recept=\"10\"/>"
                       "<bloczki lp_bloczka=\"2\" nr_recepty_od=\"%3\" nr_recepty_do=\"%4\" liczba_recept=\"10\"/>"
                       "</wniosek></komunikat>")
            .arg(numer(1), numer(10), numer(11), numer(20))
            .toUtf8());
    // For the import the editor needs only the profile id, and the pools go to idProfilu.
    Swiadczeniodawca edytor;
    edytor.Profil.ids = idProfilu;
    const QString brak = dir.filePath(QStringLiteral("brak.xml"));
    // A missing file gives two messages, the last one naming the file.
    const QStringList bledy = edytor.WczytajPlikPul(brak);
    ASSERT_EQ(bledy.size(), 2);
    EXPECT_EQ(bledy.last(), QStringLiteral("Nie można wczytać danych z pliku: ") + brak);

    ASSERT_TRUE(edytor.WczytajPlikPul(plik).isEmpty());
    // After a good read, the summary counts 20 numbers over the two booklets.
    EXPECT_EQ(edytor.PodsumowaniePliku().liczbaRecept, 20);
    const auto drugi = [](int n) { return n == 2; };
    EXPECT_TRUE(WartoscRezultatu(edytor.NumeryPulWZestawach(*modul, drugi)).isEmpty());
    EXPECT_FALSE(edytor.PuleZmienione);
    // Checking the sets did not set PuleZmienione; only the import that writes does. Only booklet
    // 2 is chosen, so the one stored pool starts at numer(11).
    EXPECT_EQ(edytor.ImportujPule(*modul, drugi).zapisane, 1);
    EXPECT_TRUE(edytor.PuleZmienione);
    ASSERT_EQ(pule(idProfilu).size(), 1);
    EXPECT_EQ(pule(idProfilu).first().numerP, numer(11));
    EXPECT_EQ(Swiadczeniodawca::KomunikatImportu(1),
              QStringLiteral("Wczytano do bazy danych następującą liczbę puli recept: 1"));
}

// Both functions are called on the class itself, so this test needs no database.
TEST(Swiadczeniodawca, LayoutSetsAfterTheEditorAndCertificateFilters)
{
    const Swiadczeniodawca::Zestawy z = Swiadczeniodawca::ZestawyPoEdycji(
        {QStringLiteral("Żółty"), QStringLiteral("Domyślny"), QStringLiteral("apteka")}, QStringLiteral("Brak"));
    // The names come back sorted, but not by code point: lowercase "apteka" precedes "Domyślny",
    // and "Żółty" comes last. wybrany is the index of the wanted name, or of Domyślny when that
    // name is absent, or -1 when neither is listed.
    EXPECT_EQ(z.nazwy, (QStringList{"apteka", "Domyślny", "Żółty"}));
    EXPECT_EQ(z.wybrany, 1) << "a missing set falls back to Domyślny";
    EXPECT_EQ(Swiadczeniodawca::ZestawyPoEdycji(z.nazwy, QStringLiteral("Żółty")).wybrany, 2);
    EXPECT_EQ(Swiadczeniodawca::ZestawyPoEdycji({QStringLiteral("A")}, QStringLiteral("B")).wybrany, -1);

    // Only the CertUser control also offers .pfx files; CertTLS and CertWSS offer .p12 alone.
    EXPECT_EQ(Swiadczeniodawca::FiltrCertyfikatu(QStringLiteral("CertUser")),
              QStringLiteral("Pliki certyfikatów (*.p12 *.pfx);;Wszystkie pliki (*)"));
    for (const char *kontrolka : {"CertTLS", "CertWSS"})
        EXPECT_EQ(Swiadczeniodawca::FiltrCertyfikatu(QString::fromLatin1(kontrolka)),
                  QStringLiteral("Pliki certyfikatów (*.p12);;Wszystkie pliki (*)"));
}
