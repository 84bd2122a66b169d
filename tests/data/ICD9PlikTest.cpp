/*
 * Tests reading the ICD-9 procedure dictionary from XML into the global gICD9Lista through
 * WyborZeSlownika. WczytajICD9 fills the list from a file and returns a Rezultat that holds either
 * success or a Polish message naming the file and the reason. PlikICD9 chooses between the copy in
 * the drug-base folder and the one beside the program. WczytajICD9ZDostarczonym falls back to the
 * shipped copy when the download cannot be read. The list and gKonfiguracja are shared by every
 * test, so the fixture clears both around each test. A read only fills an empty list, and after
 * any failure the list stays unread.
 */
#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/WyborZeSlownika.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ICD9Plik : public ::testing::Test
{
protected:
    // WczytajICD9 leaves a non-empty list as it is, so leftover entries from an earlier test would
    // make the next read a no-op.
    void SetUp() override { gICD9Lista.Wyczysc(); }
    void TearDown() override
    {
        gICD9Lista.Wyczysc();
        // The configured path points into this fixture's temporary folder, which is gone once the
        // test ends.
        gKonfiguracja.Foldery.PlikICD9.clear();
    }

    // Writes the bytes to the configured path, expects the read to succeed and returns how many
    // entries it took, so a test can check a file shape by its count alone.
    int Wczytaj(const QByteArray &tresc)
    {
        gKonfiguracja.Foldery.PlikICD9 = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
        TestSupport::writeAll(gKonfiguracja.Foldery.PlikICD9, tresc);
        EXPECT_TRUE(WyborZeSlownika::WczytajICD9(gKonfiguracja.Foldery.PlikICD9, gICD9Lista).ok());
        return gICD9Lista.Liczba();
    }

    QTemporaryDir katalog;
};

} // namespace

TEST_F(ICD9Plik, ReadsItemsWithChildNodesInDocumentOrder)
{
    gKonfiguracja.Foldery.PlikICD9 = TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml"));
    ASSERT_TRUE(WyborZeSlownika::WczytajICD9(gKonfiguracja.Foldery.PlikICD9, gICD9Lista).ok());
    // Four of the 77 entries are headings without child nodes.
    ASSERT_EQ(gICD9Lista.Liczba(), 73);
    // Reading the ICD-9 file turns FiltrLiter on, unlike a list filled by adding. Entries keep
    // document order: A01 first, E65 at index 72.
    EXPECT_TRUE(gICD9Lista.FiltrLiter());
    EXPECT_EQ(gICD9Lista.Pozycja(0).KodINazwa(), QStringLiteral("A01 Badanie ogólne moczu (profil)"));
    EXPECT_EQ(gICD9Lista.Pozycja(72).kod, QStringLiteral("E65"));
}

TEST_F(ICD9Plik, ReadsOnlyWhenListIsEmpty)
{
    // The list already holds one entry, so the read succeeds without taking anything from the file
    // and the count stays 1.
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I10"), QStringLiteral("Nadciśnienie")});
    gKonfiguracja.Foldery.PlikICD9 = TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml"));
    ASSERT_TRUE(WyborZeSlownika::WczytajICD9(gKonfiguracja.Foldery.PlikICD9, gICD9Lista).ok());
    EXPECT_EQ(gICD9Lista.Liczba(), 1);
}

TEST_F(ICD9Plik, TableOfFileShapes)
{
    // First case: 88.55 has text "x" and counts. A1 has only blanks and does not. An empty
    // pozycja_slownika does not count, and neither does an element of another name, though it has
    // a child. The last pozycja_slownika has a child <b/> and no attributes, so it counts with an
    // empty code and name. That gives 2.
    const struct {
        const char *opis;
        QByteArray tresc;
        int liczba;
    } przypadki[] = {
        {"text child counts, blanks do not, missing attributes read empty",
         "<komunikat><pozycja_slownika kod=\"88.55\" nazwa=\"Koronarografia\">x</pozycja_slownika>"
         "<pozycja_slownika kod=\"A1\">  </pozycja_slownika><pozycja_slownika/>"
         "<inny kod=\"B\"><a/></inny><pozycja_slownika><b/></pozycja_slownika></komunikat>",
         2},
        {"a dictionary of no entries is read as such", "<komunikat/>", 0},
    };
    for (const auto &p : przypadki) {
        // Each shape needs an empty list, since a filled one would not be read again.
        gICD9Lista.Wyczysc();
        EXPECT_EQ(Wczytaj(p.tresc), p.liczba) << p.opis;
    }
}

