/*
 * Exercises the templates page of TFormSwiadczeniodawca, the template editor TFormBadanieTyp and
 * the page's two printout buttons against the BazaTestowa database. Modal windows are driven from
 * inside their own loops: gdyOtwarte queues the steps on a zero timer before the action that opens
 * the window, the steps check, fill and close the window, and only then does the action's call
 * return to the test. Questions are answered from the lists given to DialogService::scriptAnswers,
 * and the texts it showed are compared afterwards. Each fixture resets its page before
 * okna.Zamknij and the base TearDown, and PrzyciskiWydrukuTest also puts back the global layout
 * sets and settings path it replaces.
 */
#include "app/forms/TFormUstawieniaProgramu.h"
#include "data/BadaniaTypWBazie.h"
#include "data/Globals.h"
#include "data/ReceptaParamZestawy.h"
#include "platform/widgets/DialogService.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormObliczSubChemiczna.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "support/BazaTestowa.h"
#include "support/HakiStartu.h"
#include "support/OknaTestowe.h"
#include "support/TrybTestowyDialogow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs the steps once the next modal window is up.
void gdyOtwarte(const std::function<void()> &kroki)
{
    // The zero delay only posts the steps; they run when an event loop next spins, which is the
    // exec loop of the modal window the caller opens right after. Queued after that call instead,
    // they would run only once the window had already closed.
    QTimer::singleShot(0, kroki);
}

// Finds a child by object name anywhere under okno; a missing one is recorded as a non-fatal
// failure naming the widget, and nullptr is returned.
template <class T>
T *w(QWidget *okno, const char *nazwa)
{
    auto *kontrolka = okno->findChild<T *>(QString::fromLatin1(nazwa));
    EXPECT_TRUE(kontrolka) << nazwa;
    return kontrolka;
}

} // namespace

// Opens the templates page for profile "A" in mode 3 and keeps its list view; the group window and
// the template editor are the global FormObliczSubChemiczna and FormBadanieTyp, which the page
// opens modally.
class SzablonyBadanPageTest : public BazaTestowa
{
protected:
    // As the first member it is built before SetUp and destroyed after TearDown, so it spans every
    // dialog the test opens.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        // Both global windows are handed to okna, whose Zamknij in TearDown runs after the page is
        // gone.
        okna.Osobne(FormBadanieTyp);
        okna.Osobne(FormObliczSubChemiczna);
        okno = std::make_unique<TFormSwiadczeniodawca>();
        okno->Logika().Profil.PROFIL_NAZWA = QStringLiteral("A");
        // The profile is loaded before Przygotuj so the page starts with its ids, which the editor
        // test later finds in id_profil.
        EXPECT_TRUE(modul->WczytajProfil(okno->Logika().Profil, -1, true));
        okno->Przygotuj(false, false, false, 3);
        lista = w<QTableView>(okno.get(), "ListViewBadaniaTypy");
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the page first, then the shared windows, then the database.
        okno.reset();
        okna.Zamknij();
        BazaTestowa::TearDown();
    }
    // Reads a cell's display text; column 3 holds the full name (nazwa), as the editor test's
    // rename shows, and column 4 holds "+" or "-" for the active flag.
    QString komorka(int wiersz, int kolumna) { return lista->model()->index(wiersz, kolumna).data().toString(); }
    // Only the first value of the result is read, so the SQL should return a single count.
    int liczbaWierszy(const char *sql) { return jednaWartosc(QString::fromUtf8(sql)).toInt(); }
    // Chooses the group and answers the memo window with the steps given.
    void dodajGrupe(const QString &grupa, const std::function<void(QPlainTextEdit *)> &memo, bool ok)
    {
        // Queued before the group is chosen, since choosing it opens the group window modally and
        // setCurrentText returns only once that window closes.
        gdyOtwarte([=] {
            EXPECT_EQ(FormObliczSubChemiczna->windowTitle(), QStringLiteral("Dodawanie szablonów"));
            QPlainTextEdit *m = w<QPlainTextEdit>(FormObliczSubChemiczna, "MemoBadani");
            // No wrapping keeps one visual line per text line, and each text line is one template
            // name.
            EXPECT_EQ(m->lineWrapMode(), QPlainTextEdit::NoWrap);
            memo(m);
            // Button3 accepts the memo and leads on to the confirmation question; Escape rejects
            // the window, and the USG case shows that nothing is then added.
            if (ok)
                w<QPushButton>(FormObliczSubChemiczna, "Button3")->click();
            else
                QTest::keyClick(FormObliczSubChemiczna, Qt::Key_Escape);
        });
        // Setting the text acts only when it differs from the current one, which is why
        // GroupsAndAnswers puts the box back to index 0 before each case.
        w<QComboBox>(okno.get(), "AdvComboBoxTyp")->setCurrentText(grupa);
    }

    OknaTestowe okna;
    std::unique_ptr<TFormSwiadczeniodawca> okno;
    QTableView *lista = nullptr;
};

