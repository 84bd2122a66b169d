/*
 * Tests the CSV patient import. The fixture prepares an ImportCSV over the test module, points it
 * at pacjenci.csv in a temporary folder, and sets a default column mapping and field splits. Each
 * test writes a file and may adjust Mapowanie, Czesci or Unikatowosc. It then runs ImportujDane
 * and checks the result code, the Podsumowanie counters, the message and the rows that reached
 * D_PACJENT. The cases cover encodings, quoting and line ends, the uniqueness rules, preview and
 * cancel, database failures, locks and a full disk that must leave nothing written, size and width
 * limits, over-long values, and formula escaping round-tripped through the export.
 */
#include "registers/ImportCSV.h"

#include "PacjenciTestowi.h"
#include "common/Cp1250.h"
#include "common/Przytnij.h"
#include "registers/BazaPacjentow.h"
#include "registers/EksportCSV.h"
#include "support/BlokadaZapisu.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using PacjenciTestowi::Pesel;

namespace {

// Header: Imię;Nazwisko;PESEL;Adres;Ulica;Dom;Lokal;Telefon;NFZ
class ImportCSVTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        import = std::make_unique<ImportCSV>(*modul);
        import->Przygotuj();
        import->Plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
        // For each target field Mapowanie gives a column of the file counted from 1, with 0
        // meaning unmapped. Column 4 (Adres) feeds two fields. Czesci splits them at the first
        // space, so "90-001 Łódź" gives kod 90-001 and miejscowosc Łódź.
        mapuj({1, 2, 3, 4, 4, 5, 6, 7, 8, 9});
        import->Czesci = {ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::PrzedSpacja, ImportCSV::PoSpacji};
    }

    void mapuj(const std::array<int, ImportCSV::LiczbaPol> &mapowanie) { import->Mapowanie = mapowanie; }

    // An ASSERT inside a helper returns only from the helper, not from the calling test.
    void zapisz(const QByteArray &bajty) { ASSERT_TRUE(TestSupport::writeAll(import->Plik, bajty)); }

    // The cp1250 fixture: quoted fields, doubled quotes, CR-only and LF-only line ends, a
    // 10-character PESEL, a duplicate PESEL, a blank line, a line of empty trailing fields and a
    // short line (line 7).
    void zapiszPlikAnsi()
    {
        // The %1 PESEL appears on the first and last data lines, which makes the duplicate.
        // 99999999999 is eleven digits, but as the test below shows, no birth date is taken from
        // it.
        const QString tekst =
            QStringLiteral("Imię;Nazwisko;PESEL;Adres;Ulica;Dom;Lokal;Telefon;NFZ\r\n"
                           "Zofia;Żółkiewska;%1;\"90-001 Łódź\";\"Ogrodowa \"\"Zielona\"\"\";1;2;600;05\r"
                           "Jan;\"Nowak; junior\";%2;00-950 Warszawa;Długa;5;;;07\n"
                           "Ewa;Krótka;850101123;00-001 Kraków;Polna;3;;;06\r\n"
                           "\r\n"
                           "Adam;Śliwa;%3;62-800 Kalisz;;;;;\r\n"
                           "Piotr;Urwany;%4;62-800 Kalisz\r\n"
                           "Zofia;Żółkiewska;%1;90-001 Łódź;Inna;9;;;05\r\n")
                .arg(Pesel(QDate(1985, 1, 1), 123, 4),
                     Pesel(QDate(2004, 5, 14), 14, 5),
                     QStringLiteral("99999999999"),
                     Pesel(QDate(1970, 3, 3), 77, 1));
        zapisz(Cp1250::encode(tekst));
    }

    // The preview callback records each text and returns false on the przerwijPo-th call, which
    // cancels. With the default -1 the count never matches, so the run is never cancelled.
    ImportCSV::Wynik importuj(ImportCSV::Podsumowanie &p, bool podglad = false, int przerwijPo = -1)
    {
        QString komunikat;
        int pokazane = 0;
        podglady.clear();
        return import->ImportujDane(
            podglad,
            [&](const QString &tekst) {
                podglady << tekst;
                return ++pokazane != przerwijPo;
            },
            p,
            komunikat);
    }

    QString wiersz(const QString &nazwisko)
    {
        // In SQLite, || with a NULL part gives NULL. A non-null result therefore also shows the
        // import stored empty strings, not NULL, in every column it joins.
        return jednaWartosc(QStringLiteral("select imie || '|' || pesel || '|' || data_ur || '|' || kod || '|' || "
                                           "miejscowosc || '|' || ulica || '|' || numerDomu || '|' || "
                                           "mumerMieszkania || '|' || telefon || '|' || oddzialNFZ || '|' || "
                                           "uprawnienia from D_PACJENT where nazwisko=?"),
                            {nazwisko})
            .toString();
    }

    std::unique_ptr<ImportCSV> import;
    // Preview texts captured by the last importuj call.
    QStringList podglady;
};

} // namespace

