#include "common/IniFile.h"
#include "common/Cp1250.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kSample = "; komentarz na początku\r\n"
                           "[Wydruk]\r\n"
                           "MarginX=3,5\r\n"
                           "Nieznany=zostaje\r\n"
                           "\r\n"
                           "[Inne]\r\n"
                           "Nazwa=Przychodnia \xa3\xf3\x64\x9f\r\n";

} // namespace

TEST(IniFile, KeepsValuesVerbatimAndMatchesNamesWithoutCase)
{
    IniFile ini;
    ini.setText(Cp1250::decode(kSample));
    EXPECT_EQ(ini.readString(QStringLiteral("wydruk"), QStringLiteral("marginx")), QStringLiteral("3,5"));
    EXPECT_EQ(ini.readString(QStringLiteral("INNE"), QStringLiteral("Nazwa")), QStringLiteral("Przychodnia Łódź"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Wydruk"), QStringLiteral("MarginX"), 7), 7); // not a whole number
    EXPECT_EQ(ini.readString(QStringLiteral("Brak"), QStringLiteral("x"), QStringLiteral("dom")),
              QStringLiteral("dom"));
}

TEST(IniFile, RewriteKeepsUnknownKeysCommentsAndOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(path, kSample));

    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.writeString(QStringLiteral("WYDRUK"), QStringLiteral("marginx"), QStringLiteral("4,25"));
    ini.writeInteger(QStringLiteral("Wydruk"), QStringLiteral("Nowy"), 12);
    ini.writeBool(QStringLiteral("Nowa sekcja"), QStringLiteral("Flaga"), true);
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(TestSupport::readAll(path),
              QByteArray("; komentarz na początku\r\n"
                         "[Wydruk]\r\n"
                         "MarginX=4,25\r\n"
                         "Nieznany=zostaje\r\n"
                         "Nowy=12\r\n"
                         "\r\n"
                         "[Inne]\r\n"
                         "Nazwa=Przychodnia \xa3\xf3\x64\x9f\r\n"
                         "[Nowa sekcja]\r\n"
                         "Flaga=1\r\n"));
}

TEST(IniFile, FailedWriteLeavesOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(path, kSample));

    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.writeString(QStringLiteral("Inne"), QStringLiteral("Duzo"), QString(64 * 1024, QLatin1Char('x')));

    // A file-size limit makes the write fail part-way, as a full disk or a crash would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = ini.save(&error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TestSupport::readAll(path), kSample);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kardelo.ini")});
}

TEST(IniFile, MissingFileIsEmptyAndDeletesWork)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("brak.ini")));
    EXPECT_TRUE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());

    ini.setText(QStringLiteral("[A]\nx=1\ny=2\n[B]\nz=3\n"));
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.eraseSection(QStringLiteral("b"));
    EXPECT_EQ(ini.text(), QStringLiteral("[A]\r\ny=2\r\n"));
    EXPECT_EQ(ini.keys(QStringLiteral("A")), QStringList{QStringLiteral("y")});
}