// The tester watches every insertion into the list's model; Warning mode reports a broken model
// contract as a warning instead of failing at once.
TEST_F(SzablonyBadanPageTest, EndoscopyGroupUnchangedAddsThreeTemplates)
{
    QAbstractItemModelTester tester(lista->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QString wMemo;
    // A single Yes is enough: the group's names reach the memo unchanged and only the confirmation
    // question is asked.
    DialogService::scriptAnswers({DialogService::Yes});
    dodajGrupe(
        QStringLiteral("Badania endoskopowe"), [&](QPlainTextEdit *m) { wMemo = m->toPlainText(); }, true);
    EXPECT_EQ(wMemo, QStringLiteral("Gastroskopia\nKolonoskopia\nSigmoidoskopia"));
    // The question carries the number of names taken from the memo, [3], and the chosen group's
    // name.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Czy chcesz dodać szablony[3] z wybranej grupy [Badania endoskopowe]?")});
    ASSERT_EQ(lista->model()->rowCount(), 3);
    // Column 1 numbers the rows from 1.
    EXPECT_EQ(komorka(0, 1), QStringLiteral("1"));
    EXPECT_EQ(komorka(0, 2), QStringLiteral("Gastroskopia"));
    EXPECT_EQ(komorka(0, 3), QStringLiteral("GASTROSKOPIA"));
    // "+" is the active flag; the count below confirms that all three rows have zdjecia and
    // aktywne set.
    EXPECT_EQ(komorka(0, 4), QStringLiteral("+"));
    EXPECT_TRUE(lista->isColumnHidden(5));
    EXPECT_EQ(lista->columnWidth(0), 0);
    // A predefined group also fills pole1 and pole2, joined here with '|' so both are compared in
    // one value.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select pole1 || '|' || pole2 from D_BADANIA_TYP where nazwa='GASTROSKOPIA'"))
                  .toString(),
              QStringLiteral("Test urazowy na Helicobacter pylori|Wycinek do badania hist-pat."));
    EXPECT_EQ(liczbaWierszy("select count(*) from D_BADANIA_TYP where zdjecia<>0 and aktywne<>0"), 3);
    // The page marks its templates as changed; the delete test shows the flag stays false when
    // nothing is removed.
    EXPECT_TRUE(okno->Logika().SzablonyZmienione);
    // After the add, the group box stands at index 1, not back at 0.
    EXPECT_EQ(w<QComboBox>(okno.get(), "AdvComboBoxTyp")->currentIndex(), 1);
}

