/*
 * Checks the sheet geometry routine, which turns a margin, a prescriptions-per-sheet count, a
 * prescription height and printer metrics into the margins, gap and width it stores, plus its
 * messages. Strona builds metrics at ten pixels a millimetre, so each table row can give its
 * expected values in plain millimetres. The later tests go through the program printer of the
 * installed DrukarkiFake. WyznaczDlaDrukarki must turn that printer before reading its metrics,
 * and ZmienLiczbeRecept must switch to A3, or ask first when the chosen printer lacks it. Each
 * test that installs the fake resets the backend with nullptr at its end.
 */
#include "blanks/GeometriaArkusza.h"
#include "data/Globals.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukarkaProgramu.h"

#include <gtest/gtest.h>

namespace {

// A page of szerokosc x wysokosc mm at ten pixels a millimetre with the given unprintable strips.
MetrykiDrukarki Strona(int szerokosc, int wysokosc, int lewy = 0, int prawy = 0, int gorny = 0)
{
    MetrykiDrukarki m;
    // 254 dots per inch is exactly 10 per millimetre, because an inch is 25.4 mm.
    m.LOGPIXELSX = 254;
    m.PHYSICALWIDTH = szerokosc * 10;
    m.PHYSICALHEIGHT = wysokosc * 10;
    m.PHYSICALOFFSETX = lewy * 10;
    m.PHYSICALOFFSETY = gorny * 10;
    // The printable width loses both side strips. The printable height loses the top strip twice,
    // so the bottom strip always equals the top one.
    m.HORZRES = (szerokosc - lewy - prawy) * 10;
    m.VERTRES = (wysokosc - 2 * gorny) * 10;
    return m;
}

// Expected ending of the summary when the printer strips do not change the margin. Rows whose
// strips matter end with the printer margin instead.
const QString kKoniec = QStringLiteral("- odstęp pierwszej recepty od góry.");

} // namespace

TEST(GeometriaArkusza, FitsBlanksToThePrintableArea)
{
    // margines, naKartce and H are the inputs. Y, X, G and W are the expected RecMargY, RecMargX,
    // Odstep and RecSzer. Every row fits W = (printable width − 2·X − 2·G)/3. With 8 and 3 mm
    // strips: X is 0 and G is 2·8 = 16, so (286 − 0 − 32)/3 = 84.67. With no strips: G is 2·6 =
    // 12, so (297 − 12 − 24)/3 = 87, and Y = (210 − 90)/2 = 60.
    const struct {
        const char *nazwa;
        MetrykiDrukarki m;
        int margines, naKartce, H;
        int Y;
        double X, G, W;
        // Compared with endsWith, so only the closing words of the summary are pinned.
        QString uwaga; // the end of the last message
    } przypadki[] = {
        {"A4 landscape without strips", Strona(297, 210), 6, 3, 90, 60, 6.00, 12.00, 87.00, kKoniec},
        {"strips of 4 and 5 mm",
         Strona(297, 210, 4, 5),
         6,
         3,
         90,
         60,
         2.00,
         12.00,
         86.67,
         QStringLiteral("(funkcja uwzględnia także margines drukarki: 5).")},
        {"strips wider than the margin",
         Strona(297, 210, 8, 3),
         6,
         3,
         90,
         60,
         0.00,
         16.00,
         84.67,
         QStringLiteral("(funkcja uwzględnia także margines drukarki: 8).")},
        {"top strip", Strona(297, 210, 0, 0, 5), 3, 3, 90, 55, 3.00, 6.00, 93.00, kKoniec},
        {"six on A3", Strona(297, 420), 5, 6, 150, 30, 5.00, 10.00, 89.00, kKoniec},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Wyznacz takes the count itself (3 or 6), not a menu index, and reads no printer.
        const ParametryRecepty r = GeometriaArkusza::Wyznacz(p.margines, p.naKartce, p.H, p.m);
        EXPECT_TRUE(r.zapisz);
        EXPECT_EQ(r.RecMargY, p.Y);
        EXPECT_NEAR(r.RecMargX, p.X, 1e-9);
        EXPECT_NEAR(r.Odstep, p.G, 1e-9);
        EXPECT_NEAR(r.RecSzer, p.W, 1e-9);
        // An input that fits gives exactly one message, the summary, and no warnings.
        ASSERT_EQ(r.komunikaty.size(), 1);
        EXPECT_TRUE(r.komunikaty.last().startsWith(QStringLiteral("Wyznaczone parametry to:\r\n\r\n- szerokość")));
        EXPECT_TRUE(r.komunikaty.last().endsWith(p.uwaga)) << qPrintable(r.komunikaty.last());
    }
}

