#include "platform/DrukDoPliku.h"

#include "common/AtomicFile.h"
#include "platform/FolderyPlikow.h"
#include "platform/ZadanieDruku.h"

#include <QFile>

const QString DrukDoPliku::kNazwa = QStringLiteral("Drukuj do pliku PDF");

std::function<QString(const QString &)> DrukDoPliku::WybierzPlik;

UstawieniaDrukarki DrukDoPliku::Ustawienia()
{
    UstawieniaDrukarki u;
    u.nazwa = kNazwa;
    u.rozdzielczosc = 600;
    return u;
}

QStringList DrukDoPliku::Papiery()
{
    return {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
}

bool DrukDoPliku::Drukuj(const ZadanieDruku &zadanie, QString &blad)
{
    const QString plik = WybierzPlik ? WybierzPlik(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf)) : QString();
    if (plik.isEmpty()) {
        blad = QStringLiteral("nie wybrano pliku PDF");
        return false;
    }
    QFile strony(zadanie.plikPdf);
    if (!strony.open(QIODevice::ReadOnly)) {
        blad = QStringLiteral("nie można przygotować stron wydruku");
        return false;
    }
    if (!AtomicFile::write(plik, strony.readAll(), AtomicFile::Mode::Private)) {
        blad = QStringLiteral("nie można zapisać pliku [") + plik + QLatin1Char(']');
        return false;
    }
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Pdf, plik);
    return true;
}
