/*
 * Checks that both writers of the exchange folder, the sender query and the rendered referral
 * page, report a failed write and leave the folder as it was. SetUp points the program folders at
 * a temporary directory, creates the query folder and puts an XML document and an XSL stylesheet
 * there, which the page renderer reads. zapisy() pairs each writer with the start its failure
 * message must have. The test runs each writer under a 16-byte file size cap and compares the
 * folder listing taken before and after the call.
 */
#include "support/FolderProgramuTestowy.h"
#include "support/TestSupport.h"

#include "common/NameValueList.h"
#include "edocs/PodgladSkierowania.h"
#include "edocs/WymianaZNadawca.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One writer of the exchange folder and the call, which gives the user's message of its failure
// (empty when it wrote).
struct Zapis {
    const char *nazwa;
    // Start the failure message must have, including the query folder path, so a message naming
    // another folder fails the check.
    QString poczatekKomunikatu;
    std::function<QString()> zapisz;
};

class ZapisPlikowWymianyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(TestSupport::UstawFolderyProgramu(katalog.path()));
        // The folder must exist before the two input files below can be written into it.
        ASSERT_TRUE(QDir().mkpath(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)));
        ASSERT_TRUE(
            TestSupport::writeAll(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + PodgladSkierowania::kDokument,
                                  "<?xml version=\"1.0\"?><doc><name>Anna Kos</name></doc>"));
        // With a readable document and stylesheet in place, a failure of Renderuj can only come
        // from writing the page.
        ASSERT_TRUE(TestSupport::writeAll(
            WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + PodgladSkierowania::kArkusz,
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:output method=\"html\"/><xsl:template match=\"/\"><html><body><p>Skierowanie dla pacjenta: "
            "<xsl:value-of select=\"doc/name\"/></p></body></html></xsl:template></xsl:stylesheet>"));
    }

    QList<Zapis> zapisy()
    {
        const QString folder = WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery);
        // Both lambdas build their objects inside the call, so each run starts from the current
        // configuration folders.
        return {
            {"zapytanie dla nadawcy",
             QStringLiteral("Nie można zapisać pliku zapytania [") + folder,
             [] {
                 _ReceptaWystawcaInfo profil;
                 profil.ids = 1;
                 WymianaZNadawca wymiana(_PacjentInfo(), profil, gKonfiguracja.Foldery);
                 NameValueList zapytanie(QStringLiteral("pesel=44051401359\r\nimie=Jan\r\nnazwisko=Kowalski\r\n"));
                 return wymiana.ZapiszZapytanie(zapytanie).blad();
             }},
            {"strona skierowania",
             QStringLiteral("Nie można zapisać pliku [") + folder + PodgladSkierowania::kStronaDomyslna,
             [] { return PodgladSkierowania::Renderuj(gKonfiguracja.Foldery, QString()).blad(); }},
        };
    }

    // Removed with the fixture, so every test starts with empty program folders.
    QTemporaryDir katalog;
};

} // namespace

// A disk that cannot hold the file: the call fails with its message and leaves no file behind.
TEST_F(ZapisPlikowWymianyTest, AFailedWriteIsToldAndLeavesNoCutFile)
{
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.nazwa);
        const QStringList przed =
            QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::Hidden);
        QString komunikat;
        {
            // The cap holds only inside this block; the listing and the checks below run without
            // it. Sixteen bytes is smaller than either file's content.
            TestSupport::LimitRozmiaruPlikow pelnyDysk(16);
            komunikat = z.zapisz();
        }
        EXPECT_FALSE(komunikat.isEmpty());
        EXPECT_TRUE(komunikat.startsWith(z.poczatekKomunikatu)) << komunikat.toStdString();
        // The system's reason follows the message.
        EXPECT_TRUE(komunikat.contains(QStringLiteral("Nie można zapisać pliku ")
                                       + WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)))
            << komunikat.toStdString();
        // An unchanged listing means neither a cut file nor a temporary file was left behind.
        EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::Hidden),
                  przed);
    }
}
