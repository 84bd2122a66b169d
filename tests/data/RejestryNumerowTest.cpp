/*
 * Tests how planned prescription numbers are matched against number pools and stored prescription
 * sets. ZbiorNumerow is tested on its own for overlap between ranges and explicit lists, in both
 * the 22-digit form and the 20-digit short form. The RejestryNumerowTest fixture writes profiles,
 * pools and sets into the test database through the data module, then queries them with
 * RejestryNumerowWBazie. WPulach and WZestawach return one message per overlap, and Pytanie folds
 * those messages into a single question. The last test checks that a database that cannot be read
 * is reported as an error rather than as "no overlaps".
 */
#include "support/BazaTestowa.h"

#include "data/DaneRecepty.h"
#include "data/NumeryRecept.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/ZbiorNumerow.h"

namespace {

// A 22-digit number: prefix, the carried "123456", the serial, the kind digit and the check digit.
QString numer(qint64 seryjny, const QString &prefiks = QStringLiteral("01"),
              const QString &rodzaj = QStringLiteral("8"))
{
    // The body is 2 + 6 + 12 + 1 = 21 characters; for example numer(150) is "01", "123456",
    // "000000000150" and "8", with the check digit appended to make 22.
    const QString cialo =
        prefiks + QStringLiteral("123456") + QString::number(seryjny).rightJustified(12, QLatin1Char('0')) + rodzaj;
    // The check digit covers the whole body, so changing the prefix or the kind digit also changes
    // it.
    return cialo + CyfraKontrolna(cialo);
}

// The 20-digit form of a blank-form set from a number file: no prefix, the check digit of the 19.
QString krotki(qint64 seryjny)
{
    // mid(2, 19) drops the two-digit prefix and the old check digit, leaving 6 + 12 + 1
    // characters; the check digit is then recomputed over those 19, so krotki(502) shares its
    // carried digits, serial and kind digit with numer(502).
    const QString cialo = numer(seryjny).mid(2, 19);
    return cialo + CyfraKontrolna(cialo);
}

} // namespace

TEST(ZbiorNumerowTest, OverlapOfRangesAndLists)
{
    // Every case is compared against this range: serials 100 to 200, prefix "01", kind digit "8".
    const ZbiorNumerow zakres(numer(100), numer(200));
    struct Przypadek {
        const char *opis;
        ZbiorNumerow inny;
        bool naklada;
    };
    // Per these expectations, range ends are inclusive (200 overlaps, 201 does not), the check
    // digit takes no part in matching, short numbers match long ones with the same serial, and a
    // set that has a list counts only its listed numbers, not the span between its bounds.
    const Przypadek przypadki[] = {
        {"the same range", ZbiorNumerow(numer(100), numer(200)), true},
        {"overlapping at the top", ZbiorNumerow(numer(150), numer(250)), true},
        {"inside", ZbiorNumerow(numer(120), numer(130)), true},
        {"around", ZbiorNumerow(numer(1), numer(999)), true},
        {"sharing the last number only", ZbiorNumerow(numer(200), numer(300)), true},
        {"just after", ZbiorNumerow(numer(201), numer(300)), false},
        {"another prefix", ZbiorNumerow(numer(100, "02"), numer(200, "02")), false},
        {"another kind digit", ZbiorNumerow(numer(100, "01", "9"), numer(200, "01", "9")), false},
        {"a wrong check digit is the same number",
         ZbiorNumerow(numer(150).left(21) + "0", numer(150).left(21) + "0"),
         true},
        {"a list with one number inside", ZbiorNumerow(numer(50), numer(150), {numer(50), numer(150)}), true},
        {"a list around the range but not in it", ZbiorNumerow(numer(50), numer(250), {numer(50), numer(250)}), false},
        {"a list of short numbers inside", ZbiorNumerow(krotki(199), krotki(300), {krotki(199), krotki(300)}), true},
        {"a short range inside", ZbiorNumerow(krotki(10), krotki(100)), true},
        {"unreadable text", ZbiorNumerow(QStringLiteral("abc"), QStringLiteral("abd")), false},
    };
    // Both directions are checked because overlap is expected to be symmetric.
    for (const Przypadek &p : przypadki) {
        EXPECT_EQ(zakres.NakladaSie(p.inny), p.naklada) << p.opis;
        EXPECT_EQ(p.inny.NakladaSie(zakres), p.naklada) << p.opis << " (reversed)";
    }

    // When both sides are lists, only shared members count: the 6..8 list has bounds around 7 but
    // no 7 in it, so it does not overlap.
    const ZbiorNumerow lista(numer(5), numer(9), {numer(5), numer(7), numer(9)});
    EXPECT_TRUE(lista.NakladaSie(ZbiorNumerow(krotki(7), krotki(7), {krotki(7)})));
    EXPECT_FALSE(lista.NakladaSie(ZbiorNumerow(numer(6), numer(8), {numer(6), numer(8)})));
    EXPECT_FALSE(lista.NakladaSie(ZbiorNumerow(numer(7, "02"), numer(7, "02"), {numer(7, "02")})));
}