TEST_F(SzablonyBadanPageTest, GroupsAndAnswers)
{
    // One case per group: the memo text to type, whether the window is accepted, the answer to the
    // question and the rows expected afterwards. For example "Własna lista" gets four lines, one
    // of them blank, and gives 3 rows, while a memo of only spaces gives none.
    const struct {
        const char *grupa;
        QString memo; // empty: left unchanged
        bool ok;
        DialogService::Button odpowiedz;
        int wiersze;
    } przypadki[] = {
        {"RTG", {}, true, DialogService::Yes, 61},
        {"Własna lista", QStringLiteral("Pierwszy 'a'\n\nDrugi 50%\nŻółty"), true, DialogService::Yes, 3},
        {"USG", {}, false, DialogService::Yes, 0},
        {"Tomografia komputerowa", {}, true, DialogService::No, 0},
        {"Rezonans magnetyczny", QStringLiteral(" \n "), true, DialogService::Yes, 0},
    };
    for (const auto &p : przypadki) {
        jednaWartosc(QStringLiteral("select count(*) from D_BADANIA_TYP"));
        Zapytanie q(&modul->ADOBaza);
        // Each case starts from an empty table; the list is refreshed because the rows were
        // removed without going through the page.
        ASSERT_TRUE(q.wykonaj(QStringLiteral("delete from D_BADANIA_TYP"), {}, false));
        okno->OdswiezListeTypowBadan();
        // Index 0 first, so that choosing the case's group is a change of selection.
        w<QComboBox>(okno.get(), "AdvComboBoxTyp")->setCurrentIndex(0);
        // The record of shown texts is cleared for each case, so the check after the loop sees
        // only the last case's message.
        DialogService::reset();
        DialogService::scriptAnswers({p.odpowiedz});
        dodajGrupe(
            QString::fromUtf8(p.grupa),
            [&](QPlainTextEdit *m) {
                // An empty memo field in the case means the group's prefilled names are accepted
                // as they are.
                if (!p.memo.isEmpty())
                    m->setPlainText(p.memo);
            },
            p.ok);
        // Traced: "USG" is rejected with Escape and "Tomografia komputerowa" is answered No, so
        // both leave 0 rows; "RTG" accepted unchanged gives 61.
        EXPECT_EQ(lista->model()->rowCount(), p.wiersze) << p.grupa;
        EXPECT_EQ(liczbaWierszy("select count(*) from D_BADANIA_TYP"), p.wiersze) << p.grupa;
    }
    // Zero because every later case emptied the table, not because the name was refused.
    EXPECT_EQ(liczbaWierszy("select count(*) from D_BADANIA_TYP where nazwaSkrot='Drugi 50%'"), 0);
    // From the last case: lines of spaces hold no names, so the page reports that nothing was
    // chosen instead of asking the question, and inserts nothing.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Nie wybrano badań do wstawienia")});
}

// Blank memo lines are skipped, and quotes, percent signs and Polish letters are stored as typed.
TEST_F(SzablonyBadanPageTest, OwnListWithABlankLineAndDoubledXRayNames)
{
    DialogService::scriptAnswers({DialogService::Yes});
    dodajGrupe(
        QStringLiteral("Własna lista"),
        [](QPlainTextEdit *m) {
            // The own-list memo starts empty, unlike the predefined groups.
            EXPECT_TRUE(m->toPlainText().isEmpty());
            m->setPlainText(QStringLiteral("O'Brien\n\n50% \"x\"\nŻółć"));
        },
        true);
    // Four typed lines, one blank, give three rows.
    ASSERT_EQ(lista->model()->rowCount(), 3);
    // The list's order is not the typed order: the second name typed comes first.
    EXPECT_EQ(komorka(0, 2), QStringLiteral("50% \"x\""));
    EXPECT_EQ(komorka(1, 2), QStringLiteral("O'Brien"));
    EXPECT_EQ(komorka(2, 3), QStringLiteral("Żółć"));

    DialogService::scriptAnswers({DialogService::Yes});
    dodajGrupe(
        QStringLiteral("RTG"), [](QPlainTextEdit *) {}, true);
    // The RTG group yields two rows named "RTG ręki"; equal names are not merged.
    EXPECT_EQ(liczbaWierszy("select count(*) from D_BADANIA_TYP where nazwa='RTG ręki'"), 2);
    // 3 own-list rows plus the 61 that the RTG group adds, as in GroupsAndAnswers.
    EXPECT_EQ(lista->model()->rowCount(), 64);
}

