/*
 * Runs each of the program's file writers through the same checks: settings, layout sets, the
 * prescription preview picture, RTF and PDF export, print to file and unpacking the prescription
 * XML. The first check is that a write stopped by a file size limit fails, with a message naming
 * the file, and leaves the old bytes and the folder listing as they were. The second is that every
 * new file gets mode 0600, and a folder made for one gets 0700, under umask 022 and under 0. SetUp
 * builds the shared inputs for every test: the two documents the preview exports, a 4 KiB page
 * file and a zip holding one recepta.xml. zapisy() then wraps each writer as a closure over those
 * members. The last test checks that the preview's print path sends nothing when its page file
 * cannot be written.
 */
#include "StronyLiczone.h"
#include "common/ZPowodem.h"

#include "fakes/DrukarkiFake.h"
#include "support/TestSupport.h"

#include "common/BladSystemu.h"
#include "common/IniFile.h"
#include "data/Globals.h"
#include "data/PlikZestawow.h"
#include "data/ZestawDomyslny.h"
#include "platform/DrukDoPliku.h"
#include "platform/ZadanieDruku.h"
#include "printouts/PlikPodgladu.h"
#include "printouts/PodgladStron.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

namespace {

// One file writer of the program: where it writes inside the test folder, and the call, which
// gives false with the message the user would see.
struct Zapis {
    // Passed to SCOPED_TRACE, so a failing expectation names the writer it came from.
    const char *nazwa;
    QString plik;
    std::function<bool(const QString &plik, QString &komunikat)> zapisz;
};

// Each test gets its own temporary folder, fake printer backend, documents and preview.
class ZapisPlikowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path below lies in this folder, so the test stops here if it could not be made.
        ASSERT_TRUE(katalog.isValid());
        fake = &DrukarkiFake::Zainstaluj();
        tresc.setPlainText(QStringLiteral("Pacjent: Łucja Żółkiewska, PESEL 85010112345"));
        naglowek.setPlainText(QStringLiteral("Przychodnia Źródło"));
        podglad.Dokument = &tresc;
        podglad.Naglowek = &naglowek;
        // The hook is replaced by one that only reports success; TearDown sets it back to null.
        PodgladStron::OtworzPlik = [](const QUrl &) { return true; };
        strony = katalog.filePath(QStringLiteral("strony.pdf"));
        // 4096 bytes after the header, far over the 1024-byte limit of the print test, so writing
        // the pages out there must fail.
        ASSERT_TRUE(TestSupport::writeAll(strony, "%PDF-1.4 " + QByteArray(4096, 'x')));
        archiwum = katalog.filePath(QStringLiteral("recepta.zip"));
        zrobArchiwum();
    }
    void TearDown() override
    {
        // These hooks are global, so they are cleared here and are not carried into the next test;
        // WybierzPlik is set inside the print-to-file writer.
        DrukDoPliku::WybierzPlik = nullptr;
        PodgladStron::OtworzPlik = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
    }

    void zrobArchiwum()
    {
        int blad = 0;
        // ZIP_TRUNCATE replaces any archive already at the path instead of adding to it.
        zip_t *zip = zip_open(QFile::encodeName(archiwum).constData(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
        ASSERT_NE(zip, nullptr);
        // A freep of 0 leaves the buffer to the caller; kRecepta is static, so the bytes are still
        // there when zip_close writes them out.
        zip_source_t *zrodlo = zip_source_buffer(zip, kRecepta.constData(), kRecepta.size(), 0);
        ASSERT_GE(zip_file_add(zip, "recepta.xml", zrodlo, ZIP_FL_ENC_UTF_8), 0);
        // libzip writes the archive only at zip_close, so a non-zero result means there is no
        // usable zip.
        ASSERT_EQ(zip_close(zip), 0);
    }

    QString sciezka(const QString &nazwa) const { return katalog.filePath(nazwa); }

    // The preview's "Zapisz": the format follows the file's extension.
    std::function<bool(const QString &, QString &)> eksport()
    {
        // Captures this, so the closure works only while the fixture's preview and documents
        // exist.
        return [this](const QString &plik, QString &komunikat) {
            const Rezultat<> zapis = podglad.Eksportuj(plik);
            komunikat = zapis.blad();
            return zapis.ok();
        };
    }

    // Built anew on each call, so every closure sees the fixture's current members.
    QList<Zapis> zapisy()
    {
        return {
            {"ustawienia",
             sciezka(QStringLiteral("kardelo.ini")),
             [](const QString &plik, QString &komunikat) {
                 IniFile ini(plik);
                 ini.writeString(
                     QStringLiteral("BazaDanych"), QStringLiteral("HasloBazyDanych"), QStringLiteral("tajne"));
                 const Rezultat<> zapis = ini.save(AtomicFile::Mode::Private);
                 komunikat = zapis.blad();
                 return zapis.ok();
             }},
            {"zestawy wydruków",
             sciezka(QStringLiteral("kardelo_recepty.ini")),
             [](const QString &plik, QString &komunikat) {
                 _ReceptaParamZestawy lista;
                 ZestawDomyslny(lista, QStringLiteral("Domyślny"), nullptr);
                 // The result of this call is the writer's verdict; its error text becomes the
                 // message the test inspects.
                 const Rezultat<> zapisany = CzytajZapiszZestawy(lista, false, plik);
                 komunikat = zapisany.blad();
                 return zapisany.ok();
             }},
            {"podgląd recepty",
             sciezka(QStringLiteral("podgladRecepty.bmp")),
             [this](const QString &, QString &komunikat) {
                 QImage obraz(200, 100, QImage::Format_RGB32);
                 obraz.fill(Qt::white);
                 // A folder path with a trailing slash, not a file path.
                 const Rezultat<> zapis = PlikPodgladu::Zapisz(katalog.path() + QLatin1Char('/'), obraz);
                 komunikat = zapis.blad();
                 return zapis.ok();
             }},
            {"eksport RTF", sciezka(QStringLiteral("raport.rtf")), eksport()},
            {"eksport PDF", sciezka(QStringLiteral("raport.pdf")), eksport()},
            {"druk do pliku",
             sciezka(QStringLiteral("wydruk.pdf")),
             [this](const QString &plik, QString &komunikat) {
                 // The file choice is answered with the target path, captured by value, so no
                 // dialog is needed.
                 DrukDoPliku::WybierzPlik = [plik](const QString &) { return plik; };
                 const Rezultat<> zapis =
                     DrukDoPliku::Drukuj(ZadanieDruku{DrukDoPliku::kNazwa, QStringLiteral("Recepta"), 0, strony});
                 komunikat = zapis.blad();
                 return zapis.ok();
             }},
            {"plik recepty XML",
             sciezka(QStringLiteral("pliki_xml/plik_recepty.xml")),
             [this](const QString &, QString &komunikat) {
                 Konfiguracja::SekcjaFoldery foldery;
                 foldery.FolderDokumentow = katalog.path() + QLatin1Char('/');
                 const Rezultat<QString> xml = RozpakujPlikXML(archiwum, foldery);
                 komunikat = xml.blad();
                 return xml && !xml->isEmpty();
             }},
        };
    }

    // Static and inline, so the buffer that zrobArchiwum hands to libzip outlives the archive's
    // writing.
    static inline const QByteArray kRecepta =
        "<?xml version=\"1.0\"?><recepta><pacjent>Łucja Żółkiewska</pacjent><pesel>85010112345</pesel></recepta>";
    DrukarkiFake *fake = nullptr;
    QTemporaryDir katalog;
    QTextDocument tresc;
    QTextDocument naglowek;
    PodgladStron podglad;
    QString strony;
    QString archiwum;
};

} // namespace

