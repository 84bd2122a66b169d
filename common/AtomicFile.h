#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

enum class Mode { Normal, Private }; // Private: 0600, for files with personal data or secrets

// Writes data to a temporary file beside the target, flushes it to the disk and checks every
// step, and only then renames it over the target, so a crash, a full disk or a file-size limit
// never leaves a cut file in its place. A symbolic link is written through to its file, and an
// existing file keeps its permissions (Normal) or gets 0600 (Private). A failure says "Nie można
// zapisać pliku <path>: <the system's reason in Polish>" and leaves the old file untouched.
Rezultat<> write(const QString &path, const QByteArray &data, Mode mode = Mode::Normal);

// Puts what was written through the open descriptor on the disk before the file is renamed over
// another, so a power cut cannot leave an empty file in its place. File systems that cannot sync
// (EINVAL, EROFS) count as done; a failure gives the system's reason in Polish.
Rezultat<> syncToDisk(int fd);

// Creates the folder and any missing parent with mode 0700; folders that already exist keep
// their mode. A failure says "Nie można utworzyć folderu <path>: <the system's reason in Polish>".
Rezultat<> makePrivateFolder(const QString &path);

} // namespace AtomicFile
