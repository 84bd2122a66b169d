#include "issuing/KomorkiEDokumentow.h"

#include <QGuiApplication>
#include <QPalette>

int KomorkiEDokumentow::KolumnaStatusu(Siatka siatka)
{
    return siatka == Siatka::Recepty ? 6 : 3;
}

QColor KomorkiEDokumentow::KolorTekstu(Siatka, int wiersz, int, const QString &status)
{
    if (wiersz > 0) {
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
