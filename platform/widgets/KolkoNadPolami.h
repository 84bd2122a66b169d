#pragma once

#include <QObject>

class QEvent;

// The wheel over a drop-down, a number or a date field the user has not clicked into or tabbed to
// scrolls what holds the field (a form too long for its window) and leaves the field's value be;
// once the field has the focus, the wheel changes it as Qt does. Over a tab bar it always scrolls
// what holds the bar and keeps the page. The wheel gives no such field the
// focus. The application takes this filter as it is made, so every window has it from its start,
// one a test makes alone too.
class KolkoNadPolami final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};
