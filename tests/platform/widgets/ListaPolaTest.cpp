#include "platform/widgets/ListaPola.h"
#include "platform/widgets/RozwijanaLista.h"

#include "support/KolkoMyszy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// A window with a drop-down, a field after it and its main action "Zapisz" (also F5), which
// refuses, as the program's saves do, a text that is none of the list's entries and goes back to the
// field; an empty one it takes. The keys go where a user's go: to the focused widget.
class OknoZListy
{
public:
    explicit OknoZListy(const QStringList &wpisy)
    {
        lista = new QComboBox(&okno);
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems(wpisy);
        dalej = new QLineEdit(&okno);
        zapisz = new QPushButton(QStringLiteral("Zapisz"), &okno);
        zapisz->setDefault(true);
        auto *uklad = new QVBoxLayout(&okno);
        for (QWidget *w : {static_cast<QWidget *>(lista), static_cast<QWidget *>(dalej), static_cast<QWidget *>(zapisz)})
            uklad->addWidget(w);
        QObject::connect(zapisz, &QPushButton::clicked, &okno, [this] { Zapisz(); });
        auto *skrot = new QShortcut(QKeySequence(Qt::Key_F5), &okno);
        QObject::connect(skrot, &QShortcut::activated, zapisz, &QPushButton::click);
        okno.show();
        QApplication::setActiveWindow(&okno);
    }

    void Zapisz()
    {
        const QString tekst = lista->currentText();
        zapisane << tekst;
        if (!tekst.isEmpty() && lista->findText(tekst, Qt::MatchFixedString) < 0) {
            DialogService::information(&okno, QStringLiteral("odmowa zapisu"));
            lista->setFocus();
        }
    }
    // Reaches the field with a click, as a user does, and types over what it holds.
    void Wpisz(const QString &tekst)
    {
        QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (tekst.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), tekst);
    }

    QDialog okno;
    QComboBox *lista;
    QLineEdit *dalej;
    QPushButton *zapisz;
    QStringList zapisane; // what each save read
};

// The ways a user leaves a field: keys to the focused widget or a click.
struct Wyjscie {
    const char *nazwa;
    bool zapis; // asks for a save
    std::function<void(OknoZListy &)> wyjdz;
};

