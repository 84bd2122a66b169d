/*
 * Exercises the dictionary picker TFormSlownikWybor against a real database file in a temporary
 * folder, with DialogService replaying scripted answers and recording every message it would show.
 * The fixture connects TDataModuleFak to that file and points the globals DataModuleFak,
 * FormSlownikEdycja and the settings folder at it; TearDown puts them back. Each test opens the
 * window through Otworz or WOknie, which queue the steps to run inside its modal loop. Results are
 * read from the target control, from the database through Nazwy, or from the recorded messages.
 * The cases cover default contents, clipboard imports, single and multiple choice, group and
 * search filters, edits that race another program, and the ICD-9 code page with its file errors
 * and keyboard use.
 */
#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/KomunikatBazy.h"
#include "data/SL_SlownikList.h"
#include "data/SL_SlownikModel.h"
#include "data/SlownikiWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/DopasowanieDoEkranu.h"
#include "support/RezultatTestu.h"

#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Entries written as code, space, name, the form in which the ICD-10 tests store them and expect
// them back. kodyICD10 lists their codes.
const QString kI10 = QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)");
const QString kI252 = QStringLiteral("I25.2 Stary (przebyty) zawał serca");

class SlownikWybor : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // An empty file is written first and then opened with PolaczBaze. Each fixture has its own
        // temporary folder, so no test sees another's rows.
        const QString plik = katalog.filePath(QStringLiteral("praktyka.rec"));
        ASSERT_TRUE(TestSupport::writeAll(plik, QByteArray()));
        ASSERT_TRUE(Udany(modul.PolaczBaze(plik, QStringLiteral("klucz"))));
        DataModuleFak = &modul;
        DialogService::reset();
        // The trailing slash is needed because tests append file names such as "dawkowanie.txt"
        // directly to this folder.
        gKonfiguracja.Foldery.FolderUstawien = katalog.path() + QLatin1Char('/');
        // gICD9Lista is global and tests add entries to it. Emptying it here and in TearDown keeps
        // one test's codes out of the next.
        gICD9Lista.Wyczysc();
        okno = std::make_unique<TFormSlownikWybor>();
        // The item editor is created as a child of the picker, so Qt deletes it together with the
        // picker.
        FormSlownikEdycja = new TFormSlownikEdycja(okno.get());
    }

    void TearDown() override
    {
        // Resetting the window first deletes the editor it owns. The global is then nulled so it
        // does not point at freed memory.
        okno.reset();
        FormSlownikEdycja = nullptr;
        DataModuleFak = nullptr;
        gSlownikList.Wyczysc();
        gICD9Lista.Wyczysc();
        gKonfiguracja.Foldery.FolderUstawien.clear();
        DialogService::reset();
    }

    // Opens the picker and runs the steps inside its modal loop; the steps must close it.
    void Otworz(bool wielokrotny, const QString &typ, QWidget *cel, const std::function<void()> &kroki)
    {
        // Watchdog: if the steps leave the picker open, it records a failure and rejects the
        // window, so the modal call returns instead of hanging.
        QTimer straz;
        straz.setSingleShot(true);
        QObject::connect(&straz, &QTimer::timeout, okno.get(), [this] {
            ADD_FAILURE() << "the picker was left open";
            okno->reject();
        });
        // Queued with zero delay, so it runs once WybierzDoKontrolki has entered the modal loop.
        // The references to straz and kroki stay valid because both outlive that call.
        QTimer::singleShot(0, okno.get(), [&] {
            straz.start(TestSupport::kCzekanieMs);
            kroki();
        });
        okno->WybierzDoKontrolki(wielokrotny, typ, QStringLiteral("Tytuł"), cel);
    }

    void Dodaj(const QString &typ, const QString &nazwa, const QString &grupa = QString())
    {
        SL_Item pozycja;
        pozycja.typ = typ;
        pozycja.nazwa = nazwa;
        pozycja.grupa = grupa;
        // An ASSERT inside a void helper ends only the helper; the test itself goes on after a
        // failed save.
        ASSERT_TRUE(modul.ZapiszPozycjeSlownika(pozycja, 0));
    }

    QStringList Nazwy(const QString &typ)
    {
        // Reads the type back from the database into gSlownikList, so the names are what is
        // stored, not what the window shows.
        EXPECT_TRUE(modul.WczytajSlownik(typ));
        QStringList nazwy;
        for (int i = 0; i < gSlownikList.Liczba(); ++i) {
            nazwy.append(gSlownikList.Pozycja(i).nazwa);
        }
        return nazwy;
    }

    QStringList Wiersze() const
    {
        QStringList wiersze;
        // Column 0 of every row in the entry list's model, in model order.
        const auto *model = K<QTreeView>("ListViewWizyty")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            wiersze.append(model->index(r, 0).data().toString());
        }
        return wiersze;
    }

    // Row of the first entry with that text, or -1 when there is none.
    int Wiersz(const QString &opis) const { return int(Wiersze().indexOf(opis)); }

    // The groups the list offers, without "<wszystkie>".
    QStringList Grupy() const
    {
        QStringList grupy;
        const auto *lista = K<QListWidget>("ListBoxGrupy");
        // Row 0 is "<wszystkie>", so the loop starts at 1.
        for (int r = 1; r < lista->count(); ++r) {
            grupy.append(lista->item(r)->text());
        }
        return grupy;
    }

    // The codes of the code page's rows that show the mark.
    QStringList OznaczoneKody() const
    {
        QStringList kody;
        const auto *model = K<QTableView>("ListViewKody")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            // A row counts as marked when column 0 carries a decoration, the check image.
            if (model->index(r, 0).data(Qt::DecorationRole).isValid()) {
                kody.append(model->index(r, 0).data().toString());
            }
        }
        return kody;
    }

    // Opens the picker on a dictionary type, runs the steps and closes it.
    void WOknie(const QString &typ, const std::function<void()> &kroki)
    {
        Otworz(false, typ, nullptr, [&] {
            kroki();
            okno->reject();
        });
    }

    // A user's mouse click on a row of a list.
    static void KliknijWiersz(QAbstractItemView *lista, int wiersz)
    {
        const QModelIndex index = lista->model()->index(wiersz, 0);
        // scrollTo comes first so that visualRect gives a rectangle inside the viewport and the
        // click lands on the row.
        lista->scrollTo(index);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(index).center());
    }

    void KliknijWpis(int wiersz) { KliknijWiersz(K<QTreeView>("ListViewWizyty"), wiersz); }
    void KliknijKod(int wiersz) { KliknijWiersz(K<QTableView>("ListViewKody"), wiersz); }

    void Importuj(int wariant, const QString &schowek)
    {
        // Triggers every action of PopupMenu1 whose data equals the variant; each reads the
        // clipboard text set just before. An unknown variant triggers nothing.
        QApplication::clipboard()->setText(schowek);
        for (QAction *akcja : K<QMenu>("PopupMenu1")->actions()) {
            if (akcja->data().toInt() == wariant) {
                akcja->trigger();
            }
        }
    }

    static void Nacisnij(QWidget *kontrolka, Qt::Key klawisz)
    {
        // sendEvent delivers the key synchronously to that widget, whichever widget has the focus.
        QKeyEvent zdarzenie(QEvent::KeyPress, klawisz, Qt::NoModifier);
        QApplication::sendEvent(kontrolka, &zdarzenie);
    }

    // A control of the picker, found by its name.
    template <typename T>
    T *K(const char *nazwa) const
    {
        // EXPECT, not ASSERT, in a helper returning a value; a missing control fails with its
        // name.
        T *kontrolka = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(kontrolka, nullptr) << nazwa;
        return kontrolka;
    }

    // Declared before modul and okno, so it is destroyed after them: the window and the module go
    // before the folder holding the database file.
    QTemporaryDir katalog;
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    std::unique_ptr<TFormSlownikWybor> okno;
};

} // namespace