TEST_F(ImportCSVTest, AnsiFileUnderPeselUniquenessThenTheSameFileAgain)
{
    zapiszPlikAnsi();
    QStringList naglowek;
    QString komunikat;
    ASSERT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Wczytany);
    EXPECT_EQ(naglowek.at(0), QStringLiteral("Imię"));
    EXPECT_EQ(naglowek.size(), 9);

    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    // Zofia, Jan and Adam are inserted, the second Zofia line is rejected as a duplicate, and
    // Piotr's line is counted as short. Ewa's 9-digit PESEL line counts as none of these.
    EXPECT_EQ(p.rekordy, 5) << "the 10-character PESEL counts nowhere, the blank line is skipped";
    EXPECT_EQ(p.wstawione, 3);
    EXPECT_EQ(p.odrzucone, 1);
    EXPECT_EQ(p.krotkieWiersze, QList<int>{7});
    EXPECT_EQ(
        p.Tekst(),
        QStringLiteral("Dane zostały wczytane:\n\nLiczba rekordów: 5\n\nWstawiono: 3\n\n"
                       "Odrzucono [PESEL już jest w bazie]: 1\n\nOdrzucono [za mało pól w wierszu]: 1 (wiersze: 7)"));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_PACJENT where nazwisko='Urwany'")).toInt(), 0)
        << "the short line is not imported with empty fields";
    // The quotes around address and street are removed and doubled quotes collapse to one. The
    // birth date 01-01-1985 comes from the PESEL.
    EXPECT_EQ(wiersz(QStringLiteral("Żółkiewska")),
              QStringLiteral("Zofia|%1|01-01-1985|90-001|Łódź|Ogrodowa \"Zielona\"|1|2|600|05|")
                  .arg(Pesel(QDate(1985, 1, 1), 123, 4)));
    // The semicolon inside quotes stays in the surname. The LF-only line end still ends the
    // record.
    EXPECT_EQ(wiersz(QStringLiteral("Nowak; junior")),
              QStringLiteral("Jan|%1|14-05-2004|00-950|Warszawa|Długa|5|||07|").arg(Pesel(QDate(2004, 5, 14), 14, 5)));
    EXPECT_EQ(wiersz(QStringLiteral("Śliwa")), QStringLiteral("Adam|99999999999||62-800|Kalisz||||||"))
        << "empty trailing fields";

    // A second run inserts nothing. Zofia, Jan and Adam are now in the database, and with the
    // duplicate Zofia line that makes 4 rejections. The short line is reported again.
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 0);
    EXPECT_EQ(p.odrzucone, 4);
    EXPECT_EQ(p.krotkieWiersze, QList<int>{7});
    EXPECT_EQ(liczbaPacjentow(), 3);
}

TEST_F(ImportCSVTest, SecondUniquenessChecksShortPeselsByNameStreetAndPlace)
{
    import->Unikatowosc = 1;
    // Both lines without a full PESEL fall to the name, street and place check. The first two
    // match each other, so one is rejected. Leśna makes the third a different patient, giving two
    // inserts.
    zapisz(Cp1250::encode(QStringLiteral("a;b;c;d;e\r\n"
                                         "Ewa;Krótka;850101123;00-001 Kraków;Polna\r\n"
                                         "Ewa;Krótka;;00-001 Kraków;Polna\r\n"
                                         "Ewa;Krótka;;00-001 Kraków;Leśna\r\n")));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 3);
    EXPECT_EQ(p.wstawione, 2);
    EXPECT_EQ(p.odrzucone, 1);
}

