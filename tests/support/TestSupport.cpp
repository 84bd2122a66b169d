#include "support/TestSupport.h"

#include <QFile>

namespace TestSupport {

QString sourcePath(const QString &relative)
{
    return QStringLiteral(KARDELO_SOURCE_DIR "/") + relative;
}

QString fakesPath(const QString &relative)
{
    return QStringLiteral(KARDELO_FAKES_DIR "/") + relative;
}

QString binPath(const QString &relative)
{
    return QStringLiteral(KARDELO_BIN_DIR "/") + relative;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace TestSupport
