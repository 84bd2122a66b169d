/*
 * Tests the examination-template helpers and the description editor, first as plain functions and
 * then against a test database. The plain tests cover the built-in name list of each group,
 * splitting memo text into entries, building a template from one entry, the indent step, and the
 * formatted description round trip through TekstRTF and UstawOpis. The database fixture runs
 * BazaTestowa's set-up, then loads profile "A" into logika, whose ids later becomes the profile id
 * of saved templates. The editor tests call Przygotuj before Zapisz. The last test checks that a
 * save only goes through when the stored row still matches the one the editor loaded.
 */
#include "registers/SzablonyBadan.h"
#include "data/BadaniaTypWBazie.h"
#include "registers/BadanieTyp.h"
#include "registers/ModelSzablonowBadan.h"
#include "registers/Swiadczeniodawca.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace {

// One expected row per group: the index passed to ListaDomyslna, the list size, and the first and
// last names. The names are empty when the size is zero.
struct Grupa {
    int indeks;
    qsizetype liczba;
    QString pierwsza;
    QString ostatnia;
};

} // namespace

// Rows 0, 6 and 7 check that indices outside 1..5 give an empty list. Group 6 is the seventh entry
// of Grupy, "Własna lista", and has no default names.
TEST(SzablonyBadan, GroupsHoldTheirNamesInOrder)
{
    const Grupa grupy[] = {
        {1, 3, QStringLiteral("Gastroskopia"), QStringLiteral("Sigmoidoskopia")},
        {2, 23, QStringLiteral("Angio TK głowy"), QStringLiteral("TK zatok")},
        {3, 32, QStringLiteral("Angio MR głowy"), QStringLiteral("Urografia MR")},
        {4, 42, QStringLiteral("USG bioderek"), QStringLiteral("USG układu moczowego")},
        {5, 61, QStringLiteral("RTG przewodu pokarmowego"), QStringLiteral("RTG żuchwy")},
        {0, 0, {}, {}},
        {6, 0, {}, {}},
        {7, 0, {}, {}},
    };
    for (const Grupa &g : grupy) {
        const QStringList lista = SzablonyBadan::ListaDomyslna(g.indeks);
        // An ASSERT here stops the test before first() and last() can run on a list of the wrong
        // size. Streaming the index names the failing group.
        ASSERT_EQ(lista.size(), g.liczba) << g.indeks;
        // first() and last() may not be called on an empty QStringList, so groups with no names
        // only have their size checked.
        if (g.liczba) {
            EXPECT_EQ(lista.first(), g.pierwsza);
            EXPECT_EQ(lista.last(), g.ostatnia);
        }
    }
    EXPECT_EQ(SzablonyBadan::Grupy().size(), 7);
    EXPECT_EQ(SzablonyBadan::Grupy().at(6), QStringLiteral("Własna lista"));
}

// Collects each X-ray name (group 5) that equals the one before it. All four collected names
// differ, so there are four adjacent repeats. The 61 names hold 57 distinct values, so there are
// exactly four extra copies, which means these adjacent pairs are the only repeats.
TEST(SzablonyBadan, FourXRayNamesStandTwiceInARow)
{
    const QStringList rtg = SzablonyBadan::ListaDomyslna(5);
    QStringList podwojne;
    // Starting at 1 keeps i - 1 a valid index. A one-name list makes no comparison.
    for (qsizetype i = 1; i < rtg.size(); ++i)
        if (rtg.at(i) == rtg.at(i - 1))
            podwojne << rtg.at(i);
    EXPECT_EQ(podwojne,
              (QStringList{QStringLiteral("RTG oczodołów"),
                           QStringLiteral("RTG ręki"),
                           QStringLiteral("RTG stawów kolanowych"),
                           QStringLiteral("RTG stawu skokowego")}));
    EXPECT_EQ(QSet<QString>(rtg.begin(), rtg.end()).size(), 57);
}

