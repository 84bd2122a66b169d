/*
 * Checks how number files reach the program: PlikNumerowXML unpacks an XMZ archive into a fixed
 * XML path under the documents folder, and WybierzPlikNumerow opens the file dialog used to pick a
 * file. The fixture points the global documents folder at a temporary directory, so the unpacked
 * file lands at cel(). The tests then read DialogService::shown() to see which dialogs were
 * raised. Archives are built on the spot with libzip through archiwum().
 */
#include "registers/forms/PlikNumerowXML.h"
#include "data/CzytanieXml.h"
#include "data/Globals.h"
#include "data/SL_Miejsca.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "registers/PlikNumerow.h"
#include "registers/Wniosek.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// A ZIP archive with one entry: a folder when the name ends in "/", else a file of that content.
QString archiwum(const QString &sciezka, const QString &nazwa, const QByteArray &tresc)
{
    int blad = 0;
    // ZIP_TRUNCATE replaces any file already at the path, so each call starts a fresh one-entry
    // archive.
    zip_t *zip = zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (nazwa.endsWith(QLatin1Char('/'))) {
        zip_dir_add(zip, nazwa.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    } else {
        // The last argument 0 tells libzip not to free the buffer; tresc must stay alive until
        // zip_close, which is when the data is read and written.
        zip_source_t *zrodlo = zip_source_buffer(zip, tresc.constData(), tresc.size(), 0);
        zip_file_add(zip, nazwa.toUtf8().constData(), zrodlo, ZIP_FL_ENC_UTF_8);
    }
    // Nothing reaches the disk before zip_close.
    zip_close(zip);
    // Returning the path lets a call be written inline where a file name is expected.
    return sciezka;
}

class PlikNumerowXMLTest : public ::testing::Test
{
protected:
    // Declared before dir, so it is built first and destroyed last and lasts the whole test.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters, because cel() expects pliki_xml/plik_recepty.xml directly
        // under this folder.
        gKonfiguracja.Foldery.FolderDokumentow = dir.path() + QLatin1Char('/');
    }
    // Clearing the global keeps later tests from pointing at a directory that QTemporaryDir has
    // already removed.
    void TearDown() override { gKonfiguracja.Foldery.FolderDokumentow.clear(); }
    QString cel() const { return dir.filePath(QStringLiteral("pliki_xml/plik_recepty.xml")); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PlikNumerowXMLTest, AFormat4XmzIsUnpackedAndRead)
{
    const QByteArray xml = "<komunikat typ=\"NR_REC\"><osoba_upr_ind><lekarz nazwisko=\"NOWAK\"/></osoba_upr_ind>"
                           "<zakres_numerow nr-pocz=\"A\" nr-konc=\"B\" liczba-recept=\"5\"/></komunikat>";
    // The entry's own name, n.xml, does not carry over: the result must be the fixed path cel().
    const QString plik = PlikNumerowXML(nullptr, archiwum(dir.filePath(QStringLiteral("n.xmz")), "n.xml", xml));
    ASSERT_EQ(plik, cel());
    _Wniosek w;
    SL_Miejsca miejsca;
    // The file is read back with the Profil variant to prove the unpacked bytes are the whole
    // message.
    const Rezultat<> wczytano = PlikNumerow::CzytajPlikNumerow(plik, w, miejsca, PlikNumerow::Wariant::Profil);
    ASSERT_TRUE(wczytano.ok()) << qPrintable(wczytano.blad());
    EXPECT_EQ(w.format, 4);
    EXPECT_EQ(w.LiczbaRecept(), 5);
    // The surname is stored as NOWAK in the XML and expected as Nowak, so reading changes its
    // case.
    EXPECT_EQ(w.nazwisko, QStringLiteral("Nowak"));
    // A successful unpack raises no dialog at all.
    EXPECT_TRUE(DialogService::shown().isEmpty());
}

TEST_F(PlikNumerowXMLTest, ArchivesWithoutXmlShowTheHelpAndWriteNothing)
{
    const QString losowe = dir.filePath(QStringLiteral("losowe.xmz"));
    ASSERT_TRUE(TestSupport::writeAll(losowe, QByteArray("\x50\x4b\x03\x04\x99\x01garbage", 14)));
    const QString pusty = dir.filePath(QStringLiteral("pusty.xmz"));
    ASSERT_TRUE(TestSupport::writeAll(pusty, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    // The four cases are an archive holding only a folder, the byte file pusty, the byte file
    // losowe, and an XML entry one byte larger than CzytanieXml::MaksRozmiar. Each must return an
    // empty string, raise exactly one help dialog and leave cel() unwritten.
    const QStringList przypadki = {
        archiwum(dir.filePath(QStringLiteral("folder.xmz")), QStringLiteral("katalog/"), QByteArray()),
        pusty,
        losowe,
        archiwum(dir.filePath(QStringLiteral("bomba.xmz")),
                 QStringLiteral("b.xml"),
                 QByteArray(CzytanieXml::MaksRozmiar + 1, '\0')),
    };
    for (const QString &p : przypadki) {
        // Resetting per case makes the count of one dialog apply to that archive alone.
        DialogService::reset();
        EXPECT_EQ(PlikNumerowXML(nullptr, p), QString()) << qPrintable(p);
        ASSERT_EQ(DialogService::shown().size(), 1) << qPrintable(p);
        EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Format XMZ"));
        EXPECT_TRUE(
            DialogService::shown().first().text.contains(QStringLiteral("<b>Obsługa  plików z rozszerzeniem XMZ</b>")));
        EXPECT_FALSE(QFile::exists(cel())) << qPrintable(p);
    }
}

TEST_F(PlikNumerowXMLTest, NumberFileDialogStartsInTheLastFolderElseInTheDocuments)
{
    // ReceptyPath is a global shared by all tests, so it is saved here and restored after the
    // loop.
    const QString zapamietany = gKonfiguracja.Recepta.ReceptyPath;
    // Three cases: no last folder, a remembered folder that does not exist, and an existing one.
    // Only the last becomes the start folder; the first two fall back to the documents folder.
    const struct {
        QString ostatni;
        QString start;
    } przypadki[] = {
        {QString(), FolderyPlikow::Dokumenty()},
        {dir.filePath(QStringLiteral("brak/")), FolderyPlikow::Dokumenty()},
        {dir.path() + QLatin1Char('/'), dir.path() + QLatin1Char('/')},
    };
    for (const auto &p : przypadki) {
        DialogService::reset();
        gKonfiguracja.Recepta.ReceptyPath = p.ostatni;
        // No file name is scripted, so the dialog returns nothing; the test only looks at the
        // folder it was opened in.
        EXPECT_TRUE(WybierzPlikNumerow(nullptr).wybrany.isEmpty());
        EXPECT_EQ(DialogService::fileDialogFolders(), QStringList{p.start});
    }
    gKonfiguracja.Recepta.ReceptyPath = zapamietany;
}

// The dialog offers the three kinds of number file, each showing its patterns once.
TEST_F(PlikNumerowXMLTest, NumberFileDialogNamesEachFiltersPatternsOnce)
{
    EXPECT_TRUE(WybierzPlikNumerow(nullptr).wybrany.isEmpty());
    EXPECT_EQ(DialogService::fileDialogFilters(),
              QStringList{QStringLiteral(
                  "Pliki recept (*.xml *.xmz);;Pliki recept tylko XML (*.xml);;Pliki recept tylko XMZ (*.xmz)")});
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
}
