/*
 * Works out the status text, text colour and alignment of a cell in the two e-document grids
 * purely from the values given. NiepewneWysylkiWBazie tells which stored statuses are uncertain
 * cancellations.
 */
#include "issuing/KomorkiEDokumentow.h"

#include "data/NiepewneWysylkiWBazie.h"

#include <QGuiApplication>
#include <QPalette>

QString KomorkiEDokumentow::TekstStatusu(const QString &status, bool niepewny, bool wInnymProgramie, bool niesprawdzony)
{
    // A row held by another program takes precedence over an uncertain send. An empty stored
    // status marks a send; any other status marks a cancellation.
    if (wInnymProgramie && niesprawdzony)
        return status.isEmpty() ? kWysylkaNiesprawdzona : kAnulowanieNiesprawdzone;
    if (wInnymProgramie)
        return status.isEmpty() ? kWysylaInnyProgram : kAnulujeInnyProgram;
    if (niepewny)
        return kWysylkaNiepewna;
    return NiepewneWysylkiWBazie::AnulowanieNiepewne(status) ? NiepewneWysylkiWBazie::kAnulowanieNiepewne : status;
}

QColor KomorkiEDokumentow::KolorTekstu(Siatka, int wiersz, int, const QString &status, bool niepewny,
                                       bool wInnymProgramie)
{
    // The header row always gets the window text colour. The tests run in order, so a row of
    // another program is blue even when its status is "OK".
    if (wiersz > 0) {
        if (wInnymProgramie)
            return QColor(0, 0, 160);
        if (niepewny || NiepewneWysylkiWBazie::AnulowanieNiepewne(status))
            return QColor(204, 102, 0);
        if (status == QLatin1String("OK"))
            return QColor(0, 128, 0);
        if (status.left(4) == QLatin1String("Anul"))
            return QColor(255, 0, 0);
    }
    return QGuiApplication::palette().color(QPalette::WindowText);
}

Qt::Alignment KomorkiEDokumentow::WyrownanieKomorek(Siatka siatka, int wiersz, int kolumna)
{
    Qt::Alignment poziomo = Qt::AlignLeft;
    if (wiersz <= 0) {
        poziomo = Qt::AlignHCenter;
    } else if (kolumna == 0) {
        poziomo = Qt::AlignRight;
    } else if (siatka == Siatka::Recepty) {
        if (kolumna <= 7 && kolumna != 4)
            poziomo = Qt::AlignHCenter;
    } else if (kolumna >= 2) {
        poziomo = Qt::AlignHCenter;
    }
    return poziomo | Qt::AlignVCenter;
}
