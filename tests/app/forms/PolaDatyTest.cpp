// Every date field of every window keeps the date the user typed into it, in whichever of the ways
// users write a date, however the field was reached, as the field is left; a text that is no date is
// refused then with a message naming the field. The fields are counted window by window, so a date
// field a window gains is typed into too, and none is Qt's own date field, whose typing moves on a
// part too far at a typed separator.
#include "OknaLaptopa.h"

#include "printouts/forms/TFormRaportGen.h"
#include "support/WpisanieDaty.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace NaEkranieLaptopa;
using namespace WpisanieDaty;

// The date fields of each window, the document generator's over all its kinds; none elsewhere.
const std::map<std::string, int> kPolaDaty = {
    {"TFormDaneRecepty", 2},
    {"TFormDaneLeku", 1},
    {"LekGotowy", 1},
    {"LekRecepturowy", 1},
    {"SrodekSpozywczy", 1},
    {"WyrobMedyczny", 1},
    {"TFormRaportGen", 3},
};

const QDate kPoprzednia(2026, 12, 20);

// A field its tick box shows ("data realizacji") is shown by a click on the box, as the user shows it.
void PokazPole(QWidget *okno, PoleDaty *pole)
{
    if (pole->isVisible())
        return;
    for (QCheckBox *pudelko : okno->findChildren<QCheckBox *>()) {
        if (pudelko->isVisible() && pudelko->text() == pole->accessibleName() && !pudelko->isChecked()) {
            QTest::mouseClick(pudelko, Qt::LeftButton);
            Uloz();
            break;
        }
    }
    ASSERT_TRUE(pole->isVisible()) << pole->objectName().toStdString() << " is shown by nothing";
}

void SprawdzPole(QWidget *okno, PoleDaty *pole)
{
    SCOPED_TRACE(pole->objectName().toStdString());
    PokazPole(okno, pole);
    for (const Wejscie wejscie : kWejscia) {
        for (const auto &p : kTeksty) {
            SCOPED_TRACE(std::string(Opis(wejscie)) + ", \"" + p.tekst + "\"");
            pole->setDate(kPoprzednia);
            Wejdz(pole, wejscie);
            if (::testing::Test::HasFatalFailure())
                return;
            Wpisz(p.tekst);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(pole->date(), p.data) << pole->text().toStdString();
        }
    }
    EXPECT_TRUE(DialogService::shownTexts().isEmpty()) << DialogService::shownTexts().join(u'\n').toStdString();

    Wejdz(pole, Wejscie::Tab);
    if (::testing::Test::HasFatalFailure())
        return;
    Wpisz("31.02.2027");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(pole->date(), QDate(2027, 3, 1));
    ASSERT_EQ(DialogService::shownTexts().size(), 1);
    EXPECT_FALSE(pole->NazwaPola().isEmpty());
    EXPECT_TRUE(DialogService::shownTexts().first().contains(QLatin1Char('[') + pole->NazwaPola() + QLatin1Char(']')))
        << DialogService::shownTexts().first().toStdString();
    DialogService::reset();
}

class PolaDaty : public OknaLaptopa
{};

TEST_P(PolaDaty, EveryDateFieldKeepsTheDateTypedAndRefusesANonDate)
{
    int pola = 0;
    Otworz(GetParam(), [&](QWidget *okno) {
        QApplication::setActiveWindow(okno);
        ASSERT_TRUE(okno->isActiveWindow());
        // What the main window's first activation told, queued as the fixture made it, is no field's.
        QCoreApplication::processEvents();
        DialogService::reset();
        const auto sprawdzPola = [&] {
            EXPECT_TRUE(okno->findChildren<QDateTimeEdit *>().isEmpty());
            for (PoleDaty *pole : okno->findChildren<PoleDaty *>()) {
                ++pola;
                SprawdzPole(okno, pole);
            }
        };
        if (auto *raport = qobject_cast<TFormRaportGen *>(okno)) {
            for (int rodzaj = 1; rodzaj <= 11; ++rodzaj) {
                SCOPED_TRACE(rodzaj);
                raport->UstawRodzajDokumentu(rodzaj);
                Uloz();
                sprawdzPola();
            }
        } else {
            sprawdzPola();
        }
    });
    const auto oczekiwane = kPolaDaty.find(GetParam().nazwa);
    EXPECT_EQ(pola, oczekiwane == kPolaDaty.end() ? 0 : oczekiwane->second);
}

INSTANTIATE_TEST_SUITE_P(KazdeOkno, PolaDaty, ::testing::ValuesIn(WszystkieOkna()),
                         [](const ::testing::TestParamInfo<Otwarcie> &i) { return i.param.nazwa; });

} // namespace
