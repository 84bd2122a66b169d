#include "common/AtomicFile.h"
#include "common/BladSystemu.h"

#include "support/PodgladSynchronizacji.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(AtomicFile, PrivateModeCreatesOwnerOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wynik.out"));
    ASSERT_TRUE(AtomicFile::write(path, "stare"));
    ASSERT_TRUE(AtomicFile::write(path, "nowe", AtomicFile::Mode::Private));
    EXPECT_EQ(TestSupport::readAll(path), QByteArray("nowe"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, MissingFolderIsReportedInPolish)
{
    const Rezultat<> zapis =
        AtomicFile::write(QStringLiteral("/nie/ma/takiego/folderu/plik.txt"), "x", AtomicFile::Mode::Normal);
    EXPECT_FALSE(zapis.ok());
    EXPECT_TRUE(zapis.blad().startsWith(QStringLiteral("Nie można zapisać pliku")));
}

// A write the disk cannot hold fails whole: the call says so, the old file stays as it was and no
// temporary file is left. The small case fits the write buffer and fails only when it is flushed.
TEST(AtomicFile, FailedWriteKeepsTheOldFileWhole)
{
    const struct {
        qint64 wolne;
        qsizetype rozmiar;
    } przypadki[] = {{0, 18}, {50, 103}, {8192, 12000}, {4096, 64 * 1024}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.rozmiar);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
        ASSERT_TRUE(TestSupport::writeAll(path, "[BazaDanych]\r\nx=1\r\n"));
        QString error;
        bool zapisany = true;
        {
            TestSupport::LimitRozmiaruPlikow pelnyDysk(p.wolne);
            const Rezultat<> zapis = AtomicFile::write(path, QByteArray(p.rozmiar, 'x'), AtomicFile::Mode::Private);
            zapisany = zapis.ok();
            error = zapis.blad();
        }
        EXPECT_FALSE(zapisany);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku ") + path)) << error.toStdString();
        EXPECT_EQ(TestSupport::readAll(path), QByteArray("[BazaDanych]\r\nx=1\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kardelo.ini")});
    }
}

TEST(AtomicFile, PrivateFolderIsMadeForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("nowy/pliki_xml"));
    ASSERT_TRUE(AtomicFile::makePrivateFolder(folder));
    EXPECT_EQ(TestSupport::mode(folder), 0700);
    EXPECT_EQ(TestSupport::mode(dir.filePath(QStringLiteral("nowy"))), 0700);
    ASSERT_TRUE(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    EXPECT_TRUE(AtomicFile::makePrivateFolder(folder));
    EXPECT_EQ(TestSupport::mode(folder), 0750);
    EXPECT_FALSE(AtomicFile::makePrivateFolder(QStringLiteral("/proc/nie/ma")));
}

namespace {

// Neither the C library's English text nor Qt's fallback may reach the user.
void bezAngielskiego(const QString &blad, int numer)
{
    EXPECT_FALSE(blad.contains(QString::fromLocal8Bit(std::strerror(numer)))) << blad.toStdString();
    EXPECT_FALSE(blad.contains(QStringLiteral("Unknown error"))) << blad.toStdString();
}

} // namespace

