#include "sender/RezerwaMiejsca.h"

#include "sender/PlikBezpieczny.h"

#include "common/BladSystemu.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

RezerwaMiejsca::~RezerwaMiejsca()
{
    zwolnij();
}

Rezultat<> RezerwaMiejsca::zajmij(const QString &sciezka, qint64 bajty, int czesci)
{
    zwolnij();
    const QByteArray nazwa = QFile::encodeName(sciezka);
    auto blad = [&sciezka](int kod) {
        return Rezultat<>::Blad(QStringLiteral("Nie można zarezerwować miejsca w folderze %1: %2")
                                    .arg(QFileInfo(sciezka).path(), BladSystemu::opis(kod)));
    };
    // What an earlier run of the same request left goes first, unless that run still holds it; a link
    // goes, never its target. The new file stays locked while it holds the room.
    static_cast<void>(PlikBezpieczny::usunPorzucony(AT_FDCWD, nazwa));
    const int plik = PlikBezpieczny::utworzZablokowany(AT_FDCWD, nazwa);
    if (plik < 0) {
        return blad(errno);
    }
    // Whole blocks: a part smaller than a block would give nothing back.
    struct statvfs st {};
    const qint64 blok = ::fstatvfs(plik, &st) == 0 && st.f_frsize > 0 ? qint64(st.f_frsize) : 4096;
    const qint64 czesc = (bajty + blok - 1) / blok * blok;
    const int kod = ::posix_fallocate(plik, 0, czesc * czesci);
    if (kod != 0) {
        ::unlink(nazwa.constData());
        ::close(plik);
        return kod == EFBIG ? Rezultat<>() : blad(kod);
    }
    m_sciezka = sciezka;
    m_plik = plik;
    m_czesc = czesc;
    m_czesci = czesci;
    return {};
}

void RezerwaMiejsca::oddajCzesc()
{
    if (m_czesci > 1 && ::ftruncate(m_plik, m_czesc * (m_czesci - 1)) == 0) {
        --m_czesci;
        return;
    }
    zwolnij();
}

void RezerwaMiejsca::zwolnij()
{
    if (m_plik < 0) {
        return;
    }
    ::unlink(QFile::encodeName(m_sciezka).constData());
    ::close(m_plik);
    m_plik = -1;
    m_czesci = 0;
    m_sciezka.clear();
}