TEST_F(SlownikWybor, WindowCaptionAndControlNames)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Wybór ze słownika"));
    // The object names the other tests look up with K, checked here once so that a renamed control
    // fails by name.
    for (const char *nazwa : {"PageControl1",
                              "ListBoxGrupy",
                              "ListViewWizyty",
                              "AdvEditSzukaj",
                              "SpeedButton2",
                              "SpeedButtonUsunZaznaczenia",
                              "AdvEditKod",
                              "ListViewKody",
                              "BitBtn3"}) {
        EXPECT_NE(okno->findChild<QWidget *>(QString::fromLatin1(nazwa)), nullptr) << nazwa;
    }
}

TEST_F(SlownikWybor, LabDefaultsAskedAndStoredOnYes)
{
    // One Yes, for the one question the empty LAB_BADANIA dictionary asks.
    DialogService::scriptAnswers({DialogService::Yes});
    Otworz(false, QStringLiteral("LAB_BADANIA"), nullptr, [&] {
        // For this type the code tab is hidden, and the dictionary tab takes the caption passed to
        // the picker.
        EXPECT_FALSE(K<QTabWidget>("PageControl1")
                         ->isTabVisible(K<QTabWidget>("PageControl1")->indexOf(K<QWidget>("TabSheetKody"))));
        EXPECT_EQ(K<QTabWidget>("PageControl1")
                      ->tabText(K<QTabWidget>("PageControl1")->indexOf(K<QWidget>("TabSheetSlownik"))),
                  QStringLiteral("Tytuł"));
        okno->reject();
    });
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Uwaga"));
    EXPECT_EQ(DialogService::shown().first().text,
              QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny zestaw badań laboratoryjnych?"));
    // The window's model still holds the loaded rows after reject, so they can be read here: 21
    // defaults, all in the empty group, with "<wszystkie>" chosen.
    EXPECT_EQ(Wiersze().size(), 21);
    EXPECT_EQ(K<QListWidget>("ListBoxGrupy")->currentItem()->text(), QStringLiteral("<wszystkie>"));
    EXPECT_EQ(Grupy(), QStringList{QString()});
    const QStringList nazwy = Nazwy(QStringLiteral("LAB_BADANIA"));
    EXPECT_EQ(nazwy.size(), 21);
    // Two of the 21 names checked one by one; each is stored exactly once.
    EXPECT_EQ(nazwy.count(QStringLiteral("Próby wątrobowe (ALT, AST, ALP, GTP, BIL)")), 1);
    EXPECT_EQ(nazwy.count(QStringLiteral("IgE całkowite")), 1);
}

TEST_F(SlownikWybor, UnreadableDictionaryIsToldAndNotOfferedTheDefaultsOfAnEmptyOne)
{
    // Renaming the table makes the dictionary's read fail. The scripted Yes goes unused, since
    // shown() holds only the error.
    ASSERT_TRUE(modul.ADOBaza.wykonajTekst("alter table sl_opisy_form rename to sl_opisy_form_brak"));
    DialogService::scriptAnswers({DialogService::Yes});
    Otworz(false, QStringLiteral("LAB_BADANIA"), nullptr, [&] {
        EXPECT_TRUE(Wiersze().isEmpty());
        okno->reject();
    });
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);
    EXPECT_TRUE(DialogService::shown().first().text.startsWith(
        QStringLiteral("Nie można wykonać zapytania do bazy danych!\n")));
    EXPECT_TRUE(DialogService::shown().first().text.contains(QLatin1String("sl_opisy_form")));
}

TEST_F(SlownikWybor, LabDefaultsRefusedAskAgainAtNextLoad)
{
    // No answers the first question. The click on Button2 brings a second one, answered Cancel,
    // and nothing is stored.
    DialogService::scriptAnswers({DialogService::No, DialogService::Cancel});
    Otworz(false, QStringLiteral("LAB_BADANIA"), nullptr, [&] {
        EXPECT_TRUE(Wiersze().isEmpty());
        QTest::mouseClick(K<QPushButton>("Button2"), Qt::LeftButton);
        okno->reject();
    });
    EXPECT_EQ(DialogService::shown().size(), 2);
    EXPECT_TRUE(Nazwy(QStringLiteral("LAB_BADANIA")).isEmpty());
}

TEST_F(SlownikWybor, DefaultTextsOfTypesWithOwnContents)
{
    const struct {
        QString typ;
        QByteArray plik;
        QStringList nazwy;
    } przypadki[] = {
        {QStringLiteral("DAWKOWANIE_1"), QByteArray(), {"0x0x1", "1x0x1", "1x1", "1x1x1", "2x1", "2x2", "3x1"}},
        {QStringLiteral("DAWKOWANIE_2"),
         QByteArray("\xbf\xf3"
                    "3x1\r\n1 tabl.\r\n1 TABL.\r\n\r\n\r\n"),
         {"", "1 tabl.", "żó3x1"}},
        {QStringLiteral("ZNZ_OSWIADCZENIE"),
         QByteArray(),
         {"Niniejszym oświadczam, że zostałem/am poinformowany/a o szczepieniu przeciw żółtaczce i nie jestem "
          "zaszczepiony/a.\r\nNie wyrażam zgody na szczepienie."}},
    };
    for (const auto &p : przypadki) {
        // Removed every round, so a file written for one case is gone in the next.
        QFile::remove(gKonfiguracja.Foldery.FolderUstawien + QStringLiteral("dawkowanie.txt"));
        if (!p.plik.isEmpty()) {
            TestSupport::writeAll(gKonfiguracja.Foldery.FolderUstawien + QStringLiteral("dawkowanie.txt"), p.plik);
        }
        DialogService::scriptAnswers({DialogService::Yes});
        WOknie(p.typ, [] {});
        QStringList nazwy = Nazwy(p.typ);
        QStringList oczekiwane = p.nazwy;
        // Both lists are sorted case-insensitively, because stored order is not checked. In the
        // DAWKOWANIE_2 case the file's five lines give three entries: "1 tabl." and "1 TABL." are
        // kept once, and the two blank lines once, as an empty entry.
        nazwy.sort(Qt::CaseInsensitive);
        oczekiwane.sort(Qt::CaseInsensitive);
        EXPECT_EQ(nazwy, oczekiwane) << p.typ.toStdString();
    }
}

