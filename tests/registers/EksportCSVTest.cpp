/*
 * Checks the CSV export of the patient list. The fixture seeds three patients with awkward values
 * and builds a filtered list, so the model holds them. eksport writes one export entry to a
 * temporary file and returns its bytes. Tests compare those bytes with stored fixture files or
 * inspect the in-memory content from Tresc. The cases cover the bytes of the four entries,
 * numbering of a filtered list, refused and disk-full writes, the report of characters cp1250
 * cannot hold, and the warning that names the affected patients.
 */
#include "registers/EksportCSV.h"

#include "PacjenciTestowi.h"
#include "registers/BazaPacjentow.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Three patients: a comma in a value, a name outside cp1250, quotes and Polish letters.
class EksportCSVTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        // The statement binds 19 values. uprawnienia, innyDokument, przewlekle, opis and poczta
        // take literals instead of placeholders.
        const QString sql = QStringLiteral(
            "insert into D_PACJENT (imie, nazwisko, pesel, data_ur, kod, miejscowosc, ulica, numerDomu, "
            "mumerMieszkania, telefon, uprawnienia, oddzialNFZ, innyDokument, proF, proA, przewlekle, opis, panstwo, "
            "poczta, plec, inny_dokument_typ, inny_dokument_panstwo, inny_dokument_numer, upr_dokument_numer) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, '', ?, ?, 'X', '', ?, '', ?, ?, ?, ?, ?)");
        // Each inner list must hold exactly the 19 placeholder values, in column order.
        const QList<QVariantList> wiersze = {{"Zofia",
                                              "Żółkiewska",
                                              "85010112345",
                                              "01-01-1985",
                                              "90-001",
                                              "Łódź",
                                              "Ogrodowa \"Zielona\"",
                                              "1",
                                              "2",
                                              "600100200",
                                              "05 - Łodzki",
                                              1,
                                              0,
                                              "",
                                              "F",
                                              0,
                                              "",
                                              "",
                                              "L-7"},
                                             {"Jan",
                                              "Nowak",
                                              "44051401458",
                                              "14-05-1944",
                                              "00-950",
                                              "Warszawa",
                                              "Długa, 5",
                                              "5",
                                              "",
                                              "",
                                              "07 - Mazowiecki",
                                              0,
                                              1,
                                              "",
                                              "M",
                                              0,
                                              "",
                                              "",
                                              ""},
                                             {"Иван",
                                              "O'Brien",
                                              "",
                                              "02-03-1970",
                                              "",
                                              "Gdańsk",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "11 - Pomorski",
                                              0,
                                              0,
                                              "Irlandia",
                                              "M",
                                              5,
                                              "Irlandia",
                                              "P123",
                                              ""}};
        for (const QVariantList &w : wiersze) {
            Zapytanie q(&modul->ADOBaza);
            ASSERT_TRUE(Udany(q.wykonaj(sql, w, false)));
        }
        // The list is built and filtered after the inserts, so the model already holds all three
        // rows when a test exports.
        lista = std::make_unique<BazaPacjentow>(*modul, modul->ADOQueryPacjenci);
        ASSERT_TRUE(lista->ZmianaFiltru());
    }

    // Each call overwrites the same eksport.csv. It also requires that the written file not be
    // readable by group or others.
    QByteArray eksport(int wpis)
    {
        const QString plik = katalog.filePath(QStringLiteral("eksport.csv"));
        EXPECT_TRUE(Udany(EksportCSV::Zapisz(modul->ADOQueryPacjenci, plik, wpis)));
        EXPECT_EQ(QFileInfo(plik).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        return TestSupport::readAll(plik);
    }

    static QByteArray oczekiwany(const QString &nazwa)
    {
        // Expected files live under the source tree's tests/registers/fixtures directory.
        return TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("tests/registers/fixtures/") + nazwa));
    }

    std::unique_ptr<BazaPacjentow> lista;
};

} // namespace

TEST_F(EksportCSVTest, EveryEntryWritesItsExpectedBytes)
{
    // Entries count from 0 but fixture names from 1, so entry 0 is compared with eksport_1.csv.
    for (int wpis = 0; wpis < 4; ++wpis) {
        const QByteArray oczekiwane = oczekiwany(QStringLiteral("eksport_%1.csv").arg(wpis + 1));
        // A missing or empty fixture stops the test before any comparison.
        ASSERT_FALSE(oczekiwane.isEmpty());
        EXPECT_EQ(eksport(wpis), oczekiwane) << "entry " << wpis + 1;
    }
    // The double space in the label is part of the expected text.
    EXPECT_EQ(EksportCSV::Wpisy().at(0), QStringLiteral("Plik CSV  (ANSI, średnik) Excel Format"));
}

TEST_F(EksportCSVTest, FilteredListNumbersItsRowsFromOneAndEmptyListGivesNoBytes)
{
    // "k" keeps Żółkiewska and Nowak and drops O'Brien; the fixture shows the kept rows numbered
    // from 1.
    lista->FiltrNazwisko = QStringLiteral("k");
    ASSERT_TRUE(lista->ZmianaFiltru());
    EXPECT_EQ(eksport(0), oczekiwany(QStringLiteral("eksport_filtr.csv")));

    // A filter that matches nobody must give a zero-byte file, with no header line either.
    lista->FiltrNazwisko = QStringLiteral("nikt");
    ASSERT_TRUE(lista->ZmianaFiltru());
    EXPECT_EQ(eksport(2), QByteArray());
}