// Under the second uniqueness the name, street and place are compared as the register orders
// names, letter case aside: a patient written in capitals is the one already there.
TEST_F(ImportCSVTest, SecondUniquenessComparesNamesAndAddressesLetterCaseAside)
{
    import->Unikatowosc = 1;
    // The capitals line and the lower-case line match the first and are rejected. Krotka without
    // its accent is inserted as a second patient.
    zapisz(Cp1250::encode(QStringLiteral("a;b;c;d;e\r\n"
                                         "Ewa;Krótka;;00-001 Kraków;Polna\r\n"
                                         "EWA;KRÓTKA;;00-001 KRAKÓW;POLNA\r\n"
                                         "ewa;krótka;;00-001 kraków;polna\r\n"
                                         "Ewa;Krotka;;00-001 Kraków;Polna\r\n")));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 4);
    EXPECT_EQ(p.wstawione, 2) << "\"Krotka\" without its accent is another patient";
    EXPECT_EQ(p.odrzucone, 2);
    EXPECT_EQ(liczbaPacjentow(), 2);
}

TEST_F(ImportCSVTest, ProgramsOwnUtf8ExportComesBackWithPolishLetters)
{
    const QString pesel = Pesel(QDate(1990, 7, 3), 55, 2);
    dodaj(QStringLiteral("Źdźbło-Łęcka"), QStringLiteral("Ćma"), pesel);
    BazaPacjentow lista(*modul, modul->ADOQueryPacjenci);
    ASSERT_TRUE(lista.ZmianaFiltru());
    // Exports to the import's own file, then deletes the patient so that the import can insert it
    // again under PESEL uniqueness.
    ASSERT_TRUE(Udany(EksportCSV::Zapisz(modul->ADOQueryPacjenci, import->Plik, 2)));
    ASSERT_TRUE(WartoscRezultatu(lista.Usun(
        0, [](const QString &) { return true; }, [](const QString &) {})));

    // LP;imie;nazwisko;pesel;data_ur;kod;miejscowosc;ulica;numerDomu;mumerMieszkania;telefon
    mapuj({2, 3, 4, 6, 7, 8, 9, 10, 11, 13});
    import->Czesci = {};
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 1);
    EXPECT_EQ(wiersz(QStringLiteral("Źdźbło-Łęcka")),
              QStringLiteral("Ćma|%1|03-07-1990||Łódź|||||05 - Łodzki|").arg(pesel));
}

TEST_F(ImportCSVTest, PreviewShowsRecordsAndCancelOnTheFirstWritesNothing)
{
    zapiszPlikAnsi();
    ImportCSV::Podsumowanie p;
    // Cancelling at the first preview ends with Przerwany and writes nothing.
    EXPECT_EQ(importuj(p, true, 1), ImportCSV::Wynik::Przerwany);
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_EQ(podglady.first(),
              QStringLiteral("Imię: Zofia\nNazwisko: Żółkiewska\nPESEL: %1\nData urodzenia: 01-01-1985\nKod: 90-001"
                             "\nMiejscowość: Łódź\nUlica: Ogrodowa \"Zielona\"\nNumer domu: 1\nNumer mieszkania: 2"
                             "\nTelefon: 600\n\nKliknij OK aby zobaczyć nastęny rekord.")
                  .arg(Pesel(QDate(1985, 1, 1), 123, 4)));
    // The full preview shows four records: Zofia, Jan, Adam and the duplicate Zofia. Ewa's line
    // and the short line get none. The third preview, Adam with 99999999999, has no birth-date
    // line, and a preview writes no rows.
    EXPECT_EQ(importuj(p, true), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(podglady.size(), 4);
    EXPECT_FALSE(podglady.at(2).contains(QLatin1String("Data urodzenia"))) << "invalid PESEL";
    EXPECT_EQ(liczbaPacjentow(), 0);
}

TEST_F(ImportCSVTest, FailedInsertIsCountedApartAndTheOtherRowsStay)
{
    zapiszPlikAnsi();
    // raise(abort) undoes only the Śliwa insert, so the other rows stay and the failure is counted
    // in bledy.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create trigger odrzuc before insert on D_PACJENT when new.nazwisko = "
                                            "'Śliwa' begin select raise(abort, 'odrzucony'); end"));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 2);
    EXPECT_EQ(p.bledy, 1);
    EXPECT_TRUE(p.Tekst().endsWith(QStringLiteral("\n\nNie zapisano (błąd bazy danych): 1")));
    EXPECT_EQ(liczbaPacjentow(), 2);
}