TEST_F(SlownikWybor, ImportIcd10CodesByVariant)
{
    // Two clipboard lines: kI10 as written, and I25.2 with a tab after the code and a double space
    // in the name.
    const QString schowek = kI10 + QStringLiteral("\r\n") + QStringLiteral("I25.2\tStary (przebyty)  zawał serca\r\n");
    WOknie(QStringLiteral("ICD10"), [&] {
        // Variant 1 stores only kI10 from these lines. Variant 2, run twice, adds I25.2 just once,
        // as kI252 without the tab or the double space, and both entries end up in group "I".
        Importuj(1, schowek);
        EXPECT_EQ(Nazwy(QStringLiteral("ICD10")), QStringList{kI10});
        Importuj(2, schowek);
        Importuj(2, schowek);
        EXPECT_EQ(Grupy(), QStringList{QStringLiteral("I")});
    });
    // Nazwy has just reloaded gSlownikList, so Pozycja(1) below is the second stored entry, I25.2.
    EXPECT_EQ(Nazwy(QStringLiteral("ICD10")), (QStringList{kI10, kI252}));
    EXPECT_EQ(gSlownikList.Pozycja(1).grupa, QStringLiteral("I"));
}

TEST_F(SlownikWybor, ImportTextAsLinesOrAsOneEntry)
{
    const QString schowek = QStringLiteral("pierwsza\n\n  druga   linia");
    WOknie(QStringLiteral("UWAGI"), [&] {
        // Variant 4 stores the whole clipboard as one entry, with its \n turned into \r\n.
        Importuj(4, schowek);
        EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")), QStringList{QStringLiteral("pierwsza\r\n\r\n  druga   linia")});
        K<QAction>("Usuzawartosownika1")->trigger(); // "Nie" is the default answer
        EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")).size(), 1);

        // With Yes scripted, the Usuzawartosownika1 action empties the dictionary.
        DialogService::scriptAnswers({DialogService::Yes});
        K<QAction>("Usuzawartosownika1")->trigger();
        EXPECT_TRUE(Nazwy(QStringLiteral("UWAGI")).isEmpty());

        // Variant 3 stores one entry per line: the blank line gives an empty entry, and "  druga
        // linia" is stored as "druga  linia".
        Importuj(3, schowek);
    });
    EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")),
              (QStringList{QString(), QStringLiteral("druga  linia"), QStringLiteral("pierwsza")}));
}

TEST_F(SlownikWybor, ImportMenuOffersVariantsByType)
{
    const struct {
        QString typ;
        bool kody;
    } przypadki[] = {{QStringLiteral("ICD10"), true}, {QStringLiteral("LAB_BADANIA"), false}};
    for (const auto &p : przypadki) {
        DialogService::scriptAnswers({DialogService::No});
        WOknie(p.typ, [&] {
            QMenu *menu = K<QMenu>("PopupMenu1");
            // The menu is popped up so that the actions' visibility is read as shown. ICD10 offers
            // only the two code variants, LAB_BADANIA only the two text ones.
            menu->popup(okno->mapToGlobal(QPoint(0, 0)));
            EXPECT_EQ(K<QAction>("WstawKodyICD10Trzyznakowe1")->isVisible(), p.kody);
            EXPECT_EQ(K<QAction>("WstawKodyICD10Wszystkie1")->isVisible(), p.kody);
            EXPECT_EQ(K<QAction>("WstawTekstLinie1")->isVisible(), !p.kody);
            EXPECT_EQ(K<QAction>("WstawTekstCalosc1")->isVisible(), !p.kody);
            menu->hide();
        });
    }
    // Reset so the help action's message is the only one recorded; the action needs no open
    // window.
    DialogService::reset();
    K<QAction>("Pomoc1")->trigger();
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Import danych"));
    EXPECT_TRUE(DialogService::shown().first().text.contains(QStringLiteral("<hr>")));
    EXPECT_EQ(DialogService::shown().first().closeCaption, QStringLiteral("Zamknij"));
}

TEST_F(SlownikWybor, SingleAndMultipleChoiceIntoAnEdit)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("A"));
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("B"));
    QLineEdit cel(QStringLiteral("stary tekst"));
    const struct {
        bool wielokrotny;
        QStringList klikniecia;
        QString wynik;
    } przypadki[] = {
        {false, {"A", "B"}, "B"},
        {true, {"A", "B", "A"}, "B"},
        {true, {"A", "B"}, "A B"},
    };
    // Each case replaces what the previous one left in cel. Single choice keeps the last row
    // clicked; in multiple choice a second click on a marked row unmarks it, and the marked rows
    // go in joined by a space, A before B.
    for (const auto &p : przypadki) {
        Otworz(p.wielokrotny, QStringLiteral("UWAGI"), &cel, [&] {
            for (const QString &opis : p.klikniecia) {
                KliknijWpis(Wiersz(opis));
            }
            QTest::mouseClick(K<QPushButton>("BitBtnWybierz"), Qt::LeftButton);
        });
        EXPECT_EQ(cel.text(), p.wynik);
    }
}

TEST_F(SlownikWybor, MultipleChoiceShowsCheckImageAndClearsMarks)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("A"));
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("B"));
    QLineEdit cel(QStringLiteral("stary"));
    Otworz(true, QStringLiteral("UWAGI"), &cel, [&] {
        // Only the clicked row, row 1, gets the decoration; the clear button then removes it.
        KliknijWpis(1);
        const auto *model = K<QTreeView>("ListViewWizyty")->model();
        EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
        EXPECT_TRUE(model->index(1, 0).data(Qt::DecorationRole).isValid());
        QTest::mouseClick(K<QPushButton>("SpeedButtonUsunZaznaczenia"), Qt::LeftButton);
        EXPECT_FALSE(model->index(1, 0).data(Qt::DecorationRole).isValid());
        K<QTreeView>("ListViewWizyty")->clearSelection();
        QTest::mouseClick(K<QPushButton>("BitBtnWybierz"), Qt::LeftButton); // no row selected: closes like "Zamknij"
    });
    EXPECT_EQ(okno->result(), QDialog::Rejected);
    EXPECT_EQ(cel.text(), QStringLiteral("stary"));
}

TEST_F(SlownikWybor, SelectedRowIsChosenWhenNothingIsMarked)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("A"));
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("B"));
    QLineEdit cel;
    Otworz(false, QStringLiteral("UWAGI"), &cel, [&] {
        // The first row is selected on loading; the arrow key moves to the second.
        Nacisnij(K<QTreeView>("ListViewWizyty"), Qt::Key_Down);
        // With nothing marked, Return on the tree chooses the selected row.
        Nacisnij(K<QTreeView>("ListViewWizyty"), Qt::Key_Return);
    });
    EXPECT_EQ(cel.text(), QStringLiteral("B"));
}

TEST_F(SlownikWybor, Icd10CodesOfMarkedEntries)
{
    Dodaj(QStringLiteral("ICD10"), kI10, QStringLiteral("I"));
    Dodaj(QStringLiteral("ICD10"), kI252, QStringLiteral("I"));
    Dodaj(QStringLiteral("ICD10"), QStringLiteral("Zdrowy"));
    // WybierzZeSlownika is called directly, so the steps are queued here instead of through
    // Otworz, and no watchdog guards them.
    QTimer::singleShot(0, okno.get(), [&] {
        KliknijWpis(Wiersz(kI10));
        KliknijWpis(Wiersz(QStringLiteral("Zdrowy")));
        KliknijWpis(Wiersz(kI252));
        QTest::mouseClick(K<QPushButton>("BitBtnWybierz"), Qt::LeftButton);
    });
    const auto wybor = okno->WybierzZeSlownika(true, QStringLiteral("ICD10"), QStringLiteral("ICD-10"), nullptr);
    // "Zdrowy" has no code and adds nothing; the two codes are joined by ", ".
    EXPECT_EQ(wybor.kodyICD10, QStringLiteral("I10, I25.2"));
}

