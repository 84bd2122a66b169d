#include "platform/widgets/DopasowanieDoEkranu.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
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

// A dialog of pages of controls, the page shown given; the control the test expects the first keys in
// is named "pierwsze".
std::unique_ptr<QDialog> Okno(const QList<QList<QWidget *>> &strony, int pokazana)
{
    auto okno = std::make_unique<QDialog>();
    auto *zakladki = new QTabWidget;
    for (const QList<QWidget *> &kontrolki : strony) {
        auto *strona = new QWidget;
        auto *uklad = new QVBoxLayout(strona);
        for (QWidget *k : kontrolki)
            uklad->addWidget(k);
        zakladki->addTab(strona, QStringLiteral("Strona"));
    }
    zakladki->setCurrentIndex(pokazana);
    (new QVBoxLayout(okno.get()))->addWidget(zakladki);
    return okno;
}

template <class T>
T *Nazwany(T *w, const char *nazwa)
{
    w->setObjectName(QString::fromLatin1(nazwa));
    return w;
}

QWidget *TylkoDoOdczytu(QWidget *w)
{
    if (auto *pole = qobject_cast<QLineEdit *>(w))
        pole->setReadOnly(true);
    if (auto *liczba = qobject_cast<QAbstractSpinBox *>(w))
        liczba->setReadOnly(true);
    return w;
}

// The first keys go to the first field the Tab key comes to on the page shown: a drop-down as much
// as a text field, never a control that takes no typing, nor a field of a page the window hides.
TEST(PierwszePoleOkna, FirstKeysGoToTheFirstFieldOfThePageShown)
{
    const struct {
        const char *opis;
        std::function<std::unique_ptr<QDialog>()> utworz;
    } przypadki[] = {
        {"a drop-down first",
         [] {
             return Okno(
                 {{new QPushButton(QStringLiteral("Szukaj")), Nazwany(new QComboBox, "pierwsze"), new QLineEdit}}, 0);
         }},
        {"read-only fields first",
         [] {
             return Okno(
                 {{TylkoDoOdczytu(new QLineEdit), TylkoDoOdczytu(new QSpinBox), Nazwany(new QSpinBox, "pierwsze")}}, 0);
         }},
        {"a field on a hidden page first",
         [] {
             return Okno({{new QLineEdit, new QComboBox}, {new QPushButton, Nazwany(new QLineEdit, "pierwsze")}}, 1);
         }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const std::unique_ptr<QDialog> okno = p.utworz();
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
        const QWidget *fokus = QApplication::focusWidget();
        EXPECT_EQ(fokus ? fokus->objectName().toStdString() : "none", "pierwsze") << Nazwa(fokus);
    }
}

// Qt's own dialogs keep the focus where they place it: the file name of a file dialog, not its folder
// list, the first field the Tab key comes to.
TEST(PierwszePoleOkna, QtsOwnDialogsPlaceTheirFocusThemselves)
{
    QFileDialog okno;
    okno.setOption(QFileDialog::DontUseNativeDialog);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno, TestSupport::kCzekanieMs));
    const QWidget *fokus = okno.focusWidget();
    EXPECT_EQ(fokus ? fokus->objectName().toStdString() : "none", "fileNameEdit") << Nazwa(fokus);
}

} // namespace
