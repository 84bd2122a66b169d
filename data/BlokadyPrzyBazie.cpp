#include "data/BlokadyPrzyBazie.h"

#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFileInfo>

const QString BlokadyPrzyBazie::kUdzialBezBlokad =
    QStringLiteral("Plik danych leży w folderze [%1] na dysku sieciowym, którego blokady plików nie obejmują innych "
                   "komputerów - program na innym komputerze nie zobaczyłby, że ta wysyłka trwa, i mógłby wysłać te "
                   "same dokumenty do systemu P1. Przenieś plik danych na dysk tego komputera albo na udział NFS "
                   "zamontowany tak, by blokady docierały do serwera (bez opcji local_lock=flock, local_lock=all ani "
                   "nolock).");

QString BlokadyPrzyBazie::PlikBazy(const TDataModuleFak &dm)
{
    const QString baza = dm.ADOBaza.plik();
    if (baza.isEmpty())
        return QString();
    const QString plik = QFileInfo(baza).canonicalFilePath();
    return plik.isEmpty() ? baza : plik;
}

QString BlokadyPrzyBazie::Sciezka(const TDataModuleFak &dm, const QString &nazwa)
{
    const QString baza = PlikBazy(dm);
    if (baza.isEmpty())
        return QString();
    const QFileInfo plik(baza);
    return plik.dir().filePath(QStringLiteral(".%1.%2.lock").arg(plik.fileName(), nazwa));
}
