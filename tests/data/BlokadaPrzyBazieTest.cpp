#include "data/BlokadaPrzyBazie.h"

#include "common/BladSystemu.h"
#include "common/BlokadaPliku.h"
#include "common/FlockPliku.h"
#include "common/WInnymProcesie.h"
#include "common/ZPowodem.h"
#include "support/BazaTestowa.h"
#include "support/KrokPrzedBlokadaRekordu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Takes another account in this (forked) process: uid, a primary group of its own numbered as uid, and grupy as its
// other groups.
bool zostanKontem(uid_t uid, const std::vector<gid_t> &grupy)
{
    return ::setgroups(grupy.size(), grupy.data()) == 0 && ::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0;
}

// A program of another account that does one thing (krok, run in a process of its own) and then lives on, holding
// what it took, until the object goes.
class ProgramKonta
{
public:
    ProgramKonta(uid_t uid, const std::vector<gid_t> &grupy, const std::function<bool()> &krok)
    {
        if (::pipe2(raport_, O_CLOEXEC) != 0 || ::pipe2(koniec_, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Its own copy of the end's writing side would keep it waiting for ever.
            ::close(raport_[0]);
            ::close(koniec_[1]);
            const char zrobione = zostanKontem(uid, grupy) && krok() ? '1' : '0';
            char nic = 0;
            if (::write(raport_[1], &zrobione, 1) == 1)
                static_cast<void>(::read(koniec_[0], &nic, 1));
            ::_exit(0);
        }
        ::close(raport_[1]);
        ::close(koniec_[0]);
    }
    ~ProgramKonta()
    {
        ::close(koniec_[1]);
        int status = 0;
        if (pid_ > 0)
            static_cast<void>(TestSupport::ZaczekajNaPotomka(pid_, status));
        ::close(raport_[0]);
    }
    ProgramKonta(const ProgramKonta &) = delete;
    ProgramKonta &operator=(const ProgramKonta &) = delete;

    // Whether its step was done; it lives on after.
    bool Zrobil() const
    {
        pollfd czekanie{raport_[0], POLLIN, 0};
        char zrobione = '0';
        return pid_ > 0 && ::poll(&czekanie, 1, TestSupport::kCzekanieMs) == 1 && ::read(raport_[0], &zrobione, 1) == 1
               && zrobione == '1';
    }

private:
    int raport_[2] = {-1, -1};
    int koniec_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class BlokadaPrzyBazieTest : public BazaTestowa
{
protected:
    QString sciezka() const { return katalog.filePath(QStringLiteral(".dane.rec.wysylka-G.lock")); }

    BlokadaPrzyBazie::Stan stan() const { return BlokadaPrzyBazie::Sprawdz(*modul, kNazwa).stan; }

    // Every file beside the data file but the data file itself: locks, and their temporary names.
    QStringList obokBazy() const
    {
        return QDir(katalog.path())
            .entryList({QStringLiteral(".dane.rec.*"), QStringLiteral("..dane.rec.*")},
                       QDir::Files | QDir::Hidden | QDir::System,
                       QDir::Name);
    }

    // Another program's sweep of the runs' locks; bezWlasciciela: no row names any run (else every one is named).
    QStringList zamiecione(bool bezWlasciciela = true) const
    {
        return WartoscRezultatu(BlokadaPrzyBazie::UsunPorzucone(
            *modul, QStringLiteral("wysylka-"), [=](const QString &) { return Rezultat<bool>(bezWlasciciela); }));
    }

    // What a record lock through a descriptor of the other program's own finds under the name: nothing, a lock held,
    // or a free one, which it then holds until it closes trzymany.
    BlokadaPrzyBazie::Stan zablokujJakoInny(int &trzymany) const
    {
        trzymany = ::open(QFile::encodeName(sciezka()).constData(), O_RDWR | O_CLOEXEC);
        if (trzymany < 0)
            return BlokadaPrzyBazie::Stan::Brak;
        struct flock zakres {};
        zakres.l_type = F_WRLCK;
        zakres.l_whence = SEEK_SET;
        return ::fcntl(trzymany, F_OFD_SETLK, &zakres) == 0 ? BlokadaPrzyBazie::Stan::Wolna
                                                            : BlokadaPrzyBazie::Stan::Trzymana;
    }

    // The test as another account runs it: uid and gid, no other group.
    bool jakoKonto(uid_t uid, gid_t gid, const std::function<bool()> &sprawdz) const
    {
        return WInnymProcesie(
            [&] { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && sprawdz(); });
    }
    // The same for an account with a group of its own and grupy as its other groups.
    static bool jakoKontoWGrupach(uid_t uid, const std::vector<gid_t> &grupy, const std::function<bool()> &sprawdz)
    {
        return WInnymProcesie([&] { return zostanKontem(uid, grupy) && sprawdz(); });
    }

    // The data folder as a practice shares it: its group's, set-group-ID, so that new files take its group, and the data
    // file of that group with its bits.
    void folderGrupy(mode_t folder, mode_t bazy) const
    {
        ASSERT_EQ(::chown(QFile::encodeName(katalog.path()).constData(), 0, kGrupaBazy), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(katalog.path()).constData(), folder), 0);
        ASSERT_EQ(::chown(QFile::encodeName(plik).constData(), 0, kGrupaBazy), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(plik).constData(), bazy), 0);
    }

