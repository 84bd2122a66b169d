#pragma once

// A date typed into a date field as a user types it: the field reached by Tab from the control before
// it, by a click on its day or a double click there, or by a click and Ctrl+A, and the keys sent to
// the focused widget.
#include "platform/widgets/PoleDaty.h"

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace WpisanieDaty {

enum class Wejscie { Tab, KlikWDzien, PodwojnyKlik, CtrlA };

inline constexpr Wejscie kWejscia[] = {Wejscie::Tab, Wejscie::KlikWDzien, Wejscie::PodwojnyKlik, Wejscie::CtrlA};

inline const char *Opis(Wejscie w)
{
    switch (w) {
    case Wejscie::Tab:
        return "Tab";
    case Wejscie::KlikWDzien:
        return "a click on the day";
    case Wejscie::PodwojnyKlik:
        return "a double click";
    case Wejscie::CtrlA:
        return "Ctrl+A";
    }
    return "";
}

// The texts a user writes for a date, with the date each is (15 March or 1 March 2027).
struct Tekst {
    const char *tekst;
    QDate data;
};
inline const Tekst kTeksty[] = {
    {"15.03.2027", {2027, 3, 15}},
    {"15-03-2027", {2027, 3, 15}},
    {"15/03/2027", {2027, 3, 15}},
    {"15032027", {2027, 3, 15}},
    {"15.3.2027", {2027, 3, 15}},
    {"1.3.2027", {2027, 3, 1}},
    {"01.03.2027", {2027, 3, 1}},
};

// The field's inner text field, where the mouse lands.
inline QLineEdit *Tekst(PoleDaty *pole)
{
    return pole->findChild<QLineEdit *>();
}

// A point over the character at that position of the text.
inline QPoint NadZnakiem(PoleDaty *pole, int znak)
{
    QLineEdit *tekst = Tekst(pole);
    const int y = tekst->height() / 2;
    for (int x = 0; x < tekst->width(); ++x) {
        if (tekst->cursorPositionAt(QPoint(x, y)) > znak)
            return {x - 2, y};
    }
    return {tekst->width() / 2, y};
}

// The control before the field in the Tab order that the Tab key stops at.
inline QWidget *Poprzedni(PoleDaty *pole)
{
    for (QWidget *w = pole->previousInFocusChain(); w && w != pole; w = w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled()
            && !pole->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

// Reaches the field as a user does, the focus coming from the control before it.
inline void Wejdz(PoleDaty *pole, Wejscie jak)
{
    QWidget *przed = Poprzedni(pole);
    ASSERT_NE(przed, nullptr);
    QApplication::setActiveWindow(pole->window());
    przed->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the window has no focus";
    switch (jak) {
    case Wejscie::Tab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Wejscie::KlikWDzien:
        QTest::mouseClick(Tekst(pole), Qt::LeftButton, {}, NadZnakiem(pole, 1));
        break;
    case Wejscie::PodwojnyKlik:
        QTest::mouseDClick(Tekst(pole), Qt::LeftButton, {}, NadZnakiem(pole, 1));
        break;
    case Wejscie::CtrlA:
        QTest::mouseClick(Tekst(pole), Qt::LeftButton, {}, NadZnakiem(pole, 8));
        QTest::mouseClick(Tekst(pole), Qt::LeftButton, {}, NadZnakiem(pole, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), pole) << Opis(jak);
}

inline void Wpisz(const char *tekst)
{
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tekst));
}

} // namespace WpisanieDaty
