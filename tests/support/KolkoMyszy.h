#pragma once

#include <QApplication>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

// One notch of the mouse wheel, turned towards the user over the middle of the widget, delivered
// as the window system delivers it: a widget that leaves it goes on to the widgets beneath, up to
// a scrolled area (Qt hands on only a wheel that came from the window system). True when a widget
// took it.
inline bool ObrotKolka(QWidget *w)
{
    const QPointF srodek = QRectF(w->rect()).center();
    QWheelEvent kolko(srodek,
                      w->mapToGlobal(srodek),
                      QPoint(),
                      QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    // As QTest sends its mouse: sendEvent would mark the event as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&kolko);
    qApp->notify(w, &kolko);
    return kolko.isAccepted();
}