class RejestryNumerowTest : public BazaTestowa
{
protected:
    // Loads a profile with the given name and returns the id that WczytajProfil leaves in ids; the
    // new pools are attached to that id.
    int profil(const QString &nazwa)
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        return p.ids;
    }
    // The explicit list is stored as one comma-joined REC_LISTA text; an empty list leaves
    // REC_LISTA empty.
    void pula(int idProfilu, const QString &pierwszy, const QString &ostatni, const QStringList &lista = {})
    {
        PuleWBazie::WierszPuli w;
        w.numerP = pierwszy;
        w.numerO = ostatni;
        w.REC_LISTA = lista.join(QLatin1Char(','));
        const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(*modul, idProfilu, w);
        ASSERT_TRUE(dodano) << qPrintable(dodano.blad());
        // A successful call that returns any Wynik other than Zapisano still fails the test.
        ASSERT_EQ(*dodano, PuleWBazie::Wynik::Zapisano);
    }
    int zestaw(const QString &pierwszy, const QString &ostatni, const QStringList &lista, int puste = 0,
               const QString &lekarz = QStringLiteral("Jan Nowak"))
    {
        // The entry date is fixed because the expected messages print it; lekarz fills lek_nazwa,
        // which the message shows in brackets.
        _DaneRecepty z;
        z.data_wpr = QDateTime(QDate(2026, 5, 10), QTime(12, 0));
        z.recepty_puste = puste;
        // An empty list makes the set a range (recepty_zakres true); otherwise the listed numbers
        // are used.
        z.recepty_zakres = lista.isEmpty();
        z.recepty_start = pierwszy;
        z.recepty_end = ostatni;
        z.recepty_lista = lista;
        z.recepty_ilosc = 1;
        z.lek_nazwa = lekarz;
        EXPECT_TRUE(Udany(modul->ZapiszZestawRecept(-1, z, true, true, true, true)));
        // Returns the idz that ZapiszZestawRecept assigned, so a test can name this set as the one
        // being edited.
        return z.idz;
    }
};

// Only the Gabinet range and Poradnia's listed 502 are expected to hit; 501 lies between
// Poradnia's listed numbers without being one of them, and prefix "02" matches nothing. The
// messages keep the input order and quote the new numbers in the form they were given.
TEST_F(RejestryNumerowTest, NewNumbersAreNamedWithThePoolsProfile)
{
    pula(profil(QStringLiteral("Gabinet")), numer(100), numer(200));
    pula(profil(QStringLiteral("Poradnia")), numer(500), numer(502), {numer(500), numer(502)});
    const QList<RejestryNumerowWBazie::NoweNumery> numery = {
        {numer(150), numer(160)},                  // a range in Gabinet's pool
        {krotki(502), krotki(502), {krotki(502)}}, // a listed short number of Poradnia
        {numer(501), numer(501), {numer(501)}},    // between Poradnia's listed numbers
        {numer(150, "02"), numer(160, "02")},      // another prefix
    };
    const Rezultat<QStringList> nakladki = RejestryNumerowWBazie::WPulach(*modul, numery);
    ASSERT_TRUE(nakladki) << qPrintable(nakladki.blad());
    EXPECT_EQ(
        *nakladki,
        (QStringList{QStringLiteral("Numery %1 - %2 są już w puli profilu [Gabinet].").arg(numer(150), numer(160)),
                     QStringLiteral("Numery %1 - %1 są już w puli profilu [Poradnia].").arg(krotki(502))}));
}

