/*
 * Tests TFormPodsumowanieW, a window that lists pools as lines with checkboxes. It refuses to
 * accept while no line is ticked, and its ticked lines are read back by pool number, through
 * CzyZaznaczony or through Wybierz. Steps run inside exec via a zero timer tied to the window.
 */
#include "registers/forms/TFormPodsumowanieW.h"

#include "platform/widgets/DialogService.h"
#include "support/TrybTestowyDialogow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A call with the fourth argument true and empty texts clears the list, as the end of the first
// test shows; the three calls after it add pools 1 to 3.
void wypelnij(TFormPodsumowanieW &okno)
{
    okno.UstawNaglowek(QStringLiteral("Przychodnia \"Zdrowie\" w Łodzi"), QStringLiteral("123456789"), 3, 250);
    okno.DodajBloczek(QString(), 0, 0, true, QString());
    okno.DodajBloczek(
        QStringLiteral("0100 - 0199"), 1, 100, false, QStringLiteral("Jan Nowak Adres: Łódź, Piotrkowska 1"));
    okno.DodajBloczek(
        QStringLiteral("0200 - 0299"), 2, 100, false, QStringLiteral("Jan Nowak Adres: Łódź, Piotrkowska 1"));
    okno.DodajBloczek(QStringLiteral("0300 - 0349"),
                      3,
                      50,
                      false,
                      QStringLiteral("Jan Nowak Adres: Sopot, Krótka 1 [pro auctora/pro famillae]"));
}

} // namespace

TEST(TFormPodsumowanieWTest, ChooseNeedsATickedLine)
{
    const TrybTestowyDialogow trybTestowy;
    TFormPodsumowanieW okno;
    wypelnij(okno);
    auto *lista = okno.findChild<QListWidget *>(QStringLiteral("CheckListBoxBloczki"));
    ASSERT_EQ(lista->count(), 3);
    // Each line reads "pula", the pool number, its count in brackets, the range and the
    // description.
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("pula 1 [100] 0100 - 0199 Jan Nowak Adres: Łódź, Piotrkowska 1"));
    EXPECT_EQ(okno.findChild<QLabel *>(QStringLiteral("LabelReceptyLiczba"))->text(), QStringLiteral("250"));
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Informacja o wydruku"));

    // Button3 with no line ticked shows a message and keeps the window open; Button1 ticks every
    // line, after which Button3 accepts.
    QTimer::singleShot(0, &okno, [&] {
        QTest::mouseClick(okno.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{QStringLiteral("Należy zazanczyć przynajmniej jedną pozycję!")});
        QTest::mouseClick(okno.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QTest::mouseClick(okno.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    EXPECT_EQ(okno.exec(), QDialog::Accepted);
    // Ticks are looked up by pool number, and 0 and 4 name no pool.
    EXPECT_TRUE(okno.CzyZaznaczony(1) && okno.CzyZaznaczony(3));
    EXPECT_FALSE(okno.CzyZaznaczony(4));
    EXPECT_FALSE(okno.CzyZaznaczony(0));

    // Button2 clears every tick.
    okno.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(okno.CzyZaznaczony(1));
    okno.DodajBloczek(QString(), 0, 0, true, QString());
    EXPECT_EQ(lista->count(), 0);
}

TEST(TFormPodsumowanieWTest, ChooseGivesTheTickedLinesOrNothing)
{
    const TrybTestowyDialogow trybTestowy;
    TFormPodsumowanieW okno;
    ImportPul::Podsumowanie p;
    p.nazwa = QStringLiteral("Gabinet");
    p.regon = QStringLiteral("123456789");
    p.liczbaBloczkow = 2;
    p.liczbaRecept = 150;
    p.linie = {{QStringLiteral("0100 - 0199"), 1, 100, QStringLiteral("A")},
               {QStringLiteral("0200 - 0249"), 2, 50, QStringLiteral("B")}};
    auto *lista = okno.findChild<QListWidget *>(QStringLiteral("CheckListBoxBloczki"));
    // Wybierz fills the window from p and runs it modally; only the second line, pool 2, is
    // ticked.
    QTimer::singleShot(0, &okno, [&] {
        EXPECT_EQ(lista->count(), 2);
        lista->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(okno.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    // Accepted, it gives the pool numbers of the ticked lines; rejected, it gives no value.
    const std::optional<QSet<int>> wybrane = okno.Wybierz(p);
    ASSERT_TRUE(wybrane.has_value());
    EXPECT_EQ(*wybrane, QSet<int>{2});
    EXPECT_EQ(okno.findChild<QLabel *>(QStringLiteral("LabelLNaz"))->text(), QStringLiteral("Gabinet"));

    QTimer::singleShot(0, &okno, [&] { okno.reject(); });
    EXPECT_FALSE(okno.Wybierz(p).has_value());
}