// Each failing step names the system's reason in Polish, taken from the failing call's errno; the
// old file stays whole and no temporary file is left.
TEST(AtomicFile, FailureGivesTheSystemsReasonInPolish)
{
    const struct {
        const char *krok;
        int numer;
        QString powod;
        std::function<QString(const QString &folder)> przygotuj; // returns the path to write
    } przypadki[] = {
        {"write past the file-size limit",
         EFBIG,
         QStringLiteral("Plik zbyt duży"),
         [](const QString &folder) { return folder + QStringLiteral("/kardelo.ini"); }},
        {"open in a missing folder",
         ENOENT,
         QStringLiteral("Nie ma takiego pliku ani katalogu"),
         [](const QString &folder) { return folder + QStringLiteral("/brak/kardelo.ini"); }},
        {"open below a file",
         ENOTDIR,
         QStringLiteral("Nie jest katalogiem"),
         [](const QString &folder) { return folder + QStringLiteral("/kardelo.ini/x.ini"); }},
        {"rename over a folder",
         EISDIR,
         QStringLiteral("Jest katalogiem"),
         [](const QString &folder) {
             QDir(folder).mkdir(QStringLiteral("folder.ini"));
             return folder + QStringLiteral("/folder.ini");
         }},
        {"sync the disk refuses",
         EIO,
         QStringLiteral("Błąd wejścia/wyjścia"),
         [](const QString &folder) { return folder + QStringLiteral("/kardelo.ini"); }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.krok);
        QTemporaryDir dir;
        const QString stary = dir.filePath(QStringLiteral("kardelo.ini"));
        ASSERT_TRUE(TestSupport::writeAll(stary, "[BazaDanych]\r\nx=1\r\n"));
        const QString path = p.przygotuj(dir.path());
        const QStringList przed = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QString error;
        bool zapisany = true;
        {
            std::optional<TestSupport::LimitRozmiaruPlikow> limit;
            if (p.numer == EFBIG)
                limit.emplace(4);
            PodgladSynchronizacji dysk(p.numer == EIO ? EIO : 0);
            const Rezultat<> zapis = AtomicFile::write(path, QByteArray(100, 'x'), AtomicFile::Mode::Private);
            zapisany = zapis.ok();
            error = zapis.blad();
        }
        EXPECT_FALSE(zapisany);
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, p.powod).toStdString());
        bezAngielskiego(error, p.numer);
        EXPECT_EQ(TestSupport::readAll(stary), QByteArray("[BazaDanych]\r\nx=1\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), przed);
    }
}

// The data is synced while it is still the temporary file, before the rename puts it in place; the
// folder is synced after the rename, so the new name outlasts a power cut too.
TEST(AtomicFile, DataIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(path, "stare"));
    PodgladSynchronizacji dysk;
    ASSERT_TRUE(AtomicFile::write(path, "nowe dane"));
    const QList<PodgladSynchronizacji::Plik> pliki = dysk.pliki();
    ASSERT_EQ(pliki.size(), 2);
    EXPECT_EQ(QFileInfo(pliki.first().sciezka).path(), QFileInfo(path).canonicalPath());
    EXPECT_NE(pliki.first().sciezka, QFileInfo(path).canonicalFilePath()) << "synced only after the rename";
    EXPECT_EQ(pliki.first().rozmiar, 9);
    EXPECT_EQ(pliki.last().sciezka, QFileInfo(path).canonicalPath());
    EXPECT_EQ(TestSupport::readAll(path), QByteArray("nowe dane"));
}

// A folder sync the disk refuses is told as a failed write, with the system's reason: the new name
// may not outlast a power cut. A new file is never put over one that is there.
TEST(AtomicFile, FailedFolderSyncIsToldAndANewFileNeverReplacesOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    {
        PodgladSynchronizacji dysk(EIO, true);
        const Rezultat<> zapis = AtomicFile::write(path, "nowe dane");
        ASSERT_FALSE(zapis);
        EXPECT_EQ(zapis.blad(), QStringLiteral("Nie można zapisać pliku %1: Błąd wejścia/wyjścia").arg(path));
        const Rezultat<> folder = AtomicFile::syncFolder(path);
        ASSERT_FALSE(folder);
        EXPECT_EQ(folder.blad(), QStringLiteral("Błąd wejścia/wyjścia"));
    }
    const QString nowy = dir.filePath(QStringLiteral("recepty.rec"));
    ASSERT_TRUE(AtomicFile::create(nowy, "szablon", AtomicFile::Mode::Private));
    EXPECT_EQ(TestSupport::mode(nowy), 0600);
    const Rezultat<> drugi = AtomicFile::create(nowy, "inny", AtomicFile::Mode::Private);
    ASSERT_FALSE(drugi);
    EXPECT_EQ(drugi.blad(), QStringLiteral("Nie można zapisać pliku %1: Plik istnieje").arg(nowy));
    EXPECT_EQ(TestSupport::readAll(nowy), QByteArray("szablon"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("kardelo.ini"), QStringLiteral("recepty.rec")}));
}

