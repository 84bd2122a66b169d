#include "platform/widgets/ListaPola.h"
#include "platform/widgets/RozwijanaLista.h"

#include "support/KolkoMyszy.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The row the list shows chosen as it opens; -1 for none.
int Wyrozniony(QComboBox &lista)
{
    lista.showPopup();
    const QModelIndexList wybrane = lista.view()->selectionModel()->selectedRows();
    lista.hidePopup();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

// A list read afresh as it drops down (its entries cleared and added again, the field's text put
// back) opens at the entry the field holds, letter case aside, and at none for an empty field or a
// text of no entry; the field keeps its text.
TEST(ListaPolaTest, ListReadAfreshOpensAtTheEntryTheFieldHolds)
{
    RozwijanaLista lista;
    lista.setEditable(true);
    QObject::connect(&lista, &RozwijanaLista::rozwijanie, &lista, [&lista] {
        const QString tekst = lista.currentText();
        lista.clear();
        lista.addItems({QStringLiteral("Apteka"), QStringLiteral("Bąk"), QStringLiteral("Ćma")});
        lista.setEditText(tekst);
    });
    lista.show();
    const struct {
        const char *tekst;
        int wpis;
    } przypadki[] = {{"Bąk", 1}, {"BĄK", 1}, {"Ćma", 2}, {"", -1}, {"Bą", -1}, {"Apteka", 0}};
    for (const auto &p : przypadki) {
        const QString tekst = QString::fromUtf8(p.tekst);
        SCOPED_TRACE(p.tekst);
        lista.setEditText(tekst);
        EXPECT_EQ(Wyrozniony(lista), p.wpis);
        EXPECT_EQ(lista.currentText(), tekst);
    }
}

// The wheel over a typed drop-down the user is in moves on from the entry the field holds, not from
// the entry chosen last: Qt keeps that one current while a text is typed anew.
TEST(ListaPolaTest, WheelMovesOnFromTheEntryTyped)
{
    QComboBox lista;
    lista.setEditable(true);
    lista.addItems({QStringLiteral("Apteka"), QStringLiteral("Bąk"), QStringLiteral("Ćma"), QStringLiteral("Dąb")});
    lista.show();
    QApplication::setActiveWindow(&lista);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista, TestSupport::kCzekanieMs));
    lista.setFocus();
    const struct {
        const char *wpisany;
        const char *poObrocie;
    } przypadki[] = {{"ćma", "Dąb"}, {"Apteka", "Bąk"}, {"Bąk", "Ćma"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wpisany);
        lista.setCurrentIndex(0);
        // As typed over the whole field (QTest types ASCII only).
        lista.lineEdit()->selectAll();
        lista.lineEdit()->insert(QString::fromUtf8(p.wpisany));
        EXPECT_TRUE(ObrotKolka(&lista));
        EXPECT_EQ(lista.currentText().toStdString(), p.poObrocie);
    }
}

// A drop-down that takes no typing, set to a value, shows its entry (letter case aside) or none, never
// the entry it showed before; its value stays the one it was set to while it shows none, and is the
// entry the user then chooses. A typed drop-down's value is its text.
TEST(ListaPolaTest, AValueANonTypingListLacksShowsNoEntryAndStays)
{
    QComboBox lista;
    lista.addItems({QStringLiteral("X"), QStringLiteral("P"), QStringLiteral("P-EP")});
    const struct {
        const char *ustawiona;
        int wpis;
        const char *wartosc;
    } przypadki[] = {{"P-EP", 2, "P-EP"}, {"p", 1, "P"}, {"Q", -1, "Q"}, {"X", 0, "X"}, {"", -1, ""}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.ustawiona);
        const QString ustawiona = QString::fromUtf8(p.ustawiona);
        ListaPola::Ustaw(&lista, ustawiona);
        EXPECT_EQ(lista.currentIndex(), p.wpis);
        EXPECT_EQ(ListaPola::Wartosc(&lista, ustawiona).toStdString(), p.wartosc);
    }
    ListaPola::Ustaw(&lista, QStringLiteral("Q"));
    lista.setCurrentIndex(2);
    EXPECT_EQ(ListaPola::Wartosc(&lista, QStringLiteral("Q")), QStringLiteral("P-EP"));

    lista.setEditable(true);
    ListaPola::Ustaw(&lista, QStringLiteral("Q"));
    EXPECT_EQ(lista.currentText(), QStringLiteral("Q"));
    lista.setEditText(QStringLiteral("R"));
    EXPECT_EQ(ListaPola::Wartosc(&lista, QStringLiteral("Q")), QStringLiteral("R"));
}

} // namespace