TEST_F(SlownikWybor, GroupsAndSearchFilterTheEntries)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Ala [ma] kota"), QStringLiteral("zwierzęta"));
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Żółw"), QStringLiteral("Zwierzęta"));
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    WOknie(QStringLiteral("UWAGI"), [&] {
        // The two spellings of the group show once, as the one added first. With "<wszystkie>" and
        // the empty group, the list has three rows.
        EXPECT_EQ(Grupy(), (QStringList{QString(), QStringLiteral("zwierzęta")}));
        ASSERT_EQ(K<QListWidget>("ListBoxGrupy")->count(), 3);

        // Lower-case "ż" finds "Żółw", so the search ignores case.
        K<QLineEdit>("AdvEditSzukaj")->setText(QStringLiteral("ż"));
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Żółw")});
        // Emitting itemClicked on the group that is already current still empties the search and
        // shows all three entries.
        emit K<QListWidget>("ListBoxGrupy")
            ->itemClicked(K<QListWidget>("ListBoxGrupy")->item(0)); // the group already chosen
        EXPECT_TRUE(K<QLineEdit>("AdvEditSzukaj")->text().isEmpty());
        EXPECT_EQ(Wiersze().size(), 3);
        K<QLineEdit>("AdvEditSzukaj")->setText(QStringLiteral("ż"));
        // Row 2 is "zwierzęta"; both entries show, whichever spelling their group was stored with.
        K<QListWidget>("ListBoxGrupy")->setCurrentRow(2); // a user's click empties the search
        EXPECT_TRUE(K<QLineEdit>("AdvEditSzukaj")->text().isEmpty());
        EXPECT_EQ(Wiersze(), (QStringList{QStringLiteral("Ala [ma] kota"), QStringLiteral("Żółw")}));
        EXPECT_EQ(K<QListWidget>("ListBoxGrupy")->currentItem()->text(), QStringLiteral("zwierzęta"));

        // With CheckBoxCalaNazwa checked, typing a search moves the group back to row 0,
        // "<wszystkie>".
        K<QCheckBox>("CheckBoxCalaNazwa")->setChecked(true);
        K<QLineEdit>("AdvEditSzukaj")->setText(QStringLiteral("[ma]"));
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Ala [ma] kota")});
        EXPECT_EQ(K<QListWidget>("ListBoxGrupy")->currentRow(), 0);
    });
}

TEST_F(SlownikWybor, GroupsInPolishOrderEachOnce)
{
    const QString grupy[] = {QStringLiteral("zwierzęta"),
                             QStringLiteral("Ćwiczenia"),
                             QStringLiteral("dom"),
                             QStringLiteral("DOM"),
                             QStringLiteral("ćwiczenia"),
                             QString(),
                             QStringLiteral("Łąka")};
    int n = 0;
    for (const QString &grupa : grupy) {
        Dodaj(QStringLiteral("UWAGI"), QStringLiteral("wpis %1").arg(n++), grupa);
    }
    WOknie(QStringLiteral("UWAGI"), [&] {
        // Seven rows give five groups. Pairs that differ only by case show once, in the spelling
        // added first. The empty group leads, and Ć and Ł sort among the plain letters rather than
        // after z.
        EXPECT_EQ(Grupy(),
                  (QStringList{QString(),
                               QStringLiteral("Ćwiczenia"),
                               QStringLiteral("dom"),
                               QStringLiteral("Łąka"),
                               QStringLiteral("zwierzęta")}));
    });
}

