#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

bool fail(QString *error, const QString &path, const QString &reason)
{
    if (error) {
        *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, reason);
    }
    return false;
}

// The data must be on the disk before the rename: a failure that only the flush or the sync
// reports would otherwise rename a cut file over the whole one.
bool flushToDisk(QSaveFile &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return false;
    }
    const int fd = file.handle();
    return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

bool write(const QString &path, const QByteArray &data, Mode mode, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, path, file.errorString());
    }
    if (mode == Mode::Private) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(data) != data.size() || !flushToDisk(file)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("błąd zapisu na dysk");
        file.cancelWriting();
        return fail(error, path, reason);
    }
    if (!file.commit()) {
        return fail(error, path, file.errorString());
    }
    return true;
}

bool makePrivateFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makePrivateFolder(parent)) {
        return false;
    }
    return ::mkdir(QFile::encodeName(clean).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(clean).isDir());
}

} // namespace AtomicFile