    // An owner that took the lock under this account and was killed: its file stays, free.
    bool porzuconaPrzez(uid_t uid) const
    {
        return jakoKontoWGrupach(uid, {kGrupaBazy}, [this] {
            BlokadaPrzyBazie wlasciciel(*modul);
            const Rezultat<bool> wzieta = wlasciciel.Utworz(kNazwa);
            return wzieta && *wzieta;
        });
    }

    static inline const QString kNazwa = QStringLiteral("wysylka-G");
    static constexpr uid_t kNikt = 65534;
    static constexpr gid_t kGrupaBazy = 100;
    // Accounts of the data file's group, and one outside it.
    static constexpr uid_t kPierwsze = 60001;
    static constexpr uid_t kDrugie = 60002;
    static constexpr uid_t kTrzecie = 60003;
    static constexpr uid_t kSpozaGrupy = 60004;
};

// Beside the data file the lock is a record lock, the data file's own kind: it is taken whatever filesystem the data
// file lies on. A test makes no file and removes none: held while its owner lives (also to a record lock for
// reading, as an earlier version took it where it could only read the file), free once it let go leaving the file,
// missing once the owner's end removed it.
TEST_F(BlokadaPrzyBazieTest, ATestTellsHeldFreeAndMissingAndMakesNoFile)
{
    const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow, 0xFF534D42UL);
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Brak);
    EXPECT_FALSE(QFileInfo::exists(sciezka()));

    BlokadaPrzyBazie blokada(*modul);
    ASSERT_TRUE(WartoscRezultatu(blokada.Utworz(kNazwa)));
    EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Trzymana);
    BlokadaPrzyBazie inna(*modul);
    EXPECT_FALSE(WartoscRezultatu(inna.Utworz(kNazwa)));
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
    ASSERT_EQ(WartoscRezultatu(blokada.Zajmij(kNazwa)), BlokadaPrzyBazie::Zastana::Wzieta);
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
        EXPECT_TRUE(sprawdzenie.powod.endsWith(BlokadaPrzyBazie::kCoSprawdzic)) << sprawdzenie.powod.toStdString();
        ASSERT_TRUE(QFileInfo(sciezka()).isDir() ? QDir().rmdir(sciezka()) : QFile::remove(sciezka()));
    }
}

