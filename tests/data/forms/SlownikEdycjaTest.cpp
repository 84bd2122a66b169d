#include "data/forms/TFormSlownikEdycja.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the steps inside the editor's modal loop and returns its result.
int PokazZ(TFormSlownikEdycja &okno, const std::function<void()> &kroki)
{
    QTimer::singleShot(0, &okno, kroki);
    return okno.exec();
}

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

} // namespace

TEST(SlownikEdycja, CaptionsFollowTheRow)
{
    TFormSlownikEdycja okno;
    SL_Item nowy;
    okno.Przygotuj(nowy, {});
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Nowa pozycja"));
    SL_Item stary = Zapisany();
    okno.Przygotuj(stary, {QString(), QStringLiteral("Krew")});
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Edycja pozycji"));
    EXPECT_EQ(okno.MemoNazwa->toPlainText(), QStringLiteral("Morfologia\nkrwi"));
    EXPECT_EQ(okno.AdvComboBoxGrupa->currentText(), QStringLiteral("Krew"));
    EXPECT_EQ(okno.AdvComboBoxGrupa->count(), 2);
    EXPECT_EQ(okno.Button2->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(okno.Button1->text(), QStringLiteral("Zamknij"));
}

TEST(SlownikEdycja, SaveTakesTextAsTypedAndNewGroup)
{
    TFormSlownikEdycja okno;
    SL_Item pozycja = Zapisany();
    okno.Przygotuj(pozycja, {QStringLiteral("Krew")});
    const int wynik = PokazZ(okno, [&] {
        EXPECT_EQ(okno.focusWidget(), okno.MemoNazwa);
        okno.MemoNazwa->setPlainText(QStringLiteral("Próby\nwątrobowe"));
        okno.AdvComboBoxGrupa->setEditText(QStringLiteral("Wątroba"));
        okno.Button2->click();
    });
    EXPECT_EQ(wynik, QDialog::Accepted);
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
    okno.Przygotuj(pozycja, {});
    const int wynik = PokazZ(okno, [&] {
        okno.MemoNazwa->setPlainText(QStringLiteral("inne"));
        okno.AdvComboBoxGrupa->setEditText(QStringLiteral("inna"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&okno, &esc);
        EXPECT_TRUE(okno.isVisible());
        okno.Button1->click();
    });
    EXPECT_EQ(wynik, QDialog::Rejected);
    EXPECT_EQ(pozycja.nazwa, Zapisany().nazwa);
    EXPECT_EQ(pozycja.grupa, Zapisany().grupa);
    EXPECT_EQ(pozycja.typ, Zapisany().typ);
}
