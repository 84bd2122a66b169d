#include "platform/widgets/DopasowanieDoEkranu.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// An editor as the program draws them: pages of tabs, the first with two fields above a group of
// the given height, and a row of buttons at the bottom.
class Edytor final : public QDialog
{
public:
    explicit Edytor(int wysokoscGrupy)
    {
        auto *strona = new QWidget;
        auto *ukladStrony = new QVBoxLayout(strona);
        ukladStrony->addWidget(pierwsze);
        ukladStrony->addWidget(drugie);
        auto *grupa = new QWidget;
        grupa->setMinimumSize(300, wysokoscGrupy);
        ukladStrony->addWidget(grupa);
        zakladki->addTab(strona, QStringLiteral("Ogólne"));
        zakladki->addTab(new QWidget, QStringLiteral("Inne"));
        auto *uklad = new QVBoxLayout(this);
        uklad->addWidget(zakladki);
        auto *przyciski = new QHBoxLayout;
        przyciski->addStretch();
        zapisz = new QPushButton(QStringLiteral("Zapisz"), this);
        przyciski->addWidget(zapisz);
        uklad->addLayout(przyciski);
    }

    QTabWidget *zakladki = new QTabWidget(this);
    QLineEdit *pierwsze = new QLineEdit;
    QLineEdit *drugie = new QLineEdit;
    QPushButton *zapisz = nullptr;
};

std::string Nazwa(const QWidget *w)
{
    return w ? w->metaObject()->className() : "none";
}

// A new editor window takes the first keys typed into its first field, the window as drawn and
// the window whose contents scroll on a small screen alike; the Tab key then goes from field to
// field and on to the buttons, never stopping at the scrolled area.
class PierwszePoleTest : public ::testing::Test
{
protected:
    void SetUp() override { DopasowanieDoEkranu::Zainstaluj(); }
    void TearDown() override { DopasowanieDoEkranu::Odinstaluj(); }
};

TEST_F(PierwszePoleTest, FirstKeysTypedLandInTheFirstField)
{
    const int ekran = QGuiApplication::primaryScreen()->availableGeometry().height();
    for (const auto &[opis, wysokosc] : {std::pair{"drawn", 100}, std::pair{"scrolled", ekran + 200}}) {
        SCOPED_TRACE(opis);
        Edytor okno(wysokosc);
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno, TestSupport::kCzekanieMs));
        EXPECT_EQ(okno.findChild<QScrollArea *>() != nullptr, wysokosc > ekran);

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kowalski"));
        EXPECT_EQ(okno.pierwsze->text(), QStringLiteral("Kowalski"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), okno.drugie) << Nazwa(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), okno.zapisz) << Nazwa(QApplication::focusWidget());

        // The tab bar keeps its keys once the user goes to it.
        okno.zakladki->tabBar()->setFocus();
        QTest::keyClick(okno.zakladki->tabBar(), Qt::Key_Right);
        EXPECT_EQ(okno.zakladki->currentIndex(), 1);
    }
}

} // namespace