// On a shared folder without the set-group-ID bit a new file takes its maker's group. The lock's file takes the data
// file's group with its read and write bits, so an account that opens the data file through its group tests the lock;
// one that may not give it that group is told so when it takes the lock.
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
    ASSERT_TRUE(WartoscRezultatu(blokada.Utworz(kNazwa)));
    EXPECT_EQ(blokada.Uwaga().toStdString(), "");
    struct stat plikBlokady {};
    ASSERT_EQ(::stat(QFile::encodeName(sciezka()).constData(), &plikBlokady), 0);
    EXPECT_EQ(plikBlokady.st_gid, kGrupaBazy);
    EXPECT_EQ(plikBlokady.st_mode & 0777, 0660u);
    EXPECT_TRUE(stanInnego(kNikt, kGrupaBazy, BlokadaPrzyBazie::Stan::Trzymana));
    blokada.Pusc();
    EXPECT_TRUE(stanInnego(kNikt, kGrupaBazy, BlokadaPrzyBazie::Stan::Wolna));
    ASSERT_TRUE(QFile::remove(sciezka()));

    // An account outside the group makes the file: it cannot give it the data file's group, and says so.
    EXPECT_TRUE(jakoKonto(kNikt, kNikt, [this] {
        BlokadaPrzyBazie inna(*modul);
        const Rezultat<bool> wzieta = inna.Utworz(kNazwa);
        struct group *grupa = ::getgrgid(kGrupaBazy);
        const QString nazwa = grupa ? QString::fromLocal8Bit(grupa->gr_name) : QString::number(kGrupaBazy);
        return wzieta && *wzieta
               && inna.Uwaga().startsWith(BlokadaPrzyBazie::kBezGrupy.arg(QDir::toNativeSeparators(sciezka()), nazwa));
    }));
}

// Only its owner makes the lock's file, and it bears its name only once locked: another program that tests the name,
// or sweeps the locks beside the data file, at the very instant the owner takes it (here right before the owner's
// first lock call, holding what it locked through that call) never finds it free, and never makes the owner's take
// fail or read as held. Nothing but the lock's file stays.
TEST_F(BlokadaPrzyBazieTest, AnOwnersTakeNeverFailsWhileAnotherProgramTestsOrSweepsItsName)
{
    for (const bool zamiatanie : {false, true}) {
        SCOPED_TRACE(zamiatanie ? "a sweep" : "a test");
        std::optional<BlokadaPrzyBazie::Stan> widziany;
        int trzymany = -1;
        BlokadaPrzyBazie blokada(*modul);
        Rezultat<bool> wzieta(false);
        {
            const KrokPrzedBlokadaRekordu inny(QString(), [&] {
                if (zamiatanie) {
                    EXPECT_EQ(zamiecione(), QStringList());
                }
                widziany = zablokujJakoInny(trzymany);
            });
            wzieta = blokada.Utworz(kNazwa);
            EXPECT_EQ(inny.Wykonane(), 1);
        }
        if (trzymany >= 0)
            ::close(trzymany);
        ASSERT_TRUE(wzieta) << wzieta.blad().toStdString();
        EXPECT_TRUE(*wzieta) << "the owner's take reads as held";
        EXPECT_NE(widziany, std::optional(BlokadaPrzyBazie::Stan::Wolna)) << "the other program found it free";
        EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Trzymana);
        EXPECT_EQ(obokBazy(), QStringList{QFileInfo(sciezka()).fileName()});
        ASSERT_TRUE(Udany(blokada.Usun()));
    }
}