TEST_F(SzablonyBadanPageTest, DeleteAsksAndRefusesATemplateInUse)
{
    // Two templates are saved straight to the database under the page's profile; the examination
    // below refers to A's idbadtyp.
    _BadaniaTyp a, b;
    a.nazwa = a.nazwaSkrot = QStringLiteral("A");
    b.nazwa = b.nazwaSkrot = QStringLiteral("B");
    ASSERT_TRUE(BadaniaTypWBazie::ZapiszSzablon(*modul, a, okno->Logika().Profil.ids));
    ASSERT_TRUE(BadaniaTypWBazie::ZapiszSzablon(*modul, b, okno->Logika().Profil.ids));
    Zapytanie q(&modul->ADOBaza);
    // A patient and one examination whose nowy_typ points at template A make A a template in use.
    ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko) values ('X')"), {}, false));
    ASSERT_TRUE(q.wykonaj(
        QStringLiteral("insert into D_BADANIA (id_pacjent, nowy_typ) values ((select max(idp) from D_PACJENT), ?)"),
        {a.idbadtyp},
        false));
    // The rows were written without the page, so its list is reloaded.
    okno->OdswiezListeTypowBadan();
    auto *usun = w<QPushButton>(okno.get(), "ButtonUsunBadTyp");
    // With nothing selected, both delete and edit are off.
    EXPECT_FALSE(usun->isEnabled());
    EXPECT_FALSE(w<QPushButton>(okno.get(), "ButtonEdytujBadTyp")->isEnabled());

    // Row 0 is template A, the one in use.
    lista->selectRow(0);
    EXPECT_TRUE(usun->isEnabled());
    // The first click is answered Cancel and ends at the question; the second is answered Yes and
    // then meets the refusal, which needs no answer.
    DialogService::scriptAnswers({DialogService::Cancel, DialogService::Yes});
    usun->click();
    usun->click();
    EXPECT_EQ(DialogService::shownTexts(),
              (QStringList{QStringLiteral("Czy chcesz usunąć wybrany szablon?"),
                           QStringLiteral("Czy chcesz usunąć wybrany szablon?"),
                           QStringLiteral("Nie można usunąć tego szablonu ponieważ są utworzone badania oparte na "
                                          "tym szablonie!")}));
    // Nothing was removed, so the changed flag stays false.
    EXPECT_EQ(lista->model()->rowCount(), 2);
    EXPECT_FALSE(okno->Logika().SzablonyZmienione);

    // Row 1 is B, which no examination uses, so a single Yes removes it and sets the flag.
    lista->selectRow(1);
    DialogService::scriptAnswers({DialogService::Yes});
    usun->click();
    ASSERT_EQ(lista->model()->rowCount(), 1);
    EXPECT_EQ(komorka(0, 2), QStringLiteral("A"));
    EXPECT_TRUE(okno->Logika().SzablonyZmienione);
}

