/*
 * Drives the dictionary item editor TFormSlownikEdycja through widgets found by object name.
 * Przygotuj fills the editor from an SL_Item, the steps run inside its modal loop, and each test
 * checks the item afterwards. Saving writes the memo's text back with CRLF line ends and an empty
 * typ. Closing through Button1 leaves the item unchanged, and Esc does not close the editor.
 */
#include "data/forms/TFormSlownikEdycja.h"
#include "support/ZapisTestowy.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the steps inside the editor's modal loop and returns its result.
int PokazZ(TFormSlownikEdycja &okno, const std::function<void()> &kroki)
{
    // A zero-delay timer fires only once exec() has started its event loop. The steps must close
    // the dialog, or exec() never returns.
    QTimer::singleShot(0, &okno, kroki);
    return okno.exec();
}

// A stored item whose name contains a CRLF break, so the tests can show the memo displays it as \n
// and the save puts \r\n back.
SL_Item Zapisany()
{
    SL_Item pozycja;
    pozycja.id = 12;
    pozycja.grupa = QStringLiteral("Krew");
    pozycja.nazwa = QStringLiteral("Morfologia\r\nkrwi");
    pozycja.kolor = 0x123456;
    pozycja.typ = QStringLiteral("LAB_BADANIA");
    return pozycja;
}

template <typename W>
W *kontrolka(TFormSlownikEdycja &okno, const char *nazwa)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function returning a
    // value. The failure names the control before the caller dereferences the null pointer.
    W *w = okno.findChild<W *>(QString::fromLatin1(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

QPlainTextEdit *memo(TFormSlownikEdycja &okno)
{
    return kontrolka<QPlainTextEdit>(okno, "MemoNazwa");
}

QComboBox *grupa(TFormSlownikEdycja &okno)
{
    return kontrolka<QComboBox>(okno, "AdvComboBoxGrupa");
}

void kliknij(TFormSlownikEdycja &okno, const char *przycisk)
{
    QTest::mouseClick(kontrolka<QPushButton>(okno, przycisk), Qt::LeftButton);
}

} // namespace

TEST(SlownikEdycja, CaptionsFollowTheRow)
{
    TFormSlownikEdycja okno;
    SL_Item nowy;
    okno.Przygotuj(nowy, {}, ZapisBezBazy<SL_Item>());
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Nowa pozycja"));
    SL_Item stary = Zapisany();
    // The group list offers an empty group and "Krew"; the combo shows the item's group, one of
    // the two.
    okno.Przygotuj(stary, {QString(), QStringLiteral("Krew")}, ZapisBezBazy<SL_Item>());
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Edycja pozycji"));
    EXPECT_EQ(memo(okno)->toPlainText(), QStringLiteral("Morfologia\nkrwi"));
    EXPECT_EQ(grupa(okno)->currentText(), QStringLiteral("Krew"));
    EXPECT_EQ(grupa(okno)->count(), 2);
    EXPECT_EQ(kontrolka<QPushButton>(okno, "Button2")->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(kontrolka<QPushButton>(okno, "Button1")->text(), QStringLiteral("Zamknij"));
}

TEST(SlownikEdycja, SaveTakesTextAsTypedAndNewGroup)
{
    TFormSlownikEdycja okno;
    SL_Item pozycja = Zapisany();
    okno.Przygotuj(pozycja, {QStringLiteral("Krew")}, ZapisBezBazy<SL_Item>());
    const int wynik = PokazZ(okno, [&] {
        // The memo has the focus when the editor opens, so typing goes straight into the name.
        EXPECT_EQ(okno.focusWidget(), memo(okno));
        memo(okno)->setPlainText(QStringLiteral("Próby\nwątrobowe"));
        grupa(okno)->setEditText(QStringLiteral("Wątroba"));
        kliknij(okno, "Button2");
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
    // The typed \n comes back as \r\n. typ is expected to be empty after the save, while id and
    // kolor are kept.
    EXPECT_EQ(pozycja.nazwa, QStringLiteral("Próby\r\nwątrobowe"));
    EXPECT_EQ(pozycja.grupa, QStringLiteral("Wątroba"));
    EXPECT_TRUE(pozycja.typ.isEmpty());
    EXPECT_EQ(pozycja.id, 12);
    EXPECT_EQ(pozycja.kolor, 0x123456);
}

TEST(SlownikEdycja, CloseAndEscLeaveRowUnchanged)
{
    TFormSlownikEdycja okno;
    SL_Item pozycja = Zapisany();
    okno.Przygotuj(pozycja, {}, ZapisBezBazy<SL_Item>());
    const int wynik = PokazZ(okno, [&] {
        memo(okno)->setPlainText(QStringLiteral("inne"));
        grupa(okno)->setEditText(QStringLiteral("inna"));
        // Esc is sent straight to the dialog and must not close it; only Button1 ends the loop,
        // with Rejected.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&okno, &esc);
        EXPECT_TRUE(okno.isVisible());
        kliknij(okno, "Button1");
    });
    EXPECT_EQ(wynik, QDialog::Rejected);
    EXPECT_EQ(pozycja.nazwa, Zapisany().nazwa);
    EXPECT_EQ(pozycja.grupa, Zapisany().grupa);
    EXPECT_EQ(pozycja.typ, Zapisany().typ);
}