const Wyjscie kWyjscia[] = {
    {"Tab", false, [](OknoZListy &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
    {"a click on the next field", false, [](OknoZListy &o) { QTest::mouseClick(o.dalej, Qt::LeftButton); }},
    {"Tab after the list was opened and closed",
     false,
     [](OknoZListy &o) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
         EXPECT_TRUE(o.lista->view()->isVisible());
         QTest::keyClick(o.lista->view(), Qt::Key_Escape);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     }},
    {"Enter", true, [](OknoZListy &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
    {"F5", true, [](OknoZListy &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }},
};

// A drop-down marked as taking only its entries: a typed text that is an entry, or begins exactly one,
// letter case aside, becomes that entry as the user leaves the field, so the save after it takes the
// entry; a text that begins none or several stays as typed, is told naming the field, and a save key
// then saves nothing. An entry the list holds twice is one entry; an emptied field is left alone.
TEST(ListaPolaTest, AListOnlyFieldLeftPicksTheOneEntryTypedOrTellsWhyNot)
{
    const TrybTestowyDialogow trybTestowy;
    const QStringList wpisy = {QStringLiteral("01 - Dolnośląski"),
                               QStringLiteral("02 - Kujawsko-Pomorski"),
                               QStringLiteral("07 - Mazowiecki"),
                               QStringLiteral("X - brak refundacji"),
                               QStringLiteral("X - brak refundacji")};
    const QString kilka = QStringLiteral("Dla pola [Oddział NFZ ] należy wybrać wartość z listy: od „0” zaczyna się "
                                         "więcej niż jedna z nich.");
    const QString zadna = QStringLiteral("Dla pola [Oddział NFZ ] należy wybrać wartość z listy: żadna z nich nie "
                                         "zaczyna się od „07x”.");
    const struct {
        const char *wpisany;
        const char *wartosc;  // as the field is left
        const QString *powod; // told, else nothing
    } przypadki[] = {
        {"07", "07 - Mazowiecki", nullptr},
        {"07 - mAZOWIECKI", "07 - Mazowiecki", nullptr},
        {"x", "X - brak refundacji", nullptr},
        {"02 - Kujawsko-Pomorski", "02 - Kujawsko-Pomorski", nullptr},
        {"0", "0", &kilka},
        {"07x", "07x", &zadna},
        {"", "", nullptr},
    };
    for (const Wyjscie &w : kWyjscia) {
        for (const auto &p : przypadki) {
            SCOPED_TRACE(std::string(w.nazwa) + " after \"" + p.wpisany + "\"");
            DialogService::reset();
            OknoZListy o(wpisy);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&o.okno, TestSupport::kCzekanieMs));
            ListaPola::TylkoZListy(o.lista, QStringLiteral("Oddział NFZ "));
            // Opened on a record's entry, which Qt keeps current while another text is typed.
            ListaPola::Ustaw(o.lista, QStringLiteral("02 - Kujawsko-Pomorski"));
            o.Wpisz(QString::fromUtf8(p.wpisany));
            w.wyjdz(o);
            QCoreApplication::processEvents();
            const QString wartosc = QString::fromUtf8(p.wartosc);
            EXPECT_EQ(o.lista->currentText(), wartosc);
            EXPECT_EQ(DialogService::shownTexts(), p.powod ? QStringList{*p.powod} : QStringList());
            const bool zapisano = w.zapis && !p.powod;
            EXPECT_EQ(o.zapisane, zapisano ? QStringList{wartosc} : QStringList());
        }
    }
}

// A click on the save button of a list-only field holding a text of no entry: the save is the one
// that refuses it, and the field tells it no second time. A field left for good (its window closed)
// tells nothing.
TEST(ListaPolaTest, AListOnlyFieldLeftForTheSaveOrAClosedWindowTellsNothingMore)
{
    const TrybTestowyDialogow trybTestowy;
    OknoZListy o({QStringLiteral("07 - Mazowiecki"), QStringLiteral("08 - Opolski")});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.okno, TestSupport::kCzekanieMs));
    ListaPola::TylkoZListy(o.lista, QStringLiteral("Oddział NFZ"));
    o.Wpisz(QStringLiteral("0"));
    QTest::mouseClick(o.zapisz, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.zapisane, QStringList{QStringLiteral("0")});
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("odmowa zapisu")});

    DialogService::reset();
    o.Wpisz(QStringLiteral("07"));
    QTest::mouseClick(o.zapisz, Qt::LeftButton);
    EXPECT_EQ(o.zapisane.value(1), QStringLiteral("07 - Mazowiecki"));

    DialogService::reset();
    o.Wpisz(QStringLiteral("9"));
    QTest::mouseClick(o.dalej, Qt::LeftButton);
    o.okno.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogService::shownTexts(), QStringList());
}

// A drop-down that is not marked keeps what was typed, an entry's start too.
TEST(ListaPolaTest, AFreeTextFieldKeepsTheStartOfAnEntry)
{
    const TrybTestowyDialogow trybTestowy;
    OknoZListy o({QStringLiteral("07 - Mazowiecki")});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.okno, TestSupport::kCzekanieMs));
    o.Wpisz(QStringLiteral("07"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.zapisane, QStringList{QStringLiteral("07")});
}

// The first thing typed into a drop-down no key has reached yet is completed by nothing: a digit
// typed after a click into its field, and a text composed by an input method. Qt's inline completion
// would turn either into the longer entry it begins.
TEST(ListaPolaTest, TheFirstTextTypedIntoAFreshlyClickedFieldIsCompletedByNothing)
{
    const struct {
        const char *sposob;
        const char *tekst;
        std::function<void(const QString &)> wpisz;
    } sposoby[] = {
        {"a key", "1", [](const QString &t) { QTest::keyClicks(QApplication::focusWidget(), t); }},
        {"an input method",
         "25",
         [](const QString &t) {
             QInputMethodEvent zlozony;
             zlozony.setCommitString(t);
             QCoreApplication::sendEvent(QApplication::focusWidget(), &zlozony);
         }},
    };
    for (const auto &s : sposoby) {
        SCOPED_TRACE(s.sposob);
        OknoZListy o({QStringLiteral("150"), QStringLiteral("250 ml")});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&o.okno, TestSupport::kCzekanieMs));
        ASSERT_NE(o.lista->completer(), nullptr) << "the drop-down as Qt makes it";
        o.lista->setEditText(QString());
        QTest::mouseClick(o.lista->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), o.lista);
        s.wpisz(QString::fromLatin1(s.tekst));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(o.lista->currentText(), QString::fromLatin1(s.tekst));
    }
}

} // namespace
