/*
 * Takes a flock without waiting on a lock file through FlockPliku, but first asks statfs for the
 * type of the folder's filesystem and refuses types whose locks stay on one computer. The open
 * descriptor in m_plik is the lock, and the path is kept beside it only so that usun can unlink
 * the file before closing it. A move hands the descriptor over and leaves -1 behind, so only one
 * object ever unlinks and closes the file.
 */
#include "common/BlokadaPliku.h"

#include "common/BladSystemu.h"
#include "common/FlockPliku.h"
#include "common/ZPowodem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace {

// Values of statfs's f_type, matched only in ObejmujeWszystkieKomputery. Any type not listed
// counts as reaching every computer.
constexpr unsigned long kCifs = 0xFF534D42;
constexpr unsigned long kSmb2 = 0xFE534D42;
constexpr unsigned long kSmb = 0x517B;
constexpr unsigned long kFuse = 0x65735546;
constexpr unsigned long k9p = 0x01021997;
constexpr unsigned long kAfs = 0x5346414F;
constexpr unsigned long kCoda = 0x73757245;
constexpr unsigned long kNcp = 0x564C;

// The error type is Stan, so sprobuj can return it directly, while siegaWszedzie turns it into
// Rezultat<> with niepowodzenie().
Rezultat<BlokadaPliku::Stan> blad(const QString &sciezka, const QString &powod)
{
    return Rezultat<BlokadaPliku::Stan>::Blad(
        ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka)), powod));
}

Rezultat<unsigned long> typSystemuPlikow(const QString &folder)
{
    // When a test sets the type, statfs is never called, so the folder need not exist.
    if (BlokadaPliku::TypSystemuPlikow)
        return *BlokadaPliku::TypSystemuPlikow;
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return Rezultat<unsigned long>::Blad(BladSystemu::opis(errno));
    return static_cast<unsigned long>(fs.f_type);
}

// The lock's folder lies where its locks reach every computer that uses it.
Rezultat<> siegaWszedzie(const QString &sciezka)
{
    // The folder is checked, not the file, because the lock file may not exist yet.
    const QString folder = QFileInfo(sciezka).path();
    const Rezultat<unsigned long> typ = typSystemuPlikow(folder);
    if (!typ)
        return blad(sciezka, typ.blad()).niepowodzenie();
    if (!BlokadaPliku::ObejmujeWszystkieKomputery(*typ))
        return blad(sciezka, BlokadaPliku::kUdzialBezBlokad.arg(QDir::toNativeSeparators(folder))).niepowodzenie();
    return {};
}

} // namespace

const QString BlokadaPliku::kUdzialBezBlokad =
    QStringLiteral("Folder wymiany z programem Vesperin [%1] leży na dysku sieciowym, którego blokady plików "
                   "nie obejmują innych komputerów - dwa programy mogłyby wysłać te same dokumenty do systemu P1. "
                   "Wskaż folder dokumentów na dysku tego komputera albo na udziale NFS zamontowanym tak, by "
                   "blokady docierały do serwera (bez opcji local_lock=flock, local_lock=all ani nolock).");

std::optional<unsigned long> BlokadaPliku::TypSystemuPlikow;

BlokadaPliku::~BlokadaPliku()
{
    usun();
}

// The source gets -1, so its destructor's usun returns at once and leaves the file alone.
BlokadaPliku::BlokadaPliku(BlokadaPliku &&inna) noexcept
    : m_sciezka(std::move(inna.m_sciezka))
    , m_plik(std::exchange(inna.m_plik, -1))
{}

BlokadaPliku &BlokadaPliku::operator=(BlokadaPliku &&inna) noexcept
{
    // Without this guard, a self-move would unlink and close the very lock it keeps.
    if (this != &inna) {
        // The lock held so far is let go, and its file removed, before the other's is taken over.
        usun();
        m_sciezka = std::move(inna.m_sciezka);
        m_plik = std::exchange(inna.m_plik, -1);
    }
    return *this;
}

bool BlokadaPliku::ObejmujeWszystkieKomputery(unsigned long typ)
{
    switch (typ) {
    case kCifs:
    case kSmb2:
    case kSmb:
    case kFuse:
    case k9p:
    case kAfs:
    case kCoda:
    case kNcp:
        return false;
    default:
        return true;
    }
}

Rezultat<BlokadaPliku::Stan> BlokadaPliku::sprobuj(const QString &sciezka)
{
    // Any earlier lock is let go first, so a repeated call never leaks a descriptor, and a failing
    // call leaves nothing held.
    usun();
    if (const Rezultat<> dociera = siegaWszedzie(sciezka); !dociera)
        return dociera.niepowodzenie();
    // A pickup that let go removed the file between its open here and the lock: it is made again.
    const Rezultat<FlockPliku::Zajecie> zajecie = FlockPliku::Zajmij(sciezka, {.utworz = true});
    if (!zajecie)
        return blad(sciezka, zajecie.blad());
    // Any state but Wziety counts as another process's lock, and this object stays not held.
    if (zajecie->stan != FlockPliku::Stan::Wziety)
        return Stan::Cudza;
    // The path and descriptor are kept only on success, since usun needs the path to unlink.
    m_sciezka = sciezka;
    m_plik = zajecie->plik;
    return Stan::Nasza;
}

void BlokadaPliku::usun()
{
    // Nothing is held if the lock was never taken, was moved away or was already let go, so
    // calling usun again does nothing.
    if (m_plik < 0)
        return;
    // Not told: a file left here is a free lock, taken and removed by the next pickup.
    static_cast<void>(::unlink(QFile::encodeName(m_sciezka).constData()));
    ::close(m_plik);
    // Resetting these makes trzymana false and a second usun a no-op.
    m_plik = -1;
    m_sciezka.clear();
}
