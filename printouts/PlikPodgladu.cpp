#include "printouts/PlikPodgladu.h"

#include "common/AtomicFile.h"
#include "data/Globals.h"

#include <QBuffer>

namespace PlikPodgladu {

QString Sciezka()
{
    if (gFolderUstawien.isEmpty()) {
        return QString();
    }
    return gFolderUstawien + QStringLiteral("podgladRecepty.bmp");
}

bool Zapisz(const QImage &obraz, QString *blad)
{
    const QString sciezka = Sciezka();
    if (sciezka.isEmpty()) {
        return true;
    }
    QByteArray dane;
    QBuffer bufor(&dane);
    if (obraz.isNull() || !bufor.open(QIODevice::WriteOnly) || !obraz.save(&bufor, "BMP")) {
        if (blad) {
            *blad = QStringLiteral("Nie można zapisać podglądu wydruku w pliku %1.").arg(sciezka);
        }
        return false;
    }
    return AtomicFile::write(sciezka, dane, AtomicFile::Mode::Normal, blad);
}

} // namespace PlikPodgladu
