/*
 * Remembers one folder per kind of file for the run, in a static hash. Hands out each dialog's
 * start folder, falling back to the documents folder and then to home.
 */
#include "platform/FolderyPlikow.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

QHash<FolderyPlikow::Rodzaj, QString> &ostatnie()
{
    static QHash<FolderyPlikow::Rodzaj, QString> f;
    return f;
}

} // namespace

QString FolderyPlikow::Startowy(Rodzaj rodzaj)
{
    return FolderLubDokumenty(ostatnie().value(rodzaj));
}

void FolderyPlikow::Zapamietaj(Rodzaj rodzaj, const QString &plik)
{
    if (!plik.isEmpty()) {
        // Only the file's folder is kept; an empty path, as from a cancelled dialog, leaves the
        // old folder in place.
        ostatnie().insert(rodzaj, QFileInfo(plik).absolutePath());
    }
}

QString FolderyPlikow::FolderLubDokumenty(const QString &folder)
{
    // A remembered folder that no longer exists as a directory is ignored.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : Dokumenty();
}

QString FolderyPlikow::Dokumenty()
{
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !dokumenty.isEmpty() && QFileInfo(dokumenty).isDir() ? dokumenty : QDir::homePath();
}

void FolderyPlikow::Wyczysc()
{
    ostatnie().clear();
}
