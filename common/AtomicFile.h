#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace AtomicFile {

enum class Mode { Normal, Private }; // Private: 0600, for files with personal data or secrets

// Writes data to a temporary file beside the target, flushes it to the disk and checks every
// step, and only then renames it over the target, so a crash, a full disk or a file-size limit
// never leaves a cut file in its place; the folder is synced after the rename, so the new name
// outlasts a power cut too. A symbolic link is written through to its file, and an existing file
// keeps its permissions (Normal) or gets 0600 (Private). A failure says "Nie można zapisać pliku
// <path>: <the system's reason in Polish>" and, unless only the folder's sync failed, leaves the
// old file untouched.
Rezultat<> write(const QString &path, const QByteArray &data, Mode mode = Mode::Normal);

// The same, but a symbolic link under the name is replaced by the file, never written through: for files
// of a folder others may write into.
Rezultat<> replace(const QString &path, const QByteArray &data, Mode mode = Mode::Normal);

// The same for a file that must be new: it is put in place only when no file of its name is there
// (else the reason of EEXIST), never over one that appeared meanwhile.
Rezultat<> create(const QString &path, const QByteArray &data, Mode mode = Mode::Normal);

// The same as create, with one more step run on the written temporary file (given by its path)
// before it is synced and put in place, such as a database set up in it. A failure of the step
// leaves nothing and is returned as the step gave it.
Rezultat<> create(const QString &path, const QByteArray &data, Mode mode,
                  const std::function<Rezultat<>(const QString &temporary)> &prepare);

// Syncs the folder that holds the file, after a rename made elsewhere; the system's reason in
// Polish when it fails. File systems that cannot sync count as done.
Rezultat<> syncFolder(const QString &file);

// Puts what was written through the open descriptor on the disk before the file is renamed over
// another, so a power cut cannot leave an empty file in its place. File systems that cannot sync
// (EINVAL, EROFS) count as done; a failure gives the system's reason in Polish.
Rezultat<> syncToDisk(int fd);

// Creates the folder and any missing parent with mode 0700; folders that already exist keep
// their mode. A failure says "Nie można utworzyć folderu <path>: <the system's reason in Polish>".
Rezultat<> makePrivateFolder(const QString &path);

} // namespace AtomicFile