TEST_F(SzablonyBadanPageTest, NewAndEditThroughTheTemplateEditor)
{
    // A new template starts on the first tab with both checkboxes ticked; here it is saved
    // inactive.
    gdyOtwarte([] {
        EXPECT_EQ(FormBadanieTyp->windowTitle(), QStringLiteral("Nowy szablon"));
        auto *strony = w<QTabWidget>(FormBadanieTyp, "PageControl1");
        EXPECT_EQ(strony->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        EXPECT_TRUE(w<QCheckBox>(FormBadanieTyp, "AdvOfficeCheckBoxAktywna")->isChecked());
        EXPECT_TRUE(w<QCheckBox>(FormBadanieTyp, "AdvOfficeCheckBoxZdjecia")->isChecked());
        w<QLineEdit>(FormBadanieTyp, "AdvEditSkrot")->setText(QStringLiteral("EKG"));
        w<QLineEdit>(FormBadanieTyp, "AdvEditNazwa")->setText(QStringLiteral("Elektrokardiogram"));
        w<QCheckBox>(FormBadanieTyp, "AdvOfficeCheckBoxAktywna")->setChecked(false);
        // Button1 moves on to the second tab, where the description editor is.
        w<QPushButton>(FormBadanieTyp, "Button1")->click();
        EXPECT_EQ(strony->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        auto *opis = w<QTextEdit>(FormBadanieTyp, "RichEdit1");
        opis->setFocus();
        QTest::keyClicks(opis, QStringLiteral("a"));
        // Tab in the description inserts a tab character instead of moving the focus, as the plain
        // text "a\tb" shows.
        QTest::keyClick(opis, Qt::Key_Tab);
        QTest::keyClicks(opis, QStringLiteral("b"));
        EXPECT_EQ(opis->toPlainText(), QStringLiteral("a\tb"));
        // Button3 saves and closes the editor.
        w<QPushButton>(FormBadanieTyp, "Button3")->click();
    });
    w<QPushButton>(okno.get(), "ButtonDodajBadanie")->click();
    ASSERT_EQ(lista->model()->rowCount(), 1);
    // "-" because Aktywna was cleared before saving.
    EXPECT_EQ(komorka(0, 4), QStringLiteral("-"));
    // The new template belongs to the profile the page was opened with.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select id_profil from D_BADANIA_TYP")).toInt(), okno->Logika().Profil.ids);
    EXPECT_TRUE(okno->Logika().SzablonyZmienione);

    // Editing reopens the saved values, the description's tab included, on the first tab.
    gdyOtwarte([] {
        EXPECT_EQ(FormBadanieTyp->windowTitle(), QStringLiteral("Edycja szablonu"));
        EXPECT_EQ(w<QTabWidget>(FormBadanieTyp, "PageControl1")->currentWidget()->objectName(),
                  QStringLiteral("TabSheet1"));
        EXPECT_EQ(w<QLineEdit>(FormBadanieTyp, "AdvEditNazwa")->text(), QStringLiteral("Elektrokardiogram"));
        EXPECT_EQ(w<QTextEdit>(FormBadanieTyp, "RichEdit1")->toPlainText(), QStringLiteral("a\tb"));
        w<QLineEdit>(FormBadanieTyp, "AdvEditNazwa")->setText(QStringLiteral("EKG spoczynkowe"));
        w<QPushButton>(FormBadanieTyp, "Button3")->click();
    });
    lista->selectRow(0);
    // The signal is emitted directly with an index in column 2, as a double click on that cell
    // would emit it.
    emit lista->doubleClicked(lista->model()->index(0, 2));
    // Column 3 shows the renamed full name once the editor closes.
    EXPECT_EQ(komorka(0, 3), QStringLiteral("EKG spoczynkowe"));
}

// Drives a TFormBadanieTyp without a modal loop: Przygotuj(true) prepares a new template for
// profile "A", and Przygotuj(false) with IdSzablonu set reopens a saved one.
class EdytorSzablonuTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("A");
        EXPECT_TRUE(modul->WczytajProfil(profil, -1, true));
        okno.IdProfilu = profil.ids;
        okno.Przygotuj(true);
        // The description editor whose formatting the toolbar buttons change.
        opis = w<QTextEdit>(&okno, "RichEdit1");
    }
    QToolButton *przycisk(const char *nazwa) { return w<QToolButton>(&okno, nazwa); }
    // Indent of the paragraph under the caret, in the units the indent buttons step by.
    qreal wciecie() { return opis->textCursor().blockFormat().textIndent(); }

    TFormBadanieTyp okno;
    QTextEdit *opis = nullptr;
};

// Bold and bullets behave as one exclusive group of buttons.
TEST_F(EdytorSzablonuTest, BoldAndBulletsAreOneGroup)
{
    opis->setPlainText(QStringLiteral("tekst"));
    opis->selectAll();
    przycisk("btnBold")->click();
    EXPECT_TRUE(opis->textCursor().charFormat().fontWeight() >= QFont::Bold);
    // Turning bullets on clears bold from the selected text as well as from the bold button.
    przycisk("btnBullets")->click();
    EXPECT_FALSE(przycisk("btnBold")->isChecked());
    EXPECT_TRUE(przycisk("btnBullets")->isChecked());
    EXPECT_TRUE(opis->textCursor().currentList());
    EXPECT_LT(opis->textCursor().charFormat().fontWeight(), QFont::Bold);
    // A second bullets click takes the paragraph out of its list.
    przycisk("btnBullets")->click();
    EXPECT_FALSE(opis->textCursor().currentList());
    EXPECT_FALSE(przycisk("btnBullets")->isChecked());
    // Bold toggles, so two clicks leave it off.
    przycisk("btnBold")->click();
    przycisk("btnBold")->click();
    EXPECT_FALSE(przycisk("btnBold")->isChecked());
}

