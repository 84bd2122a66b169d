#include "common/AtomicFile.h"

#include "support/TestSupport.h"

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
