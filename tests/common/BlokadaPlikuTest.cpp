#include "common/BlokadaPliku.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

bool wzieta(const Rezultat<BlokadaPliku::Stan> &stan, BlokadaPliku::Stan oczekiwany)
{
    return stan && *stan == oczekiwany;
}

// Whether another process would find the lock held.
bool zajetaDlaInnego(const QString &sciezka)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        BlokadaPliku inna;
        const bool cudza = wzieta(inna.sprobuj(sciezka), BlokadaPliku::Stan::Cudza);
        inna.zwolnij();
        ::_exit(cudza ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Whatever a killed holder left under the name (nothing, an empty file, an earlier version's lock naming its
// holder, here or on another computer) is a free lock: only a live holder keeps it, and its file goes with it.
TEST(BlokadaPliku, OnlyALiveHolderKeepsTheLockWhateverTheFileHolds)
{
    const struct {
        const char *nazwa;
        std::optional<QByteArray> tresc;
    } kPozostawione[] = {
        {"nothing", std::nullopt},
        {"an empty file", QByteArray("")},
        {"an earlier version's lock of another computer", "4242\nKardelo\ninny-komputer\n"},
    };
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.zajecie.lock"));
    for (const auto &p : kPozostawione) {
        SCOPED_TRACE(p.nazwa);
        if (p.tresc) {
            ASSERT_TRUE(TestSupport::writeAll(sciezka, *p.tresc));
        }
        BlokadaPliku blokada;
        ASSERT_TRUE(wzieta(blokada.sprobuj(sciezka), BlokadaPliku::Stan::Nasza));
        EXPECT_TRUE(zajetaDlaInnego(sciezka));
        EXPECT_TRUE(QFileInfo::exists(sciezka));
        blokada.zwolnij();
        EXPECT_FALSE(QFileInfo::exists(sciezka)) << "the lock file goes with its lock";
        EXPECT_FALSE(zajetaDlaInnego(sciezka));
        EXPECT_FALSE(QFileInfo::exists(sciezka));
    }
}

// A lock that cannot be made is a failure with its reason, never taken for a live holder.
TEST(BlokadaPliku, ALinkOrAFolderUnderTheNameIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("a.lock"));
    const QString cel = dir.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "x"));
    ASSERT_TRUE(QFile::link(cel, link));
    const QString folder = dir.filePath(QStringLiteral("b.lock"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString &sciezka : {link, folder}) {
        BlokadaPliku blokada;
        const Rezultat<BlokadaPliku::Stan> stan = blokada.sprobuj(sciezka);
        ASSERT_FALSE(stan);
        EXPECT_TRUE(stan.blad().startsWith(
            QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka))))
            << stan.blad().toStdString();
    }
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("x"));
}

// Locks reach every computer on local disks, NFS and cluster filesystems; SMB/CIFS, FUSE (sshfs, the desktop's
// shares) and the like keep them on the computer that takes them, so such a folder is refused.
TEST(BlokadaPliku, AFolderWhoseLocksStayOnOneComputerIsRefused)
{
    const struct {
        const char *nazwa;
        unsigned long typ;
        bool obejmuje;
    } kSystemy[] = {
        {"ext4", 0xEF53, true},
        {"xfs", 0x58465342, true},
        {"btrfs", 0x9123683E, true},
        {"tmpfs", 0x01021994, true},
        {"NFS", 0x6969, true},
        {"CIFS", 0xFF534D42, false},
        {"SMB2", 0xFE534D42, false},
        {"SMB", 0x517B, false},
        {"FUSE", 0x65735546, false},
        {"9P", 0x01021997, false},
    };
    for (const auto &s : kSystemy) {
        SCOPED_TRACE(s.nazwa);
        EXPECT_EQ(BlokadaPliku::ObejmujeWszystkieKomputery(s.typ), s.obejmuje);
    }
}