// The owner removes its lock's file at its end while a sweep or a test of another program has read the folder and
// opened the file, and not yet locked it: neither makes the file again, which would read to every program as the
// lock of a run nobody settled (a row still names the run, so the sweep would keep it). The sweep passes over the
// name, and the test finds no file.
TEST_F(BlokadaPrzyBazieTest, ASweepOrATestThatMeetsTheOwnersEndMakesNoFile)
{
    for (const bool zamiatanie : {true, false}) {
        SCOPED_TRACE(zamiatanie ? "a sweep" : "a test");
        BlokadaPrzyBazie wlasciciel(*modul);
        ASSERT_TRUE(WartoscRezultatu(wlasciciel.Utworz(kNazwa)));
        std::optional<BlokadaPrzyBazie::Stan> zastany;
        {
            const KrokPrzedBlokadaRekordu koniec(sciezka(), [&] { ASSERT_TRUE(Udany(wlasciciel.Usun())); });
            if (zamiatanie) {
                EXPECT_EQ(zamiecione(false), QStringList());
            } else {
                zastany = stan();
            }
            EXPECT_EQ(koniec.Wykonane(), 1);
        }
        EXPECT_EQ(obokBazy(), QStringList()) << "the owner's file was made again";
        EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Brak);
        if (!zamiatanie) {
            EXPECT_EQ(zastany, std::optional(BlokadaPrzyBazie::Stan::Brak));
        }
    }
}

// A lock the system keeps refusing, or a signal keeps interrupting, ends: the owner's take fails with the system's
// reason, leaving no file beside the data file, and a test of a file that stands cannot tell, and says why.
TEST_F(BlokadaPrzyBazieTest, ALockCallThatKeepsFailingEndsWithItsReasonAndLeavesNoFile)
{
    for (const int blad : {EINTR, EAGAIN, ENOLCK}) {
        SCOPED_TRACE(BladSystemu::opis(blad).toStdString());
        BlokadaPrzyBazie blokada(*modul);
        Rezultat<bool> wzieta(true);
        {
            const KrokPrzedBlokadaRekordu odmowa(QString(), {}, blad, -1);
            wzieta = blokada.Utworz(kNazwa);
        }
        ASSERT_FALSE(wzieta);
        EXPECT_EQ(wzieta.blad().toStdString(),
                  ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(sciezka())),
                           BladSystemu::opis(blad))
                      .toStdString());
        EXPECT_EQ(obokBazy(), QStringList());
    }
    ASSERT_TRUE(TestSupport::writeAll(sciezka(), QByteArray()));
    BlokadaPrzyBazie::Sprawdzenie sprawdzenie;
    {
        const KrokPrzedBlokadaRekordu przerwania(QString(), {}, EINTR, -1);
        sprawdzenie = BlokadaPrzyBazie::Sprawdz(*modul, kNazwa);
    }
    EXPECT_EQ(sprawdzenie.stan, BlokadaPrzyBazie::Stan::Nieznany);
    EXPECT_TRUE(sprawdzenie.powod.contains(BladSystemu::opis(EINTR))) << sprawdzenie.powod.toStdString();
}

