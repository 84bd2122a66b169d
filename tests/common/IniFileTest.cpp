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

TEST(IniFile, ValuesOutsideCp1250WriteTheWholeFileAsUtf8WithAMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    const struct {
        QString wartosc;
        bool utf8;
    } przypadki[] = {
        {QStringLiteral("/home/ola/Документи/recepty.rec"), true},
        {QStringLiteral("peña"), true},
        {QStringLiteral("Przychodnia Łódź €"), false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wartosc.toStdString());
        IniFile ini(path);
        ini.writeString(QStringLiteral("Inne"), QStringLiteral("Nazwa"), QStringLiteral("Łąka"));
        ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), p.wartosc);
        ASSERT_TRUE(ini.save());
        const QByteArray zapisane = TestSupport::readAll(path);
        EXPECT_EQ(zapisane.startsWith("\xEF\xBB\xBF"), p.utf8);
        EXPECT_EQ(zapisane, p.utf8 ? "\xEF\xBB\xBF" + ini.text().toUtf8() : Cp1250::encode(ini.text()));
        IniFile odczyt(path);
        ASSERT_TRUE(odczyt.load());
        EXPECT_EQ(odczyt.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), p.wartosc);
        EXPECT_EQ(odczyt.readString(QStringLiteral("Inne"), QStringLiteral("Nazwa")), QStringLiteral("Łąka"));
    }
}

TEST(IniFile, FileWithAByteOrderMarkIsReadAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(
        TestSupport::writeAll(path, QByteArray("\xEF\xBB\xBF[Inne]\r\nNazwa=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n")));
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Inne")});
    EXPECT_EQ(ini.readString(QStringLiteral("Inne"), QStringLiteral("Nazwa")), QStringLiteral("Łódź"));
    // Every value fits cp1250 again: the file goes back to cp1250.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(TestSupport::readAll(path), QByteArray("[Inne]\r\nNazwa=\xa3\xf3\x64\x9f\r\n"));
}

TEST(IniFile, BlanksAroundNamesAndValuesAreDropped)
{
    const struct {
        const char *wiersz;
        const char *klucz;
        const char *wartosc;
    } przypadki[] = {
        {"DataFile = /srv/dane/recepty.rec", "DataFile", "/srv/dane/recepty.rec"},
        {"HasloBazyDanych =vexor", "HasloBazyDanych", "vexor"},
        {"  MarginX=\t3,5  ", "MarginX", "3,5"},
        {"Stopka= wydruk  własny ", "Stopka", "wydruk  własny"},
        {"Pusty =   ", "Pusty", ""},
    };
    for (const auto &p : przypadki) {
        IniFile ini;
        ini.setText(QStringLiteral("[ BazaDanych ]\r\n") + QString::fromUtf8(p.wiersz) + QStringLiteral("\r\n"));
        EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QString::fromUtf8(p.klucz), QStringLiteral("brak")),
                  QString::fromUtf8(p.wartosc))
            << p.wiersz;
        EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("BazaDanych")});
        // The rewritten line has no blanks around "=" and reads back the same.
        ini.setText(ini.text());
        EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QString::fromUtf8(p.klucz)),
                  QString::fromUtf8(p.wartosc));
        EXPECT_TRUE(ini.text().contains(QString::fromUtf8(p.klucz) + QLatin1Char('=') + QString::fromUtf8(p.wartosc)
                                        + QStringLiteral("\r\n")));
    }
}
