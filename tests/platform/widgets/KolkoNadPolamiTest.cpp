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
#include <QSpinBox>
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
// KolkoNadPolami as it was made. Past a field the user did not click into or tab to, the wheel goes
// on to the form and the field keeps its value; once the field has the focus, the wheel changes it.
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

        EXPECT_EQ(pole->focusPolicy(), Qt::StrongFocus) << "the wheel gives it no focus";
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(ObrotKolka(pole)) << "the wheel goes on to the form";
        EXPECT_EQ(Wartosc(pole).toStdString(), przed.toStdString());
        EXPECT_TRUE(tekst->hasFocus());

        pole->setFocus();
        EXPECT_TRUE(ObrotKolka(pole));
        EXPECT_NE(Wartosc(pole).toStdString(), przed.toStdString());
    }
}