// Another program on the database past the wait: while it holds the write lock the run never
// begins, also when it lets go just after; while it reads, the run cannot commit. Either way no row
// is in the file, no summary claims one, and the user is told why.
TEST_F(ImportCSVTest, AnotherProgramOnTheDatabaseImportsNothingAndSaysWhy)
{
    zapiszPlikAnsi();
    for (const auto tryb :
         {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::ZwalniaPoOdmowie, BlokadaZapisu::Tryb::Czyta}) {
        SCOPED_TRACE(static_cast<int>(tryb));
        ImportCSV::Podsumowanie p;
        QString komunikat;
        {
            // The lock is held only for this block. Each mode must meet exactly one refusal.
            BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
            EXPECT_EQ(import->ImportujDane(
                          false, [](const QString &) { return true; }, p, komunikat),
                      ImportCSV::Wynik::Odrzucony);
            EXPECT_EQ(blokada.odmowy(), 1);
        }
        EXPECT_EQ(komunikat,
                  QStringLiteral("Baza danych jest używana przez inny program. Spróbuj ponownie za chwilę.\n"
                                 "plik bazy danych jest zablokowany przez inny program (database is locked)"
                                 "\n\nNie zaimportowano żadnych danych."));
        EXPECT_EQ(p.wstawione, 0);
        EXPECT_EQ(liczbaPacjentow(), 0);
    }
    // Once the lock is gone, the same file imports the usual three rows.
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 3);
    EXPECT_EQ(liczbaPacjentow(), 3);
}

// A row whose failure makes the database undo the whole transaction: the rows after it are not
// written on their own, and no summary counts rows that are not in the file.
TEST_F(ImportCSVTest, RunTheDatabaseUndidPartWayImportsNothing)
{
    zapiszPlikAnsi();
    // raise(rollback) ends the whole transaction, unlike abort above. Zofia and Jan were inserted
    // in it and are undone too, so the import must report failure and count nothing.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create trigger wycofaj before insert on D_PACJENT when new.nazwisko = "
                                            "'Śliwa' begin select raise(rollback, 'wycofano'); end"));
    ImportCSV::Podsumowanie p;
    QString komunikat;
    EXPECT_EQ(import->ImportujDane(
                  false, [](const QString &) { return true; }, p, komunikat),
              ImportCSV::Wynik::Odrzucony);
    EXPECT_EQ(komunikat,
              QStringLiteral("Nie można wykonać zapytania do bazy danych!\nzapis narusza więzy spójności bazy danych "
                             "(wycofano)\n\nNie zaimportowano żadnych danych."));
    EXPECT_EQ(p.wstawione, 0);
    EXPECT_EQ(liczbaPacjentow(), 0);
}

TEST_F(ImportCSVTest, MissingEmptyAndUnmappedFiles)
{
    ImportCSV::Podsumowanie p;
    QString komunikat;
    const auto nic = [](const QString &) { return true; };
    import->Plik.clear();
    // An empty path is refused before any file is opened.
    EXPECT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::BrakNazwy);
    EXPECT_EQ(komunikat, QStringLiteral("Wskaż plik z danymi!"));
    import->Plik = katalog.filePath(QStringLiteral("brak.csv"));
    EXPECT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::BrakPliku);
    EXPECT_EQ(komunikat, QStringLiteral("Nie można otworzyć pliku: ") + import->Plik);
    QStringList naglowek;
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::BrakPliku);

    import->Plik = katalog.filePath(QStringLiteral("pusty.csv"));
    ASSERT_TRUE(TestSupport::writeAll(import->Plik, QByteArray()));
    // A zero-byte file has no header, which WczytajNaglowek reports as Pusty.
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Pusty);

    import->Plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
    zapiszPlikAnsi();
    // Only imie and nazwisko are mapped.
    mapuj({1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 1) << "only the short line: no PESEL mapped under PESEL uniqueness";
    import->Przygotuj();
    EXPECT_TRUE(import->Plik.isEmpty());
    EXPECT_EQ(import->Mapowanie[ImportCSV::Imie], 0);
    EXPECT_EQ(import->Czesci[ImportCSV::CzescKod], ImportCSV::PrzedSpacja) << "splits stay";
}

namespace {

// Many rows, so the database needs more pages than it may take (a full disk, without one) or has to
// write its cache while another program reads.
QByteArray plikWieluPacjentow(int wiersze)
{
    // Each surname is padded with 200 x characters so the rows fill many database pages. Each
    // row's PESEL uses its own date, counted in days from 1950-01-01.
    QByteArray tekst = "Imie;Nazwisko;PESEL\r\n";
    for (int i = 0; i < wiersze; ++i)
        tekst += "Anna;Nowak" + QByteArray::number(i) + QByteArray(200, 'x') + ";"
                 + Pesel(QDate(1950, 1, 1).addDays(i), i % 1000, 4).toLatin1() + "\r\n";
    return tekst;
}

} // namespace