// Only a hold reads as held. A lock its owner let go leaving the file (a run killed before anybody picked it up) is
// swept by another program: it reads the rows' marks once the file is free, and removes the file when no mark names
// its owner. A third program that tests the lock at every step of that sweep (before each of the sweep's lock calls,
// and while it reads the marks) reads it free, never as a live run, and one that takes it over there (the pickup of
// the owner's own folder) is never refused it as held: where the sweep holds the removal byte and stands still, it is
// told to try again.
TEST_F(BlokadaPrzyBazieTest, AThirdProgramNeverReadsAnotherProgramsSweepAsAHold)
{
    for (const bool nikt : {false, true}) {
        SCOPED_TRACE(nikt ? "no mark names the owner: the file goes" : "a mark names the owner: the file stays");
        {
            BlokadaPrzyBazie wlasciciel(*modul);
            ASSERT_TRUE(WartoscRezultatu(wlasciciel.Utworz(kNazwa)));
        }
        ASSERT_EQ(stan(), BlokadaPrzyBazie::Stan::Wolna);
        bool wTrzecim = false; // the copy of the test the third program runs in steps over nothing
        QList<bool> wolna;
        QList<bool> przejeta;
        const auto trzeci = [&] {
            if (wTrzecim)
                return;
            wTrzecim = true;
            wolna << WInnymProcesie([this] { return stan() == BlokadaPrzyBazie::Stan::Wolna; });
            przejeta << WInnymProcesie([this] {
                BlokadaPrzyBazie przejmujaca(*modul);
                const Rezultat<BlokadaPrzyBazie::Zastana> zastana = przejmujaca.Zajmij(kNazwa);
                // While the sweep holds the removal byte, which it lets go only as it goes on, the take over is told
                // why and to try again in a moment.
                return zastana ? *zastana != BlokadaPrzyBazie::Zastana::Trzymana
                               : zastana.blad().contains(FlockPliku::kUsuwanyPrzezInny);
            });
            wTrzecim = false;
        };
        QStringList nieusuniete;
        {
            const KrokPrzedBlokadaRekordu przedKazdym(sciezka(), trzeci, 0, -1);
            nieusuniete = WartoscRezultatu(
                BlokadaPrzyBazie::UsunPorzucone(*modul, QStringLiteral("wysylka-"), [&](const QString &) {
                    trzeci();
                    return Rezultat<bool>(nikt);
                }));
        }
        EXPECT_EQ(nieusuniete, QStringList());
        EXPECT_GE(wolna.size(), nikt ? 4 : 2);
        EXPECT_FALSE(wolna.contains(false)) << "a third program read the sweep as a live run";
        EXPECT_FALSE(przejeta.contains(false)) << "a third program's take-over was refused as held";
        EXPECT_EQ(QFileInfo::exists(sciezka()), !nikt);
        QFile::remove(sciezka());
    }
}

// A lock whose test a signal keeps interrupting, or whose name another program keeps giving to another file, cannot be
// tested either, and a test gives up on it: it says why and to try again, never to check this account's rights or
// what stands under the name.
TEST_F(BlokadaPrzyBazieTest, ALockThatCannotBeTestedForAWhileSaysToTryAgain)
{
    const auto zastap = [this] {
        const QString nowy = sciezka() + QStringLiteral(".nowy");
        ASSERT_TRUE(TestSupport::writeAll(nowy, QByteArray()));
        ASSERT_EQ(std::rename(QFile::encodeName(nowy).constData(), QFile::encodeName(sciezka()).constData()), 0);
    };
    const struct {
        const char *nazwa;
        QString sciezka;
        std::function<void()> krok;
        int blad;
        int razy;
        QString powod;
    } przypadki[] = {
        {"a signal interrupts every call", QString(), {}, EINTR, -1, BladSystemu::opis(EINTR)},
        // Far more times than a test tries the name: one that never gave up would find it in the end.
        {"another file takes the name each time", sciezka(), zastap, 0, 1000, FlockPliku::kNazwaWciazZmieniana},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_TRUE(TestSupport::writeAll(sciezka(), QByteArray()));
        BlokadaPrzyBazie::Sprawdzenie sprawdzenie;
        {
            const KrokPrzedBlokadaRekordu krok(p.sciezka, p.krok, p.blad, p.razy);
            sprawdzenie = BlokadaPrzyBazie::Sprawdz(*modul, kNazwa);
        }
        EXPECT_EQ(sprawdzenie.stan, BlokadaPrzyBazie::Stan::Nieznany);
        EXPECT_EQ(
            sprawdzenie.powod.toStdString(),
            ZPowodem(
                ZPowodem(QStringLiteral("Nie można sprawdzić blokady [%1]!").arg(QDir::toNativeSeparators(sciezka())),
                         p.powod),
                BlokadaPrzyBazie::kSprobujPonownie)
                .toStdString());
        ASSERT_TRUE(QFile::remove(sciezka()));
    }
}

