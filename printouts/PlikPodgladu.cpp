#include "printouts/PlikPodgladu.h"

#include "common/AtomicFile.h"

#include <QBuffer>

namespace PlikPodgladu {

QString Sciezka(const QString &folderUstawien)
{
    if (folderUstawien.isEmpty()) {
        return QString();
    }
    return folderUstawien + QStringLiteral("podgladRecepty.bmp");
}

bool Zapisz(const QString &folderUstawien, const QImage &obraz, QString *blad)
{
    const QString sciezka = Sciezka(folderUstawien);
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
    // The preview shows a patient's prescription: readable by its owner only.
    const Rezultat<> zapisany = AtomicFile::write(sciezka, dane, AtomicFile::Mode::Private);
    if (!zapisany && blad) {
        *blad = zapisany.blad();
    }
    return zapisany.ok();
}

} // namespace PlikPodgladu
