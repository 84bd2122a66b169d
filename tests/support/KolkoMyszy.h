#pragma once

#include <QApplication>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWheelEvent>
#include <QWidget>

// One notch of the mouse wheel, turned towards the user over the middle of the widget; true when
// the widget took it, false when it left it to the widgets beneath, as Qt then hands it on.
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
    QApplication::sendEvent(w, &kolko);
    return kolko.isAccepted();
}