// A take killed between making its file under a temporary name and giving it the lock's name leaves that name, which
// the next sweep removes once nobody holds it. A temporary name a live take holds stays, and so does any other file.
TEST_F(BlokadaPrzyBazieTest, ASweepRemovesATemporaryNameAKilledTakeLeftOnceItIsFree)
{
    const QString porzucona = katalog.filePath(QStringLiteral("..dane.rec.wysylka-G.lock.k2x9a"));
    const QString trzymana = katalog.filePath(QStringLiteral("..dane.rec.wysylka-H.lock.7h3"));
    const QString inna = katalog.filePath(QStringLiteral("..dane.rec.wysylka-G.lock.kopia-zapasowa"));
    for (const QString &s : {porzucona, trzymana, inna}) {
        ASSERT_TRUE(TestSupport::writeAll(s, QByteArray()));
    }
    const int zywa = ::open(QFile::encodeName(trzymana).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(zywa, 0);
    struct flock zakres {};
    zakres.l_type = F_WRLCK;
    zakres.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(zywa, F_OFD_SETLK, &zakres), 0);

    EXPECT_EQ(zamiecione(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(porzucona));
    EXPECT_TRUE(QFileInfo::exists(trzymana));
    EXPECT_TRUE(QFileInfo::exists(inna));
    ::close(zywa);
}

// Three accounts of one group share the data file (0660 in a set-group-ID folder). The first one's job took its lock and
// was killed: its file stays, with the data file's bits and group. The second account takes it over (its question about
// the ended job) and holds it: to the first account and to a third one, a test reads it as held, a take over of their
// own is refused as held, and a sweep leaves it.
TEST_F(BlokadaPrzyBazieTest, ATakeOverByAnotherAccountIsSeenByEveryTestAndExcludesEveryTakeAndSweep)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts are had only as root";
    ASSERT_NO_FATAL_FAILURE(folderGrupy(02770, 0660));
    ASSERT_TRUE(porzuconaPrzez(kPierwsze));
    struct stat plikBlokady {};
    ASSERT_EQ(::stat(QFile::encodeName(sciezka()).constData(), &plikBlokady), 0);
    EXPECT_EQ(plikBlokady.st_mode & 0777, 0660u);
    EXPECT_EQ(plikBlokady.st_gid, kGrupaBazy);

    std::optional<BlokadaPrzyBazie> przejeta;
    const ProgramKonta drugie(kDrugie, {kGrupaBazy}, [&] {
        przejeta.emplace(*modul);
        const Rezultat<BlokadaPrzyBazie::Zastana> zastana = przejeta->Zajmij(kNazwa);
        return zastana && *zastana == BlokadaPrzyBazie::Zastana::Wzieta;
    });
    ASSERT_TRUE(drugie.Zrobil());
    for (const uid_t konto : {kPierwsze, kTrzecie}) {
        SCOPED_TRACE(konto);
        EXPECT_TRUE(jakoKontoWGrupach(konto, {kGrupaBazy}, [this] {
            return stan() == BlokadaPrzyBazie::Stan::Trzymana;
        })) << "a test read the lock free";
        EXPECT_TRUE(jakoKontoWGrupach(konto, {kGrupaBazy}, [this] {
            BlokadaPrzyBazie inna(*modul);
            const Rezultat<BlokadaPrzyBazie::Zastana> zastana = inna.Zajmij(kNazwa);
            return zastana && *zastana == BlokadaPrzyBazie::Zastana::Trzymana;
        })) << "a second take over was not refused as held";
        EXPECT_TRUE(jakoKontoWGrupach(konto, {kGrupaBazy}, [this] {
            const Rezultat<QStringList> nieusuniete = BlokadaPrzyBazie::UsunPorzucone(
                *modul, QStringLiteral("wysylka-"), [](const QString &) { return Rezultat<bool>(true); });
            return nieusuniete && nieusuniete->isEmpty();
        }));
        EXPECT_TRUE(QFileInfo::exists(sciezka())) << "a sweep removed the lock a take over holds";
    }
}