// A full disk met by any row ends the run: nothing is written and the user is told the disk is full.
TEST_F(ImportCSVTest, FullDiskEndsTheImportWithNothingWrittenAndSaysSo)
{
    zapisz(plikWieluPacjentow(300));
    mapuj({1, 2, 3, 0, 0, 0, 0, 0, 0, 0});
    const int strony = jednaWartosc(QStringLiteral("PRAGMA page_count")).toInt();
    // max_page_count is set two pages above the current size, so the database runs out of room
    // after a few rows.
    jednaWartosc(QStringLiteral("PRAGMA max_page_count=%1").arg(strony + 2));
    ImportCSV::Podsumowanie p;
    QString komunikat;
    EXPECT_EQ(import->ImportujDane(
                  false, [](const QString &) { return true; }, p, komunikat),
              ImportCSV::Wynik::Odrzucony);
    EXPECT_EQ(komunikat,
              QStringLiteral("Nie można wykonać zapytania do bazy danych!\nbrak miejsca na dysku (database or disk is "
                             "full)\n\nNie zaimportowano żadnych danych."));
    EXPECT_EQ(p.wstawione, 0);
    EXPECT_EQ(liczbaPacjentow(), 0);
}

// Another program reading holds up the writing of the import's cache: the wait is shown in the
// progress window, and when it lasts past the limit the import ends at once with nothing written
// and the message of a database in use.
TEST_F(ImportCSVTest, ImportKeptWaitingByAReaderSaysSoAndEndsWithNothingWritten)
{
    const int wiersze = 3000;
    zapisz(plikWieluPacjentow(wiersze));
    mapuj({1, 2, 3, 0, 0, 0, 0, 0, 0, 0});
    // A cache of 20 pages makes the database write pages to the file during the transaction, which
    // the reading program holds up.
    ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("PRAGMA cache_size=20")));
    ImportCSV::Podsumowanie p;
    QString komunikat;
    QStringList postepy;
    {
        BlokadaZapisu blokada(modul->ADOBaza, plik, BlokadaZapisu::Tryb::CzytaWlasneCzekanie);
        EXPECT_EQ(import->ImportujDane(
                      false,
                      [](const QString &) { return true; },
                      p,
                      komunikat,
                      [&](const QString &tekst) { postepy << tekst; }),
                  ImportCSV::Wynik::Odrzucony);
    }
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Baza danych jest używana przez inny program. Spróbuj ponownie za "
                                                    "chwilę.\nplik bazy danych jest zablokowany przez inny program")))
        << qPrintable(komunikat);
    EXPECT_TRUE(komunikat.endsWith(QStringLiteral("\n\nNie zaimportowano żadnych danych.")));
    EXPECT_TRUE(postepy.contains(QStringLiteral("Oczekiwanie na inny program korzystający z bazy danych…")));
    EXPECT_FALSE(postepy.contains(ImportCSV::TekstPostepu(wiersze - 500))) << "ended at the wait, not at the commit";
    EXPECT_EQ(p.wstawione, 0);
    EXPECT_EQ(liczbaPacjentow(), 0);
}

TEST(ImportCSVCzesc, SplitOptions)
{
    struct Przypadek {
        QString wartosc;
        int opcja;
        QString wynik;
    };
    // After the space come 1100 characters, which PoSpacji returns cut to 1024.
    const QString dlugi = QString(1100, QLatin1Char('x'));
    // A value without a space comes back whole under both PrzedSpacja and PoSpacji.
    const QList<Przypadek> przypadki = {{"00-950 Nowe Miasto", ImportCSV::CalePole, "00-950 Nowe Miasto"},
                                        {"00-950 Nowe Miasto", ImportCSV::PrzedSpacja, "00-950"},
                                        {"00-950 Nowe Miasto", ImportCSV::PoSpacji, "Nowe Miasto"},
                                        {"Warszawa", ImportCSV::PrzedSpacja, "Warszawa"},
                                        {"Warszawa", ImportCSV::PoSpacji, "Warszawa"},
                                        {"a " + dlugi, ImportCSV::PoSpacji, dlugi.left(1024)}};
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(ImportCSV::CzescPola(p.wartosc, p.opcja), p.wynik) << qPrintable(p.wartosc.left(20));
}

