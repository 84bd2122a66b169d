#include "support/KolkoMyszy.h"
#include "support/TestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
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

// What the field shows: a tab widget its page.
QString Wartosc(const QWidget *pole)
{
    if (const auto *lista = qobject_cast<const QComboBox *>(pole))
        return lista->currentText();
    if (const auto *zakladki = qobject_cast<const QTabWidget *>(pole))
        return zakladki->tabText(zakladki->currentIndex());
    return qobject_cast<const QAbstractSpinBox *>(pole)->text();
}

// What the wheel turns over: of a tab widget its tab bar.
QWidget *PodKolkiem(QWidget *pole)
{
    if (auto *zakladki = qobject_cast<QTabWidget *>(pole))
        return zakladki->tabBar();
    return pole;
}

QTabWidget *Zakladki()
{
    auto *zakladki = new QTabWidget;
    zakladki->addTab(new QLineEdit, QStringLiteral("Dane lekarza"));
    zakladki->addTab(new QLineEdit, QStringLiteral("Hasło dostępu"));
    return zakladki;
}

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
// scrolls the form and the field keeps its value (a tab bar its page); once the field has the
// focus, the wheel changes it and the form stays.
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
        {"date", [] { return new QDateEdit(QDate(2024, 5, 10)); }},
        {"tab bar", [] { return Zakladki(); }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        auto okno = std::make_unique<QWidget>();
        auto *obszar = new QScrollArea(okno.get());
        auto *formularz = new QWidget;
        auto *uklad = new QVBoxLayout(formularz);
        auto *tekst = new QLineEdit;
        QWidget *pole = p.utworz();
        uklad->addWidget(tekst);
        uklad->addWidget(pole);
        uklad->addSpacing(2000);
        obszar->setWidget(formularz);
        (new QVBoxLayout(okno.get()))->addWidget(obszar);
        okno->resize(400, 300);
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
        tekst->setFocus();
        const QString przed = Wartosc(pole);
        QWidget *podKolkiem = PodKolkiem(pole);
        const QScrollBar *przewijanie = obszar->verticalScrollBar();
        ASSERT_GT(przewijanie->maximum(), 0);

        EXPECT_NE(podKolkiem->focusPolicy(), Qt::WheelFocus) << "the wheel gives it no focus";
        for (int i = 1; i <= 3; ++i) {
            const int polozenie = przewijanie->value();
            EXPECT_TRUE(ObrotKolka(podKolkiem)) << "the form takes the wheel";
            EXPECT_GT(przewijanie->value(), polozenie) << "notch " << i;
        }
        EXPECT_EQ(Wartosc(pole).toStdString(), przed.toStdString());
        EXPECT_TRUE(tekst->hasFocus());

        podKolkiem->setFocus();
        const int polozenie = przewijanie->value();
        EXPECT_TRUE(ObrotKolka(podKolkiem));
        EXPECT_NE(Wartosc(pole).toStdString(), przed.toStdString());
        EXPECT_EQ(przewijanie->value(), polozenie);
    }
}
