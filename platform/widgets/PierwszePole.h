#pragma once

#include <QObject>

class QEvent;

// A window of the program opens with the keyboard focus in its first field (a text, number or date
// field or a drop-down, the first the Tab key comes to), so the first keys the user types land
// there; a window whose design names the field that takes the focus as it opens puts it there in
// its own showing, after this. Left to Qt, the focus would go to the first control the Tab key stops
// at, a tab bar as often as not, where typed keys do nothing. Qt's own dialogs place their focus
// themselves. The application takes this filter as it is made, so every window has it, one a test
// makes alone too.
class PierwszePole final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};
