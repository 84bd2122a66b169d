/*
 * Tests patient age and identity helpers against a clock fixed through Clock::setInstance, so ages
 * do not move with the real date. The age-mark table pairs a DD-MM-YYYY birth date and a
 * restriction flag with the text added after the name. It covers months for the youngest, the
 * Polish plural forms of years, the red SENIOR tag and no mark at all for dates it cannot read.
 * Other tests cover the birth date taken from PESEL or from the typed field, and the sex taken
 * from the stored value or from PESEL.
 */
#include "common/Clock.h"
#include "data/PacjentInfo.h"
#include "data/Walidatory.h"

#include <gtest/gtest.h>

namespace {

// Today is fixed at 15 June 2024 for every age below.
class WiekPacjentaTest : public ::testing::Test
{
protected:
    // The clock is installed before any test body reads the date. TearDown removes it so the
    // global never points at m_zegar once the fixture is destroyed.
    void SetUp() override { Clock::setInstance(&m_zegar); }
    void TearDown() override { Clock::setInstance(nullptr); }

    static _PacjentInfo Pacjent(const QString &dataUr)
    {
        _PacjentInfo p;
        p.imie = QStringLiteral("Jan");
        p.nazwisko = QStringLiteral("Nowak");
        p.data_ur = dataUr;
        return p;
    }

    // The fixture owns the clock, so its address stays valid from SetUp to TearDown.
    FixedClock m_zegar{QDateTime(QDate(2024, 6, 15), QTime(10, 0))};
};

TEST_F(WiekPacjentaTest, AgeMarks)
{
    const QString senior = QStringLiteral(" | <FONT color=\"#FF0000\">SENIOR</FONT>");
    // Expected marks: 29 months at about two and a half years, then Polish year forms (3 lata, 5
    // lat, 22 lata). SENIOR is added at 75 and 80 when unrestricted. The restriction drops the age
    // at 40 and the tag at 80. A year-first date, 31 February and an empty date give the bare
    // name.
    const struct {
        const char *dataUr;
        bool ograniczony;
        QString wynik;
    } cases[] = {
        {"15-01-2022", false, QStringLiteral("Jan Nowak (29 mies.)")},
        {"15-06-2024", false, QStringLiteral("Jan Nowak (0 mies.)")},
        {"15-06-2021", true, QStringLiteral("Jan Nowak (3 lata)")},
        {"15-06-2020", false, QStringLiteral("Jan Nowak (4 lata)")},
        {"15-06-2019", false, QStringLiteral("Jan Nowak (5 lat)")},
        {"15-06-2012", true, QStringLiteral("Jan Nowak (12 lat)")},
        {"15-06-2010", true, QStringLiteral("Jan Nowak (14 lat)")},
        {"15-06-2007", true, QStringLiteral("Jan Nowak (17 lat)")},
        {"15-06-1984", true, QStringLiteral("Jan Nowak")},
        {"15-06-1984", false, QStringLiteral("Jan Nowak (40 lat)")},
        {"15-06-2002", false, QStringLiteral("Jan Nowak (22 lata)")},
        {"15-06-1959", true, QStringLiteral("Jan Nowak (65 lat)")},
        {"15-06-1952", true, QStringLiteral("Jan Nowak (72 lata)")},
        {"15-06-1949", false, QStringLiteral("Jan Nowak (75 lat)") + senior},
        {"15-06-1944", false, QStringLiteral("Jan Nowak (80 lat)") + senior},
        {"15-06-1944", true, QStringLiteral("Jan Nowak (80 lat)")},
        {"1944-06-15", false, QStringLiteral("Jan Nowak")},
        {"31-02-2000", false, QStringLiteral("Jan Nowak")},
        {"", false, QStringLiteral("Jan Nowak")},
    };
    // Each case is labelled with its birth date, so a failing row can be told apart.
    for (const auto &c : cases)
        EXPECT_EQ(WiekPacjenta(Pacjent(QString::fromLatin1(c.dataUr)), c.ograniczony), c.wynik) << c.dataUr;
}

TEST_F(WiekPacjentaTest, WiekLat)
{
    // Born today gives -1 while born yesterday gives 0. A future date and text that is not a date
    // also give -1.
    EXPECT_EQ(Pacjent(QStringLiteral("15-06-2024")).WiekLat(), -1);
    EXPECT_EQ(Pacjent(QStringLiteral("14-06-2024")).WiekLat(), 0);
    // One day short of the 40th birthday on 15 June 2024, so 39.
    EXPECT_EQ(Pacjent(QStringLiteral("16-06-1984")).WiekLat(), 39);
    EXPECT_EQ(Pacjent(QStringLiteral("01-01-2030")).WiekLat(), -1);
    EXPECT_EQ(Pacjent(QStringLiteral("nieznana")).WiekLat(), -1);
}

TEST(DataUrodzenia, FromPeselOrTypedDate)
{
    // The format message quotes the date it rejected. The length message names the required 10
    // characters.
    const QString format =
        QStringLiteral("Data urodzenia pacjenta [1980-05-15] ma niepoprawny format lub została źle podana.");
    const QString dlugosc = QStringLiteral("Data urodzenia pacjenta musi składać się z 10 znaków");
    const struct {
        const char *pesel;
        const char *dataUr;
        const char *wynik;
        QString komunikat;
    } cases[] = {
        {"80051512341", "01-01-1999", "19800515", QString()},
        {"80051512340", "15-05-1980", "19800515", QString()},
        {"", "15/05/1980", "19800515", QString()},
        {"", "", "", QString()},
        {"", "1980-05-15", "", format},
        {"", "15-5-1980", "", dlugosc},
    };
    // In the first case the PESEL and the typed date disagree, and the PESEL date 19800515 wins.
    // Without a PESEL, slashes are accepted. An empty date gives an empty result and no message. A
    // year-first date gets the format message, and the 9-character 15-5-1980 gets the length
    // message.
    for (const auto &c : cases) {
        _PacjentInfo p;
        p.pesel = QString::fromLatin1(c.pesel);
        p.data_ur = QString::fromLatin1(c.dataUr);
        QString komunikat;
        EXPECT_EQ(p.DataUrodzenia(&komunikat), QString::fromLatin1(c.wynik)) << c.dataUr;
        EXPECT_EQ(komunikat, c.komunikat) << c.dataUr;
    }
}

TEST(PlecPacjenta, StoredSexOrPesel)
{
    _PacjentInfo p;
    p.pesel = QStringLiteral("04271000154");
    const struct {
        const char *plec;
        const char *wynik;
    } cases[] = {{"UN", "UN"}, {"F", "F"}, {"M", "M"}, {"", "M"}, {"K", "M"}, {"f", "M"}};
    // Only the exact values UN, F and M are kept. An empty value, K and lower-case f all fall back
    // to the sex read from this PESEL, which the test expects to be M.
    for (const auto &c : cases) {
        p.plec = QString::fromLatin1(c.plec);
        EXPECT_EQ(p.Plec(), QString::fromLatin1(c.wynik)) << c.plec;
    }
    // PlecSlownie ignores the stored F and follows the PESEL only. The 10-digit PESEL below gives
    // an empty string.
    p.plec = QStringLiteral("F");
    EXPECT_EQ(p.PlecSlownie(), QStringLiteral("męska"));
    p.pesel = QStringLiteral("80051512341");
    EXPECT_EQ(p.PlecSlownie(), QStringLiteral("żeńska"));
    p.pesel = QStringLiteral("8005151234");
    EXPECT_EQ(p.PlecSlownie(), QString());
}

} // namespace
