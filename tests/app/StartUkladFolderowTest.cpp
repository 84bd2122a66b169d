#include "app/UkladFolderow.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartNazwyBazLekow, PeriodStartsInTheOddMonth)
{
    const struct {
        QDate dzien;
        const char *refundacja;
        const char *rejestr;
    } przypadki[] = {
        {QDate(2025, 2, 10), "Refundacja_2025_01.mdb", "RejestrLekowER_2025_01.mdb"},
        {QDate(2025, 1, 1), "Refundacja_2025_01.mdb", "RejestrLekowER_2025_01.mdb"},
        {QDate(2025, 12, 31), "Refundacja_2025_11.mdb", "RejestrLekowER_2025_11.mdb"},
        {QDate(2024, 10, 5), "Refundacja_2024_09.mdb", "RejestrLekowER_2024_09.mdb"},
    };
    for (const auto &p : przypadki) {
        const auto nazwy = UkladFolderow::NazwyPlikowLekow(p.dzien);
        EXPECT_EQ(nazwy.refundacja, QString::fromLatin1(p.refundacja));
        EXPECT_EQ(nazwy.rejestr, QString::fromLatin1(p.rejestr));
    }
}

class StartUkladFolderowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("program"));
        dane = dir.filePath(QStringLiteral("home/.local/share"));
        dokumenty = dir.filePath(QStringLiteral("home/Dokumenty"));
        QDir().mkpath(program);
        DataFile.clear();
        FolderLeki.clear();
    }
    QTemporaryDir dir;
    QString program, dane, dokumenty;
};

TEST_F(StartUkladFolderowTest, EmptyIniBesideTheProgramSelectsThePortableLayout)
{
    EXPECT_FALSE(UkladFolderow::JestPrzenosny(program));
    TestSupport::writeAll(program + QStringLiteral("/kardelo.ini"), QByteArray());
    ASSERT_TRUE(UkladFolderow::JestPrzenosny(program));

    const QString leki = UkladFolderow::UstawPrzenosny(program);
    EXPECT_EQ(gFolderProgramu, program + QStringLiteral("/"));
    EXPECT_EQ(leki, program + QStringLiteral("/bazalekow/"));
    EXPECT_EQ(gFolderUstawien, program + QStringLiteral("/inne/"));
    EXPECT_EQ(gFolderDokumentow, gFolderUstawien);
    EXPECT_EQ(gPlikUstawien, program + QStringLiteral("/kardelo.ini"));
    EXPECT_TRUE(gWersjaPrzenosna);
    EXPECT_TRUE(QDir(gFolderUstawien).exists());
    EXPECT_EQ(UkladFolderow::DataFilePrzenosny(), program + QStringLiteral("/BazaDanych/recepty.rec"));
}

TEST_F(StartUkladFolderowTest, InstalledLayoutUsesTheUserFolders)
{
    const QString leki = UkladFolderow::UstawZainstalowany(program, dane, dokumenty);
    EXPECT_FALSE(gWersjaPrzenosna);
    EXPECT_EQ(gFolderUstawien, dane + QStringLiteral("/Ambrelis/kardelo/"));
    EXPECT_EQ(leki, gFolderUstawien + QStringLiteral("bazalekow/"));
    EXPECT_TRUE(QDir(leki).exists());
    EXPECT_EQ(gPlikUstawien, gFolderUstawien + QStringLiteral("kardelo.ini"));
    EXPECT_EQ(gFolderDokumentow, dokumenty + QStringLiteral("/Kardelo/"));
    EXPECT_TRUE(QDir(gFolderDokumentow).exists());
}

TEST_F(StartUkladFolderowTest, ChosenDrugFolderAlwaysGetsASeparator)
{
    EXPECT_EQ(UkladFolderow::FolderLekow(QStringLiteral("/d/")), QStringLiteral("/d/"));
    FolderLeki = QStringLiteral("/leki");
    EXPECT_EQ(UkladFolderow::FolderLekow(QStringLiteral("/d/")), QStringLiteral("/leki/"));
    FolderLeki = QStringLiteral("/leki/");
    EXPECT_EQ(UkladFolderow::FolderLekow(QStringLiteral("/d/")), QStringLiteral("/leki//"));
}

TEST_F(StartUkladFolderowTest, FirstStartCopiesTheTemplateAndRecordsIt)
{
    TestSupport::writeAll(program + QStringLiteral("/tempdb"), "TEMPLATE");
    UkladFolderow::UstawZainstalowany(program, dane, dokumenty);
    ASSERT_TRUE(UkladFolderow::PrzygotujDataFile());
    EXPECT_EQ(DataFile, gFolderDokumentow + QStringLiteral("recepty.rec"));
    EXPECT_EQ(TestSupport::readAll(DataFile), QByteArray("TEMPLATE"));
    EXPECT_EQ(QFile::permissions(DataFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    IniFile ini(gPlikUstawien);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), DataFile);
}

TEST_F(StartUkladFolderowTest, ExistingDataFileIsUsedNotOverwritten)
{
    TestSupport::writeAll(program + QStringLiteral("/tempdb"), "TEMPLATE");
    UkladFolderow::UstawZainstalowany(program, dane, dokumenty);
    TestSupport::writeAll(gFolderDokumentow + QStringLiteral("recepty.rec"), "MINE");
    ASSERT_TRUE(UkladFolderow::PrzygotujDataFile());
    EXPECT_EQ(TestSupport::readAll(DataFile), QByteArray("MINE"));
}

TEST_F(StartUkladFolderowTest, MissingTemplateLeavesNoDataFile)
{
    UkladFolderow::UstawZainstalowany(program, dane, dokumenty);
    EXPECT_FALSE(UkladFolderow::PrzygotujDataFile());
    EXPECT_TRUE(DataFile.isEmpty());
    EXPECT_FALSE(QFile::exists(gPlikUstawien));
}

} // namespace
