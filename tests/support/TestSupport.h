#pragma once

#include <QByteArray>
#include <QString>

// Small helpers shared by the test executables.
namespace TestSupport {

QString sourcePath(const QString &relative); // a file of the source tree
QString fakesPath(const QString &relative);  // a file of tests/fakes
QString binPath(const QString &relative);    // a file beside the built executables
QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &data);

} // namespace TestSupport
