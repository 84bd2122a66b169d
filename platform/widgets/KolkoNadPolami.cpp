#include "platform/widgets/KolkoNadPolami.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QWidget>

namespace {

// The fields whose value the wheel changes: drop-downs, and number and date fields.
QWidget *PoleKolka(QObject *obiekt)
{
    if (auto *lista = qobject_cast<QComboBox *>(obiekt))
        return lista;
    return qobject_cast<QAbstractSpinBox *>(obiekt);
}

void ZainstalujKolkoNadPolami()
{
    QCoreApplication *aplikacja = QCoreApplication::instance();
    aplikacja->installEventFilter(new KolkoNadPolami(aplikacja));
}

} // namespace

// Run as the application is made, before any window is.
Q_COREAPP_STARTUP_FUNCTION(ZainstalujKolkoNadPolami)

bool KolkoNadPolami::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::Polish && typ != QEvent::Wheel)
        return false;
    // The wheel never switches a tab bar's page, the keys do.
    if (typ == QEvent::Wheel && qobject_cast<QTabBar *>(obiekt)) {
        zdarzenie->ignore();
        return true;
    }
    QWidget *pole = PoleKolka(obiekt);
    if (!pole)
        return false;
    if (typ == QEvent::Polish) {
        // Qt gives the focus before it delivers the wheel: a field the wheel focused would change at once.
        if (pole->focusPolicy() == Qt::WheelFocus)
            pole->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (pole->hasFocus())
        return false;
    // Ignored, the wheel goes on to the widgets the field lies on, up to a scrolled area.
    zdarzenie->ignore();
    return true;
}