TEST_F(RejestryNumerowTest, NewNumbersAreNamedWithTheCodedSet)
{
    // The first set has a doctor and the second an empty doctor name, so the two expected messages
    // differ only by the bracketed name.
    const int zakres = zestaw(numer(100), numer(200), {});
    zestaw(krotki(300), krotki(301), {krotki(300), krotki(301)}, 0, QString());
    // A set with recepty_puste 1 carries no numbers, so it yields no message even though its list
    // has text.
    zestaw(QString(), QString(), {QStringLiteral("0000000000000000000000")}, 1); // uncoded: no numbers
    const QList<RejestryNumerowWBazie::NoweNumery> numery = {{numer(200), numer(300)}};
    // Passing -1 as the set to skip leaves every stored set in the check; 200..300 hits the range
    // set at 200 and the short list at 300 and 301.
    Rezultat<QStringList> nakladki = RejestryNumerowWBazie::WZestawach(*modul, numery, -1);
    ASSERT_TRUE(nakladki) << qPrintable(nakladki.blad());
    EXPECT_EQ(*nakladki,
              (QStringList{
                  QStringLiteral("Numery %1 - %2 są już w zestawie z dnia 10-05-2026 [Jan Nowak].")
                      .arg(numer(200), numer(300)),
                  QStringLiteral("Numery %1 - %2 są już w zestawie z dnia 10-05-2026.").arg(numer(200), numer(300))}));
    // The set being edited is left out.
    nakladki = RejestryNumerowWBazie::WZestawach(*modul, {{numer(100), numer(100)}}, zakres);
    // Only the set passed as the third argument is skipped, which leaves nothing that holds serial
    // 100.
    ASSERT_TRUE(nakladki);
    EXPECT_TRUE(nakladki->isEmpty());
    // Numbers beyond every stored set give a successful empty list rather than an error.
    nakladki = RejestryNumerowWBazie::WZestawach(*modul, {{numer(1000), numer(2000)}}, -1);
    ASSERT_TRUE(nakladki);
    EXPECT_TRUE(nakladki->isEmpty());
}

TEST_F(RejestryNumerowTest, QuestionNamesTenOverlapsAndCountsTheRest)
{
    QStringList nakladki;
    // Twelve messages are made so that two fall past the limit of ten.
    for (int i = 1; i <= 12; ++i)
        nakladki << QStringLiteral("Numery %1").arg(i);
    // Pytanie joins the first ten with newlines, adds a line counting the rest (12 - 10 = 2), then
    // a blank line and the closing question.
    const QString pytanie = RejestryNumerowWBazie::Pytanie(nakladki);
    EXPECT_TRUE(pytanie.startsWith(QStringLiteral("Numery 1\nNumery 2\n")));
    EXPECT_TRUE(pytanie.contains(QStringLiteral("Numery 10\n… oraz 2 innych.\n\n")));
    EXPECT_FALSE(pytanie.contains(QStringLiteral("Numery 11")));
    EXPECT_TRUE(pytanie.endsWith(QStringLiteral("Czy mimo to kontynuować?")));
}

TEST_F(RejestryNumerowTest, UnreadableRegisterIsAFailureNotANoOverlap)
{
    // After RozlaczWszystko the register cannot be read, so both queries must fail with a
    // non-empty error instead of returning an empty list that a caller would read as "no overlap".
    modul->RozlaczWszystko();
    const Rezultat<QStringList> wPulach = RejestryNumerowWBazie::WPulach(*modul, {{numer(1), numer(2)}});
    EXPECT_FALSE(wPulach);
    EXPECT_FALSE(wPulach.blad().isEmpty());
    const Rezultat<QStringList> wZestawach = RejestryNumerowWBazie::WZestawach(*modul, {{numer(1), numer(2)}}, -1);
    EXPECT_FALSE(wZestawach);
    EXPECT_FALSE(wZestawach.blad().isEmpty());
}