TEST_F(SlownikWybor, AddEditAndDeleteThroughTheItemEditor)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    WOknie(QStringLiteral("UWAGI"), [&] {
        // The editor runs modally inside the button's click, so its steps are queued first, on the
        // editor's own timer context.
        QTimer::singleShot(0, FormSlownikEdycja, [] {
            FormSlownikEdycja->findChild<QPlainTextEdit *>(QStringLiteral("MemoNazwa"))
                ->setPlainText(QStringLiteral("Ogród"));
            FormSlownikEdycja->findChild<QComboBox *>(QStringLiteral("AdvComboBoxGrupa"))
                ->setEditText(QStringLiteral("Nowa grupa"));
            QTest::mouseClick(FormSlownikEdycja->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
        });
        K<QToolButton>("BitBtnDodaj")->click();
        // A new group becomes the current one, so the list shows only the new entry.
        EXPECT_TRUE(Grupy().contains(QStringLiteral("Nowa grupa")));
        EXPECT_EQ(K<QListWidget>("ListBoxGrupy")->currentItem()->text(), QStringLiteral("Nowa grupa"));
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Ogród")});
        // gSlownikList holds what the picker reloaded after the save. The new entry is at row 0 or
        // row 1, since order is not checked.
        const SL_Item nowy = gSlownikList.Pozycja(gSlownikList.Pozycja(0).nazwa == QStringLiteral("Ogród") ? 0 : 1);
        EXPECT_EQ(nowy.typ, QStringLiteral("UWAGI"));
        EXPECT_EQ(nowy.grupa, QStringLiteral("Nowa grupa"));

        // Editing an existing entry opens the editor with the edit caption.
        QTimer::singleShot(0, FormSlownikEdycja, [] {
            EXPECT_EQ(FormSlownikEdycja->windowTitle(), QStringLiteral("Edycja pozycji"));
            FormSlownikEdycja->findChild<QPlainTextEdit *>(QStringLiteral("MemoNazwa"))
                ->setPlainText(QStringLiteral("Sad"));
            QTest::mouseClick(FormSlownikEdycja->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
        });
        K<QToolButton>("BitBtnEdytuj")->click();
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Sad")});

        // BitBtn3 removes the chosen entry; afterwards only "Dom" is stored.
        K<QToolButton>("BitBtn3")->click();
    });
    EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")), QStringList{QStringLiteral("Dom")});
}

TEST_F(SlownikWybor, EntryDeletedWhileEditedIsToldAndListIsNotReloaded)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    WOknie(QStringLiteral("UWAGI"), [&] {
        QTimer::singleShot(0, FormSlownikEdycja, [&] {
            // Deleting the whole UWAGI dictionary under the open editor leaves its save with no
            // row to write.
            EXPECT_TRUE(modul.UsunSlownik(QStringLiteral("UWAGI")));
            QTest::mouseClick(FormSlownikEdycja->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
            EXPECT_TRUE(FormSlownikEdycja->isVisible()) << "the entry stays in its editor";
            QTest::mouseClick(FormSlownikEdycja->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        K<QToolButton>("BitBtnEdytuj")->click();
        // One warning, with the text KomunikatUsunieciaWMiedzyczasie builds for an unsaved row.
        // The list is not reloaded and still shows "Dom".
        ASSERT_EQ(DialogService::shown().size(), 1);
        EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Warning);
        EXPECT_EQ(DialogService::shown().first().text,
                  KomunikatUsunieciaWMiedzyczasie(SlownikiWBazie::NieZapisano(), false));
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Dom")});
    });
}

// Another program changed the entry while its editor was open: "Zapisz" asks; "Nie" shows the
// stored entry, "Anuluj" keeps what was typed unsaved, the save after that asks again and "Tak"
// writes it.
TEST_F(SlownikWybor, EntryChangedWhileEditedIsAskedAbout)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    const auto memo = [] { return FormSlownikEdycja->findChild<QPlainTextEdit *>(QStringLiteral("MemoNazwa")); };
    const auto zapisz = [] {
        QTest::mouseClick(FormSlownikEdycja->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    };
    // Acts as the other program: an update with no where clause renames every row in
    // sl_opisy_form, here the one entry.
    const auto zmienWInnym = [&](const char *nazwa) {
        ASSERT_TRUE(modul.WykonajSQL(QStringLiteral("update sl_opisy_form set nazwa='%1'").arg(QLatin1String(nazwa)),
                                     false));
    };
    WOknie(QStringLiteral("UWAGI"), [&] {
        QTimer::singleShot(0, FormSlownikEdycja, [&] {
            // Round 1: answered No, the editor stays open and shows the stored "Dom 2" in place of
            // the typed text.
            zmienWInnym("Dom 2");
            memo()->setPlainText(QStringLiteral("Ogród"));
            DialogService::scriptAnswers({DialogService::No});
            zapisz();
            ASSERT_TRUE(FormSlownikEdycja->isVisible());
            EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Dom 2"));

            // Round 2: answered Cancel, the typed "Sad" stays in the memo unsaved, and the
            // database still holds "Dom 3".
            zmienWInnym("Dom 3");
            memo()->setPlainText(QStringLiteral("Sad"));
            DialogService::scriptAnswers({DialogService::Cancel});
            zapisz();
            ASSERT_TRUE(FormSlownikEdycja->isVisible());
            EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Sad"));
            EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")), QStringList{QStringLiteral("Dom 3")});

            // Round 3: the stored row is unchanged since round 2, yet the save asks again; Yes
            // writes "Sad" and closes the editor.
            DialogService::scriptAnswers({DialogService::Yes});
            zapisz();
            EXPECT_FALSE(FormSlownikEdycja->isVisible());
        });
        K<QToolButton>("BitBtnEdytuj")->click();
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Sad")});
    });
    const QStringList pytania = DialogService::shownTexts();
    // The same question three times, once for each save.
    EXPECT_EQ(pytania, QStringList(3, PytanieOZmianieWMiedzyczasie(SlownikiWBazie::NieZapisano())));
    EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")), QStringList{QStringLiteral("Sad")});
}

TEST_F(SlownikWybor, DeletionsTheDatabaseRefusesAreShown)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    // A trigger refusing every delete on sl_opisy_form makes both deletion paths fail inside the
    // database.
    ASSERT_TRUE(modul.WykonajSQL(QStringLiteral("create trigger blokada before delete on sl_opisy_form "
                                                "begin select raise(abort, 'zablokowane'); end"),
                                 false));
    WOknie(QStringLiteral("UWAGI"), [&] {
        K<QToolButton>("BitBtn3")->click();
        DialogService::scriptAnswers({DialogService::Yes});
        K<QAction>("Usuzawartosownika1")->trigger();
        const QStringList komunikaty = DialogService::shownTexts();
        // Three messages: the row's refusal (0), the question of Usuzawartosownika1 answered Yes
        // (1), and the dictionary's refusal (2).
        ASSERT_EQ(komunikaty.size(), 3);
        // The database's reason under the program's usual message, for the row and the dictionary.
        for (const int i : {0, 2}) {
            EXPECT_TRUE(komunikaty.at(i).startsWith(KomunikatBleduBazy() + QLatin1Char('\n')))
                << qPrintable(komunikaty.at(i));
            EXPECT_TRUE(komunikaty.at(i).contains(QLatin1String("zablokowane"))) << qPrintable(komunikaty.at(i));
        }
        EXPECT_EQ(Wiersze(), QStringList{QStringLiteral("Dom")});
    });
    EXPECT_EQ(Nazwy(QStringLiteral("UWAGI")), QStringList{QStringLiteral("Dom")});
}

TEST_F(SlownikWybor, EditOfAVanishedEntryIsRefused)
{
    Dodaj(QStringLiteral("UWAGI"), QStringLiteral("Dom"));
    WOknie(QStringLiteral("UWAGI"), [&] {
        // The row is deleted while the window still lists it, so BitBtnEdytuj refuses with the
        // message checked below.
        EXPECT_TRUE(modul.UsunSlownik(QStringLiteral("UWAGI")));
        K<QToolButton>("BitBtnEdytuj")->click();
    });
    EXPECT_EQ(DialogService::shownTexts(), QStringList{QStringLiteral("Pozycja jest już usunięta. Odśwież dane!")});
}

TEST_F(SlownikWybor, MemoInsertionPutsEntriesOnTheirOwnLines)
{
    const struct {
        QString tekst;
        int kursor;
        QString wynik;
        int poKursorze;
    } przypadki[] = {
        {"abc", 2, "ab\nX\nc", 5},
        {"", 0, "X", 1},
        {"ab", 2, "ab\nX", 4},
        {"ab\ncd", 2, "ab\nX\ncd", 5},
        {"ab\ncd", 3, "ab\nX\ncd", 5},
        {"ab\n\ncd", 3, "ab\nX\ncd", 5},
        {"ab\n\n\ncd", 0, "X\nab\ncd", 2},
        {"  \nab", 5, "ab\nX", 4},
        {"a\n\nb", 4, "a\nb\nX", 5},
    };
    // Each case sets the caret, inserts "X\r\n", and checks the text and the caret. For "abc" at
    // 2, X gets a line of its own between "ab" and "c", and the caret lands at 5, the start of
    // "c". Blank and whitespace-only lines are dropped, as "ab\n\n\ncd" at 0 giving "X\nab\ncd"
    // shows.
    for (const auto &p : przypadki) {
        QPlainTextEdit memo(p.tekst);
        QTextCursor kursor = memo.textCursor();
        kursor.setPosition(p.kursor);
        memo.setTextCursor(kursor);
        TFormSlownikWybor::WstawDoMemo(QStringLiteral("X\r\n"), &memo);
        EXPECT_EQ(memo.toPlainText(), p.wynik) << p.tekst.toStdString() << " @" << p.kursor;
        EXPECT_EQ(memo.textCursor().position(), p.poKursorze) << p.tekst.toStdString() << " @" << p.kursor;
    }
}

TEST_F(SlownikWybor, MarkedEntriesGoIntoAMemoAtTheCaret)
{
    Dodaj(QStringLiteral("LAB_BADANIA"), QStringLiteral("OB"));
    Dodaj(QStringLiteral("LAB_BADANIA"), QStringLiteral("TSH"));
    QPlainTextEdit memo(QStringLiteral("abc"));
    QTextCursor kursor = memo.textCursor();
    kursor.setPosition(2);
    memo.setTextCursor(kursor);
    Otworz(true, QStringLiteral("LAB_BADANIA"), &memo, [&] {
        KliknijWpis(Wiersz(QStringLiteral("TSH")));
        KliknijWpis(Wiersz(QStringLiteral("OB")));
        QTest::mouseClick(K<QPushButton>("BitBtnWybierz"), Qt::LeftButton);
    });
    // Rows go in in the order they were marked, TSH before OB, each on its own line, and the caret
    // ends at the start of "c".
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ab\nTSH\nOB\nc"));
    EXPECT_EQ(memo.textCursor().block().text(), QStringLiteral("c"));
    EXPECT_EQ(memo.textCursor().positionInBlock(), 0);
}

TEST_F(SlownikWybor, Icd9CodePageMarksCountsAndInsertsKeys)
{
    // With the lab-only filter on, the sample file lists 73 codes.
    gKonfiguracja.Foldery.PlikICD9 = TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml"));
    okno->UstawTylkoBadaniaLab(true);
    QPlainTextEdit memo;
    Otworz(true, QStringLiteral("ICD9"), &memo, [&] {
        EXPECT_TRUE(K<QTabWidget>("PageControl1")
                        ->isTabVisible(K<QTabWidget>("PageControl1")->indexOf(K<QWidget>("TabSheetKody"))));
        EXPECT_FALSE(K<QTabWidget>("PageControl1")
                         ->isTabVisible(K<QTabWidget>("PageControl1")->indexOf(K<QWidget>("TabSheetSlownik"))));
        EXPECT_FALSE(K<QLabel>("LabelPodpowiedz")->isHidden());
        EXPECT_EQ(K<QTableView>("ListViewKody")->model()->rowCount(), 73);
        // With nothing marked, the clear button is hidden.
        EXPECT_TRUE(K<QPushButton>("SpeedButtonUsunZaznaczeniaICD")->isHidden());

        K<QLineEdit>("AdvEditKod")->setText(QStringLiteral("moczu"));
        // Return in the code search filters the list. At least three hits are needed, so that rows
        // 0 and 2 exist.
        Nacisnij(K<QLineEdit>("AdvEditKod"), Qt::Key_Return);
        const int trafienia = K<QTableView>("ListViewKody")->model()->rowCount();
        ASSERT_GE(trafienia, 3);
        KliknijKod(0);
        KliknijKod(2);
        // The two marked codes show as a count in both captions; the skipped row 1 stays unmarked.
        EXPECT_EQ(K<QPushButton>("BitBtnICD9Wybierz")->text(), QStringLiteral("Wybierz (2)"));
        EXPECT_EQ(K<QPushButton>("SpeedButtonUsunZaznaczeniaICD")->text(), QStringLiteral("Wyczyść zaznaczenia (2)"));
        EXPECT_FALSE(K<QPushButton>("SpeedButtonUsunZaznaczeniaICD")->isHidden());
        EXPECT_TRUE(K<QTableView>("ListViewKody")->model()->index(2, 0).data(Qt::DecorationRole).isValid());
        EXPECT_FALSE(K<QTableView>("ListViewKody")->model()->index(1, 0).data(Qt::DecorationRole).isValid());

        // Clearing the marks sets the count to 0 and hides the clear button again. One code, row 1
        // of the hits, is then chosen.
        QTest::mouseClick(K<QPushButton>("SpeedButtonUsunZaznaczeniaICD"), Qt::LeftButton);
        EXPECT_EQ(K<QPushButton>("BitBtnICD9Wybierz")->text(), QStringLiteral("Wybierz (0)"));
        EXPECT_TRUE(K<QPushButton>("SpeedButtonUsunZaznaczeniaICD")->isHidden());
        KliknijKod(1);
        QTest::mouseClick(K<QPushButton>("BitBtnICD9Wybierz"), Qt::LeftButton);
    });
    // One code with its name, the memo's one line: the empty line after it is deleted.
    EXPECT_EQ(memo.toPlainText().count(QLatin1Char('\n')), 0);
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("moczu")));
}

