/*
 * Tests the dictionary picker's logic apart from its window: wildcard search, turning clipboard
 * text into new entries, marking rows and codes and confirming them, group ordering, ICD-10 code
 * extraction, inserting into a memo, default contents of empty dictionaries and the code-page
 * captions. WyborZeSlownika keeps state between calls. Otworz sets the multi-select mode, the
 * dictionary type and the calling control. PrzelaczWpis, PrzelaczKod and WyczyscKody change the
 * marks, and Zatwierdz turns them into a Wybor. The static helpers take everything they need as
 * arguments.
 */
#include "data/WyborZeSlownika.h"
#include "data/SL_SlownikList.h"
#include "support/RezultatTestu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Import = WyborZeSlownika::Import;

TEST(WyborZeSlownika, WildcardsAreStarAndQuestionMarkOnly)
{
    // By default a search matches the start of the name. With cala it may match anywhere. Matching
    // ignores case, Polish letters included. Only * and ? are wildcards, so a bracket matches
    // itself and never forms a class, and * also spans a CRLF inside the name. An empty search
    // matches everything.
    const struct {
        QString nazwa;
        QString szukaj;
        bool cala;
        bool wynik;
    } przypadki[] = {
        {"Morfologia krwi", "", false, true},
        {"Morfologia krwi", "morf", false, true},
        {"Morfologia krwi", "krwi", false, false},
        {"Morfologia krwi", "krwi", true, true},
        {"Morfologia krwi", "m?rf*krw", false, true},
        {"Wapń całkowity", "WAPŃ", false, true},
        {"Lek [b]", "lek [b", false, true},
        {"Lek b", "lek [b]", false, false},
        {"a\r\nb", "a*b", false, true},
        {"abc", "[", true, false},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(WyborZeSlownika::PasujeDoSzukania(p.nazwa, p.szukaj, p.cala), p.wynik)
            << p.nazwa.toStdString() << " / " << p.szukaj.toStdString();
    }
}

TEST(WyborZeSlownika, ImportTurnsClipboardTextIntoEntries)
{
    SL_SlownikList slownik;
    SL_Item istniejacy;
    istniejacy.nazwa = QStringLiteral("I10 Nadciśnienie");
    slownik.Dodaj(istniejacy);
    // The clipboard text mixes CRLF and LF line ends, a tab, a double space, an empty line and
    // leading spaces. Its first line repeats the entry already in the dictionary.
    const QString schowek = QStringLiteral("I10 Nadciśnienie\r\nI25.2\tStary  zawał\r\nbez\r\n\r\n  J45 Astma\n");
    // KodyTrzyznakowe keeps only J45, a three-character code not already present, grouped under
    // its letter. KodyWszystkie also keeps the dotted I25.2. Both drop the existing I10 and the
    // line without a code. TekstLinie keeps every line, including the repeat and the empty one,
    // trimmed and under the given group. TekstCalosc makes one entry of the whole text, with the
    // tab turned into a space, the double space kept and every end turned into CRLF.
    const struct {
        Import wariant;
        QStringList nazwy;
        QStringList grupy;
        QString tekst;
    } przypadki[] = {
        {Import::KodyTrzyznakowe, {"J45 Astma"}, {"J"}, schowek},
        {Import::KodyWszystkie, {"I25.2 Stary zawał", "J45 Astma"}, {"I", "J"}, schowek},
        {Import::TekstLinie,
         {"I10 Nadciśnienie", "I25.2 Stary zawał", "bez", "", "J45 Astma"},
         {"g", "g", "g", "g", "g"},
         schowek},
        {Import::TekstCalosc,
         {"I10 Nadciśnienie\r\nI25.2 Stary  zawał\r\nbez\r\n\r\n  J45 Astma\r\n"},
         {"g"},
         schowek},
        // Control characters at the ends go, a non-breaking space stays.
        {Import::TekstLinie, {QStringLiteral("Apap\u00A0")}, {"g"}, QStringLiteral("\u0002Apap\u00A0\u0001")},
    };
    for (const auto &p : przypadki) {
        QStringList nazwy;
        QStringList grupy;
        // Names and groups are gathered in the order PozycjeImportu returns them, so the expected
        // lists also check that order.
        for (const auto &pozycja : WyborZeSlownika::PozycjeImportu(p.tekst, p.wariant, QStringLiteral("g"), slownik)) {
            nazwy << pozycja.nazwa;
            grupy << pozycja.grupa;
        }
        EXPECT_EQ(nazwy, p.nazwy) << int(p.wariant);
        EXPECT_EQ(grupy, p.grupy) << int(p.wariant);
    }
    // Empty text gives no entries even for the whole-text variant, so an empty clipboard adds
    // nothing.
    EXPECT_TRUE(WyborZeSlownika::PozycjeImportu(QString(), Import::TekstCalosc, QString(), slownik).isEmpty());
}