TEST_F(ImportCSVTest, Cp1250NamesThatAreAlsoValidUtf8AreReadAsAnsi)
{
    // "ÓŁ" and "ÓŻ" in cp1250 are byte pairs that UTF-8 reads as Cyrillic letters.
    zapisz(Cp1250::encode(QStringLiteral("Imie;Nazwisko;PESEL\r\nJAN;PÓŁTORAK;%1\r\nRÓŻA;SÓŁ;%2\r\n")
                              .arg(Pesel(QDate(1985, 1, 1), 1, 4), Pesel(QDate(1986, 1, 1), 2, 5))));
    // The cp1250 bytes here are also valid UTF-8, so the encoding must not be chosen from validity
    // alone.
    ASSERT_TRUE(TestSupport::readAll(import->Plik).isValidUtf8());
    mapuj({1, 2, 3, 0, 0, 0, 0, 0, 0, 0});
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 2);
    // Ordered by idp, so insertion order decides the joined text.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select group_concat(imie || ' ' || nazwisko, ';') from "
                                          "(select * from D_PACJENT order by idp)"))
                  .toString(),
              QStringLiteral("JAN PÓŁTORAK;RÓŻA SÓŁ"));
}

TEST_F(ImportCSVTest, Utf16FileIsReadByItsMarkAndRefusedWithoutIt)
{
    const QString tekst =
        QStringLiteral("Imię;Nazwisko;PESEL\r\nZofia;Żółkiewska;%1\r\n").arg(Pesel(QDate(1985, 1, 1), 1, 4));
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray bezZnacznika = utf16(tekst);
    mapuj({1, 2, 3, 0, 0, 0, 0, 0, 0, 0});

    // FF FE is the UTF-16 little-endian byte order mark.
    zapisz(QByteArray("\xFF\xFE") + bezZnacznika);
    QStringList naglowek;
    QString komunikat;
    ASSERT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Wczytany);
    EXPECT_EQ(naglowek, QStringList({"Imię", "Nazwisko", "PESEL"}));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 1);
    EXPECT_EQ(wiersz(QStringLiteral("Żółkiewska")).section(QLatin1Char('|'), 0, 0), QStringLiteral("Zofia"));

    // Without the mark, both the header read and the import refuse and mention UTF-16, and the
    // patient count stays at 1.
    zapisz(bezZnacznika);
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Odrzucony);
    EXPECT_TRUE(komunikat.contains(QStringLiteral("UTF-16"))) << qPrintable(komunikat);
    komunikat.clear();
    EXPECT_EQ(import->ImportujDane(
                  false, [](const QString &) { return true; }, p, komunikat),
              ImportCSV::Wynik::Odrzucony);
    EXPECT_TRUE(komunikat.contains(QStringLiteral("UTF-16"))) << qPrintable(komunikat);
    EXPECT_EQ(liczbaPacjentow(), 1);
}

TEST_F(ImportCSVTest, QuotedFieldWithALineBreakStaysOneFieldOfOneRecord)
{
    // A CRLF inside the quoted surname and an LF inside the quoted street stay in their values.
    // Only the CRLF after the closing quote ends the record.
    zapisz(Cp1250::encode(QStringLiteral("Imię;Nazwisko;PESEL;Adres;Ulica\r\n"
                                         "Jan;\"Nowak\r\nKowalski\";%1;00-950 Warszawa;\"Długa\n5\"\r\n"
                                         "Ewa;Krótka;%2;00-001 Kraków;Polna\r\n")
                              .arg(Pesel(QDate(1985, 1, 1), 1, 4), Pesel(QDate(1986, 1, 1), 2, 5))));
    mapuj({1, 2, 3, 4, 4, 5, 0, 0, 0, 0});
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 2);
    EXPECT_EQ(p.wstawione, 2);
    // The CRLF inside the quoted surname is stored as a single LF.
    EXPECT_EQ(wiersz(QStringLiteral("Nowak\nKowalski")),
              QStringLiteral("Jan|%1|01-01-1985|00-950|Warszawa|Długa\n5|||||").arg(Pesel(QDate(1985, 1, 1), 1, 4)));
    EXPECT_EQ(liczbaPacjentow(), 2);
}

