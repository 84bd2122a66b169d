#include "platform/widgets/PoleDaty.h"
#include "platform/widgets/EdycjaWToku.h"

#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/WpisanieDaty.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QDate kPoprzednia(2026, 12, 20);

// A form as the editors draw one: a tick box, the labelled date field, another field, a button.
class FormularzZData final : public QDialog
{
public:
    explicit FormularzZData(const QString &format)
    {
        auto *uklad = new QFormLayout(this);
        uklad->addRow(przed);
        auto *etykieta = new QLabel(QStringLiteral("Data &wystawienia:"));
        etykieta->setBuddy(pole);
        uklad->addRow(etykieta, pole);
        uklad->addRow(QStringLiteral("Uwagi"), po);
        uklad->addRow(zapisz);
        pole->setDisplayFormat(format);
        pole->setDate(kPoprzednia);
    }

    QCheckBox *przed = new QCheckBox(QStringLiteral("data realizacji"));
    PoleDaty *pole = new PoleDaty;
    QLineEdit *po = new QLineEdit;
    QPushButton *zapisz = new QPushButton(QStringLiteral("Zapisz"));
};

using namespace WpisanieDaty;

enum class Opuszczenie { Tab, Enter, KlikObok, Zapis };

const char *Opis(Opuszczenie w)
{
    switch (w) {
    case Opuszczenie::Tab:
        return "Tab";
    case Opuszczenie::Enter:
        return "Enter";
    case Opuszczenie::KlikObok:
        return "a click elsewhere";
    case Opuszczenie::Zapis:
        return "a save by key";
    }
    return "";
}

class PoleDatyTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;
    std::unique_ptr<FormularzZData> okno;

    void Otworz(const QString &format)
    {
        okno = std::make_unique<FormularzZData>(format);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
    }

    void Wejdz(Wejscie jak) { WpisanieDaty::Wejdz(okno->pole, jak); }

    void Wyjdz(Opuszczenie jak)
    {
        switch (jak) {
        case Opuszczenie::Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Opuszczenie::Enter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Opuszczenie::KlikObok:
            QTest::mouseClick(okno->po, Qt::LeftButton);
            break;
        case Opuszczenie::Zapis:
            // As F5 saves: the focus stays in the field.
            EXPECT_TRUE(EdycjaWToku::Zatwierdz(okno.get()));
            break;
        }
        QCoreApplication::processEvents();
    }
};

// However the field was reached and left, and whatever separator it shows, a date typed in any of the
// ways users write one is the date it keeps, shown in the field's own form.
TEST_F(PoleDatyTest, TheDateTypedIsTheDateKept)
{
    for (const QString &format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd-MM-yyyy")}) {
        Otworz(format);
        for (const Wejscie wejscie : kWejscia) {
            for (const Opuszczenie wyjscie :
                 {Opuszczenie::Tab, Opuszczenie::Enter, Opuszczenie::KlikObok, Opuszczenie::Zapis}) {
                for (const auto &p : kTeksty) {
                    SCOPED_TRACE(format.toStdString() + ", " + Opis(wejscie) + ", \"" + p.tekst + "\", "
                                 + Opis(wyjscie));
                    okno->pole->setDate(kPoprzednia);
                    Wejdz(wejscie);
                    Wpisz(p.tekst);
                    Wyjdz(wyjscie);
                    EXPECT_EQ(okno->pole->text().toStdString(), p.data.toString(format).toStdString());
                    EXPECT_EQ(okno->pole->date(), p.data);
                }
            }
        }
        EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'\n').toStdString();
    }
}