TEST(WyborZeSlownika, ClicksMarkOneOrToggleAndOkTakesTheSelectedRowWhenNothingIsMarked)
{
    // Without multi-select a click replaces the earlier mark. With multi-select each click
    // toggles, and an empty name changes nothing. Zatwierdz takes the marked rows first, then the
    // selected row when nothing is marked, and otherwise gives nothing. For ICD10 it also collects
    // codes from the marked entries and skips Zdrowy, which has none.
    const struct {
        const char *nazwa;
        bool wielokrotny;
        QString typ;
        QStringList klikniecia;
        QString wybrany;
        QStringList wpisy;
        QString kodyICD10;
    } przypadki[] = {
        {"single", false, "UWAGI", {"A", "B"}, "A", {"B"}, ""},
        {"multiple toggles", true, "UWAGI", {"A", "B", "A", ""}, "A", {"B"}, ""},
        {"nothing marked", true, "UWAGI", {}, "C", {"C"}, ""},
        {"nothing at all", false, "UWAGI", {}, "", {}, ""},
        {"ICD-10 codes",
         true,
         "ICD10",
         {"I10 Nadciśnienie", "Zdrowy", "I25.2 Zawał"},
         "",
         {"I10 Nadciśnienie", "Zdrowy", "I25.2 Zawał"},
         "I10, I25.2"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WyborZeSlownika wybor;
        // No control is passed because these cases test only marking.
        wybor.Otworz(p.wielokrotny, p.typ, nullptr);
        wybor.Zaladuj(QStringLiteral("Tytuł"), QString());
        // Ordinary types, ICD10 included, open on the list page rather than the code page.
        EXPECT_FALSE(wybor.StronaKodow());
        for (const QString &nazwa : p.klikniecia) {
            wybor.PrzelaczWpis(nazwa);
        }
        const WyborZeSlownika::Wybor w = wybor.Zatwierdz(p.wybrany, QString());
        EXPECT_TRUE(w.zatwierdzony);
        EXPECT_EQ(w.typ, p.typ);
        EXPECT_EQ(w.wpisy, p.wpisy);
        EXPECT_EQ(w.kodyICD10, p.kodyICD10);
    }
}

TEST(WyborZeSlownika, CodePageTypesAndTheControlThatOpenedThePicker)
{
    WyborZeSlownika wybor;
    QObject pierwsza;
    QObject druga;
    const struct {
        QString typ;
        const QObject *kontrolka;
        bool kody;
        bool zmiana;
    } otwarcia[] = {
        {"ICD9", &pierwsza, true, true},
        {"SL_SKIEROWANIE_ICD10", &pierwsza, true, false},
        {"ICD10", &druga, false, true},
        {"ICD10", nullptr, false, true},
    };
    // ICD9 and the referral ICD-10 type open on the code page. ZmianaKontrolki reports whether the
    // control differs from the previous Otworz: the same object twice gives false, a different one
    // or a null gives true.
    for (const auto &o : otwarcia) {
        wybor.Otworz(false, o.typ, o.kontrolka);
        EXPECT_EQ(wybor.StronaKodow(), o.kody) << o.typ.toStdString();
        EXPECT_EQ(wybor.ZmianaKontrolki(), o.zmiana) << o.typ.toStdString();
    }
    // Toggling 89.00 twice unmarks it and leaves only 89.01. The selected code passed to Zatwierdz
    // is used only after WyczyscKody has cleared every mark.
    wybor.Otworz(true, QStringLiteral("ICD9"), nullptr);
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    wybor.PrzelaczKod(QStringLiteral("89.01 Wywiad"));
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    EXPECT_EQ(wybor.Zatwierdz(QString(), QStringLiteral("99.99 Inny")).kody,
              QStringList{QStringLiteral("89.01 Wywiad")});
    wybor.WyczyscKody();
    EXPECT_EQ(wybor.Zatwierdz(QString(), QStringLiteral("99.99 Inny")).kody, QStringList{QStringLiteral("99.99 Inny")});
}

TEST(WyborZeSlownika, GroupsInPolishOrderEachOnceIgnoringCase)
{
    QStringList grupy;
    // DodajPosortowane inserts in Polish order and skips a group that equals one already there
    // ignoring case. The first spelling stays, as DOM and ćwiczenia show, and the empty group
    // sorts first.
    for (const char *g : {"zwierzęta", "Ćwiczenia", "dom", "DOM", "ćwiczenia", "", "Łąka"}) {
        WyborZeSlownika::DodajPosortowane(grupy, QString::fromUtf8(g));
    }
    EXPECT_EQ(grupy, (QStringList{"", "Ćwiczenia", "dom", "Łąka", "zwierzęta"}));
}

TEST(WyborZeSlownika, Icd10CodesOfEntries)
{
    // Codes are joined with a comma and a space. An entry starting with a space, and J45 with no
    // text after the code, add nothing.
    EXPECT_EQ(WyborZeSlownika::KodyICD10({QStringLiteral("I10 Nadciśnienie"),
                                          QStringLiteral(" bez"),
                                          QStringLiteral("I25.2 Stary zawał"),
                                          QStringLiteral("J45")}),
              QStringLiteral("I10, I25.2"));
}

TEST(WyborZeSlownika, MemoInsertionPutsTheTextOnItsOwnLineAndDeletesEveryBlankLine)
{
    // The text, with CRLF turned into LF and its last break dropped, goes on a line of its own at
    // the caret. In mid-line it splits the line, at the end of a line it goes below, and at the
    // start of a line it goes above. Then every empty or whitespace-only line in the memo is
    // deleted. The caret ends at the start of the line after the text, or at the end. Example: ab,
    // two spaces, an empty line and cd at caret 3 splits into "ab " and " "; the lone space and
    // the empty line go, the text is ab, space, X, cd, and the caret is at 6, the start of cd.
    const struct {
        const char *memo;
        int kursor;
        const char *tekst;
        const char *wynik;
        int poKursorze;
    } przypadki[] = {
        {"", 0, "A\r\nB\r\n", "A\nB", 3},
        {"abc", 2, "X\r\n", "ab\nX\nc", 5},       // the caret stands at the start of the line c
        {"abc", 3, "X\r\n", "abc\nX", 5},          // after text: on a line of its own
        {"abc\ndef", 0, "X\r\n", "X\nabc\ndef", 2}, // before text: the text keeps its line
        {"  \ndef", 1, "X\r\n", "X\ndef", 2},      // blank lines go, the caret's own too
        {"ab  \n\ncd", 3, "X\r\n", "ab \nX\ncd", 6},
        {"a\n\nb", 4, "X\r\n", "a\nb\nX", 5},     // empty lines go the whole memo over
        {"a\n \n\nb\n\n", 0, "X\r\n", "X\na\nb", 2},
    };
    for (const auto &c : przypadki) {
        const auto w = WyborZeSlownika::Wstawka(QString::fromUtf8(c.memo), c.kursor, QString::fromUtf8(c.tekst));
        EXPECT_EQ(w.tekst, QString::fromUtf8(c.wynik)) << c.memo << " @" << c.kursor;
        EXPECT_EQ(w.kursor, c.poKursorze) << c.memo << " @" << c.kursor;
    }
}

TEST(WyborZeSlownika, ChoiceTextForAMemoAndForAnEdit)
{
    WyborZeSlownika::Wybor wpisy{
        true, QStringLiteral("LAB_BADANIA"), {QStringLiteral("OB "), QStringLiteral("TSH")}, {}, {}};
    // For a memo each entry ends with CRLF and keeps its trailing space. For an edit the entries
    // are joined with one space, so OB and its own space become two spaces before TSH.
    EXPECT_EQ(WyborZeSlownika::TekstDoMemo(wpisy), QStringLiteral("OB \r\nTSH\r\n"));
    EXPECT_EQ(WyborZeSlownika::TekstDoEdycji(wpisy), QStringLiteral("OB  TSH"));

    WyborZeSlownika::Wybor kody{
        true, QStringLiteral("ICD9"), {QStringLiteral("wpis")}, {QStringLiteral("89.00 Porada")}, {}};
    // When codes are chosen they replace the entries: the memo gets every code, and the referral
    // ICD-10 edit below gets only the last one.
    EXPECT_EQ(WyborZeSlownika::TekstDoMemo(kody), QStringLiteral("89.00 Porada\r\n"));

    WyborZeSlownika::Wybor skierowanie{true,
                                       QStringLiteral("SL_SKIEROWANIE_ICD10"),
                                       {QStringLiteral("wpis")},
                                       {QStringLiteral("I10"), QStringLiteral("J45")},
                                       {}};
    EXPECT_EQ(WyborZeSlownika::TekstDoEdycji(skierowanie), QStringLiteral("J45"));

    // Nothing chosen: the memo gets nothing and the edit keeps its text.
    const WyborZeSlownika::Wybor pusty{true, QStringLiteral("SL_SKIEROWANIE_ICD10"), {QStringLiteral("wpis")}, {}, {}};
    EXPECT_FALSE(WyborZeSlownika::TekstDoEdycji(pusty).has_value());
    EXPECT_TRUE(WyborZeSlownika::TekstDoMemo(
                    WyborZeSlownika::Wybor{true, QStringLiteral("ICD9"), {QStringLiteral("w")}, {}, {}})
                    .isEmpty());
    // A Wybor with no entries and no codes also leaves the edit's text as it is.
    EXPECT_FALSE(
        WyborZeSlownika::TekstDoEdycji(WyborZeSlownika::Wybor{true, QStringLiteral("X"), {}, {}, {}}).has_value());
}

TEST(WyborZeSlownika, DefaultContentsOfAnEmptyDictionaryByType)
{
    // A fresh, empty folder, so the first dosage lookup finds no file.
    QTemporaryDir folder;
    const QString ustawienia = folder.path() + QLatin1Char('/');
    QStringList dawkowania;
    // The lambda fixes the folder and the shared dosage list, so each call differs only by type.
    const auto domyslna = [&](const char *typ) {
        return WartoscRezultatu(WyborZeSlownika::Domyslna(QString::fromUtf8(typ), ustawienia, dawkowania));
    };
    // UWAGI has no default contents.
    EXPECT_FALSE(domyslna("UWAGI").has_value());

    const auto lab = domyslna("LAB_BADANIA");
    ASSERT_TRUE(lab.has_value());
    EXPECT_EQ(lab->teksty.size(), 21);
    EXPECT_EQ(lab->teksty.first(), QStringLiteral("Mocz-badanie ogólne"));

    const auto zgoda = domyslna("ZNZ_ZGODA");
    ASSERT_TRUE(zgoda.has_value());
    EXPECT_EQ(zgoda->pytanie, QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?"));
    EXPECT_EQ(zgoda->teksty.size(), 1);
    // Only the dosage types fill dawkowania. The consent lookup leaves it empty.
    EXPECT_TRUE(dawkowania.isEmpty());

    // Without the file the built-in seven, sorted; with it its lines, sorted and each once.
    const auto wbudowane = domyslna("DAWKOWANIE_1");
    ASSERT_TRUE(wbudowane.has_value());
    EXPECT_EQ(wbudowane->teksty, (QStringList{"0x0x1", "1x0x1", "1x1", "1x1x1", "2x1", "2x2", "3x1"}));
    // The built-in dosages are also stored in the shared list passed in.
    EXPECT_EQ(dawkowania, wbudowane->teksty);
    // Written after the first dosage lookup, the file is read by the next one. RANO is dropped as
    // a repeat of rano ignoring case, and rano sorts before Wieczorem.
    QFile plik(ustawienia + QStringLiteral("dawkowanie.txt"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("rano\r\nWieczorem\r\nRANO\r\n");
    plik.close();
    EXPECT_EQ(domyslna("DAWKOWANIE_2")->teksty, (QStringList{"rano", "Wieczorem"}));
}

TEST(WyborZeSlownika, GroupRowAfterALoadAndTheEntriesOfAGroup)
{
    SL_SlownikList slownik;
    for (const auto &[nazwa, grupa] : {std::pair{"Ból głowy", "Neurologia"},
                                       std::pair{"Bóle stawów", "reumatologia"},
                                       std::pair{"Kaszel", ""},
                                       std::pair{"Migrena", "neurologia"}}) {
        SL_Item p;
        p.nazwa = QString::fromUtf8(nazwa);
        p.grupa = QString::fromUtf8(grupa);
        slownik.Dodaj(p);
    }
    WyborZeSlownika wybor;
    // Groups are collected once each ignoring case, the first spelling kept, with the empty group
    // first.
    wybor.UstawGrupy(slownik);
    ASSERT_EQ(wybor.Grupy(), (QStringList{"", "Neurologia", "reumatologia"}));
    // Rows are one past the group's index in Grupy, so NEUROLOGIA at index 1 is row 2. An unknown
    // group gives row 0. The unnamed group gives row 1 or row 0 depending on the second argument.
    EXPECT_EQ(wybor.WierszGrupy(QStringLiteral("NEUROLOGIA"), 0), 2);
    EXPECT_EQ(wybor.WierszGrupy(QStringLiteral("brak"), 100), 0);
    EXPECT_EQ(wybor.WierszGrupy(QString(), 100), 1) << "the group without a name";
    EXPECT_EQ(wybor.WierszGrupy(QString(), 0), 0);

    const auto nazwy = [](const QList<SL_Item> &wpisy) {
        QStringList n;
        for (const SL_Item &w : wpisy)
            n << w.nazwa;
        return n;
    };
    // With the second argument false, entries are filtered by group ignoring case, so Neurologia
    // and neurologia both count. With it true the group is ignored and the search follows
    // PasujeDoSzukania, so gło matches inside Ból głowy only when the last argument is true.
    EXPECT_EQ(nazwy(WyborZeSlownika::WpisyGrupy(slownik, false, QStringLiteral("neurologia"), QString(), false)),
              (QStringList{"Ból głowy", "Migrena"}));
    EXPECT_EQ(nazwy(WyborZeSlownika::WpisyGrupy(slownik, true, QString(), QStringLiteral("bó"), false)),
              (QStringList{"Ból głowy", "Bóle stawów"}));
    EXPECT_EQ(nazwy(WyborZeSlownika::WpisyGrupy(slownik, true, QString(), QStringLiteral("gło"), true)),
              QStringList{"Ból głowy"});
}

TEST(WyborZeSlownika, CodePageCaptionsCountTheMarkedCodes)
{
    WyborZeSlownika wybor;
    // With multi-select the captions count the marked codes, and the clear button shows only once
    // a code is marked.
    wybor.Otworz(true, QStringLiteral("ICD9"), nullptr);
    WyborZeSlownika::PodpisyKodow p = wybor.Podpisy();
    EXPECT_EQ(p.wyczysc, QStringLiteral("Wyczyść zaznaczenia (0)"));
    EXPECT_EQ(p.wybierz, QStringLiteral("Wybierz (0)"));
    EXPECT_FALSE(p.wyczyscWidoczne);
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    wybor.PrzelaczKod(QStringLiteral("89.01 Wywiad"));
    p = wybor.Podpisy();
    EXPECT_EQ(p.wyczysc, QStringLiteral("Wyczyść zaznaczenia (2)"));
    EXPECT_EQ(p.wybierz, QStringLiteral("Wybierz (2)"));
    EXPECT_TRUE(p.wyczyscWidoczne);

    // Without multi-select, Wybierz has no count and clearing stays hidden even with a code
    // marked.
    wybor.Otworz(false, QStringLiteral("ICD9"), nullptr);
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    p = wybor.Podpisy();
    EXPECT_EQ(p.wybierz, QStringLiteral("Wybierz"));
    EXPECT_FALSE(p.wyczyscWidoczne);
}

} // namespace