// A disk that cannot hold the new file: every writer says so in its message, and the old file is
// left byte for byte, with no temporary file beside it.
TEST_F(ZapisPlikowTest, AFailedWriteKeepsTheOldFileAndIsTold)
{
    // 10 bytes with CRLF line ends. This is also the size limit below, so no new content longer
    // than the old can be written.
    const QByteArray stary = "[A]\r\nx=1\r\n";
    for (const Zapis &z : zapisy()) {
        SCOPED_TRACE(z.nazwa);
        // One target lies in the pliki_xml subfolder, which must exist before the old file is put
        // there.
        QDir().mkpath(QFileInfo(z.plik).path());
        ASSERT_TRUE(TestSupport::writeAll(z.plik, stary));
        // Hidden files are listed too, so a leftover temporary file with a dot name would change
        // the listing.
        const QStringList przed = QDir(QFileInfo(z.plik).path()).entryList(QDir::Files | QDir::Hidden);
        QString komunikat;
        bool zapisany = true;
        {
            // The limit is held only for the writer's call; the reads and listings after it run
            // without it.
            TestSupport::LimitRozmiaruPlikow pelnyDysk(stary.size());
            zapisany = z.zapisz(z.plik, komunikat);
        }
        EXPECT_FALSE(zapisany);
        EXPECT_TRUE(komunikat.contains(QStringLiteral("zapisać pliku"), Qt::CaseInsensitive))
            << komunikat.toStdString();
        EXPECT_TRUE(komunikat.contains(z.plik)) << komunikat.toStdString();
        EXPECT_EQ(TestSupport::readAll(z.plik), stary);
        // The same listing as before proves no temporary or partial file was left beside the
        // target.
        EXPECT_EQ(QDir(QFileInfo(z.plik).path()).entryList(QDir::Files | QDir::Hidden), przed);
    }
}