TEST(SzablonyBadan, MemoEntriesSkipBlankLines)
{
    // Shows how Wpisy splits: leading spaces are removed ("  A" gives "A"), while the trailing
    // space of "B " is kept. The \r of a CRLF ending is dropped, and empty or whitespace-only
    // lines give no entry.
    EXPECT_EQ(SzablonyBadan::Wpisy(QStringLiteral("\n  A\nB \n\n \nC\r\n")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B "), QStringLiteral("C")}));
    EXPECT_TRUE(SzablonyBadan::Wpisy(QStringLiteral(" \n\t\n")).isEmpty());
    // The count and the group name each appear in square brackets inside the confirmation
    // question.
    EXPECT_EQ(SzablonyBadan::PytanieOGrupe(3, QStringLiteral("USG")),
              QStringLiteral("Czy chcesz dodać szablony[3] z wybranej grupy [USG]?"));
}

// Covers how NowySzablon builds a template. nazwaSkrot is always the trimmed entry. The three
// endoscopies get an upper-case nazwa and preset pole1/pole2, but only with exact letter case:
// lower-case "gastroskopia" keeps its own text and empty fields. Quotes and percent signs pass
// through unchanged.
TEST(SzablonyBadan, EndoscopiesGetTheirSpecialFields)
{
    struct Przypadek {
        QString wpis, nazwa, pole1, pole2;
    } przypadki[] = {
        {QStringLiteral(" Gastroskopia "),
         QStringLiteral("GASTROSKOPIA"),
         QStringLiteral("Test urazowy na Helicobacter pylori"),
         QStringLiteral("Wycinek do badania hist-pat.")},
        {QStringLiteral("Kolonoskopia"),
         QStringLiteral("KOLONOSKOPIA"),
         QStringLiteral("Wycinek do badania hist-pat."),
         {}},
        {QStringLiteral("Sigmoidoskopia"),
         QStringLiteral("SIGMOIDOSKOPIA"),
         QStringLiteral("Wycinek do badania hist-pat."),
         {}},
        {QStringLiteral("gastroskopia"), QStringLiteral("gastroskopia"), {}, {}},
        {QStringLiteral("USG 'x' 50%"), QStringLiteral("USG 'x' 50%"), {}, {}},
    };
    for (const Przypadek &p : przypadki) {
        const _BadaniaTyp s = SzablonyBadan::NowySzablon(p.wpis);
        EXPECT_EQ(s.nazwaSkrot, p.wpis.trimmed());
        EXPECT_EQ(s.nazwa, p.nazwa);
        EXPECT_EQ(s.pole1, p.pole1);
        EXPECT_EQ(s.pole2, p.pole2);
        // Every case, special or not, starts with photos and the active flag on.
        EXPECT_TRUE(s.zdjecia && s.aktywne);
    }
}

// ZmienWciecie with 31 raises the first block's text indent by 10 points, and with 30 lowers it by
// 10. Ten raises give 100, while 21 raises stop at 200, the upper limit. Lowering from 0 stays at
// 0, and three raises with one lowering give 20.
TEST(BadanieTyp, IndentMovesByTenPointsWithinTheLimits)
{
    const struct {
        int plusy, minusy;
        qreal wynik;
    } przypadki[] = {{10, 0, 100}, {21, 0, 200}, {0, 1, 0}, {3, 1, 20}};
    for (const auto &p : przypadki) {
        // A fresh document per case keeps one case's indent from carrying into the next.
        QTextDocument dokument;
        dokument.setPlainText(QStringLiteral("akapit"));
        QTextCursor kursor(&dokument);
        for (int i = 0; i < p.plusy; ++i)
            BadanieTyp::ZmienWciecie(kursor, 31);
        for (int i = 0; i < p.minusy; ++i)
            BadanieTyp::ZmienWciecie(kursor, 30);
        EXPECT_EQ(dokument.begin().blockFormat().textIndent(), p.wynik) << p.plusy << " " << p.minusy;
    }
}

// Builds a bold, centred title and a bulleted second paragraph. It stores them with TekstRTF and
// reads them into another document with UstawOpis, so all three formats must survive the round
// trip.
TEST(BadanieTyp, StoredDescriptionReadsBackWithItsFormatting)
{
    QTextDocument dokument;
    dokument.setPlainText(QStringLiteral("Tytuł\npunkt"));
    QTextCursor kursor(&dokument);
    // Selects the whole first block, so the merged bold format covers every character of the
    // title.
    kursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    kursor.mergeCharFormat(TekstPieczatki::FormatStylu(true, false, false));
    QTextBlockFormat srodek;
    srodek.setAlignment(Qt::AlignHCenter);
    kursor.mergeBlockFormat(srodek);
    QTextCursor drugi(dokument.lastBlock());
    BadanieTyp::UstawPunktory(drugi, true);

    QTextDocument odczyt;
    BadanieTyp::UstawOpis(odczyt, BadanieTyp::TekstRTF(dokument));
    ASSERT_EQ(odczyt.blockCount(), 2);
    QTextCursor wTytule(odczyt.firstBlock());
    // A cursor's char format is that of the character before it. Moving one step right makes Stan
    // read the title's first character instead of the block-start format.
    wTytule.movePosition(QTextCursor::Right);
    const BadanieTyp::StanPaska tytul = BadanieTyp::Stan(wTytule);
    EXPECT_TRUE(tytul.styl.pogrubienie);
    EXPECT_EQ(tytul.styl.wyrownanie, TekstPieczatki::DoSrodka);
    EXPECT_FALSE(tytul.punktory);
    EXPECT_TRUE(odczyt.lastBlock().textList());
    EXPECT_EQ(odczyt.lastBlock().text(), QStringLiteral("punkt"));

    // Turning bullets off on a listed block removes it from its list, leaving only the text.
    QTextCursor bezPunktow(odczyt.lastBlock());
    BadanieTyp::UstawPunktory(bezPunktow, false);
    EXPECT_FALSE(odczyt.lastBlock().textList());
}

// Text that does not parse as RTF is loaded as plain text, with its braces kept.
TEST(BadanieTyp, TextThatIsNoRtfOpensAsPlainText)
{
    QTextDocument dokument;
    BadanieTyp::UstawOpis(dokument, QStringLiteral("zwykły {tekst}"));
    EXPECT_EQ(dokument.toPlainText(), QStringLiteral("zwykły {tekst}"));
}

class SzablonyBadanBazaTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        logika.Profil.PROFIL_NAZWA = QStringLiteral("A");
        // The name is set before loading, and the loaded ids later serves as the profile id of
        // templates.
        EXPECT_TRUE(modul->WczytajProfil(logika.Profil, -1, true));
    }
    // Holds the loaded profile, the group list passed to DodajSzablonyGrupy, and the templates
    // read back by WczytajSzablony.
    Swiadczeniodawca logika;
};

