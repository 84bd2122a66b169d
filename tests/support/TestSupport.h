#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// Small helpers shared by the test executables.
namespace TestSupport {

// The longest a test waits for a helper process or a fake (the test PKI, a server's start or end): no
// sanitized run on a busy machine comes near it, and it stays below ctest's limit for one test entry,
// so only a hang reaches it and the test itself says what hung.
constexpr int kCzekanieMs = 600000;

QString sourcePath(const QString &relative); // a file of the source tree
QString fakesPath(const QString &relative);  // a file of tests/fakes
QString binPath(const QString &relative);    // a file beside the built executables
QByteArray readAll(const QString &path);
bool writeAll(const QString &path, const QByteArray &data);
// The permission bits (0777 part) of a file or folder; -1 when it does not exist.
int mode(const QString &path);
// A record lock for writing on the open file description (F_OFD_SETLK), as another program takes one beside
// the data file: ile bytes from offset od. 0, or -1 with errno.
int ZablokujBajty(int plik, off_t od, off_t ile);
// The filters, among those of the file dialogs (each dialog's with ";;" between its entries), that a
// dialog would show with a pattern twice: named in the description and again in the last brackets,
// which the dialog reads the patterns from ("Pliki (*.xml) (*.xml)").
QStringList FiltryZPowtorzonymWzorcem(const QStringList &filtryDialogow);

// Waits for the child process pid to end, at most kCzekanieMs, running krok meanwhile (when none, it sleeps
// until the child ends); a child still running then is killed (SIGKILL) and reaped. Whether it ended of
// itself, with its wait status in status.
bool ZaczekajNaPotomka(pid_t pid, int &status, const std::function<void()> &krok = {});

// While it lives, no file of the process may grow beyond the given size, as on a full disk: a
// write past it fails (SIGXFSZ is ignored meanwhile). Files already larger can still be read.
class LimitRozmiaruPlikow
{
public:
    explicit LimitRozmiaruPlikow(qint64 bajty);
    ~LimitRozmiaruPlikow();
    LimitRozmiaruPlikow(const LimitRozmiaruPlikow &) = delete;
    LimitRozmiaruPlikow &operator=(const LimitRozmiaruPlikow &) = delete;

private:
    qint64 poprzedni_ = -1;
    void (*poprzedniaObsluga_)(int) = nullptr;
};

// While it lives, the process creates files under the given umask; its end gives back the umask it
// found, whatever the test did meanwhile (a failed assertion leaves the test through it).
class Umaska
{
public:
    explicit Umaska(mode_t maska);
    ~Umaska();
    Umaska(const Umaska &) = delete;
    Umaska &operator=(const Umaska &) = delete;

    // Another umask for the next scenario; the end still gives back the first one found.
    void Ustaw(mode_t maska);

private:
    mode_t poprzednia_;
};

} // namespace TestSupport
