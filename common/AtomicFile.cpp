#include "common/AtomicFile.h"

#include "common/BladSystemu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

Rezultat<> fail(const QString &path, int errnoValue)
{
    return Rezultat<>::Blad(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, BladSystemu::opis(errnoValue)));
}

// The file the data goes to: a symbolic link is written through, not replaced by a file.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The temporary file beside the target, hidden, removed again unless it was renamed.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_name.isEmpty()) {
            ::unlink(m_name.constData());
        }
    }

    // 0 or the errno of the failure; a name taken by another file is tried again with another.
    int create(const QString &target, mode_t permissions)
    {
        const QFileInfo info(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
            const QByteArray name =
                QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + suffix);
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
            if (m_fd >= 0) {
                m_name = name;
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int fd() const { return m_fd; }
    QString name() const { return QFile::decodeName(m_name); }

    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }

    int renameTo(const QString &target)
    {
        if (::rename(m_name.constData(), QFile::encodeName(target).constData()) != 0) {
            return errno;
        }
        m_name.clear();
        return 0;
    }

    // A second name for the file that fails with EEXIST when the target is there. The temporary name
    // goes at once, before the folder is synced, so a crash meanwhile leaves no second name of the file.
    int linkTo(const QString &target)
    {
        if (::link(m_name.constData(), QFile::encodeName(target).constData()) != 0) {
            return errno;
        }
        // Not told: the file stands whole under its own name, and a temporary name that would not go
        // is one more hidden link to it, which the destructor could not remove either.
        static_cast<void>(::unlink(m_name.constData()));
        m_name.clear();
        return 0;
    }

private:
    int m_fd = -1;
    QByteArray m_name;
};

// 0 or the errno of the write that failed.
int writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        next += written;
        left -= written;
    }
    return 0;
}

// The permissions the new file gets: an existing file's own, 0600 for private files, else what the
// umask leaves of 0666 (the only case the umask may change).
struct Permissions {
    mode_t bits = 0666;
    bool exact = false;
};

// 0 or the errno that forbids writing the target (an existing file that may not be written). A link
// that is replaced rather than written through is no file of the target's: nothing of it counts.
int permissionsFor(const QByteArray &target, Mode mode, bool replacesLink, Permissions &permissions)
{
    struct stat existing {};
    const bool exists = (replacesLink ? ::lstat(target.constData(), &existing) : ::stat(target.constData(), &existing))
                            == 0
                        && !S_ISLNK(existing.st_mode);
    if (exists && ::access(target.constData(), W_OK) != 0) {
        return errno;
    }
    if (mode == Mode::Private) {
        permissions = {S_IRUSR | S_IWUSR, true};
    } else if (exists) {
        permissions = {mode_t(existing.st_mode & 07777), true};
    }
    return 0;
}

// 0 or the errno of a failed sync; file systems that cannot sync count as done.
int sync(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

// 0 or the errno of a failed sync of the folder that holds the file, so that its new name, and
// not only its data, outlasts a power cut.
int syncFolderOf(const QString &file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int failed = sync(fd);
    ::close(fd);
    return failed;
}

enum class Placing { Replace, ReplaceName, NewOnly };

using Preparation = std::function<Rezultat<>(const QString &temporary)>;

Rezultat<> writeFile(const QString &path, const QByteArray &data, Mode mode, Placing placing,
                     const Preparation &prepare = {})
{
    const bool replacesLink = placing == Placing::ReplaceName;
    const QString target = replacesLink ? QFileInfo(path).absoluteFilePath() : finalPath(path);
    Permissions permissions;
    if (const int denied = permissionsFor(QFile::encodeName(target), mode, replacesLink, permissions)) {
        return fail(path, denied);
    }
    TemporaryFile file;
    // Made for the owner only until it has its final bits, so no one else can open it meanwhile. A
    // file system that cannot change the bits leaves it so, never more open than asked.
    if (const int failed = file.create(target, permissions.exact ? S_IRUSR | S_IWUSR : permissions.bits)) {
        return fail(path, failed);
    }
    if (permissions.exact) {
        static_cast<void>(::fchmod(file.fd(), permissions.bits));
    }
    if (const int failed = writeAll(file.fd(), data)) {
        return fail(path, failed);
    }
    if (prepare) {
        if (Rezultat<> prepared = prepare(file.name()); !prepared) {
            return prepared;
        }
    }
    // The data must be on the disk before the rename: a failure that only the sync reports would
    // otherwise rename a cut file over the whole one.
    if (const int failed = sync(file.fd())) {
        return fail(path, failed);
    }
    if (const int failed = file.close()) {
        return fail(path, failed);
    }
    if (const int failed = placing == Placing::NewOnly ? file.linkTo(target) : file.renameTo(target)) {
        return fail(path, failed);
    }
    if (const int failed = syncFolderOf(target)) {
        return fail(path, failed);
    }
    return {};
}

} // namespace

Rezultat<> syncToDisk(int fd)
{
    if (const int failed = sync(fd)) {
        return Rezultat<>::Blad(BladSystemu::opis(failed));
    }
    return {};
}

Rezultat<> write(const QString &path, const QByteArray &data, Mode mode)
{
    return writeFile(path, data, mode, Placing::Replace);
}

Rezultat<> replace(const QString &path, const QByteArray &data, Mode mode)
{
    return writeFile(path, data, mode, Placing::ReplaceName);
}

Rezultat<> create(const QString &path, const QByteArray &data, Mode mode)
{
    return writeFile(path, data, mode, Placing::NewOnly);
}

Rezultat<> create(const QString &path, const QByteArray &data, Mode mode, const Preparation &prepare)
{
    return writeFile(path, data, mode, Placing::NewOnly, prepare);
}

Rezultat<> syncFolder(const QString &file)
{
    if (const int failed = syncFolderOf(file)) {
        return Rezultat<>::Blad(BladSystemu::opis(failed));
    }
    return {};
}

Rezultat<> makePrivateFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) {
        return {};
    }
    const QString parent = QFileInfo(clean).path();
    if (parent != clean) {
        Rezultat<> parentMade = makePrivateFolder(parent);
        if (!parentMade) {
            return parentMade;
        }
    }
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && !(errno == EEXIST && QFileInfo(clean).isDir())) {
        return Rezultat<>::Blad(
            QStringLiteral("Nie można utworzyć folderu %1: %2").arg(clean, BladSystemu::opis(errno)));
    }
    return {};
}

} // namespace AtomicFile
