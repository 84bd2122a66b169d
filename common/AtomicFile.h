#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

enum class Mode { Normal, Private }; // Private: 0600, for files with personal data or secrets

// Writes data to a temporary file beside the target and renames it over the target, so a crash
// or a full disk never leaves a half-written file. On failure returns false, sets error (Polish)
// and leaves the old file untouched.
[[nodiscard]] bool write(const QString &path, const QByteArray &data, Mode mode = Mode::Normal, QString *error = nullptr);

} // namespace AtomicFile
