/*
 * Tests the page-range dialog by driving it inside its own modal loop. Pokaz queues the test steps
 * on a zero-delay timer, so they run only after exec() has shown the dialog. The tests check the
 * spin-edit limits, the message for a reversed range, which choices carry over to the next
 * showing, and the optional result of WybierzZakres.
 */
#include "platform/widgets/DialogService.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "support/TrybTestowyDialogow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows the dialog modally and runs kroki inside its loop; the result of exec().
int Pokaz(TFormPostepWydruku &okno, const std::function<void()> &kroki)
{
    // A zero-delay timer fires only once exec() below has started its event loop. Rejecting
    // afterwards ends exec() if the steps left the dialog open, so a test never hangs.
    QTimer::singleShot(0, &okno, [&] {
        kroki();
        if (okno.isVisible())
            okno.reject();
    });
    return okno.exec();
}

template <typename T>
T *Pole(TFormPostepWydruku &okno, const char *nazwa)
{
    // This looks up the child by its object name and gives null if no child of that type has the
    // name.
    return okno.findChild<T *>(QLatin1String(nazwa));
}

} // namespace

TEST(TFormPostepWydruku, RangeOfAFivePagePreview)
{
    const TrybTestowyDialogow trybTestowy;
    TFormPostepWydruku okno;
    okno.LiczbaStron = 5;
    auto *od = Pole<QSpinBox>(okno, "AdvSpinEditOd");
    auto *doStrony = Pole<QSpinBox>(okno, "AdvSpinEditDo");
    const int wynik = Pokaz(okno, [&] {
        EXPECT_EQ(doStrony->value(), 5);
        EXPECT_EQ(od->maximum(), 5);
        EXPECT_FALSE(od->isEnabled());
        // The From edit is enabled only while the chosen-range radio button is checked.
        QTest::mouseClick(Pole<QRadioButton>(okno, "AdvOfficeRadioButtonWybranyZakres"), Qt::LeftButton);
        EXPECT_TRUE(od->isEnabled());
        od->setValue(4);
        // With From at 4 above To at 2, Button3 shows the error and keeps the dialog open instead
        // of accepting.
        doStrony->setValue(2);
        QTest::mouseClick(Pole<QPushButton>(okno, "Button3"), Qt::LeftButton);
        EXPECT_EQ(DialogService::shownTexts(),
                  QStringList{QStringLiteral(
                      "Błędny zakres stron. Wartość w polu [Od] jest większa niż wartość w polu [Do]!")});
        EXPECT_TRUE(okno.isVisible());
        doStrony->setValue(5);
        QTest::mouseClick(Pole<QPushButton>(okno, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The chosen-range button gives Zakres 4, and AdvOfficeRadioButton1 gives 2 further down.
    EXPECT_EQ(okno.Zakres, 4);
    EXPECT_EQ(okno.StronaOd, 4);
    EXPECT_EQ(okno.StronaDo, 5);

    // The radio choice stays for the next showing; the spin edits start again.
    Pokaz(okno, [&] {
        EXPECT_TRUE(Pole<QRadioButton>(okno, "AdvOfficeRadioButtonWybranyZakres")->isChecked());
        // On each showing the From edit starts again at 1, even though the radio choice stays.
        EXPECT_EQ(od->value(), 1);
        QTest::mouseClick(Pole<QRadioButton>(okno, "AdvOfficeRadioButton1"), Qt::LeftButton);
        QTest::mouseClick(Pole<QPushButton>(okno, "Button3"), Qt::LeftButton);
    });
    EXPECT_EQ(okno.Zakres, 2);
    Pokaz(okno, [&] {
        EXPECT_TRUE(Pole<QRadioButton>(okno, "AdvOfficeRadioButton1")->isChecked());
        EXPECT_FALSE(od->isEnabled());
        QTest::mouseClick(Pole<QPushButton>(okno, "Button4"), Qt::LeftButton);
    });
    EXPECT_EQ(okno.Zakres, 2) << "Anuluj changes nothing";
}

TEST(TFormPostepWydruku, ChooseRangeGivesTheRangeOrNothing)
{
    const TrybTestowyDialogow trybTestowy;
    TFormPostepWydruku okno;
    // WybierzZakres runs its own modal loop, so the clicks are queued before the call, as Pokaz
    // does.
    QTimer::singleShot(0, &okno, [&] {
        QTest::mouseClick(Pole<QRadioButton>(okno, "AdvOfficeRadioButtonWybranyZakres"), Qt::LeftButton);
        Pole<QSpinBox>(okno, "AdvSpinEditOd")->setValue(2);
        QTest::mouseClick(Pole<QPushButton>(okno, "Button3"), Qt::LeftButton);
    });
    // With 3 pages and From set to 2, To keeps the page count, which gives pages 2 to 3.
    const std::optional<ZakresWydruku> zakres = okno.WybierzZakres(3);
    ASSERT_TRUE(zakres.has_value());
    EXPECT_EQ(zakres->Zakres, 4);
    EXPECT_EQ(zakres->LiczbaStron, 3);
    EXPECT_EQ(zakres->StronaOd, 2);
    EXPECT_EQ(zakres->StronaDo, 3);

    QTimer::singleShot(0, &okno, [&] { QTest::mouseClick(Pole<QPushButton>(okno, "Button4"), Qt::LeftButton); });
    EXPECT_FALSE(okno.WybierzZakres(3).has_value());
}
