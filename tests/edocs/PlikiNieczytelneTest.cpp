/*
 * Each of several file readers is run against one file name that has been made unreadable. The
 * file is either missing, replaced by a directory, or grown past the size the reader accepts. The
 * test checks the exact error text the reader returns. Readers have different result types, so
 * each is wrapped in a lambda returning Rezultat<>, which lets one table hold them all. Each case
 * first breaks the path, then reads it, then compares the error with %1 replaced by the full path.
 * Finally it removes whatever it made, so a later row using the same name starts with nothing
 * there.
 */
#include "common/ZPowodem.h"
#include "data/ICD9List.h"
#include "data/PlikCSV.h"
#include "data/SL_Miejsca.h"
#include "data/WyborZeSlownika.h"
#include "edocs/ListyKodowSkierowania.h"
#include "platform/DrukDoPliku.h"
#include "platform/ZadanieDruku.h"
#include "registers/PlikNumerow.h"
#include "registers/Swiadczeniodawca.h"
#include "registers/Wniosek.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Files that are there but cannot be read, or are larger than their reader takes, as each reader
// meets them: the message says which file and why, never that it is missing or no XML.
namespace {

// The sizes in the messages are counted in units of this value and shown with a decimal comma. For
// example, 64 * kMiB + 3 * kMiB / 10 is shown as "64,3 MB".
constexpr qint64 kMiB = 1024 * 1024;

TEST(PlikiNieczytelne, EachReaderTellsWhyAFileThereWasNotRead)
{
    QTemporaryDir katalog;
    const QString folder = katalog.path();
    // Every name is made relative to the temporary directory, which QTemporaryDir deletes when the
    // test ends.
    const auto sciezka = [&](const char *nazwa) { return QDir(folder).filePath(QString::fromUtf8(nazwa)); };
    // A directory in place of the file exists but cannot be opened as a file. Every reader in the
    // table must report this as "Jest katalogiem" rather than as a missing file.
    const auto katalogZamiastPliku = [](const QString &plik) { ASSERT_TRUE(QDir().mkpath(plik)); };
    // Sparse: nothing is written.
    const auto rozmiar = [](qint64 bajty) {
        // Returns a breaker for the table. Resizing the newly created file gives it the requested
        // size, so the reader's size check has something to reject.
        return [bajty](const QString &plik) {
            QFile f(plik);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(bajty));
        };
    };
    // The list reader looks for its files by fixed name inside the folder, so the path argument
    // goes unused. Gotowe(10, true) asks for the diagnosis list and returns its error.
    const auto listyKodow = [&](const QString &) {
        ListyKodowSkierowania listy;
        listy.Wczytaj(folder);
        return listy.Gotowe(10, true);
    };
    // The number file is read into throwaway objects, because only the returned result is
    // compared.
    const auto plikNumerow = [](const QString &plik) {
        _Wniosek wniosek;
        SL_Miejsca miejsca;
        return PlikNumerow::CzytajPlikNumerow(plik, wniosek, miejsca, PlikNumerow::Wariant::Profil);
    };
    // Otworz returns Rezultat<bool>. Its error is moved into a Rezultat<> so the row fits the
    // table's single signature.
    const auto plikCsv = [](const QString &plik) {
        PlikCSV csv;
        const Rezultat<bool> otwarty = csv.Otworz(plik);
        return otwarty ? Rezultat<>() : Rezultat<>::Blad(otwarty.blad());
    };
    const auto icd9 = [](const QString &plik) {
        ICD9List lista;
        return WyborZeSlownika::WczytajICD9(plik, lista);
    };
    // The target folder is created beforehand, so the only failure left for the copy is the
    // source.
    const QString cel = sciezka("obrazy");
    ASSERT_TRUE(QDir().mkpath(cel));
    const auto obraz = [&](const QString &plik) {
        const Rezultat<QString> kopia = Swiadczeniodawca::KopiujObraz(plik, cel);
        return kopia ? Rezultat<>() : Rezultat<>::Blad(kopia.blad());
    };
    // WybierzPlik is replaced for this call by a function returning a fixed path in the temporary
    // folder, so the print job is given a file name without asking.
    const auto drukDoPliku = [&](const QString &plik) {
        const TestSupport::ZachowanaWartosc<decltype(DrukDoPliku::WybierzPlik)> wybierzPlik(
            DrukDoPliku::WybierzPlik, [&](const QString &) { return sciezka("wydruk.pdf"); });
        return DrukDoPliku::Drukuj(ZadanieDruku{DrukDoPliku::kNazwa, QStringLiteral("R"), 0, plik});
    };
    // Shared by every directory case. Several readers wrap it with ZPowodem under a lead message
    // of their own.
    const QString katalogTekst = QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem");

