#include "common/BlokadaPliku.h"

#include "BlokadaWInnymProcesie.h"
#include "KrokPrzedWywolaniem.h"
#include "ZmianyNazwy.h"
#include "common/BladSystemu.h"
#include "common/FlockPliku.h"
#include "common/ZPowodem.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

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
        EXPECT_TRUE(zajetaDlaInnego<BlokadaPliku>(sciezka));
        EXPECT_TRUE(QFileInfo::exists(sciezka));
        blokada.usun();
        EXPECT_FALSE(QFileInfo::exists(sciezka)) << "the lock file goes with its lock";
        EXPECT_FALSE(zajetaDlaInnego<BlokadaPliku>(sciezka));
        EXPECT_FALSE(QFileInfo::exists(sciezka));
    }
}

// The holder removes its file while it still holds the lock: one who opened the file just before then finds, once
// it has the lock, that the file no longer bears the name, rather than holding a lock nobody else will meet.
TEST(BlokadaPliku, TheFileIsRemovedWhileItsLockIsStillHeld)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.zajecie.lock"));
    BlokadaPliku blokada;
    ASSERT_TRUE(wzieta(blokada.sprobuj(sciezka), BlokadaPliku::Stan::Nasza));
    std::optional<bool> zajetaPrzyUsunieciu;
    {
        const KrokPrzedWywolaniem krok(KrokPrzedWywolaniem::Wywolanie::Unlink, sciezka, [&] {
            zajetaPrzyUsunieciu = zajetaDlaInnego<BlokadaPliku>(sciezka);
        });
        blokada.usun();
    }
    EXPECT_EQ(zajetaPrzyUsunieciu, std::optional<bool>(true));
    EXPECT_FALSE(QFileInfo::exists(sciezka));
    EXPECT_FALSE(zajetaDlaInnego<BlokadaPliku>(sciezka)) << "let go once the file is gone";
}

// Between a taker's open and its lock a holder let go, removing the file, or another file took the name: a lock
// on the file opened would exclude nobody who opens the name, so the taker opens the name again and locks that.
TEST(BlokadaPliku, ALockOnAFileThatLostItsNameIsTakenAgainOnTheName)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.zajecie.lock"));
    for (const ZmianaNazwy &z : ZmianyNazwy()) {
        SCOPED_TRACE(z.nazwa);
        ASSERT_TRUE(TestSupport::writeAll(sciezka, QByteArray())) << "a lock file a killed holder left";
        BlokadaPliku blokada;
        {
            bool zmieniona = false;
            const KrokPrzedWywolaniem krok(
                KrokPrzedWywolaniem::Wywolanie::Flock, sciezka, [&] { zmieniona = z.wykonaj(sciezka); });
            ASSERT_TRUE(wzieta(blokada.sprobuj(sciezka), BlokadaPliku::Stan::Nasza));
            ASSERT_TRUE(krok.Wykonany());
            ASSERT_TRUE(zmieniona);
        }
        EXPECT_TRUE(QFileInfo::exists(sciezka));
        EXPECT_TRUE(zajetaDlaInnego<BlokadaPliku>(sciezka)) << "the lock is on the file that bears the name";
        blokada.usun();
        EXPECT_FALSE(QFileInfo::exists(sciezka));
    }
}

// A name whose file another program keeps replacing between a taker's open and its lock is given up: the take fails
// with why, after a bounded number of attempts, never holding a file that lost the name.
TEST(BlokadaPliku, ATakeGivesUpANameWhoseFileKeepsBeingReplaced)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.zajecie.lock"));
    const ZmianaNazwy zastapienie = ZmianyNazwy()[1];
    ASSERT_TRUE(zastapienie.zostajePlik);
    ASSERT_TRUE(TestSupport::writeAll(sciezka, QByteArray()));
    BlokadaPliku blokada;
    Rezultat<BlokadaPliku::Stan> stan = BlokadaPliku::Stan::Cudza;
    {
        // Far more times than a take tries the name: one that never gave up would take it in the end.
        const KrokPrzedWywolaniem krok(
            KrokPrzedWywolaniem::Wywolanie::Flock,
            sciezka,
            [&] { ASSERT_TRUE(zastapienie.wykonaj(sciezka)); },
            0,
            1000);
        stan = blokada.sprobuj(sciezka);
    }
    ASSERT_FALSE(stan);
    EXPECT_EQ(stan.blad().toStdString(),
              ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka)),
                       FlockPliku::kNazwaWciazZmieniana)
                  .toStdString());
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
// shares) and the like keep them on the computer that takes them, so no lock is made in such a folder: taking it
// fails with why.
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
        {"AFS", 0x5346414F, false},
        {"Coda", 0x73757245, false},
        {"NCP", 0x564C, false},
    };
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.txt.lock"));
    const QString odmowa =
        ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka)),
                 BlokadaPliku::kUdzialBezBlokad.arg(QDir::toNativeSeparators(dir.path())));
    for (const auto &s : kSystemy) {
        SCOPED_TRACE(s.nazwa);
        EXPECT_EQ(BlokadaPliku::ObejmujeWszystkieKomputery(s.typ), s.obejmuje);
        const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow, s.typ);
        BlokadaPliku blokada;
        const Rezultat<BlokadaPliku::Stan> stan = blokada.sprobuj(sciezka);
        if (s.obejmuje) {
            EXPECT_TRUE(wzieta(stan, BlokadaPliku::Stan::Nasza));
        } else {
            ASSERT_FALSE(stan);
            EXPECT_EQ(stan.blad(), odmowa);
            EXPECT_FALSE(QFileInfo::exists(sciezka)) << "no lock file is made there";
        }
    }
}

// A lock the system refuses, or one a signal interrupts every time, fails with its reason. The attempt takes away the
// file it made, which would otherwise stand for a lock nobody ever held; a file that stood there before stays.
TEST(BlokadaPliku, AnAttemptTheSystemRefusesLeavesNoFileItMade)
{
    const struct {
        int blad;
        int razy;
    } kOdmowy[] = {{ENOLCK, 1}, {EINTR, -1}};
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{G}.zajecie.lock"));
    for (const auto &o : kOdmowy) {
        for (const bool byl : {false, true}) {
            SCOPED_TRACE(BladSystemu::opis(o.blad).toStdString() + (byl ? ", a file left before" : ", no file"));
            if (byl) {
                ASSERT_TRUE(TestSupport::writeAll(sciezka, QByteArray()));
            }
            BlokadaPliku blokada;
            Rezultat<BlokadaPliku::Stan> stan = BlokadaPliku::Stan::Nasza;
            {
                const KrokPrzedWywolaniem odmowa(KrokPrzedWywolaniem::Wywolanie::Flock, sciezka, {}, o.blad, o.razy);
                stan = blokada.sprobuj(sciezka);
                EXPECT_TRUE(odmowa.Wykonany());
            }
            ASSERT_FALSE(stan);
            EXPECT_TRUE(stan.blad().endsWith(BladSystemu::opis(o.blad))) << stan.blad().toStdString();
            EXPECT_EQ(QFileInfo::exists(sciezka), byl);
            QFile::remove(sciezka);
        }
    }
}
