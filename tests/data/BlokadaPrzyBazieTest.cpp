#include "data/BlokadaPrzyBazie.h"

#include "common/BlokadaPliku.h"
#include "common/WInnymProcesie.h"
#include "support/BazaTestowa.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class BlokadaPrzyBazieTest : public BazaTestowa
{
protected:
    QString sciezka() const { return QFileInfo(plik).dir().filePath(QStringLiteral(".dane.rec.wysylka-G.lock")); }

    BlokadaPrzyBazie::Stan stan() const { return BlokadaPrzyBazie::Sprawdz(*modul, kNazwa).stan; }

    // The test as another account runs it: uid and gid, no other group.
    bool jakoKonto(uid_t uid, gid_t gid, const std::function<bool()> &sprawdz) const
    {
        return WInnymProcesie(
            [&] { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && sprawdz(); });
    }

    static inline const QString kNazwa = QStringLiteral("wysylka-G");
    static constexpr uid_t kNikt = 65534;
    static constexpr gid_t kGrupaBazy = 100;
};

// Beside the data file the lock is a record lock, the data file's own kind: it is taken whatever filesystem the data
// file lies on. A test makes no file and removes none: held while its owner lives (also to a record lock for
// reading, as an account that may only read the file takes it), free once it let go leaving the file, missing once
// the owner's end removed it.
TEST_F(BlokadaPrzyBazieTest, ATestTellsHeldFreeAndMissingAndMakesNoFile)
{
    const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow, 0xFF534D42UL);
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Brak);
    EXPECT_FALSE(QFileInfo::exists(sciezka()));

    BlokadaPrzyBazie blokada(*modul);
    ASSERT_TRUE(WartoscRezultatu(blokada.Zajmij(kNazwa)));
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Trzymana);
    BlokadaPrzyBazie inna(*modul);
    EXPECT_FALSE(WartoscRezultatu(inna.Zajmij(kNazwa)));
    const int doOdczytu = ::open(QFile::encodeName(sciezka()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(doOdczytu, 0);
    struct flock zakres {};
    zakres.l_type = F_RDLCK;
    zakres.l_whence = SEEK_SET;
    EXPECT_NE(::fcntl(doOdczytu, F_OFD_SETLK, &zakres), 0);
    ::close(doOdczytu);

    blokada.Pusc();
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Wolna);
    EXPECT_TRUE(QFileInfo::exists(sciezka())) << "let go without its end, the file stays";
    ASSERT_TRUE(WartoscRezultatu(blokada.Zajmij(kNazwa)));
    ASSERT_TRUE(Udany(blokada.Usun()));
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Brak);
    EXPECT_FALSE(QFileInfo::exists(sciezka()));
}

// What stands under the lock's name and cannot be locked holds: the test cannot tell, and says why, naming the file.
TEST_F(BlokadaPrzyBazieTest, WhatCannotBeLockedIsTestedAsUnknownWithWhy)
{
    const QString cel = katalog.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "x"));
    const struct {
        const char *nazwa;
        bool (*postaw)(const QByteArray &sciezka, const QByteArray &cel);
        const char *powod;
    } kPrzypadki[] = {
        {"a folder",
         [](const QByteArray &s, const QByteArray &) { return ::mkdir(s.constData(), 0700) == 0; },
         "nie jest zwykłym plikiem"},
        {"a FIFO",
         [](const QByteArray &s, const QByteArray &) { return ::mkfifo(s.constData(), 0600) == 0; },
         "nie jest zwykłym plikiem"},
        {"a link",
         [](const QByteArray &s, const QByteArray &c) { return ::symlink(c.constData(), s.constData()) == 0; },
         "plik jest dowiązaniem symbolicznym"},
    };
    for (const auto &p : kPrzypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_TRUE(p.postaw(QFile::encodeName(sciezka()), QFile::encodeName(cel)));
        const BlokadaPrzyBazie::Sprawdzenie sprawdzenie = BlokadaPrzyBazie::Sprawdz(*modul, kNazwa);
        EXPECT_EQ(sprawdzenie.stan, BlokadaPrzyBazie::Stan::Nieznany);
        EXPECT_TRUE(sprawdzenie.powod.startsWith(
            QStringLiteral("Nie można sprawdzić blokady [%1]!").arg(QDir::toNativeSeparators(sciezka()))))
            << sprawdzenie.powod.toStdString();
        EXPECT_TRUE(sprawdzenie.powod.contains(QString::fromUtf8(p.powod))) << sprawdzenie.powod.toStdString();
        ASSERT_TRUE(QFileInfo(sciezka()).isDir() ? QDir().rmdir(sciezka()) : QFile::remove(sciezka()));
    }
}

// On a shared folder without the set-group-ID bit a new file takes its maker's group. The lock's file takes the data
// file's group with its read bits, so an account that opens the data file through its group tests the lock; one that
// may not give it that group is told so when it takes the lock.
TEST_F(BlokadaPrzyBazieTest, AnAccountOfTheDataFilesGroupTestsTheLockOnAFolderWithoutSetgid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts are had only as root";
    ASSERT_EQ(::chmod(QFile::encodeName(katalog.path()).constData(), 0777), 0) << "no set-group-ID bit";
    ASSERT_EQ(::chown(QFile::encodeName(plik).constData(), 0, kGrupaBazy), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(plik).constData(), 0660), 0);
    const auto stanInnego = [this](uid_t uid, gid_t gid, BlokadaPrzyBazie::Stan oczekiwany) {
        return jakoKonto(uid, gid, [&] { return stan() == oczekiwany; });
    };

    BlokadaPrzyBazie blokada(*modul);
    ASSERT_TRUE(WartoscRezultatu(blokada.Zajmij(kNazwa)));
    EXPECT_EQ(blokada.Uwaga().toStdString(), "");
    struct stat plikBlokady {};
    ASSERT_EQ(::stat(QFile::encodeName(sciezka()).constData(), &plikBlokady), 0);
    EXPECT_EQ(plikBlokady.st_gid, kGrupaBazy);
    EXPECT_EQ(plikBlokady.st_mode & 0777, 0640u);
    EXPECT_TRUE(stanInnego(kNikt, kGrupaBazy, BlokadaPrzyBazie::Stan::Trzymana));
    blokada.Pusc();
    EXPECT_TRUE(stanInnego(kNikt, kGrupaBazy, BlokadaPrzyBazie::Stan::Wolna));
    ASSERT_TRUE(QFile::remove(sciezka()));

    // An account outside the group makes the file: it cannot give it the data file's group, and says so.
    EXPECT_TRUE(jakoKonto(kNikt, kNikt, [this] {
        BlokadaPrzyBazie inna(*modul);
        const Rezultat<bool> wzieta = inna.Zajmij(kNazwa);
        struct group *grupa = ::getgrgid(kGrupaBazy);
        const QString nazwa = grupa ? QString::fromLocal8Bit(grupa->gr_name) : QString::number(kGrupaBazy);
        return wzieta && *wzieta
               && inna.Uwaga().startsWith(BlokadaPrzyBazie::kBezGrupy.arg(QDir::toNativeSeparators(sciezka()), nazwa));
    }));
}

} // namespace