TEST_F(SzablonyBadanBazaTest, GroupIsInsertedAndListedByName)
{
    // Group 1 yields the three endoscopy names. They are inserted and read back in list order, so
    // the first row is the gastroscopy with its preset second field.
    logika.WypelnijListeDomyslna(1);
    const Rezultat<> dodano = logika.DodajSzablonyGrupy(*modul);
    ASSERT_TRUE(dodano) << qPrintable(dodano.blad());
    EXPECT_TRUE(logika.WczytajSzablony(*modul));
    ASSERT_EQ(logika.Szablony.size(), 3);
    const _BadaniaTyp &g = logika.Szablony.first();
    EXPECT_EQ(g.nazwa, QStringLiteral("GASTROSKOPIA"));
    EXPECT_EQ(g.pole2, QStringLiteral("Wycinek do badania hist-pat."));
    EXPECT_TRUE(g.aktywne && g.zdjecia);

    ModelSzablonowBadan model;
    // In Warning mode, breaches of the item-model contract are reported as warnings rather than
    // aborting the test. The tester is attached before Ustaw, so the model's reset is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.Ustaw(logika.Szablony);
    // The Lp column shows a 1-based row number as text, the Aktywne column shows "+" for an active
    // template, and the Id column returns idbadtyp.
    EXPECT_EQ(model.index(0, ModelSzablonowBadan::Lp).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model.index(1, ModelSzablonowBadan::Nazwa).data().toString(), QStringLiteral("KOLONOSKOPIA"));
    EXPECT_EQ(model.index(2, ModelSzablonowBadan::Aktywne).data().toString(), QStringLiteral("+"));
    EXPECT_EQ(model.index(2, ModelSzablonowBadan::Id).data().toInt(), logika.Szablony.at(2).idbadtyp);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Nazwa szablonu na wydruku"));
}

