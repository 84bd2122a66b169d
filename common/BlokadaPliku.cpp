#include "common/BlokadaPliku.h"

#include "common/BladSystemu.h"
#include "common/ZPowodem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr unsigned long kCifs = 0xFF534D42;
constexpr unsigned long kSmb2 = 0xFE534D42;
constexpr unsigned long kSmb = 0x517B;
constexpr unsigned long kFuse = 0x65735546;
constexpr unsigned long k9p = 0x01021997;
constexpr unsigned long kAfs = 0x5346414F;
constexpr unsigned long kCoda = 0x73757245;
constexpr unsigned long kNcp = 0x564C;

Rezultat<BlokadaPliku::Stan> blad(const QString &sciezka, const QString &powod)
{
    return Rezultat<BlokadaPliku::Stan>::Blad(
        ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka)), powod));
}

} // namespace

const QString BlokadaPliku::kUdzialBezBlokad =
    QStringLiteral("Folder wymiany z programem Vesperin [%1] leży na dysku sieciowym, którego blokady plików "
                   "nie obejmują innych komputerów - dwa programy mogłyby wysłać te same dokumenty do systemu P1. "
                   "Wskaż folder dokumentów na dysku tego komputera albo na udziale NFS.");

BlokadaPliku::~BlokadaPliku()
{
    zwolnij();
}

BlokadaPliku::BlokadaPliku(BlokadaPliku &&inna) noexcept
    : m_sciezka(std::move(inna.m_sciezka))
    , m_plik(std::exchange(inna.m_plik, -1))
{}

BlokadaPliku &BlokadaPliku::operator=(BlokadaPliku &&inna) noexcept
{
    if (this != &inna) {
        zwolnij();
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
    zwolnij();
    const QString folder = QFileInfo(sciezka).path();
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return blad(sciezka, BladSystemu::opis(errno));
    if (!ObejmujeWszystkieKomputery(static_cast<unsigned long>(fs.f_type)))
        return blad(sciezka, kUdzialBezBlokad.arg(QDir::toNativeSeparators(folder)));
    const QByteArray nazwa = QFile::encodeName(sciezka);
    // A pickup that let go removed the file between its open here and the lock: it is made again.
    for (int proba = 0; proba < 100; ++proba) {
        // Never through a link, and a FIFO under the name does not hold the caller.
        const int plik = ::open(nazwa.constData(),
                                O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                                S_IRUSR | S_IWUSR);
        if (plik < 0) {
            const int kod = errno;
            return blad(sciezka,
                        kod == ELOOP ? QStringLiteral("plik jest dowiązaniem symbolicznym") : BladSystemu::opis(kod));
        }
        struct stat otwarty {};
        if (::fstat(plik, &otwarty) != 0 || !S_ISREG(otwarty.st_mode)) {
            ::close(plik);
            return blad(sciezka, QStringLiteral("nie jest zwykłym plikiem"));
        }
        int zajeta = 0;
        while ((zajeta = ::flock(plik, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (zajeta != 0) {
            const int kod = errno;
            ::close(plik);
            if (kod == EWOULDBLOCK)
                return Stan::Cudza;
            return blad(sciezka, BladSystemu::opis(kod));
        }
        struct stat teraz {};
        if (::fstat(plik, &otwarty) == 0 && otwarty.st_nlink > 0 && ::lstat(nazwa.constData(), &teraz) == 0
            && teraz.st_dev == otwarty.st_dev && teraz.st_ino == otwarty.st_ino) {
            m_sciezka = sciezka;
            m_plik = plik;
            return Stan::Nasza;
        }
        ::close(plik);
    }
    return Stan::Cudza;
}

void BlokadaPliku::zwolnij()
{
    if (m_plik < 0)
        return;
    // Not told: a file left here is a free lock, taken and removed by the next pickup.
    static_cast<void>(::unlink(QFile::encodeName(m_sciezka).constData()));
    ::close(m_plik);
    m_plik = -1;
    m_sciezka.clear();
}