// A file that cannot be taken as the ICD-9 list fails with its path and the reason: the list
// stays unread, so it is read again at the next opening, and no empty list stands as the data.
TEST_F(ICD9Plik, FileThatCannotBeTakenIsToldNamingIt)
{
    const QString plik = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
    const QString uszkodzony = QStringLiteral("plik jest uszkodzony (to nie jest poprawny dokument XML).");
    const QString zewnetrzna = QStringLiteral("odwołanie &x; wskazuje encję zewnętrzną, a takich się nie wczytuje.");
    // Each message has %1 replaced by the path. A missing file gives the system's reason. An empty
    // or blank-only file is told as empty, and cut or non-XML content as damaged. A declared
    // external entity, in an attribute or in content, is refused rather than read. A well-formed
    // file with another root is told as not the ICD-9 dictionary.
    const struct {
        const char *opis;
        std::optional<QByteArray> tresc; // none: no file at all
        QString blad;
    } przypadki[] = {
        {"missing", std::nullopt, QStringLiteral("Nie można odczytać pliku %1: Nie ma takiego pliku ani katalogu")},
        {"empty", QByteArray(), QStringLiteral("Plik %1 nie został wczytany: plik jest pusty.")},
        {"blanks only", QByteArray(" \r\n\t"), QStringLiteral("Plik %1 nie został wczytany: plik jest pusty.")},
        {"cut short",
         QByteArray("<komunikat><pozycja_slownika kod=\"A\"><a/>"),
         QStringLiteral("Plik %1 nie został wczytany: ") + uszkodzony},
        {"no XML",
         QByteArray("PK\x03\x04 not a dictionary"),
         QStringLiteral("Plik %1 nie został wczytany: ") + uszkodzony},
        {"external entity in an attribute is refused, not fetched",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE komunikat [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                    "<komunikat><pozycja_slownika kod=\"A\" nazwa=\"&x;\"><a/></pozycja_slownika></komunikat>"),
         QStringLiteral("Plik %1 nie został wczytany: ") + zewnetrzna},
        {"external entity in content is refused, not fetched",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE komunikat [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                    "<komunikat><pozycja_slownika kod=\"A\" nazwa=\"n\"><a/>&x;</pozycja_slownika></komunikat>"),
         QStringLiteral("Plik %1 nie został wczytany: ") + zewnetrzna},
        {"another root",
         QByteArray("<lista><pozycja_slownika kod=\"A\"><a/></pozycja_slownika></lista>"),
         QStringLiteral("Plik %1 nie został wczytany: plik nie jest słownikiem procedur ICD-9.")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        gICD9Lista.Wyczysc();
        // Removing first means the "missing" case finds no file left by the case before it.
        QFile::remove(plik);
        if (p.tresc) {
            ASSERT_TRUE(TestSupport::writeAll(plik, *p.tresc));
        }
        const Rezultat<> wczytano = WyborZeSlownika::WczytajICD9(plik, gICD9Lista);
        // Rezultat converts to false on failure, and blad() carries the message compared below.
        ASSERT_FALSE(wczytano);
        EXPECT_EQ(wczytano.blad().toStdString(), p.blad.arg(plik).toStdString());
        EXPECT_FALSE(gICD9Lista.Wczytana());
    }
}

TEST_F(ICD9Plik, FileThatCannotBeReadGivesTheSystemsReason)
{
    const QString plik = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
    // A folder made at the file's path makes opening it fail, so the message ends in the system's
    // reason.
    ASSERT_TRUE(QDir().mkpath(plik));
    const Rezultat<> wczytano = WyborZeSlownika::WczytajICD9(plik, gICD9Lista);
    ASSERT_FALSE(wczytano);
    EXPECT_EQ(wczytano.blad(), QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem").arg(plik));
    EXPECT_FALSE(gICD9Lista.Wczytana());
}

// A tag of more than 256 attributes is refused before libxml2 compares them all: the list stays
// unread and the reason names the file. At the limit the entry is read.
TEST_F(ICD9Plik, TagOverTheAttributeLimitIsRefusedNamingTheFile)
{
    // Adds liczba minus 2 extra attributes after kod and nazwa: for 256, x0 to x253 are added, 256
    // in all.
    const auto plikZAtrybutami = [](int liczba) {
        QByteArray tresc = "<komunikat><pozycja_slownika kod=\"88.55\" nazwa=\"Koronarografia\"";
        for (int i = 0; i < liczba - 2; ++i)
            tresc += " x" + QByteArray::number(i) + "=\"1\"";
        return tresc + "><a/></pozycja_slownika></komunikat>";
    };
    EXPECT_EQ(Wczytaj(plikZAtrybutami(256)), 1);

    gICD9Lista.Wyczysc();
    // Overwrites the path Wczytaj set, now with one attribute over the limit.
    TestSupport::writeAll(gKonfiguracja.Foldery.PlikICD9, plikZAtrybutami(257));
    const Rezultat<> wczytano = WyborZeSlownika::WczytajICD9(gKonfiguracja.Foldery.PlikICD9, gICD9Lista);
    ASSERT_FALSE(wczytano);
    EXPECT_EQ(wczytano.blad().toStdString(),
              QStringLiteral("Plik %1 nie został wczytany: znacznik ma więcej niż 256 atrybutów.")
                  .arg(gKonfiguracja.Foldery.PlikICD9)
                  .toStdString());
    EXPECT_FALSE(gICD9Lista.Wczytana());
}

TEST_F(ICD9Plik, EmptyCodeCountsAsNotALetter)
{
    // Only the entry without kod stays visible with the flag off, while A00 is hidden. The empty
    // code read from a missing attribute therefore sides with the non-letter codes.
    Wczytaj("<komunikat><pozycja_slownika nazwa=\"bez kodu\"><a/></pozycja_slownika>"
            "<pozycja_slownika kod=\"A00\" nazwa=\"lab\"><a/></pozycja_slownika></komunikat>");
    gICD9Lista.Szukaj(false, QString());
    ASSERT_EQ(gICD9Lista.LiczbaWidocznych(), 1);
    EXPECT_EQ(gICD9Lista.PozycjaWidoczna(0).nazwa, QStringLiteral("bez kodu"));
}

TEST_F(ICD9Plik, DrugBaseCopyElseTheOneShippedBesideTheProgram)
{
    const QString lekow = katalog.filePath(QStringLiteral("bazalekow/icd9_2020_12.xml"));
    const QString program = katalog.filePath(QStringLiteral("program"));
    const QString dostarczony = program + QStringLiteral("/icd9_2020_12.xml");
    ASSERT_TRUE(QDir().mkpath(katalog.filePath(QStringLiteral("bazalekow"))));
    ASSERT_TRUE(QDir().mkpath(program));
    // Cases: with only the shipped copy beside the program, that copy is chosen. A drug-base copy
    // wins whenever it exists. With neither file, or with no program folder, the drug-base path is
    // returned as the place to download to.
    const struct {
        const char *opis;
        bool wBazieLekow, obokProgramu;
        QString folderProgramu;
        QString wynik;
    } przypadki[] = {
        {"fresh install: the shipped one", false, true, program, dostarczony},
        {"downloaded: the drug-base copy", true, true, program, lekow},
        {"neither: the download target", false, false, program, lekow},
        {"no program folder", false, true, QString(), lekow},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Both files are cleared so each case sees only the files it writes.
        QFile::remove(lekow);
        QFile::remove(dostarczony);
        if (p.wBazieLekow) {
            ASSERT_TRUE(TestSupport::writeAll(lekow, "<komunikat/>"));
        }
        if (p.obokProgramu) {
            ASSERT_TRUE(TestSupport::writeAll(dostarczony, "<komunikat/>"));
        }
        EXPECT_EQ(WyborZeSlownika::PlikICD9(lekow, p.folderProgramu), p.wynik);
    }
    // An empty drug-base path gives an empty result, even though the last case left a shipped copy
    // beside the program.
    EXPECT_EQ(WyborZeSlownika::PlikICD9(QString(), program), QString()) << "no path set yet";
}

TEST_F(ICD9Plik, ShippedDictionaryListsEveryDatedEntry)
{
    // The drug-base path in the temporary folder does not exist, so the copy in the build's output
    // folder is chosen. That full dictionary is expected to hold 8212 entries.
    const QString plik = WyborZeSlownika::PlikICD9(katalog.filePath(QStringLiteral("icd9_2020_12.xml")),
                                                   TestSupport::binPath(QString()));
    ASSERT_EQ(plik, TestSupport::binPath(QStringLiteral("icd9_2020_12.xml")));
    ASSERT_TRUE(WyborZeSlownika::WczytajICD9(plik, gICD9Lista).ok());
    EXPECT_EQ(gICD9Lista.Liczba(), 8212);
    // A damaged (cut) copy beside the program is read as any other file: it is told, nothing is listed.
    gICD9Lista.Wyczysc();
    ASSERT_TRUE(QDir().mkpath(katalog.filePath(QStringLiteral("program"))));
    // A cut copy, the shipped file's first 5000 bytes, is put beside a program folder. With no
    // drug-base file, PlikICD9 chooses the cut copy, and its read fails as damaged.
    ASSERT_TRUE(TestSupport::writeAll(katalog.filePath(QStringLiteral("program/icd9_2020_12.xml")),
                                      TestSupport::readAll(plik).left(5000)));
    const Rezultat<> uciety = WyborZeSlownika::WczytajICD9(
        WyborZeSlownika::PlikICD9(katalog.filePath(QStringLiteral("bazalekow/icd9_2020_12.xml")),
                                  katalog.filePath(QStringLiteral("program"))),
        gICD9Lista);
    EXPECT_FALSE(uciety);
    EXPECT_TRUE(uciety.blad().contains(QStringLiteral("plik jest uszkodzony"))) << qPrintable(uciety.blad());
    EXPECT_FALSE(gICD9Lista.Wczytana());
}

// A download in the drug-base folder that cannot be read (cut, a folder in its place) gives way to
// the copy shipped beside the program: the list is filled from it, and the refusal is handed back
// to be told, naming both files. Without an intact shipped copy the download's reason fails.
TEST_F(ICD9Plik, UnreadableDownloadGivesWayToTheShippedCopyAndIsNamed)
{
    const QString lekow = katalog.filePath(QStringLiteral("bazalekow/icd9_2020_12.xml"));
    const QString program = katalog.filePath(QStringLiteral("program"));
    const QString dostarczony = program + QStringLiteral("/icd9_2020_12.xml");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(katalog.filePath(QStringLiteral("bazalekow"))));
    // The sample fixture serves both as an intact copy and, cut to its first 200 bytes, as a
    // damaged one.
    const QByteArray wzorzec =
        TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml")));
    const struct {
        const char *opis;
        bool katalogZamiastPobranego;
        QByteArray pobrany;
        QString powod; // %1: the download
    } przypadki[] = {
        {"cut download",
         false,
         wzorzec.left(200),
         QStringLiteral("Plik %1 nie został wczytany: plik jest uszkodzony (to nie jest poprawny dokument XML).")},
        {"a folder in its place", true, QByteArray(), QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Clears whatever the previous case left at the download's path, a folder or a file.
        QDir(lekow).removeRecursively();
        QFile::remove(lekow);
        if (p.katalogZamiastPobranego) {
            ASSERT_TRUE(QDir().mkpath(lekow));
        } else {
            ASSERT_TRUE(TestSupport::writeAll(lekow, p.pobrany));
        }
        const QString powod = p.powod.arg(lekow);

        ASSERT_TRUE(TestSupport::writeAll(dostarczony, wzorzec));
        gICD9Lista.Wyczysc();
        // On success, the value holds the download's failure message, a blank line, and a note
        // naming the shipped file the list was filled from.
        const Rezultat<QString> wczytany = WyborZeSlownika::WczytajICD9ZDostarczonym(lekow, program, gICD9Lista);
        ASSERT_TRUE(wczytany) << qPrintable(wczytany.blad());
        EXPECT_EQ(
            wczytany->toStdString(),
            (powod + QStringLiteral("\n\nWczytano słownik ICD-9 dostarczony z programem: ") + dostarczony).toStdString());
        EXPECT_GT(gICD9Lista.Liczba(), 0);

        // With the shipped copy cut as well, the call fails with the download's reason alone.
        ASSERT_TRUE(TestSupport::writeAll(dostarczony, wzorzec.left(200)));
        gICD9Lista.Wyczysc();
        const Rezultat<QString> bezZapasu = WyborZeSlownika::WczytajICD9ZDostarczonym(lekow, program, gICD9Lista);
        ASSERT_FALSE(bezZapasu);
        EXPECT_EQ(bezZapasu.blad(), powod);
        EXPECT_FALSE(gICD9Lista.Wczytana());
    }
    // An intact download is read with nothing to tell.
    QDir(lekow).removeRecursively();
    ASSERT_TRUE(TestSupport::writeAll(lekow, wzorzec));
    gICD9Lista.Wyczysc();
    // An intact download gives an empty string as the value, meaning there is nothing to tell.
    EXPECT_EQ(WyborZeSlownika::WczytajICD9ZDostarczonym(lekow, program, gICD9Lista).wartosc(), QString());
    EXPECT_GT(gICD9Lista.Liczba(), 0);
}