// An account outside the data file's group may not write the data file. Where it may read it, it tests the lock; where
// it may not, the test cannot tell and says to check this account's rights to read it. Either way it neither takes the
// lock over (an account that may only read the file would hold it for reading, unseen by every test and not excluding
// another such take) nor sweeps it, and its take over says why and to check its rights to write the file. An account of
// the group then takes it over.
TEST_F(BlokadaPrzyBazieTest, AnAccountThatMayNotWriteTheDataFileNeitherTakesTheLockOverNorSweepsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other accounts are had only as root";
    const struct {
        const char *nazwa;
        mode_t bazy;
        BlokadaPrzyBazie::Stan test;
    } przypadki[] = {
        {"it may read the data file", 0664, BlokadaPrzyBazie::Stan::Wolna},
        {"it may not read the data file", 0660, BlokadaPrzyBazie::Stan::Nieznany},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ASSERT_NO_FATAL_FAILURE(folderGrupy(02775, p.bazy));
        ASSERT_TRUE(porzuconaPrzez(kPierwsze));
        const QString plikBlokady = QDir::toNativeSeparators(sciezka());
        const QString brakDostepu = BladSystemu::opis(EACCES);
        EXPECT_TRUE(jakoKontoWGrupach(kSpozaGrupy, {}, [&] {
            const BlokadaPrzyBazie::Sprawdzenie sprawdzenie = BlokadaPrzyBazie::Sprawdz(*modul, kNazwa);
            const QString powod =
                p.test == BlokadaPrzyBazie::Stan::Wolna
                    ? QString()
                    : ZPowodem(
                        ZPowodem(QStringLiteral("Nie można sprawdzić blokady [%1]!").arg(plikBlokady), brakDostepu),
                        BlokadaPrzyBazie::kCoSprawdzic);
            return sprawdzenie.stan == p.test && sprawdzenie.powod == powod;
        })) << "its test";
        EXPECT_TRUE(jakoKontoWGrupach(kSpozaGrupy, {}, [&] {
            BlokadaPrzyBazie inna(*modul);
            const Rezultat<BlokadaPrzyBazie::Zastana> zastana = inna.Zajmij(kNazwa);
            return !zastana
                   && zastana.blad()
                          == ZPowodem(ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!").arg(plikBlokady),
                                               brakDostepu),
                                      BlokadaPrzyBazie::kCoSprawdzicPrzejecie);
        })) << "its take over";
        EXPECT_TRUE(jakoKontoWGrupach(kSpozaGrupy, {}, [this] {
            const Rezultat<QStringList> nieusuniete = BlokadaPrzyBazie::UsunPorzucone(
                *modul, QStringLiteral("wysylka-"), [](const QString &) { return Rezultat<bool>(true); });
            return nieusuniete && nieusuniete->isEmpty();
        }));
        EXPECT_TRUE(QFileInfo::exists(sciezka())) << "its sweep removed the lock";
        EXPECT_TRUE(jakoKontoWGrupach(kDrugie, {kGrupaBazy}, [this] {
            BlokadaPrzyBazie przejmujaca(*modul);
            const Rezultat<BlokadaPrzyBazie::Zastana> zastana = przejmujaca.Zajmij(kNazwa);
            return zastana && *zastana == BlokadaPrzyBazie::Zastana::Wzieta;
        })) << "an account of the group";
        QFile::remove(sciezka());
    }
}