// When the folder is synced the file has its own name only: a crash from then on leaves no second
// name of it (a new practice database made from its template is such a file).
TEST(AtomicFile, FileHasOneNameWhenItsFolderIsSynced)
{
    const struct {
        const char *zapis;
        std::function<Rezultat<>(const QString &)> zapisz;
    } przypadki[] = {
        {"write", [](const QString &plik) { return AtomicFile::write(plik, "dane", AtomicFile::Mode::Private); }},
        {"create", [](const QString &plik) { return AtomicFile::create(plik, "szablon", AtomicFile::Mode::Private); }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.zapis);
        QTemporaryDir dir;
        const QString plik = dir.filePath(QStringLiteral("recepty.rec"));
        PodgladSynchronizacji dysk;
        ASSERT_TRUE(p.zapisz(plik));
        const QList<PodgladSynchronizacji::Plik> pliki = dysk.pliki();
        ASSERT_EQ(pliki.size(), 2);
        EXPECT_EQ(pliki.last().sciezka, QFileInfo(plik).canonicalPath());
        EXPECT_EQ(pliki.last().wpisy.join(QLatin1Char(' ')).toStdString(), "recepty.rec");
    }
}

// A symbolic link is written through to its file, and an existing file keeps its permissions.
TEST(AtomicFile, LinkIsWrittenThroughAndTheOldPermissionsStay)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("ustawienia.ini"));
    const QString link = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(plik, "stare"));
    ASSERT_TRUE(QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(plik, link));
    ASSERT_TRUE(AtomicFile::write(link, "nowe"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TestSupport::readAll(plik), QByteArray("nowe"));
    EXPECT_EQ(TestSupport::mode(plik), 0640);
}

TEST(BladSystemu, PolishTextsAndAPolishFallback)
{
    EXPECT_EQ(BladSystemu::opis(ENOSPC), QStringLiteral("Brak wolnego miejsca na urządzeniu"));
    EXPECT_EQ(BladSystemu::opis(EDQUOT), QStringLiteral("Przekroczony limit dyskowy"));
    EXPECT_EQ(BladSystemu::opis(EACCES), QStringLiteral("Brak dostępu"));
    EXPECT_EQ(BladSystemu::opis(EROFS), QStringLiteral("System plików wyłącznie do odczytu"));
    // What a lock the system refuses, interrupts or finds held without end says.
    EXPECT_EQ(BladSystemu::opis(ENOLCK), QStringLiteral("Brak dostępnych blokad"));
    EXPECT_EQ(BladSystemu::opis(EINTR), QStringLiteral("Przerwane wywołanie systemowe"));
    EXPECT_EQ(BladSystemu::opis(EAGAIN), QStringLiteral("Zasoby chwilowo niedostępne"));
    EXPECT_EQ(BladSystemu::opis(EDEADLK), QStringLiteral("Uniknięto zakleszczenia zasobów"));
    // What the link that gives a lock's file its name says where the folder's filesystem takes no more links or none.
    EXPECT_EQ(BladSystemu::opis(EMLINK), QStringLiteral("Za dużo dowiązań"));
    EXPECT_EQ(BladSystemu::opis(ENOSYS), QStringLiteral("Nie zaimplementowana funkcja"));
    EXPECT_EQ(BladSystemu::opis(EOPNOTSUPP), QStringLiteral("Operacja nie obsługiwana"));
    EXPECT_EQ(BladSystemu::opis(100000), QStringLiteral("Błąd systemu nr 100000"));
}