// The caret in bold letters of a bulleted paragraph shows only the bullets down, as the two buttons
// are one group; elsewhere each shows what the text holds.
TEST_F(EdytorSzablonuTest, BoldInABulletedParagraphShowsOnlyTheBulletsDown)
{
    // Four paragraphs, one for each mix of bold and bullets.
    opis->setPlainText(QStringLiteral("pogrubiony punkt\npogrubiony\npunkt\nzwykły"));
    const struct {
        bool pogrubiony;
        bool punkt;
        bool przyciskPogrubienia;
    } akapity[] = {{true, true, false}, {true, false, true}, {false, true, false}, {false, false, false}};
    QTextBlock akapit = opis->document()->firstBlock();
    for (const auto &a : akapity) {
        QTextCursor c(akapit);
        // The whole paragraph is selected so the format covers every letter.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.mergeCharFormat(TekstPieczatki::FormatStylu(a.pogrubiony, false, false));
        BadanieTyp::UstawPunktory(c, a.punkt);
        akapit = akapit.next();
    }
    akapit = opis->document()->firstBlock();
    for (const auto &a : akapity) {
        SCOPED_TRACE(akapit.text().toStdString());
        QTextCursor c(akapit);
        // One step right puts the caret after the first letter, so the format read is that
        // letter's and not the one at the paragraph's start.
        c.movePosition(QTextCursor::Right);
        opis->setTextCursor(c);
        EXPECT_EQ(przycisk("btnBold")->isChecked(), a.przyciskPogrubienia);
        EXPECT_EQ(przycisk("btnBullets")->isChecked(), a.punkt);
        akapit = akapit.next();
    }
}