// A text that is no date is refused as the field is left, with a message naming the field and the
// text, and the field shows again the date it had, has the focus and keeps its date untold of any
// change. So is a digit typed into the middle of a date. A save by key is stopped.
TEST_F(PoleDatyTest, ATextThatIsNoDateIsRefusedAndTheDateShownAgain)
{
    Otworz(QStringLiteral("dd-MM-yyyy"));
    QSignalSpy zmiany(okno->pole, &PoleDaty::dateChanged);
    for (const char *tekst : {"31.02.2027", "abc", "15.13.2027", "1503202", "15.03.20271", "15.03"}) {
        for (const Opuszczenie wyjscie : {Opuszczenie::Tab, Opuszczenie::Enter, Opuszczenie::KlikObok}) {
            SCOPED_TRACE(std::string(tekst) + ", " + Opis(wyjscie));
            DialogService::reset();
            Wejdz(Wejscie::Tab);
            Wpisz(tekst);
            Wyjdz(wyjscie);
            ASSERT_EQ(DialogService::shownTexts().size(), 1);
            EXPECT_EQ(DialogService::shownTexts().first(),
                      QStringLiteral("Tekst „%1” w polu [Data wystawienia] nie jest datą. Wpisz dzień, miesiąc i rok "
                                     "(dd-mm-rrrr).\nPole ma nadal datę 20-12-2026.")
                          .arg(QString::fromLatin1(tekst)));
            EXPECT_EQ(okno->pole->text(), QStringLiteral("20-12-2026"));
            EXPECT_EQ(QApplication::focusWidget(), okno->pole);
        }
    }
    // A digit typed into the middle of the month, after a click there in the field that has the focus.
    DialogService::reset();
    Wejdz(Wejscie::Tab);
    QTest::mouseClick(Tekst(okno->pole), Qt::LeftButton, {}, NadZnakiem(okno->pole, 3));
    Wpisz("5");
    EXPECT_FALSE(EdycjaWToku::Zatwierdz(okno.get()));
    EXPECT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_EQ(okno->pole->date(), kPoprzednia);
    EXPECT_EQ(zmiany.count(), 0);
}

// Alt+Down and F4 open the calendar at the field's date and change nothing; Escape there leaves the
// date as it was whatever the arrows moved to, Enter takes the day the arrows moved to.
TEST_F(PoleDatyTest, TheCalendarFromTheKeyboard)
{
    Otworz(QStringLiteral("dd.MM.yyyy"));
    for (const QKeyCombination klawisz :
         {QKeyCombination(Qt::AltModifier, Qt::Key_Down), QKeyCombination(Qt::Key_F4)}) {
        for (const bool zatwierdz : {false, true}) {
            SCOPED_TRACE(QKeySequence(klawisz).toString().toStdString() + (zatwierdz ? ", Enter" : ", Escape"));
            okno->pole->setDate(kPoprzednia);
            Wejdz(Wejscie::Tab);
            QTest::keyClick(QApplication::focusWidget(), klawisz.key(), klawisz.keyboardModifiers());
            auto *kalendarz = qobject_cast<QCalendarWidget *>(
                QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            ASSERT_NE(kalendarz, nullptr);
            EXPECT_EQ(kalendarz->selectedDate(), kPoprzednia);
            EXPECT_EQ(okno->pole->date(), kPoprzednia);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), zatwierdz ? Qt::Key_Return : Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(okno->pole->date(), zatwierdz ? kPoprzednia.addDays(8) : kPoprzednia);
        }
    }
}

// Up, Down and the wheel move the part the cursor is in: the day when the field was taken whole.
TEST_F(PoleDatyTest, ArrowsMoveThePartTheCursorIsIn)
{
    Otworz(QStringLiteral("dd-MM-yyyy"));
    Wejdz(Wejscie::Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(okno->pole->date(), QDate(2026, 12, 21));
    QTest::mouseClick(Tekst(okno->pole), Qt::LeftButton, {}, NadZnakiem(okno->pole, 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(okno->pole->date(), QDate(2026, 11, 21));
    QTest::mouseClick(Tekst(okno->pole), Qt::LeftButton, {}, NadZnakiem(okno->pole, 8));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(okno->pole->date(), QDate(2027, 11, 21));
    EXPECT_EQ(okno->pole->text(), QStringLiteral("21-11-2027"));
}

} // namespace