TEST_F(SlownikWybor, CallerWithItsProfileSetsTheLabFilterForThisOpening)
{
    gKonfiguracja.Foldery.PlikICD9 = TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml"));
    // The window's own filter is switched off here, yet the count of 73 below is the lab-only one,
    // so this opening's arguments decide the filter.
    okno->UstawTylkoBadaniaLab(false);
    QPlainTextEdit memo;
    int wiersze = 0;
    QTimer::singleShot(0, okno.get(), [&] {
        wiersze = K<QTableView>("ListViewKody")->model()->rowCount();
        okno->reject();
    });
    okno->WybierzDoKontrolki(7, true, true, QStringLiteral("ICD9"), QStringLiteral("Tytuł"), &memo);
    EXPECT_EQ(wiersze, 73) << "the laboratory tests only";
    EXPECT_TRUE(memo.toPlainText().isEmpty());
}

// An ICD-9 file with a tag of more than 256 attributes is refused unread: the user is told which
// file, and the code list stays empty.
TEST_F(SlownikWybor, Icd9FileOverTheAttributeLimitIsNamedAndNotListed)
{
    // One tag with kod, nazwa and 255 more attributes: 257 in all, one over the limit of 256 that
    // the message names.
    QByteArray tresc = "<komunikat><pozycja_slownika kod=\"A01\" nazwa=\"Badanie\"";
    for (int i = 0; i < 255; ++i)
        tresc += " x" + QByteArray::number(i) + "=\"1\"";
    gKonfiguracja.Foldery.PlikICD9 = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
    ASSERT_TRUE(TestSupport::writeAll(gKonfiguracja.Foldery.PlikICD9, tresc + "><a/></pozycja_slownika></komunikat>"));
    QPlainTextEdit memo;
    int wiersze = -1;
    QTimer::singleShot(0, okno.get(), [&] {
        wiersze = K<QTableView>("ListViewKody")->model()->rowCount();
        okno->reject();
    });
    okno->WybierzDoKontrolki(7, true, true, QStringLiteral("ICD9"), QStringLiteral("Tytuł"), &memo);
    // TearDown does not reset PlikICD9, so each test that sets it clears it itself.
    gKonfiguracja.Foldery.PlikICD9.clear();
    EXPECT_EQ(wiersze, 0);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral("Plik %1 nie został wczytany: znacznik ma więcej niż 256 atrybutów.")
                              .arg(katalog.filePath(QStringLiteral("icd9_2020_12.xml")))});
}

