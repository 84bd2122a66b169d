#include "platform/widgets/DopasowanieDoEkranu.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window manager's title bar and borders, as the fitting counts them.
const QMargins kRamka(4, 36, 4, 4);

QRect NaEkranie(const QWidget *w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// A dialog drawn as the program's are: a field, a group of the given least height, and a row of
// buttons at the bottom.
struct Dialog {
    std::unique_ptr<QDialog> okno = std::make_unique<QDialog>();
    QLineEdit *pole = new QLineEdit(okno.get());
    QWidget *grupa = new QWidget(okno.get());
    QPushButton *zapisz = new QPushButton(QStringLiteral("Zapisz"), okno.get());
    QPushButton *anuluj = new QPushButton(QStringLiteral("Anuluj"), okno.get());
    QVBoxLayout *uklad = new QVBoxLayout(okno.get());

    explicit Dialog(int wysokoscGrupy)
    {
        grupa->setObjectName(QStringLiteral("Grupa"));
        grupa->setMinimumSize(300, wysokoscGrupy);
        uklad->addWidget(pole);
        uklad->addWidget(grupa);
        auto *przyciski = new QHBoxLayout;
        przyciski->addStretch();
        przyciski->addWidget(zapisz);
        przyciski->addWidget(anuluj);
        uklad->addLayout(przyciski);
    }

    void Pokaz()
    {
        okno->show();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
};

class DopasowanieDoEkranuTest : public ::testing::Test
{
protected:
    void SetUp() override { DopasowanieDoEkranu::Zainstaluj(); }
    void TearDown() override { DopasowanieDoEkranu::Odinstaluj(); }

    static QRect Obszar() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window with its frame and both buttons lie on the screen, the buttons inside the window.
    static void NaEkranieZPrzyciskami(const Dialog &d)
    {
        EXPECT_TRUE(Obszar().contains(d.okno->geometry().marginsAdded(kRamka)));
        for (const QPushButton *b : {d.zapisz, d.anuluj}) {
            EXPECT_TRUE(NaEkranie(d.okno.get()).contains(NaEkranie(b))) << b->text().toStdString();
            EXPECT_TRUE(b->isVisible());
        }
    }
};

// Contents taller than the screen scroll; the field and the group are the same controls, and the
// row of buttons stays below the scrolled area, not in it.
TEST_F(DopasowanieDoEkranuTest, TallerContentsScrollAndTheButtonsStayInView)
{
    Dialog d(Obszar().height() + 200);
    d.Pokaz();
    NaEkranieZPrzyciskami(d);
    const auto *przewijany = d.okno->findChild<QScrollArea *>();
    ASSERT_NE(przewijany, nullptr);
    EXPECT_TRUE(przewijany->widget()->isAncestorOf(d.grupa));
    EXPECT_TRUE(przewijany->widget()->isAncestorOf(d.pole));
    EXPECT_FALSE(przewijany->isAncestorOf(d.zapisz));
    EXPECT_FALSE(przewijany->isAncestorOf(d.anuluj));
    EXPECT_EQ(d.okno->findChild<QWidget *>(QStringLiteral("Grupa")), d.grupa);
    EXPECT_GE(d.grupa->height(), Obszar().height() + 200) << "the group keeps its size and scrolls";
}

// A window opened again opens at its top and start, wherever its contents were scrolled as it
// closed: the first field is in view.
TEST_F(DopasowanieDoEkranuTest, WindowOpenedAgainOpensAtItsTop)
{
    Dialog d(Obszar().height() + 200);
    d.grupa->setMinimumWidth(Obszar().width() + 200);
    d.Pokaz();
    auto *obszar = d.okno->findChild<QScrollArea *>();
    ASSERT_NE(obszar, nullptr);
    for (QScrollBar *pasek : {obszar->verticalScrollBar(), obszar->horizontalScrollBar()}) {
        ASSERT_GT(pasek->maximum(), 0);
        pasek->setValue(pasek->maximum());
    }
    ASSERT_TRUE(d.pole->visibleRegion().isEmpty());
    d.okno->hide();
    d.Pokaz();
    EXPECT_EQ(obszar->verticalScrollBar()->value(), 0);
    EXPECT_EQ(obszar->horizontalScrollBar()->value(), 0);
    EXPECT_FALSE(d.pole->visibleRegion().isEmpty());
}

// A window that fits keeps its layout and size as drawn.
TEST_F(DopasowanieDoEkranuTest, WindowThatFitsIsLeftAsDrawn)
{
    Dialog d(200);
    d.okno->resize(400, 300);
    d.Pokaz();
    EXPECT_EQ(d.okno->findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(d.okno->layout(), d.uklad);
    EXPECT_EQ(d.okno->size(), QSize(400, 300));
    NaEkranieZPrzyciskami(d);
}

// A group shown while the window is up makes it taller than the screen: it is fitted again.
TEST_F(DopasowanieDoEkranuTest, WindowThatGrowsWhileShownIsFittedAgain)
{
    Dialog d(100);
    d.Pokaz();
    EXPECT_EQ(d.okno->findChild<QScrollArea *>(), nullptr);
    auto *dodatkowa = new QWidget;
    dodatkowa->setMinimumSize(300, Obszar().height());
    d.uklad->insertWidget(2, dodatkowa);
    d.Pokaz();
    EXPECT_NE(d.okno->findChild<QScrollArea *>(), nullptr);
    NaEkranieZPrzyciskami(d);
}

// In contents that scroll, a tab widget asks for the room of the page it shows: a page of wrapping
// text is laid out in view beside a page wider than the screen, which keeps its width when shown.
TEST_F(DopasowanieDoEkranuTest, PageShownIsLaidOutInViewBesideAWiderPage)
{
    Dialog d(Obszar().height() + 200);
    auto *zakladki = new QTabWidget;
    auto *tekst = new QLabel(QStringLiteral("Kod identyfikujacy miejsce świadczenia zgodny z RPWDL ").repeated(8));
    tekst->setWordWrap(true);
    auto *szeroka = new QWidget;
    auto *lista = new QWidget;
    lista->setMinimumWidth(Obszar().width() + 200);
    (new QVBoxLayout(szeroka))->addWidget(lista);
    zakladki->addTab(tekst, QStringLiteral("Tekst"));
    zakladki->addTab(szeroka, QStringLiteral("Szeroka"));
    d.uklad->insertWidget(0, zakladki);
    d.Pokaz();
    auto *obszar = d.okno->findChild<QScrollArea *>();
    ASSERT_NE(obszar, nullptr);
    EXPECT_EQ(obszar->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(NaEkranie(obszar->viewport()).contains(NaEkranie(tekst)));
    EXPECT_GE(tekst->height(), tekst->heightForWidth(tekst->width()));

    zakladki->setCurrentWidget(szeroka);
    d.Pokaz();
    EXPECT_GE(lista->width(), Obszar().width() + 200);
    EXPECT_GT(obszar->horizontalScrollBar()->maximum(), 0);
    NaEkranieZPrzyciskami(d);
}

// A window given a fixed size larger than the screen takes the room the screen leaves.
TEST_F(DopasowanieDoEkranuTest, FixedSizeLargerThanTheScreenGivesWay)
{
    Dialog d(100);
    d.okno->setFixedSize(Obszar().width() + 100, Obszar().height() + 100);
    d.Pokaz();
    const QSize miejsce = Obszar().size().shrunkBy(kRamka);
    EXPECT_EQ(d.okno->size(), miejsce);
    NaEkranieZPrzyciskami(d);
}

} // namespace
