/*
 * A count of live Wstrzymanie objects hides every shown window of this class when it leaves zero,
 * and setVisible stores each window's wish in m_pokazane while it is above zero; when it returns
 * to zero, a queued call shows again those still wanted up.
 */
#include "platform/widgets/OknoBezWejscia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// Nesting depth of holds: only the first hides and only the last restores.
int gWstrzymania = 0;

QList<OknoBezWejscia *> oknaBezWejscia()
{
    QList<OknoBezWejscia *> okna;
    for (QWidget *okno : QApplication::topLevelWidgets()) {
        if (auto *bezWejscia = qobject_cast<OknoBezWejscia *>(okno))
            okna.append(bezWejscia);
    }
    return okna;
}

} // namespace

OknoBezWejscia::OknoBezWejscia(QWidget *rodzic)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowModality(Qt::ApplicationModal);
}

void OknoBezWejscia::setVisible(bool widoczne)
{
    // Stored before the check, so a window shown during a hold appears when the hold ends.
    m_pokazane = widoczne;
    if (!widoczne || gWstrzymania == 0)
        QDialog::setVisible(widoczne);
}

OknoBezWejscia::Wstrzymanie::Wstrzymanie()
{
    if (gWstrzymania++ > 0)
        return;
    for (OknoBezWejscia *okno : oknaBezWejscia()) {
        if (okno->isVisible())
            okno->QDialog::setVisible(false);
    }
}

OknoBezWejscia::Wstrzymanie::~Wstrzymanie()
{
    // Brought back once the caller's code has run on: a question that follows at once (the next
    // record of a preview) keeps them away without their flashing up in between.
    if (--gWstrzymania == 0)
        QMetaObject::invokeMethod(qApp, &OknoBezWejscia::pokazWstrzymane, Qt::QueuedConnection);
}

void OknoBezWejscia::pokazWstrzymane()
{
    // A hold begun between posting this call and its running keeps the windows away.
    if (gWstrzymania > 0)
        return;
    for (OknoBezWejscia *okno : oknaBezWejscia()) {
        if (okno->m_pokazane && !okno->isVisible())
            okno->QDialog::setVisible(true);
    }
}

void OknoBezWejscia::keyPressEvent(QKeyEvent *zdarzenie)
{
    // Accepted, so no key (Esc included) reaches QDialog's handling.
    zdarzenie->accept();
}

void OknoBezWejscia::closeEvent(QCloseEvent *zdarzenie)
{
    zdarzenie->ignore();
}

// Empty, so nothing that calls reject closes the window.
void OknoBezWejscia::reject() {}