TEST_F(ImportCSVTest, TooLargeOrTooWideFileIsRefusedWithItsLimitAndChangesNothing)
{
    // A sparse file one byte over the limit: refused by its size, never read.
    QFile duzy(import->Plik);
    ASSERT_TRUE(duzy.open(QIODevice::WriteOnly));
    // Resizing to 64 MiB plus one byte makes a sparse file without writing its data.
    ASSERT_TRUE(duzy.resize(64LL * 1024 * 1024 + 1));
    duzy.close();
    const QString oRozmiarze =
        QStringLiteral("Plik jest za duży. Największy dopuszczalny rozmiar pliku CSV to 64 MiB.");
    QStringList naglowek;
    QString komunikat;
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Odrzucony);
    EXPECT_EQ(komunikat, oRozmiarze);
    ImportCSV::Podsumowanie p;
    EXPECT_EQ(import->ImportujDane(
                  false, [](const QString &) { return true; }, p, komunikat),
              ImportCSV::Wynik::Odrzucony);
    EXPECT_EQ(komunikat, oRozmiarze);

    // Good rows around a line of separators: nothing is imported, not even the rows before it.
    zapisz(Cp1250::encode(
               QStringLiteral("Imię;Nazwisko;PESEL\r\nZofia;Żółkiewska;%1\r\n").arg(Pesel(QDate(1985, 1, 1), 1, 4)))
           + QByteArray(5000000, ';') + "\r\nJan;Nowak;" + Pesel(QDate(1986, 1, 1), 2, 5).toLatin1() + "\r\n");
    mapuj({1, 2, 3, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Wczytany);
    komunikat.clear();
    EXPECT_EQ(import->ImportujDane(
                  false, [](const QString &) { return true; }, p, komunikat),
              ImportCSV::Wynik::Odrzucony);
    EXPECT_EQ(komunikat,
              QStringLiteral("Wiersz 3 pliku ma więcej niż 1000 pól (największa dopuszczalna liczba pól w wierszu)."
                             "\n\nNie zaimportowano żadnych danych."));
    EXPECT_EQ(liczbaPacjentow(), 0);

    // The header alone too wide.
    zapisz(QByteArray(1000, ';'));
    EXPECT_EQ(import->WczytajNaglowek(naglowek, komunikat), ImportCSV::Naglowek::Odrzucony);
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Wiersz 1 pliku ma więcej niż 1000 pól")));
}