    // Each row holds a label for the trace, the file name, how to break the file, how to read it,
    // and the expected message.
    const struct {
        const char *opis;
        const char *plik;
        std::function<void(const QString &)> zepsuj;
        std::function<Rezultat<>(const QString &)> czytaj;
        QString komunikat; // %1: the file's path
    } przypadki[] = {
        {"ICD-10 list missing",
         "icd10.txt",
         [](const QString &) {},
         listyKodow,
         QStringLiteral("Brak pliku [icd10.txt]")},
        {"ICD-10 list a folder", "icd10.txt", katalogZamiastPliku, listyKodow, katalogTekst},
        {"ICD-10 list over its limit",
         "icd10.txt",
         rozmiar(17 * kMiB),
         listyKodow,
         QStringLiteral("Plik %1 nie został wczytany: jest za duży (17 MB, najwięcej 16 MB).")},
        {"number file a folder", "numery.xml", katalogZamiastPliku, plikNumerow, katalogTekst},
        {"number file over its limit",
         "numery.xml",
         rozmiar(70 * kMiB),
         plikNumerow,
         QStringLiteral("Plik %1 nie został wczytany: jest za duży (70 MB, najwięcej 64 MB).")},
        {"ICD-9 list over its limit",
         "icd9_2020_12.xml",
         rozmiar(64 * kMiB + 3 * kMiB / 10),
         icd9,
         QStringLiteral("Plik %1 nie został wczytany: jest za duży (64,3 MB, najwięcej 64 MB).")},
        {"CSV import a folder",
         "pacjenci.csv",
         katalogZamiastPliku,
         plikCsv,
         ZPowodem(QStringLiteral("Nie można otworzyć pliku: %1"), katalogTekst)},
        {"profile picture a folder",
         "logo.png",
         katalogZamiastPliku,
         obraz,
         ZPowodem(QStringLiteral("Nie można skopiować pliku\n[%1]\ndo folderu\n[") + cel + QLatin1Char(']'),
                  katalogTekst)},
        {"pages printed to a file a folder",
         "strony.pdf",
         katalogZamiastPliku,
         drukDoPliku,
         ZPowodem(QStringLiteral("nie można przygotować stron wydruku"), katalogTekst)},
    };
    for (const auto &p : przypadki) {
        // SCOPED_TRACE adds the row's description to any failure inside this iteration.
        SCOPED_TRACE(p.opis);
        const QString plik = sciezka(p.plik);
        p.zepsuj(plik);
        const Rezultat<> odczyt = p.czytaj(plik);
        ASSERT_FALSE(odczyt);
        // The message is compared as std::string, so a mismatch prints both texts in full.
        EXPECT_EQ(odczyt.blad().toStdString(), QString(p.komunikat).replace(QStringLiteral("%1"), plik).toStdString());
        // Both removals run because a row leaves either a directory or a file behind. The one that
        // does not apply finds nothing to remove.
        QDir(plik).removeRecursively();
        QFile::remove(plik);
    }
}

} // namespace
