#include "common/AtomicFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    QString error;
    EXPECT_FALSE(
        AtomicFile::write(QStringLiteral("/nie/ma/takiego/folderu/plik.txt"), "x", AtomicFile::Mode::Normal, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku")));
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
            zapisany = AtomicFile::write(path, QByteArray(p.rozmiar, 'x'), AtomicFile::Mode::Private, &error);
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