// A value longer than the patient editor's field it goes to refuses the whole file, naming the line,
// the column and the limit; a value that fills its field exactly is imported.
TEST_F(ImportCSVTest, ValueLongerThanItsFieldRefusesTheFileNamingLineColumnAndLimit)
{
    import->Unikatowosc = 1; // an over-long PESEL is not skipped then
    // Each of the ten fields takes its own column, and all four splits take the field whole.
    mapuj({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    import->Czesci = {ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::CalePole};
    const QStringList naglowek = {"Imię", "Nazwisko", "PESEL", "Kod", "Miasto", "Ulica", "Dom", "Lokal", "Tel", "NFZ"};
    // 32768 characters, one more than the 32767 limit of the text fields.
    const QString dlugi(32768, QLatin1Char('x'));
    const QStringList dobry = {"Zofia",
                               "Żółkiewska",
                               Pesel(QDate(1985, 1, 1), 123, 4),
                               "90-001",
                               "Łódź",
                               "Ogrodowa",
                               "1",
                               "2",
                               "600",
                               "05"};
    const struct {
        int kolumna; // from 1
        QString wartosc;
        const char *pole;
        int najwiecej;
    } przypadki[] = {
        {1, dlugi, "Imię", 32767},
        {2, dlugi, "Nazwisko", 32767},
        {3, Pesel(QDate(1986, 1, 1), 2, 5) + QStringLiteral("0"), "PESEL", 11},
        {4, QStringLiteral("Ulica Długa 2960"), "Kod pocztowy", 6},
        {4, QStringLiteral(" 00-9501 "), "Kod pocztowy", 6},
        {5, dlugi, "Miejscowość", 32767},
        {6, dlugi, "Ulica", 32767},
        {7, dlugi, "Numer domu", 32767},
        {8, dlugi, "Numer mieszkania", 32767},
        {9, dlugi, "Telefon", 32767},
        {10, dlugi, "Oddział NFZ", 32767},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pole);
        // The bad row gets its own surname and PESEL, so it never clashes with the good row under
        // uniqueness.
        QStringList zly = dobry;
        zly[1] = QStringLiteral("Nowak");
        zly[2] = Pesel(QDate(1986, 1, 1), 2, 5);
        zly[p.kolumna - 1] = p.wartosc;
        zapisz(Cp1250::encode(naglowek.join(u';') + QStringLiteral("\r\n") + dobry.join(u';')
                              + QStringLiteral("\r\n") + zly.join(u';') + QStringLiteral("\r\n")));
        // The character count uses Teksty::Przytnij, the same trim that decides the postal code
        // case above.
        const QString powod = QStringLiteral("Wiersz 3 pliku, kolumna %1 (%2): wartość ma %3 znaków, a pole [%4] może "
                                             "mieć najwyżej %5.")
                                  .arg(p.kolumna)
                                  .arg(naglowek.at(p.kolumna - 1))
                                  .arg(Teksty::Przytnij(p.wartosc).size())
                                  .arg(QString::fromUtf8(p.pole))
                                  .arg(p.najwiecej);
        ImportCSV::Podsumowanie podsumowanie;
        QString komunikat;
        EXPECT_EQ(import->ImportujDane(
                      false, [](const QString &) { return true; }, podsumowanie, komunikat),
                  ImportCSV::Wynik::Odrzucony);
        EXPECT_EQ(komunikat, powod + QStringLiteral("\n\nNie zaimportowano żadnych danych."));
        EXPECT_EQ(liczbaPacjentow(), 0) << "not even the good row before it";

        komunikat.clear();
        // In preview the same refusal comes without the "nothing imported" ending.
        EXPECT_EQ(import->ImportujDane(
                      true, [](const QString &) { return true; }, podsumowanie, komunikat),
                  ImportCSV::Wynik::Odrzucony);
        EXPECT_EQ(komunikat, powod);
    }

    // Values that fill their fields exactly are imported whole.
    QStringList pelny = dobry;
    // 32767 characters exactly fits. " 00-950\t" trims to the 6-character code, as the stored kod
    // shows.
    pelny[0] = QString(32767, QLatin1Char('a'));
    pelny[3] = QStringLiteral(" 00-950\t");
    zapisz(Cp1250::encode(naglowek.join(u';') + QStringLiteral("\r\n") + pelny.join(u';') + QStringLiteral("\r\n")));
    ImportCSV::Podsumowanie podsumowanie;
    ASSERT_EQ(importuj(podsumowanie), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(podsumowanie.wstawione, 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select length(imie) || '|' || kod from D_PACJENT")).toString(),
              QStringLiteral("32767|00-950"));
}

TEST_F(ImportCSVTest, FormulaNamesAreEscapedInTheExportAndComeBackUnchanged)
{
    const QStringList nazwiska = {"=HYPERLINK(\"http://x\";\"y\")", "+48600", "-1+2", "@SUMA(A1)", "'=x", "O'Brien"};
    for (int i = 0; i < nazwiska.size(); ++i)
        dodaj(nazwiska.at(i), QStringLiteral("=1+1"), Pesel(QDate(1980 + i, 1, 1), i, 4));
    BazaPacjentow lista(*modul, modul->ADOQueryPacjenci);
    ASSERT_TRUE(lista.ZmianaFiltru());
    ASSERT_TRUE(Udany(EksportCSV::Zapisz(modul->ADOQueryPacjenci, import->Plik, 0)));
    const QByteArray tresc = TestSupport::readAll(import->Plik);
    // Each formula-like value gets a leading apostrophe and is quoted, with inner quotes doubled.
    // A value that already starts with an apostrophe gets another one, while O'Brien is left as it
    // is.
    for (const char *komorka : {"\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"",
                                "\"'+48600\"",
                                "\"'-1+2\"",
                                "\"'@SUMA(A1)\"",
                                "\"''=x\"",
                                "\"O'Brien\"",
                                "\"'=1+1\""})
        EXPECT_TRUE(tresc.contains(komorka)) << komorka;
    EXPECT_FALSE(tresc.contains(";\"=")) << "no cell starts with a formula";
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_PACJENT"));

    // LP;imie;nazwisko;pesel
    mapuj({2, 3, 4, 0, 0, 0, 0, 0, 0, 0});
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, nazwiska.size());
    // wiersz finds each row by its original surname, so the surnames come back unchanged too. The
    // added apostrophe is removed again from the first name.
    for (const QString &nazwisko : nazwiska)
        EXPECT_EQ(wiersz(nazwisko).section(QLatin1Char('|'), 0, 0), QStringLiteral("=1+1")) << qPrintable(nazwisko);
}