TEST_F(SzablonyBadanBazaTest, AFailedGroupInsertsNothing)
{
    logika.ListaSzablonow = {QStringLiteral("A"), QStringLiteral("B")};
    Zapytanie q(&modul->ADOBaza);
    // The trigger aborts only the insert of "B", after "A" has already been inserted. The count of
    // 0 afterwards shows that A's row was undone as well, and the trigger's message "nie" reaches
    // blad().
    ASSERT_TRUE(q.wykonaj(QStringLiteral("create trigger stop before insert on D_BADANIA_TYP when new.nazwa='B' "
                                         "begin select raise(abort, 'nie'); end"),
                          {},
                          false));
    const Rezultat<> dodano = logika.DodajSzablonyGrupy(*modul);
    EXPECT_FALSE(dodano);
    EXPECT_TRUE(dodano.blad().contains(QStringLiteral("nie")));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP")).toInt(), 0);
}

// A template referenced by an examination through nowy_typ is reported as Uzywany and kept. Once
// the examinations are deleted, the same call removes it.
TEST_F(SzablonyBadanBazaTest, TemplateAnExaminationUsesIsNotDeleted)
{
    _BadaniaTyp s = SzablonyBadan::NowySzablon(QStringLiteral("USG"));
    ASSERT_TRUE(BadaniaTypWBazie::ZapiszSzablon(*modul, s, logika.Profil.ids));
    Zapytanie q(&modul->ADOBaza);
    // A patient row must exist first, because the examination takes its id_pacjent from max(idp).
    ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('X')"), {}, false));
    ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into D_BADANIA (id_pacjent, id_profil, nowy_typ) values "
                                         "((select max(idp) from D_PACJENT), ?, ?)"),
                          {logika.Profil.ids, s.idbadtyp},
                          false));
    EXPECT_EQ(WartoscRezultatu(BadaniaTypWBazie::UsunSzablon(*modul, s.idbadtyp)),
              BadaniaTypWBazie::WynikUsuniecia::Uzywany);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP")).toInt(), 1);
    ASSERT_TRUE(q.wykonaj(QStringLiteral("delete from D_BADANIA"), {}, false));
    EXPECT_EQ(WartoscRezultatu(BadaniaTypWBazie::UsunSzablon(*modul, s.idbadtyp)),
              BadaniaTypWBazie::WynikUsuniecia::Usunieto);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP")).toInt(), 0);
}

