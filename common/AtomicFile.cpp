#include "common/AtomicFile.h"

#include <QFileDevice>
#include <QSaveFile>

namespace AtomicFile {

bool write(const QString &path, const QByteArray &data, Mode mode, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) {
            *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, file.errorString());
        }
        return false;
    }
    if (mode == Mode::Private) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(data) != data.size() || !file.commit()) {
        if (error) {
            *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, file.errorString());
        }
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace AtomicFile