// A free lock (its owner was killed) that another program sweeps, while a take over stands at a step of that sweep: the
// pickup of the owner's own folder, or a print job's question, that takes it over there; one that has taken only its
// first byte, between its two lock calls; or one that settled what the file stood for and removed it, with a file made
// again under the name that another take holds. The sweep removes nothing a take over holds, and the take over holds
// the file under the name after it.
TEST_F(BlokadaPrzyBazieTest, ASweepRemovesNoFileATakeOverHoldsAtAnyOfItsSteps)
{
    enum class Krok { PrzedTestem, PrzyOznaczeniach, PrzedBajtemUsuwania, PrzedSprawdzeniemPonownym };
    enum class Przejecie { Cale, PierwszyBajt, NowyPlik };
    const struct {
        const char *nazwa;
        Krok krok;
        Przejecie przejecie;
    } przypadki[] = {
        {"taken over before the sweep's test", Krok::PrzedTestem, Przejecie::Cale},
        {"taken over while the sweep reads the marks", Krok::PrzyOznaczeniach, Przejecie::Cale},
        {"taken over before the sweep takes its removal byte", Krok::PrzedBajtemUsuwania, Przejecie::Cale},
        {"its first byte taken before the sweep takes its removal byte",
         Krok::PrzedBajtemUsuwania,
         Przejecie::PierwszyBajt},
        {"its first byte taken before the sweep looks again", Krok::PrzedSprawdzeniemPonownym, Przejecie::PierwszyBajt},
        {"settled, removed and made again before the sweep takes its removal byte",
         Krok::PrzedBajtemUsuwania,
         Przejecie::NowyPlik},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        {
            BlokadaPrzyBazie wlasciciel(*modul);
            ASSERT_TRUE(WartoscRezultatu(wlasciciel.Utworz(kNazwa)));
        }
        std::optional<BlokadaPrzyBazie> przejeta;
        int pierwszyBajt = -1;
        bool przejeto = false;
        const auto przejmij = [&] {
            przejeto = true;
            switch (p.przejecie) {
            case Przejecie::Cale:
                przejeta.emplace(*modul);
                EXPECT_EQ(WartoscRezultatu(przejeta->Zajmij(kNazwa)), BlokadaPrzyBazie::Zastana::Wzieta);
                break;
            case Przejecie::NowyPlik: {
                BlokadaPrzyBazie rozstrzygajaca(*modul);
                EXPECT_EQ(WartoscRezultatu(rozstrzygajaca.Zajmij(kNazwa)), BlokadaPrzyBazie::Zastana::Wzieta);
                EXPECT_TRUE(Udany(rozstrzygajaca.Usun()));
                przejeta.emplace(*modul);
                EXPECT_TRUE(WartoscRezultatu(przejeta->ZajmijLubUtworz(kNazwa)));
                break;
            }
            case Przejecie::PierwszyBajt: {
                pierwszyBajt = ::open(QFile::encodeName(sciezka()).constData(), O_RDWR | O_CLOEXEC);
                EXPECT_EQ(TestSupport::ZablokujBajty(pierwszyBajt, 0, 1), 0);
                break;
            }
            }
        };
        // The sweep's record lock calls on the file: its test, its removal byte, its look again.
        int wywolanie = 0;
        QStringList nieusuniete;
        {
            const KrokPrzedBlokadaRekordu przedKazdym(
                sciezka(),
                [&] {
                    ++wywolanie;
                    if ((wywolanie == 1 && p.krok == Krok::PrzedTestem)
                        || (wywolanie == 2 && p.krok == Krok::PrzedBajtemUsuwania)
                        || (wywolanie == 3 && p.krok == Krok::PrzedSprawdzeniemPonownym))
                        przejmij();
                },
                0,
                -1);
            nieusuniete = WartoscRezultatu(
                BlokadaPrzyBazie::UsunPorzucone(*modul, QStringLiteral("wysylka-"), [&](const QString &) {
                    if (p.krok == Krok::PrzyOznaczeniach)
                        przejmij();
                    return Rezultat<bool>(true);
                }));
        }
        EXPECT_TRUE(przejeto) << "no take over came";
        EXPECT_EQ(nieusuniete, QStringList());
        EXPECT_TRUE(QFileInfo::exists(sciezka())) << "the sweep removed the file a take over holds";
        if (pierwszyBajt >= 0) {
            // The take over goes on to its second byte.
            EXPECT_EQ(TestSupport::ZablokujBajty(pierwszyBajt, 1, 1), 0);
        }
        EXPECT_EQ(stan(), BlokadaPrzyBazie::Stan::Trzymana);
        if (pierwszyBajt >= 0)
            ::close(pierwszyBajt);
        przejeta.reset();
        QFile::remove(sciezka());
    }
}

} // namespace