TEST_F(EksportCSVTest, FileThatCannotBeWrittenReportsWhy)
{
    // A path inside folders that do not exist must be refused with a non-empty reason.
    EXPECT_FALSE(
        Odmowa(EksportCSV::Zapisz(modul->ADOQueryPacjenci, katalog.filePath("brak/folderu/x.csv"), 0)).isEmpty());
}

// A disk that cannot hold the export: the call says so and the earlier export stays whole.
TEST_F(EksportCSVTest, FullDiskKeepsTheEarlierExport)
{
    // The earlier export is five bytes long. The size limit of 5 lets it stand but stops any
    // larger new export.
    const QString plik = katalog.filePath("pacjenci.csv");
    ASSERT_TRUE(TestSupport::writeAll(plik, "stary"));
    QString blad;
    {
        // The limit holds only inside this block, so reading the file afterwards is not affected.
        TestSupport::LimitRozmiaruPlikow pelnyDysk(5);
        blad = Odmowa(EksportCSV::Zapisz(modul->ADOQueryPacjenci, plik, 0));
    }
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Nie można zapisać pliku ") + plik)) << blad.toStdString();
    EXPECT_EQ(TestSupport::readAll(plik), QByteArray("stary"));
}

TEST_F(EksportCSVTest, CharactersOutsideCp1250AreReportedForTheAnsiEntriesOnly)
{
    // "Иван" cannot be written in cp1250.
    for (int wpis = 0; wpis < 4; ++wpis) {
        const Rezultat<EksportCSV::Plik> tresc = EksportCSV::Tresc(modul->ADOQueryPacjenci, wpis);
        ASSERT_TRUE(Udany(tresc));
        // Row three's Cyrillic first name is in every export. Replacements are therefore expected
        // for exactly those entries that are not UTF-8.
        EXPECT_EQ(!tresc->zastapienia.isEmpty(), !EksportCSV::Utf8(wpis)) << "entry " << wpis + 1;
    }
    // With only Żółkiewska and Nowak left, every letter fits cp1250 and nothing is replaced.
    lista->FiltrNazwisko = QStringLiteral("k");
    ASSERT_TRUE(lista->ZmianaFiltru());
    const Rezultat<EksportCSV::Plik> tresc = EksportCSV::Tresc(modul->ADOQueryPacjenci, 0);
    ASSERT_TRUE(Udany(tresc));
    EXPECT_TRUE(tresc->zastapienia.isEmpty()) << "Polish letters fit";
    EXPECT_EQ(EksportCSV::KomunikatZnakow(),
              QStringLiteral("Niektórych znaków nie można zapisać w wybranym kodowaniu"));
}

// The warning of an ANSI export names each patient whose row lost characters, by name and LP, with
// the characters that became "?", each once, a character that cannot be seen by its code; past ten
// patients it counts the rest.
TEST_F(EksportCSVTest, WarningNamesThePatientsAndTheCharactersReplaced)
{
    // Nørgaard sorts after Nowak and before O'Brien, so it takes LP 2 and O'Brien moves to LP 3.
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko, imie, miejscowosc, ulica, "
                                               "oddzialNFZ, uprawnienia) values (?, ?, ?, ?, '05 - Łodzki', 'X')"),
                                {QStringLiteral("Nørgaard"),
                                 QStringLiteral("Søren"),
                                 QStringLiteral("Århus"),
                                 QStringLiteral("Øster\u200Bgade")},
                                false)));
    ASSERT_TRUE(lista->ZmianaFiltru());
    const Rezultat<EksportCSV::Plik> tresc = EksportCSV::Tresc(modul->ADOQueryPacjenci, 1);
    ASSERT_TRUE(Udany(tresc));
    // Each character is listed once, in order of first appearance, so Søren's ø is not repeated.
    // The invisible zero-width space is shown as U+200B.
    EXPECT_EQ(EksportCSV::OstrzezenieZnakow(tresc->zastapienia).toStdString(),
              "Niektórych znaków nie można zapisać w wybranym kodowaniu\n\n"
              "W pliku zastąpiono je znakiem „?” u pacjentów:\n"
              "Nørgaard Søren (LP 2): ø, Å, Ø, U+200B\n"
              "O'Brien Иван (LP 3): И, в, а, н");

    // kMaksPacjentow+2 identical entries, of which only kMaksPacjentow are named.
    const QList<EksportCSV::Zastapienie> wielu(EksportCSV::kMaksPacjentow + 2, {7, QStringLiteral("Søren"), {"ø"}});
    const QStringList linie = EksportCSV::OstrzezenieZnakow(wielu).split(QLatin1Char('\n'));
    // The text has three opening lines (message, blank, intro), one line per named patient, and a
    // closing count line. The two patients left over give the count 2.
    EXPECT_EQ(linie.size(), 3 + EksportCSV::kMaksPacjentow + 1);
    EXPECT_EQ(linie.last(), QStringLiteral("Pozostałych pacjentów z takimi znakami: 2."));
}
