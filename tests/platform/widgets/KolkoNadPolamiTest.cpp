#include "platform/widgets/PoleDaty.h"
#include "support/KolkoMyszy.h"
#include "support/TestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the field shows.
QString Wartosc(const QWidget *pole)
{
    if (const auto *lista = qobject_cast<const QComboBox *>(pole))
        return lista->currentText();
    return qobject_cast<const QAbstractSpinBox *>(pole)->text();
}

// A window a test makes alone, its form longer than the window: a text field, then the field under
// test, then room.
struct Formularz {
    std::unique_ptr<QWidget> okno = std::make_unique<QWidget>();
    QScrollArea *obszar = new QScrollArea(okno.get());
    QLineEdit *tekst = new QLineEdit;

    explicit Formularz(QWidget *pole)
    {
        auto *formularz = new QWidget;
        auto *uklad = new QVBoxLayout(formularz);
        uklad->addWidget(tekst);
        uklad->addWidget(pole);
        uklad->addSpacing(2000);
        obszar->setWidget(formularz);
        (new QVBoxLayout(okno.get()))->addWidget(obszar);
        okno->resize(400, 300);
        okno->show();
        QApplication::setActiveWindow(okno.get());
    }
    const QScrollBar *Przewijanie() const { return obszar->verticalScrollBar(); }
};

QComboBox *Lista(bool edytowalna)
{
    auto *lista = new QComboBox;
    lista->setEditable(edytowalna);
    lista->addItems({QStringLiteral("07 - Mazowiecki"),
                     QStringLiteral("08 - Opolski"),
                     QStringLiteral("09 - Podkarpacki"),
                     QStringLiteral("10 - Podlaski")});
    return lista;
}

} // namespace

// A form a test makes alone, longer than its window, with nothing installed: the application took
// KolkoNadPolami as it was made. Past a field the user did not click into or tab to, the wheel
// scrolls the form and the field keeps its value; once the field has the focus, the wheel changes it
// and the form stays.
TEST(KolkoNadPolamiTest, WheelChangesOnlyAFieldThatHasTheFocus)
{
    const struct {
        const char *rodzaj;
        std::function<QWidget *()> utworz;
    } przypadki[] = {
        {"drop-down", [] { return Lista(false); }},
        {"editable drop-down", [] { return Lista(true); }},
        {"number",
         [] {
             auto *liczba = new QSpinBox;
             liczba->setRange(0, 1000);
             liczba->setValue(300);
             return liczba;
         }},
        {"decimal number",
         [] {
             auto *liczba = new QDoubleSpinBox;
             liczba->setValue(9.5);
             return liczba;
         }},
        {"date", [] { return new PoleDaty(QDate(2024, 5, 10), nullptr); }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        QWidget *pole = p.utworz();
        Formularz f(pole);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.okno.get(), TestSupport::kCzekanieMs));
        f.tekst->setFocus();
        const QString przed = Wartosc(pole);
        ASSERT_GT(f.Przewijanie()->maximum(), 0);

        EXPECT_EQ(pole->focusPolicy(), Qt::StrongFocus) << "the wheel gives it no focus";
        for (int i = 1; i <= 3; ++i) {
            const int polozenie = f.Przewijanie()->value();
            EXPECT_TRUE(ObrotKolka(pole)) << "the form takes the wheel";
            EXPECT_GT(f.Przewijanie()->value(), polozenie) << "notch " << i;
        }
        EXPECT_EQ(Wartosc(pole).toStdString(), przed.toStdString());
        EXPECT_TRUE(f.tekst->hasFocus());

        pole->setFocus();
        const int polozenie = f.Przewijanie()->value();
        EXPECT_TRUE(ObrotKolka(pole));
        EXPECT_NE(Wartosc(pole).toStdString(), przed.toStdString());
        EXPECT_EQ(f.Przewijanie()->value(), polozenie);
    }
}

// Over a tab bar the wheel scrolls the form and the page stays, also while the bar has the focus,
// which it takes as its window opens.
TEST(KolkoNadPolamiTest, WheelOverATabBarScrollsTheFormAndKeepsThePage)
{
    auto *zakladki = new QTabWidget;
    zakladki->addTab(new QLineEdit, QStringLiteral("Dane lekarza"));
    zakladki->addTab(new QLineEdit, QStringLiteral("Hasło dostępu"));
    Formularz f(zakladki);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.okno.get(), TestSupport::kCzekanieMs));
    ASSERT_GT(f.Przewijanie()->maximum(), 0);
    for (const bool fokus : {false, true}) {
        SCOPED_TRACE(fokus ? "focused" : "unfocused");
        if (fokus)
            zakladki->tabBar()->setFocus();
        else
            f.tekst->setFocus();
        const int polozenie = f.Przewijanie()->value();
        EXPECT_TRUE(ObrotKolka(zakladki->tabBar())) << "the form takes the wheel";
        EXPECT_GT(f.Przewijanie()->value(), polozenie);
        EXPECT_EQ(zakladki->currentIndex(), 0);
    }
}