TEST(GeometriaArkusza, StopsOrWarnsOnPagesTooSmall)
{
    // Six on a sheet with a portrait A4 page and a 150 mm height is refused outright. zapisz is
    // false and the only message asks for A3.
    const ParametryRecepty a3 = GeometriaArkusza::Wyznacz(6, 6, 150, Strona(210, 297));
    EXPECT_FALSE(a3.zapisz);
    EXPECT_EQ(
        a3.komunikaty,
        QStringList{QStringLiteral("Wybrano opcję drukowania 6 recept na kartce. Zmień ustawienia drukarki i wybierz "
                                   "papier formatu A3 lub ustawiona wartość w polu wysokość recepty jest zbyt duża!")});

    // A 220 mm prescription on a 210 mm tall page is still saved. Its top margin is clamped to 0,
    // and the first message warns that it is too tall.
    const ParametryRecepty wysoka = GeometriaArkusza::Wyznacz(6, 3, 220, Strona(297, 210));
    EXPECT_TRUE(wysoka.zapisz);
    EXPECT_EQ(wysoka.RecMargY, 0);
    EXPECT_EQ(wysoka.komunikaty.first(),
              QStringLiteral("Ustawiona wysokość recepty jest zbyt duża. Nie zmieści się na stronie."));

    // A page one millimetre short of 296 for two 148 mm rows, on a 210 mm width, yields two
    // warnings before anything else. It is still saved.
    const ParametryRecepty waska = GeometriaArkusza::Wyznacz(6, 6, 148, Strona(210, 296));
    EXPECT_TRUE(waska.zapisz);
    ASSERT_EQ(waska.komunikaty.size(), 3);
    EXPECT_EQ(waska.komunikaty.at(0),
              QStringLiteral("Wysokość recepty jest zbyt duża. Nie zmieści się 6 recept na stronie."));
    EXPECT_TRUE(waska.komunikaty.at(1).startsWith(QStringLiteral("Szerokość recepty jest mniejsza niż 70mm.")));

    // Here the second argument is a menu index, not a count. Index 0 is refused with a single
    // message.
    const ParametryRecepty jedna = GeometriaArkusza::WyznaczDlaDrukarki(6, 0, 90);
    EXPECT_FALSE(jedna.zapisz);
    EXPECT_EQ(
        jedna.komunikaty,
        QStringList{QStringLiteral("Parametry wyznaczane są tylko gdy na jednej kartce mają być 3 lub 6 recept!")});
}

TEST(GeometriaArkusza, ProgramPrinterTurnsBeforeItsMetricsAreRead)
{
    DrukarkiFake::Zainstaluj();
    // Index 1 turns the program printer to landscape, and index 2 (below) turns it to portrait.
    // The expected values only hold if the metrics are read after the turn.
    const ParametryRecepty r = GeometriaArkusza::WyznaczDlaDrukarki(6, 1, 90);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Landscape);
    EXPECT_TRUE(r.zapisz);
    // The tolerance allows for the fake's metrics not landing on whole millimetres; RecMargX is 6
    // − 5 = 1.
    EXPECT_NEAR(r.Odstep, 12.0, 0.15) << "5 mm strips within the 6 mm margin";
    EXPECT_NEAR(r.RecMargX, 1.0, 0.15);
    GeometriaArkusza::WyznaczDlaDrukarki(6, 2, 90);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Portrait);
    DrukarkiBackend::Ustaw(nullptr);
}

// ZmienLiczbeRecept returns the index it kept: 2 when A3 is available or the user agrees,
// otherwise it falls back to 1.
TEST(GeometriaArkusza, SixASheetAsksForA3WhenThePrinterLacksIt)
{
    QStringList pytania;
    bool odpowiedz = false;
    // Records every question and returns the current row's answer. A row that expects no question
    // checks that this never ran.
    const auto zapytaj = [&](const QString &t) {
        pytania << t;
        return odpowiedz;
    };
    const struct {
        const char *drukarka;
        bool odpowiedz;
        int indeks;
        QString papier;
        QString pytanie;
    } przypadki[] = {
        {"Gabinet", false, 2, QStringLiteral("A3"), QString()},
        {"Biuro",
         false,
         1,
         QStringLiteral("A4"),
         QStringLiteral("Drukarka [Biuro] nie obsługuje papieru A3. Czy mimo to zmienić liczbę recept na 6?")},
        {"Biuro",
         true,
         2,
         QStringLiteral("A3"),
         QStringLiteral("Drukarka [Biuro] nie obsługuje papieru A3. Czy mimo to zmienić liczbę recept na 6?")},
        {"",
         false,
         1,
         QStringLiteral("A4"),
         QStringLiteral("Drukarka [] nie obsługuje papieru A3. Czy mimo to zmienić liczbę recept na 6?")},
        {"Nieznana",
         false,
         1,
         QStringLiteral("A4"),
         QStringLiteral("Drukarka [] nie obsługuje papieru A3. Czy mimo to zmienić liczbę recept na 6?")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.drukarka);
        // The fake is installed afresh for each row, and only that printer gets "a3" paper. The
        // first row shows that the lower-case id still counts as A3, so no question is asked.
        DrukarkiFake::Zainstaluj().Znajdz(QStringLiteral("Gabinet"))->papiery << QStringLiteral("a3");
        pytania.clear();
        odpowiedz = p.odpowiedz;
        EXPECT_EQ(GeometriaArkusza::ZmienLiczbeRecept(2, QString::fromUtf8(p.drukarka), zapytaj), p.indeks);
        EXPECT_EQ(pytania, p.pytanie.isEmpty() ? QStringList() : QStringList{p.pytanie});
        // Agreeing to the question still sets A3 on a printer without it.
        EXPECT_EQ(DrukarkaProgramu().papier.id() == QPageSize::A3, p.papier == QLatin1String("A3"));
        // An empty or unknown name leaves the program printer on the fake's other printer, and the
        // question shows empty brackets.
        EXPECT_EQ(DrukarkaProgramu().nazwa,
                  p.drukarka == QByteArray("Gabinet") ? QStringLiteral("Gabinet") : QStringLiteral("Biuro"));
    }
    // Going back to three a sheet asks nothing and resets landscape A4.
    EXPECT_EQ(GeometriaArkusza::ZmienLiczbeRecept(1, QStringLiteral("Gabinet"), zapytaj), 1);
    EXPECT_EQ(DrukarkaProgramu().orientacja, QPageLayout::Landscape);
    EXPECT_EQ(DrukarkaProgramu().papier.id(), QPageSize::A4);
    DrukarkiBackend::Ustaw(nullptr);
}