// Przygotuj with true prepares a new template with the active and photo flags on and an empty
// description. Quotes, percent, underscore, Polish letters and a tab all come back unchanged after
// save and reload. A second save of the loaded template updates its row instead of adding one.
TEST_F(SzablonyBadanBazaTest, EditorSavesAndReloadsNamesAsTyped)
{
    BadanieTyp edytor;
    edytor.IdProfilu = logika.Profil.ids;
    ASSERT_TRUE(Udany(edytor.Przygotuj(*modul, true)));
    EXPECT_TRUE(edytor.Dane.aktywne && edytor.Dane.zdjecia);
    EXPECT_TRUE(edytor.Opis.isEmpty());
    edytor.Dane.nazwaSkrot = QStringLiteral("O'Brien \"50%\" żółć");
    edytor.Dane.pole3 = QStringLiteral("_%'");
    edytor.Dane.zdjecia = false;
    edytor.Opis.setPlainText(QStringLiteral("Opis\tz tabulatorem"));
    ASSERT_TRUE(Udany(edytor.Zapisz(*modul)));

    BadanieTyp edycja;
    edycja.IdSzablonu = edytor.Dane.idbadtyp;
    ASSERT_TRUE(Udany(edycja.Przygotuj(*modul, false)));
    EXPECT_EQ(edycja.Dane.nazwaSkrot, edytor.Dane.nazwaSkrot);
    EXPECT_EQ(edycja.Dane.pole3, QStringLiteral("_%'"));
    EXPECT_FALSE(edycja.Dane.zdjecia);
    EXPECT_EQ(edycja.Opis.toPlainText(), QStringLiteral("Opis\tz tabulatorem"));
    // The IdProfilu set on the new editor ends up in the row's id_profil.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select id_profil from D_BADANIA_TYP")).toInt(), logika.Profil.ids);

    edycja.Dane.nazwa = QStringLiteral("Nowa");
    ASSERT_TRUE(Udany(edycja.Zapisz(*modul)));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP")).toInt(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa from D_BADANIA_TYP")).toString(), QStringLiteral("Nowa"));

    edycja.IdSzablonu = 999;
    // Loading an id with no row is refused with a non-empty reason.
    EXPECT_FALSE(Odmowa(edycja.Przygotuj(*modul, false)).isEmpty());
}

// Another program changed the template after the editor loaded it: the save writes nothing until
// the user chooses; the stored template reloads into the editor, and a deleted one is told.
TEST_F(SzablonyBadanBazaTest, EditorSavesOnlyTheTemplateAsItLoadedIt)
{
    BadanieTyp nowy;
    nowy.IdProfilu = logika.Profil.ids;
    ASSERT_TRUE(Udany(nowy.Przygotuj(*modul, true)));
    nowy.Dane.nazwa = QStringLiteral("USG");
    ASSERT_TRUE(Udany(nowy.Zapisz(*modul)));

    BadanieTyp edycja;
    edycja.IdSzablonu = nowy.Dane.idbadtyp;
    ASSERT_TRUE(Udany(edycja.Przygotuj(*modul, false)));
    // Changes pole1 directly in the table after the editor loaded the row, so the editor's copy is
    // now out of date.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("update D_BADANIA_TYP set pole1 = 'Wątroba'"));
    edycja.Dane.nazwa = QStringLiteral("USG jamy brzusznej");
    const auto zmienione = edycja.Zapisz(*modul);
    ASSERT_TRUE(Udany(zmienione));
    EXPECT_EQ(*zmienione, ZmianaWiersza::ZmienionaWMiedzyczasie);
    // The name is still "USG", so the refused save wrote nothing.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa from D_BADANIA_TYP")).toString(), QStringLiteral("USG"));

    // WczytajZapisany replaces Dane with the stored row and reports true. That also discards the
    // name typed earlier, which is why it is entered again below.
    const auto wczytany = edycja.WczytajZapisany(*modul);
    ASSERT_TRUE(Udany(wczytany));
    EXPECT_TRUE(*wczytany);
    EXPECT_EQ(edycja.Dane.pole1, QStringLiteral("Wątroba"));
    edycja.Dane.nazwa = QStringLiteral("USG jamy brzusznej");
    // Now the editor's copy matches the row, so the save goes through and keeps the other
    // program's pole1.
    const auto zapisane = edycja.Zapisz(*modul);
    ASSERT_TRUE(Udany(zapisane));
    EXPECT_EQ(*zapisane, ZmianaWiersza::Zapisana);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa || '|' || pole1 from D_BADANIA_TYP")).toString(),
              QStringLiteral("USG jamy brzusznej|Wątroba"));

    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("delete from D_BADANIA_TYP"));
    // Nadpisz on a row that is gone reports UsunietaWMiedzyczasie and does not re-create the row,
    // as the count of 0 shows.
    const auto usuniete = edycja.Nadpisz(*modul);
    ASSERT_TRUE(Udany(usuniete));
    EXPECT_EQ(*usuniete, ZmianaWiersza::UsunietaWMiedzyczasie);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP")).toInt(), 0);
}