// An ICD-9 file that is missing, damaged or empty is told with its path and the reason when the
// code page opens: the empty code list under the message is not the data.
TEST_F(SlownikWybor, Icd9FileThatCannotBeTakenIsToldWithItsPathAndReason)
{
    const QString plik = katalog.filePath(QStringLiteral("icd9_2020_12.xml"));
    const struct {
        const char *opis;
        std::optional<QByteArray> tresc; // none: no file
        QString komunikat;
    } przypadki[] = {
        {"missing", std::nullopt, QStringLiteral("Nie można odczytać pliku %1: Nie ma takiego pliku ani katalogu")},
        {"damaged",
         QByteArray("<komunikat><pozycja_slownika kod=\"A01\" nazwa=\"Bada"),
         QStringLiteral("Plik %1 nie został wczytany: plik jest uszkodzony (to nie jest poprawny dokument XML).")},
        {"empty", QByteArray(), QStringLiteral("Plik %1 nie został wczytany: plik jest pusty.")},
    };
    // FolderProgramu points to the folder of the file under test, so the copy beside the program,
    // which the later test relies on, is this same file.
    gKonfiguracja.Foldery.PlikICD9 = plik;
    gKonfiguracja.Foldery.FolderProgramu = katalog.path();
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Reset for each case, so shown() holds only this case's message.
        DialogService::reset();
        // Removed every round. The missing case writes nothing; the others write their content.
        QFile::remove(plik);
        if (p.tresc) {
            ASSERT_TRUE(TestSupport::writeAll(plik, *p.tresc));
        }
        QPlainTextEdit memo;
        int wiersze = -1;
        QTimer::singleShot(0, okno.get(), [&] {
            wiersze = K<QTableView>("ListViewKody")->model()->rowCount();
            okno->reject();
        });
        okno->WybierzDoKontrolki(7, true, true, QStringLiteral("ICD9"), QStringLiteral("Tytuł"), &memo);
        EXPECT_EQ(wiersze, 0);
        ASSERT_EQ(DialogService::shown().size(), 1);
        EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);
        EXPECT_EQ(DialogService::shown().first().text.toStdString(), p.komunikat.arg(plik).toStdString());
        // After a failure the list does not count as loaded.
        EXPECT_FALSE(gICD9Lista.Wczytana());
    }
    gKonfiguracja.Foldery.PlikICD9.clear();
    gKonfiguracja.Foldery.FolderProgramu.clear();
}

// A download in the drug-base folder that cannot be read gives way to the copy shipped beside the
// program: the codes are listed, and which file was refused is told once, not at every opening.
TEST_F(SlownikWybor, UnreadableDownloadIsToldOnceAndTheShippedCodesAreListed)
{
    const QString lekow = katalog.filePath(QStringLiteral("bazalekow/icd9_2020_12.xml"));
    const QString program = katalog.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(lekow)); // a folder in the download's place
    ASSERT_TRUE(QDir().mkpath(program));
    // The shipped copy: the sample file under the same name in the program folder.
    ASSERT_TRUE(QFile::copy(TestSupport::sourcePath(QStringLiteral("tests/data/fixtures/icd9_pl_sample.xml")),
                            program + QStringLiteral("/icd9_2020_12.xml")));
    gKonfiguracja.Foldery.PlikICD9 = lekow;
    gKonfiguracja.Foldery.FolderProgramu = program;
    okno->UstawTylkoBadaniaLab(true);
    // Two openings: both list the 73 shipped codes, but only the first shows the warning naming
    // both files.
    for (int otwarcie = 0; otwarcie < 2; ++otwarcie) {
        SCOPED_TRACE(otwarcie);
        DialogService::reset();
        // The e-referral editor empties the list after its own picks: each opening reads the file again.
        gICD9Lista.Wyczysc();
        QPlainTextEdit memo;
        int wiersze = -1;
        QTimer::singleShot(0, okno.get(), [&] {
            wiersze = K<QTableView>("ListViewKody")->model()->rowCount();
            okno->reject();
        });
        okno->WybierzDoKontrolki(7, true, true, QStringLiteral("ICD9"), QStringLiteral("Tytuł"), &memo);
        EXPECT_EQ(wiersze, 73);
        if (otwarcie == 0) {
            ASSERT_EQ(DialogService::shown().size(), 1);
            EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Warning);
            EXPECT_EQ(DialogService::shown().first().text,
                      QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem\n\n"
                                     "Wczytano słownik ICD-9 dostarczony z programem: %2/icd9_2020_12.xml")
                          .arg(lekow, program));
        } else {
            EXPECT_TRUE(DialogService::shown().isEmpty());
        }
    }
    gKonfiguracja.Foldery.PlikICD9.clear();
    gKonfiguracja.Foldery.FolderProgramu.clear();
}

// A dosage file there but unreadable is told when an empty dosage dictionary opens; the built-in
// texts are not offered in its place.
TEST_F(SlownikWybor, UnreadableDosageFileIsToldAndNoDefaultsAreOffered)
{
    // A folder named dawkowanie.txt in the settings folder: the file is there but cannot be read.
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("dawkowanie.txt")));
    DialogService::scriptAnswers({DialogService::Yes});
    Otworz(false, QStringLiteral("DAWKOWANIE_1"), nullptr, [&] {
        EXPECT_TRUE(Wiersze().isEmpty());
        okno->reject();
    });
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);
    EXPECT_EQ(DialogService::shown().first().text,
              QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem")
                  .arg(katalog.filePath(QStringLiteral("dawkowanie.txt"))));
    // Despite the scripted Yes, no built-in texts were stored.
    EXPECT_TRUE(Nazwy(QStringLiteral("DAWKOWANIE_1")).isEmpty());
}

TEST_F(SlownikWybor, CodePageKeyboardMovesAndSingleChoiceByArrows)
{
    // The code page for this type lists gICD9Lista, filled here directly with two ICD-10 entries.
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I10"), QStringLiteral("Nadciśnienie tętnicze (samoistne)")});
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I25.2"), QStringLiteral("Stary (przebyty) zawał serca")});
    QLineEdit cel(QStringLiteral("stary"));
    Otworz(false, QStringLiteral("SL_SKIEROWANIE_ICD10"), &cel, [&] {
        // For this type the hint label is hidden and the code search has the focus.
        EXPECT_TRUE(K<QLabel>("LabelPodpowiedz")->isHidden());
        EXPECT_EQ(okno->focusWidget(), K<QLineEdit>("AdvEditKod"));
        K<QLineEdit>("AdvEditKod")->setText(QStringLiteral("i"));
        // Down in the search moves the focus into the list without marking anything; the first
        // Down there marks row 0.
        Nacisnij(K<QLineEdit>("AdvEditKod"), Qt::Key_Down);
        EXPECT_EQ(okno->focusWidget(), K<QTableView>("ListViewKody"));
        Nacisnij(K<QTableView>("ListViewKody"), Qt::Key_Down); // the first arrow in the list reaches the first row
        EXPECT_EQ(OznaczoneKody(), QStringList{QStringLiteral("I10")});

        // In single choice the mark follows the selection: selecting row 1 leaves only I25.2
        // marked, and the button shows no count.
        K<QTableView>("ListViewKody")->selectRow(0);
        K<QTableView>("ListViewKody")->selectRow(1);
        EXPECT_EQ(OznaczoneKody(), QStringList{QStringLiteral("I25.2")});
        EXPECT_EQ(K<QPushButton>("BitBtnICD9Wybierz")->text(), QStringLiteral("Wybierz"));
        // Up on row 0 returns to the search: selection and mark are cleared, and the caret sits
        // after the typed "i", at 1.
        K<QTableView>("ListViewKody")->selectRow(0);
        Nacisnij(K<QTableView>("ListViewKody"), Qt::Key_Up);
        EXPECT_EQ(okno->focusWidget(), K<QLineEdit>("AdvEditKod"));
        EXPECT_FALSE(K<QTableView>("ListViewKody")->selectionModel()->hasSelection());
        EXPECT_EQ(K<QLineEdit>("AdvEditKod")->cursorPosition(), 1);
        EXPECT_TRUE(OznaczoneKody().isEmpty());

        K<QTableView>("ListViewKody")->selectRow(1);
        // Return on row 1 writes that entry, code and name, into the edit.
        Nacisnij(K<QTableView>("ListViewKody"), Qt::Key_Return);
    });
    EXPECT_EQ(cel.text(), kI252);

    // Nothing marked nor selected: the edit keeps its text.
    Otworz(false, QStringLiteral("SL_SKIEROWANIE_ICD10"), &cel, [&] {
        QTest::mouseClick(K<QPushButton>("BitBtnICD9Wybierz"), Qt::LeftButton);
    });
    EXPECT_EQ(cel.text(), kI252);
}

