/*
 * Runs one table of cases across the readers of user data files: the ICD-9 list, the print layout
 * sets and the dosage texts. Each case breaks its file in its own way: no file, cut or empty
 * content, content with no settings, or a folder at the file's path. It then calls the reader and
 * expects a failure whose message contains the path. A final check of each case confirms that
 * nothing read stands as the data.
 */
#include "data/ICD9List.h"
#include "data/PlikZestawow.h"
#include "data/ReceptaParamZestawy.h"
#include "data/WyborZeSlownika.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every data file the program reads at a user's step, made unreadable in the way it meets them:
// the read fails with the file's path and the reason, and nothing read stands as the data.
TEST(NieczytelnePliki, EveryFileReadFailsNamingTheFileAndLeavesNoDataInItsPlace)
{
    QTemporaryDir katalog;
    const auto sciezka = [&](const char *nazwa) { return katalog.filePath(QString::fromUtf8(nazwa)); };
    struct Przypadek {
        const char *opis;
        const char *plik;
        std::function<void(const QString &)> zepsuj;
        std::function<Rezultat<>(const QString &)> czytaj;
        std::function<bool()> bezDanych;
    };
    ICD9List icd9;
    QStringList dawkowania;
    const TestSupport::ZachowanaWartosc zestawyProgramu(gReceptaParamZestawy);
    // A folder at the file's path makes every reader's open fail with the system's reason.
    const auto katalogZamiastPliku = [](const QString &plik) { ASSERT_TRUE(QDir().mkpath(plik)); };
    // Turns a Rezultat carrying a value into Rezultat<> that keeps only success or the message, so
    // Domyslna fits the czytaj signature.
    const auto bezWartosci = [](const auto &r) { return r ? Rezultat<>() : Rezultat<>::Blad(r.blad()); };
    const QList<Przypadek> przypadki = {
        {"ICD-9 list missing",
         "icd9_brak.xml",
         [](const QString &) {},
         [&](const QString &plik) { return WyborZeSlownika::WczytajICD9(plik, icd9); },
         [&] { return !icd9.Wczytana(); }},
        {"ICD-9 list damaged",
         "icd9_uszkodzony.xml",
         [](const QString &plik) { ASSERT_TRUE(TestSupport::writeAll(plik, "<komunikat><pozycja_slownika")); },
         [&](const QString &plik) { return WyborZeSlownika::WczytajICD9(plik, icd9); },
         [&] { return !icd9.Wczytana(); }},
        {"ICD-9 list empty",
         "icd9_pusty.xml",
         [](const QString &plik) { ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray())); },
         [&](const QString &plik) { return WyborZeSlownika::WczytajICD9(plik, icd9); },
         [&] { return !icd9.Wczytana(); }},
        {"ICD-9 list unreadable",
         "icd9_katalog.xml",
         katalogZamiastPliku,
         [&](const QString &plik) { return WyborZeSlownika::WczytajICD9(plik, icd9); },
         [&] { return !icd9.Wczytana(); }},
        {"layout sets holding no settings",
         "Kardelo_recepty.ini",
         [](const QString &plik) { ASSERT_TRUE(TestSupport::writeAll(plik, "zestawy bez sekcji")); },
         [&](const QString &plik) { return WczytajZestawyWydrukow(plik); },
         // Printing goes on with the factory set alone, and the failure says so.
         [&] {
             return gReceptaParamZestawy.size() == 1 && gReceptaParamZestawy[0].Name == QStringLiteral("Domyślny");
         }},
        {"layout sets unreadable",
         "Inny_recepty.ini",
         katalogZamiastPliku,
         [&](const QString &plik) { return WczytajZestawyWydrukow(plik); },
         [&] {
             return gReceptaParamZestawy.size() == 1 && gReceptaParamZestawy[0].Name == QStringLiteral("Domyślny");
         }},
        {"dosage texts unreadable",
         "dawkowanie.txt",
         katalogZamiastPliku,
         [&](const QString &plik) {
             // Domyslna gets only the folder, ending in a slash, and finds dawkowanie.txt there.
             // Here it meets a folder in that file's place.
             return bezWartosci(WyborZeSlownika::Domyslna(
                 QStringLiteral("DAWKOWANIE_1"), QFileInfo(plik).path() + QLatin1Char('/'), dawkowania));
         },
         [&] { return dawkowania.isEmpty(); }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // All three holders are reset before each case, so bezDanych judges only this case's read.
        // gReceptaParamZestawy starts empty, so its single Domyślny set must come from the failed
        // read.
        icd9.Wyczysc();
        gReceptaParamZestawy.clear();
        dawkowania.clear();
        const QString plik = sciezka(p.plik);
        p.zepsuj(plik);
        const Rezultat<> odczyt = p.czytaj(plik);
        ASSERT_FALSE(odczyt);
        // Only the path's presence in the message is checked, since each reader words its reason
        // differently.
        EXPECT_TRUE(odczyt.blad().contains(plik)) << qPrintable(odczyt.blad());
        EXPECT_TRUE(p.bezDanych());
        QDir(plik).removeRecursively();
    }
}

} // namespace
