/*
 * Encodes the preview picture as BMP into memory first and only then hands the bytes to
 * AtomicFile. A picture that cannot be encoded therefore writes nothing and leaves any earlier
 * file in place. An empty path from Sciezka makes Zapisz succeed without writing.
 */
#include "printouts/PlikPodgladu.h"

#include "common/AtomicFile.h"

#include <QBuffer>

namespace PlikPodgladu {

QString Sciezka(const QString &folderUstawien)
{
    if (folderUstawien.isEmpty()) {
        return QString();
    }
    // No separator is inserted, so the folder must already end with one.
    return folderUstawien + QStringLiteral("podgladRecepty.bmp");
}

Rezultat<> Zapisz(const QString &folderUstawien, const QImage &obraz)
{
    const QString sciezka = Sciezka(folderUstawien);
    if (sciezka.isEmpty()) {
        return {};
    }
    QByteArray dane;
    QBuffer bufor(&dane);
    if (obraz.isNull() || !bufor.open(QIODevice::WriteOnly) || !obraz.save(&bufor, "BMP")) {
        return Rezultat<>::Blad(QStringLiteral("Nie można zapisać podglądu wydruku w pliku %1.").arg(sciezka));
    }
    // The preview shows a patient's prescription: readable by its owner only.
    return AtomicFile::write(sciezka, dane, AtomicFile::Mode::Private);
}

} // namespace PlikPodgladu
