#include "support/OczekiwaneOkno.h"
#include "support/TestSupport.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only a window left waiting is closed by this: the watch of the test application closes an
// unarranged one at its loop's first turn, long before.
constexpr int kZapasMs = TestSupport::kCzekanieMs;

// What one exec() of a window gave: its result, the failures it reported and whether the run had to
// close the window itself.
struct Przebieg {
    int wynik = 0;
    std::vector<std::string> porazki;
    bool zostaloOtwarte = false;
};

// Runs wykonaj, which shows the window and waits for it.
Przebieg Pokaz(QWidget &okno, const std::function<int()> &wykonaj)
{
    Przebieg p;
    QTimer zapas;
    zapas.setSingleShot(true);
    QObject::connect(&zapas, &QTimer::timeout, &okno, [&] {
        p.zostaloOtwarte = true;
        okno.hide();
    });
    zapas.start(kZapasMs);
    ::testing::TestPartResultArray wyniki;
    {
        const ::testing::ScopedFakeTestPartResultReporter przechwyt(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &wyniki);
        p.wynik = wykonaj();
    }
    for (int i = 0; i < wyniki.size(); ++i)
        p.porazki.push_back(wyniki.GetTestPartResult(i).message());
    return p;
}

Przebieg Pokaz(QDialog &okno)
{
    return Pokaz(okno, [&okno] { return okno.exec(); });
}

// The exchange's failure window: a status line and the rows of the failure in a text field.
std::unique_ptr<QDialog> OknoWyniku()
{
    auto okno = std::make_unique<QDialog>();
    okno->setObjectName(QStringLiteral("TFormaEmpty"));
    okno->setWindowTitle(QStringLiteral("Wyniki komunikacji z serwerem P1"));
    auto *uklad = new QVBoxLayout(okno.get());
    uklad->addWidget(new QLabel(QStringLiteral("ERROR"), okno.get()));
    auto *tekst = new QPlainTextEdit(okno.get());
    tekst->setPlainText(QStringLiteral("Szczegóły:\nProblem z połączeniem HTTP [SynchronousRequest]"));
    uklad->addWidget(tekst);
    return okno;
}

std::unique_ptr<QDialog> Komunikat()
{
    auto okno = std::make_unique<QMessageBox>(QMessageBox::Critical,
                                              QStringLiteral("Wyniki komunikacji z serwerem P1"),
                                              QStringLiteral("ERROR"),
                                              QMessageBox::Ok);
    okno->setInformativeText(QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
    return okno;
}

// A window that ignores Esc and its close box.
class OknoUparte final : public QDialog
{
public:
    OknoUparte()
    {
        setWindowTitle(QStringLiteral("Wyniki komunikacji z serwerem P1"));
        auto *uklad = new QVBoxLayout(this);
        uklad->addWidget(new QLabel(QStringLiteral("ERROR"), this));
        uklad->addWidget(new QLabel(QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"), this));
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *zdarzenie) override { zdarzenie->ignore(); }
};

struct Nieoczekiwane {
    const char *nazwa;
    std::function<std::unique_ptr<QDialog>()> okno;
    const char *klasa;
};

class OknaModalneWTestach : public ::testing::TestWithParam<Nieoczekiwane>
{
};

TEST_P(OknaModalneWTestach, AWindowNobodyClosesFailsTheTestAtOnceWithItsTextsAndIsClosed)
{
    const std::unique_ptr<QDialog> okno = GetParam().okno();
    const Przebieg p = Pokaz(*okno);
    EXPECT_FALSE(p.zostaloOtwarte);
    EXPECT_FALSE(okno->isVisible());
    ASSERT_EQ(p.porazki.size(), 1u);
    for (const char *tekst : {GetParam().klasa,
                              "Wyniki komunikacji z serwerem P1",
                              "ERROR",
                              "Problem z połączeniem HTTP [SynchronousRequest]"})
        EXPECT_NE(p.porazki.front().find(tekst), std::string::npos) << tekst << " not in: " << p.porazki.front();
}

INSTANTIATE_TEST_SUITE_P(Okna,
                         OknaModalneWTestach,
                         ::testing::Values(Nieoczekiwane{"Komunikat", Komunikat, "QMessageBox"},
                                           Nieoczekiwane{"OknoWyniku", OknoWyniku, "QDialog"},
                                           Nieoczekiwane{"OknoUparte", [] { return std::make_unique<OknoUparte>(); },
                                                         "QDialog"}),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST(OknaModalneWTestachMenu, AMenuNobodyChoosesFromFailsTheTestAtOnceWithItsEntriesAndIsClosed)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Skierowanie do poradni specjalistycznej"));
    menu.addAction(QStringLiteral("Skierowanie do szpitala"));
    QAction *wybrana = nullptr;
    const Przebieg p = Pokaz(menu, [&] {
        wybrana = menu.exec(QPoint(10, 10));
        return 0;
    });
    EXPECT_EQ(wybrana, nullptr);
    EXPECT_FALSE(p.zostaloOtwarte);
    EXPECT_FALSE(menu.isVisible());
    ASSERT_EQ(p.porazki.size(), 1u);
    for (const char *tekst : {"QMenu", "Skierowanie do poradni specjalistycznej", "Skierowanie do szpitala"})
        EXPECT_NE(p.porazki.front().find(tekst), std::string::npos) << tekst << " not in: " << p.porazki.front();
}

// The usual way: the steps are queued before the call that shows the window. They may click, type and
// wait in a loop of their own inside the window's loop before they close it.
TEST(OknaModalneWTestachUlozone, AWindowClosedByStepsQueuedBeforeItShowsIsLeftToTheTest)
{
    QDialog okno;
    auto *pole = new QLineEdit(&okno);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &okno);
    QObject::connect(przyciski, &QDialogButtonBox::accepted, &okno, &QDialog::accept);
    auto *uklad = new QVBoxLayout(&okno);
    uklad->addWidget(pole);
    uklad->addWidget(przyciski);
    QTimer::singleShot(0, &okno, [&] {
        QTest::keyClicks(pole, QStringLiteral("Kowalski"));
        QEventLoop petla;
        QTimer::singleShot(0, &petla, &QEventLoop::quit);
        petla.exec();
        QTest::mouseClick(przyciski->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    const Przebieg p = Pokaz(okno);
    EXPECT_EQ(p.wynik, QDialog::Accepted);
    EXPECT_EQ(pole->text(), QStringLiteral("Kowalski"));
    EXPECT_TRUE(p.porazki.empty()) << p.porazki.front();
    EXPECT_FALSE(p.zostaloOtwarte);
}

// A window the test closes later than at once, once it has said so.
TEST(OknaModalneWTestachUlozone, AnExpectedWindowMayWaitForALaterStep)
{
    const OczekiwaneOkno oczekiwane(QMessageBox::staticMetaObject);
    QMessageBox okno(QMessageBox::Question, QStringLiteral("Uwaga"), QStringLiteral("Zapisać?"), QMessageBox::Yes);
    QTimer::singleShot(1, &okno, [&okno] { okno.button(QMessageBox::Yes)->click(); });
    const Przebieg p = Pokaz(okno);
    EXPECT_EQ(p.wynik, QMessageBox::Yes);
    EXPECT_TRUE(p.porazki.empty()) << p.porazki.front();
    EXPECT_FALSE(p.zostaloOtwarte);
}

} // namespace
