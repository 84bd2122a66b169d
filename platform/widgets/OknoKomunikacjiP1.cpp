/*
 * Keeps at most one P1 communication notice, held by a guarded pointer: pokaz(true) creates it on
 * first use under the active window and shows it, pokaz(false) deletes it, and biezace returns it
 * or null.
 */
#include "platform/widgets/OknoKomunikacjiP1.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<OknoKomunikacjiP1> gOkno;
}

OknoKomunikacjiP1::OknoKomunikacjiP1(QWidget *parent)
    : OknoBezWejscia(parent)
{
    setObjectName(QStringLiteral("OknoKomunikacjiP1"));
    setWindowTitle(QStringLiteral("Kardelo"));
    auto *uklad = new QVBoxLayout(this);
    auto *napis = new QLabel(QStringLiteral("Trwa komunikacja z systemem P1. Proszę czekać..."), this);
    napis->setObjectName(QStringLiteral("LabelKomunikat"));
    napis->setAlignment(Qt::AlignCenter);
    QFont czcionka = napis->font();
    czcionka.setBold(true);
    napis->setFont(czcionka);
    uklad->addWidget(napis);
    uklad->setContentsMargins(24, 20, 24, 20);
    setFixedSize(sizeHint().expandedTo(QSize(380, 90)));
}

void OknoKomunikacjiP1::pokaz(bool widoczne)
{
    if (widoczne) {
        if (!gOkno) {
            gOkno = new OknoKomunikacjiP1(QApplication::activeWindow());
        }
        gOkno->show();
        gOkno->raise();
        // Painted at once, so the text appears even while the caller keeps the event loop busy.
        gOkno->repaint();
    } else if (gOkno) {
        // The QPointer clears itself on deletion, so the next pokaz(true) builds a fresh window.
        delete gOkno.data();
    }
}

OknoKomunikacjiP1 *OknoKomunikacjiP1::biezace()
{
    return gOkno.data();
}