// Every file the program writes, made new under the usual umask and under none, is its owner's
// only, and so is a folder made for one.
TEST_F(ZapisPlikowTest, FilesAreTheOwnersOnlyUnderAnyUmask)
{
    // Under umask 0 a file created with default permissions would get 0666, so 0600 here shows the
    // writer sets the mode itself.
    for (const mode_t maska : {mode_t(022), mode_t(0)}) {
        SCOPED_TRACE(maska);
        // Removed in each pass so the folder is made anew and its own mode is what gets checked.
        QDir(sciezka(QStringLiteral("pliki_xml"))).removeRecursively();
        // Held in an optional so the umask can be put back at the end of each pass, before the
        // folder check.
        std::optional<TestSupport::Umaska> umaska(std::in_place, maska);
        for (const Zapis &z : zapisy()) {
            SCOPED_TRACE(z.nazwa);
            // Without this a writer could reuse the file from the previous pass and keep its old
            // mode.
            QFile::remove(z.plik);
            QString komunikat;
            EXPECT_TRUE(z.zapisz(z.plik, komunikat)) << komunikat.toStdString();
            EXPECT_EQ(TestSupport::mode(z.plik), 0600);
        }
        umaska.reset();
        EXPECT_EQ(TestSupport::mode(sciezka(QStringLiteral("pliki_xml"))), 0700);
    }
}

// Pages that the disk cannot hold are never sent: the printer gets no cut file, the user is told
// and nothing counts as printed.
TEST_F(ZapisPlikowTest, PagesThatCannotBeWrittenAreNotSentToThePrinter)
{
    // Shadows the fixture's strony path; this object is what the preview prints through.
    StronyLiczone strony;
    podglad.PodlaczWydruk(&strony);
    Rezultat<> wydrukowane;
    {
        // 1024 bytes is under the size of the pages, so writing them out is cut short.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(1024);
        wydrukowane = podglad.Drukuj(1, 1, 1);
    }
    EXPECT_FALSE(wydrukowane);
    EXPECT_FALSE(podglad.Wydrukowano);
    EXPECT_TRUE(fake->zadania.isEmpty());
    // The disk's reason is told under the message.
    EXPECT_TRUE(wydrukowane.blad().startsWith(
        ZPowodem(QStringLiteral("Nie wydrukowano."), QStringLiteral("Nie można zapisać pliku "))))
        << qPrintable(wydrukowane.blad());
    // EFBIG is the errno for a write past the file size limit, so the disk's own reason must
    // appear after the main message.
    EXPECT_TRUE(wydrukowane.blad().contains(BladSystemu::opis(EFBIG))) << qPrintable(wydrukowane.blad());
}
