#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

enum class Mode { Normal, Private }; // Private: 0600, for files with personal data or secrets

// Writes data to a temporary file beside the target, flushes it to the disk and checks every
// step, and only then renames it over the target, so a crash, a full disk or a file-size limit
// never leaves a cut file in its place. On failure returns false, sets error (Polish) and leaves
// the old file untouched.
[[nodiscard]] bool write(const QString &path, const QByteArray &data, Mode mode = Mode::Normal, QString *error = nullptr);

// Creates the folder and any missing parent with mode 0700; folders that already exist keep
// their mode. False when the folder cannot be made.
[[nodiscard]] bool makePrivateFolder(const QString &path);

} // namespace AtomicFile