// Indent steps by 10 within 0 to 200, and the alignment buttons exclude one another.
TEST_F(EdytorSzablonuTest, IndentStepsAndAlignmentButtons)
{
    opis->setPlainText(QStringLiteral("akapit"));
    const struct {
        const char *przycisk;
        int razy;
        qreal wynik;
    } kroki[] = {{"btnIdentDec", 1, 0}, {"btnIdentInc", 10, 100}, {"btnIdentInc", 11, 200}, {"btnIdentDec", 1, 190}};
    for (const auto &k : kroki) {
        for (int i = 0; i < k.razy; ++i)
            przycisk(k.przycisk)->click();
        EXPECT_EQ(wciecie(), k.wynik) << k.przycisk;
    }
    przycisk("btnCenter")->click();
    // Only the horizontal bits are compared, as the alignment value can carry vertical flags too.
    EXPECT_EQ(opis->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(przycisk("btnLeft")->isChecked());
    przycisk("btnRight")->click();
    EXPECT_FALSE(przycisk("btnCenter")->isChecked());
    EXPECT_TRUE(przycisk("btnRight")->isChecked());
}

// Colour and font are taken from the scripted dialog answers and applied to the selection.
TEST_F(EdytorSzablonuTest, ColourAndFontComeFromTheDialogs)
{
    opis->setPlainText(QStringLiteral("kolor"));
    opis->selectAll();
    // One scripted colour answers the colour dialog the button opens.
    DialogService::scriptColors({QColor(Qt::red)});
    przycisk("btnFontColor")->click();
    EXPECT_EQ(opis->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    QFont czcionka(QStringLiteral("DejaVu Serif"));
    czcionka.setPointSize(16);
    czcionka.setItalic(true);
    // Only one font is scripted, so the second font click gets none.
    DialogService::scriptFonts({czcionka});
    przycisk("btnFont")->click();
    EXPECT_EQ(opis->textCursor().charFormat().fontPointSize(), 16);
    EXPECT_TRUE(opis->textCursor().charFormat().fontItalic());
    przycisk("btnFont")->click(); // cancelled: nothing changes
    EXPECT_EQ(opis->textCursor().charFormat().fontPointSize(), 16);
}

// Formatting survives storage: the description is saved as RTF and reopens with the same bold,
// centring and bullets.
TEST_F(EdytorSzablonuTest, FormattedDescriptionIsStoredAsRtfAndReopensTheSame)
{
    opis->setPlainText(QStringLiteral("Nagłówek\npunkt"));
    // The first paragraph is selected whole before bold and centring are applied.
    QTextCursor c(opis->document()->firstBlock());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    opis->setTextCursor(c);
    przycisk("btnBold")->click();
    przycisk("btnCenter")->click();
    // A bare caret in the last paragraph, with no selection, is enough for bullets to apply to it.
    opis->setTextCursor(QTextCursor(opis->document()->lastBlock()));
    przycisk("btnBullets")->click();
    w<QLineEdit>(&okno, "AdvEditSkrot")->setText(QStringLiteral("Opisowy"));
    // The short name is filled in first, then Button3 saves.
    w<QPushButton>(&okno, "Button3")->click();
    EXPECT_TRUE(jednaWartosc(QStringLiteral("select szablon from D_BADANIA_TYP")).toString().startsWith("{\\rtf1"));

    // The save filled Dane.idbadtyp; setting it as IdSzablonu makes Przygotuj(false) load that
    // row.
    okno.IdSzablonu = okno.Dane.idbadtyp;
    ASSERT_TRUE(okno.Przygotuj(false));
    QTextCursor wNaglowku(opis->document()->firstBlock());
    // The same one-step move as in the paragraph test, so the letter's own format is read.
    wNaglowku.movePosition(QTextCursor::Right);
    opis->setTextCursor(wNaglowku);
    EXPECT_TRUE(przycisk("btnBold")->isChecked());
    EXPECT_TRUE(przycisk("btnCenter")->isChecked());
    EXPECT_FALSE(przycisk("btnBullets")->isChecked());
    opis->setTextCursor(QTextCursor(opis->document()->lastBlock()));
    EXPECT_TRUE(przycisk("btnBullets")->isChecked());
    // Centring went only to the first paragraph; the bulleted one stays left-aligned.
    EXPECT_TRUE(przycisk("btnLeft")->isChecked());
    EXPECT_EQ(opis->document()->lastBlock().text(), QStringLiteral("punkt"));
}

// A database error on save is shown to the user, and the editor stays open.
TEST_F(EdytorSzablonuTest, FailedSaveShowsTheReasonAndStaysOpen)
{
    Zapytanie q(&modul->ADOBaza);
    // The trigger aborts every insert into D_BADANIA_TYP with its own message text.
    ASSERT_TRUE(q.wykonaj(QStringLiteral("create trigger stop before insert on D_BADANIA_TYP "
                                         "begin select raise(abort, 'zablokowane'); end"),
                          {},
                          false));
    // Shown, so that isVisible after the click tells whether the save closed the editor.
    okno.show();
    w<QPushButton>(&okno, "Button3")->click();
    EXPECT_TRUE(okno.isVisible());
    ASSERT_EQ(DialogService::shown().size(), 1);
    // The single message carries the database's text.
    EXPECT_TRUE(DialogService::shown().first().text.contains(QStringLiteral("zablokowane")));
    okno.hide();
}

// Opens the page in mode 1 with two layout sets, "Domyślny" and "Apteka", and a profile on
// "Apteka" with dimension "2"; the global sets and settings path are saved first and put back in
// TearDown.
class PrzyciskiWydrukuTest : public BazaTestowa
{
protected:
    const TrybTestowyDialogow trybTestowy;
    // The start-up's hooks join the windows.
    const TestSupport::PolaczoneOknaProgramu polaczoneOkna;

    void SetUp() override
    {
        BazaTestowa::SetUp();
        zachowane = gReceptaParamZestawy;
        zachowanyPlik = gKonfiguracja.Foldery.PlikUstawien;
        // Only these two sets exist during the test.
        gReceptaParamZestawy.clear();
        for (const char *nazwa : {"Domyślny", "Apteka"}) {
            _ReceptaParamSet zestaw;
            zestaw.Name = QString::fromUtf8(nazwa);
            gReceptaParamZestawy.Dodaj(zestaw);
        }
        // Settings are written under katalog, not to the usual file.
        gKonfiguracja.Foldery.PlikUstawien = katalog.filePath(QStringLiteral("kardelo.ini"));
        okna.Osobne(FormReceptyEdytor);
        okna.Osobne(FormUstawieniaProgramu);
        okno = std::make_unique<TFormSwiadczeniodawca>();
        okno->Logika().Profil.PROFIL_NAZWA = QStringLiteral("A");
        okno->Logika().Profil.receptaDrukZestaw = QStringLiteral("Apteka");
        okno->Logika().Profil.receptaDrukWymiary = QStringLiteral("2");
        EXPECT_TRUE(modul->WczytajProfil(okno->Logika().Profil, -1, true));
        // Set again after loading, so the page gets these two values whatever the load left in
        // them.
        okno->Logika().Profil.receptaDrukZestaw = QStringLiteral("Apteka");
        okno->Logika().Profil.receptaDrukWymiary = QStringLiteral("2");
        okno->Przygotuj(false, false, false, 1);
        // The page's layout-set drop-down, checked after the editor closes.
        parametry = w<QComboBox>(okno.get(), "AdvOfficeComboBoxParametry");
    }
    void TearDown() override
    {
        okno.reset();
        okna.Zamknij();
        gReceptaParamZestawy = zachowane;
        gKonfiguracja.Foldery.PlikUstawien = zachowanyPlik;
        BazaTestowa::TearDown();
    }
    QString plikZestawow() const { return katalog.filePath(QStringLiteral("kardelo_recepty.ini")); }

    _ReceptaParamZestawy zachowane;
    QString zachowanyPlik;
    OknaTestowe okna;
    std::unique_ptr<TFormSwiadczeniodawca> okno;
    QComboBox *parametry = nullptr;
};

TEST_F(PrzyciskiWydrukuTest, SettingsWindowOpensOnTheProfilesDimensionSet)
{
    bool pokazane = false;
    // pokazane proves that the steps ran inside the button's call, that is, while the settings
    // window was open.
    gdyOtwarte([&] {
        pokazane = true;
        EXPECT_EQ(w<QTabWidget>(FormUstawieniaProgramu, "PageControl1")->currentWidget()->objectName(),
                  QStringLiteral("TabSheetNadruk"));
        // Index 2 matches the profile's receptaDrukWymiary "2".
        EXPECT_EQ(w<QComboBox>(FormUstawieniaProgramu, "AdvOfficeComboBoxZestaw")->currentIndex(), 2);
        for (const char *ukryta : {"AdvOfficeCheckBoxLokal", "AdvEditSkala", "Label1"})
            EXPECT_FALSE(w<QWidget>(FormUstawieniaProgramu, ukryta)->isVisible()) << ukryta;
        // Rejected, so nothing is saved.
        FormUstawieniaProgramu->reject();
    });
    w<QPushButton>(okno.get(), "BitBtn1")->click();
    EXPECT_TRUE(pokazane);
}

TEST_F(PrzyciskiWydrukuTest, LayoutEditorClosedUnchangedWritesNoFile)
{
    // A known file content and time, to compare with after the editor closes.
    ASSERT_TRUE(TestSupport::writeAll(plikZestawow(), "[Dane]\n"));
    const QDateTime przed = QFileInfo(plikZestawow()).lastModified();
    gdyOtwarte([] {
        // The editor opens on the profile's set and dimension index.
        EXPECT_EQ(FormReceptyEdytor->Logika().NazwaWybrana(), QStringLiteral("Apteka"));
        EXPECT_EQ(FormReceptyEdytor->IndeksWymiarow, 2);
        FormReceptyEdytor->reject();
    });
    w<QPushButton>(okno.get(), "BitBtn2")->click();
    // Closed unchanged, the file keeps its time and content, and the drop-down keeps "Apteka".
    EXPECT_EQ(QFileInfo(plikZestawow()).lastModified(), przed);
    EXPECT_EQ(TestSupport::readAll(plikZestawow()), QByteArray("[Dane]\n"));
    EXPECT_EQ(parametry->currentText(), QStringLiteral("Apteka"));
}

TEST_F(PrzyciskiWydrukuTest, DeletedSetFallsBackToTheDefaultAndTheFileIsWritten)
{
    gdyOtwarte([] {
        // The Yes is scripted inside the steps, just before the delete action asks its question.
        DialogService::scriptAnswers({DialogService::Yes});
        FormReceptyEdytor->findChild<QAction *>(QStringLiteral("Usu1"))->trigger();
        FormReceptyEdytor->reject();
    });
    w<QPushButton>(okno.get(), "BitBtn2")->click();
    // With "Apteka" gone, the page falls back to "Domyślny", the only set left.
    EXPECT_EQ(parametry->count(), 1);
    EXPECT_EQ(parametry->currentText(), QStringLiteral("Domyślny"));
    // Deleting wrote the sets file, now without "Apteka".
    EXPECT_TRUE(QFileInfo::exists(plikZestawow()));
    EXPECT_FALSE(TestSupport::readAll(plikZestawow()).contains("Apteka"));
}