// As a user goes by keys: the search typed and filtered (two rows), Tab (onto the search button), Down
// (into the list, where the focus frame stands on the first row), then the keys of each case; a
// multiple choice ends with "Wybierz". Each row Enter was pressed on is chosen.
TEST_F(SlownikWybor, RowReachedByKeysIsTheRowEnterChooses)
{
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I10"), QStringLiteral("Nadciśnienie tętnicze (samoistne)")});
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I25.2"), QStringLiteral("Stary (przebyty) zawał serca")});
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("K29"), QStringLiteral("Zapalenie żołądka")});
    const struct {
        const char *opis;
        bool wielokrotny;
        const char *typ;
        QList<Qt::Key> klawisze;
        QString wynik;
    } przypadki[] = {
        {"the first row", false, "SL_SKIEROWANIE_ICD10", {Qt::Key_Return}, kI10},
        {"back to the search and into the list again",
         false,
         "SL_SKIEROWANIE_ICD10",
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return},
         kI10},
        {"two rows marked by Enter",
         true,
         "ICD9",
         {Qt::Key_Return, Qt::Key_Down, Qt::Key_Return},
         kI10 + QLatin1Char('\n') + kI252},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QLineEdit edycja(QStringLiteral("stary"));
        QPlainTextEdit memo;
        QWidget *cel = p.wielokrotny ? static_cast<QWidget *>(&memo) : &edycja;
        Otworz(p.wielokrotny, QString::fromLatin1(p.typ), cel, [&] {
            // keyClick goes to the focus widget, so the window must be active before any key is
            // sent.
            okno->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
            // Typing "t" and Return keeps two of the three codes, the two whose names contain a t;
            // "Zapalenie żołądka" drops out.
            QTest::keyClicks(okno->focusWidget(), QStringLiteral("t"));
            QTest::keyClick(okno->focusWidget(), Qt::Key_Return);
            ASSERT_EQ(K<QTableView>("ListViewKody")->model()->rowCount(), 2);
            QTest::keyClick(okno->focusWidget(), Qt::Key_Tab);
            QTest::keyClick(okno->focusWidget(), Qt::Key_Down);
            ASSERT_EQ(okno->focusWidget(), K<QTableView>("ListViewKody"));
            for (const Qt::Key klawisz : p.klawisze)
                QTest::keyClick(okno->focusWidget(), klawisz);
            if (p.wielokrotny)
                QTest::mouseClick(K<QPushButton>("BitBtnICD9Wybierz"), Qt::LeftButton);
        });
        // A window the keys left open is closed before the result is checked.
        if (okno->isVisible())
            okno->reject();
        // Multiple choice goes into the memo, one entry per line; single choice replaces the
        // edit's text.
        EXPECT_EQ((p.wielokrotny ? memo.toPlainText() : edycja.text()).toStdString(), p.wynik.toStdString());
    }
}

TEST_F(SlownikWybor, CodeSearchTextSurvivesOnlyForTheSameControl)
{
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("I10"), QStringLiteral("Nadciśnienie")});
    QLineEdit rozpoznanie;
    QLineEdit miejsce;
    const struct {
        QLineEdit *cel;
        QString tekst;
    } otwarcia[] = {
        {&rozpoznanie, QString()},
        {&rozpoznanie, QStringLiteral("nad")},
        {&miejsce, QString()},
    };
    // The search text typed at one opening comes back at the next only for the same target
    // control: the second opening for rozpoznanie shows "nad", the first for miejsce shows
    // nothing.
    for (const auto &o : otwarcia) {
        Otworz(false, QStringLiteral("SL_SKIEROWANIE_ICD10"), o.cel, [&] {
            EXPECT_EQ(K<QLineEdit>("AdvEditKod")->text(), o.tekst);
            K<QLineEdit>("AdvEditKod")->setText(QStringLiteral("nad"));
            okno->reject();
        });
    }
}

TEST_F(SlownikWybor, ChoiceIsReturnedToTheCaller)
{
    Dodaj(QStringLiteral("ICD10"), kI10);
    Dodaj(QStringLiteral("ICD10"), kI252);
    // Both exits follow marking the same two rows: BitBtnWybierz returns them approved,
    // BitBtnZamknij returns nothing.
    for (const bool ok : {true, false}) {
        QTimer::singleShot(0, okno.get(), [&] {
            KliknijWpis(Wiersz(kI10));
            KliknijWpis(Wiersz(kI252));
            QTest::mouseClick(
                okno->findChild<QPushButton *>(ok ? QStringLiteral("BitBtnWybierz") : QStringLiteral("BitBtnZamknij")),
                Qt::LeftButton);
        });
        const auto wybor = okno->WybierzZeSlownika(true, QStringLiteral("ICD10"), QStringLiteral("ICD-10"), nullptr);
        EXPECT_EQ(wybor.zatwierdzony, ok);
        EXPECT_EQ(wybor.wpisy, ok ? (QStringList{kI10, kI252}) : QStringList{});
        EXPECT_EQ(wybor.kodyICD10, ok ? QStringLiteral("I10, I25.2") : QString());
    }
}

// On a screen narrower than the codes' two columns, a Ctrl+click on a name marks its row and leaves
// the table where it was: the row's current cell is its code, which the table scrolls to once the
// double-click time has passed after a click, so the codes stay whole.
TEST_F(SlownikWybor, CtrlClickOnANameKeepsTheCodesWhole)
{
    // Installed for this test only; the scope guard uninstalls it even when an ASSERT ends the
    // test early.
    DopasowanieDoEkranu::Zainstaluj();
    const auto odinstaluj = qScopeGuard([] { DopasowanieDoEkranu::Odinstaluj(); });
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("A00"), QStringLiteral("Cholera")});
    gICD9Lista.DodajPozycjeICD10({QStringLiteral("A01.0"), QStringLiteral("Dur brzuszny")});
    QLineEdit cel;
    Otworz(true, QStringLiteral("SL_SKIEROWANIE_ICD10"), &cel, [&] {
        auto *kody = K<QTableView>("ListViewKody");
        EXPECT_GT(kody->horizontalScrollBar()->maximum(), 0) << "the columns are wider than the table";
        const QRect nazwa = kody->visualRect(kody->model()->index(1, 1));
        // A Ctrl+click inside the name cell of row 1, 20 and 5 pixels from its corner, marks that
        // row.
        QTest::mouseClick(kody->viewport(), Qt::LeftButton, Qt::ControlModifier, nazwa.topLeft() + QPoint(20, 5));
        EXPECT_EQ(OznaczoneKody(), QStringList{QStringLiteral("A01.0")});
        // Scrolling to the current cell, the code in column 0, leaves the table at its left edge.
        kody->scrollTo(kody->currentIndex());
        EXPECT_EQ(kody->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(kody->visualRect(kody->model()->index(1, 0)).left(), 0);
        okno->reject();
    });
}
