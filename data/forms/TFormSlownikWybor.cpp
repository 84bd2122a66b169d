/*
 * A modal picker with two pages: a user dictionary read from the database and an ICD code list
 * held in gICD9Lista. The constructor wires both pages once. WybierzZeSlownika then sets the
 * opening's state in m_logika, loads the dictionary and runs exec. On every show, FormActivate
 * decides which one page is visible. The two models read the marked sets kept in m_logika, so each
 * toggle is followed by OdswiezZaznaczenia. After an add, edit, delete or import, the dictionary
 * is reread through ZaladujSlownik. On OK, the selected row of each page goes to
 * m_logika.Zatwierdz, and the result can be written into a memo or edit with WpiszWybor.
 */
#include "data/forms/TFormSlownikWybor.h"

#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/ICD9ListModel.h"
#include "data/KomunikatBazy.h"
#include "data/SL_SlownikList.h"
#include "data/SL_SlownikModel.h"
#include "data/SlownikiWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/WyborZeSlownika.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "platform/widgets/DialogService.h"
#include "ui_TFormSlownikWybor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

OknoNaZadanie<TFormSlownikWybor> FormSlownikWybor;
// Read here only as the dosage list handed to WyborZeSlownika::Domyslna when an empty dictionary
// is offered its defaults.
QStringList gTekstyDawkowania;

namespace {

// Row 0 of the group list; PokazWpisyGrupy treats row 0, like no row at all, as every group.
const QString kWszystkie = QStringLiteral("<wszystkie>");
// Compared with m_logika.Typ(): ICD9 shows the hint label, and ICD10 switches the import menu to
// its code items.
const QString kTypICD9 = QStringLiteral("ICD9");
const QString kTypICD10 = QStringLiteral("ICD10");
const QString kPytanieUwaga = QStringLiteral("Uwaga");

// Returns null for anything but the two memo classes; WpiszWybor and WstawDoMemo use that null as
// the test for whether a widget is a memo at all.
QTextDocument *DokumentMemo(QWidget *memo)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        return plain->document();
    }
    if (auto *rich = qobject_cast<QTextEdit *>(memo)) {
        return rich->document();
    }
    return nullptr;
}

// Assumes memo is one of the two classes; it is reached only after DokumentMemo returned a
// document for it.
QTextCursor KursorMemo(QWidget *memo)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        return plain->textCursor();
    }
    return qobject_cast<QTextEdit *>(memo)->textCursor();
}

// Same assumption as KursorMemo: the widget is a QPlainTextEdit or a QTextEdit.
void UstawKursorMemo(QWidget *memo, const QTextCursor &kursor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        plain->setTextCursor(kursor);
    } else {
        qobject_cast<QTextEdit *>(memo)->setTextCursor(kursor);
    }
}

void WylaczDomyslnyPrzycisk(const QList<QPushButton *> &przyciski)
{
    // Enter belongs to the edits and lists of this window, never to a button.
    for (QPushButton *przycisk : przyciski) {
        przycisk->setAutoDefault(false);
    }
}

// Enter runs the action and is used up; every other key goes on to the control.
template <typename Akcja>
bool NaEnter(const QKeyEvent *klawisz, Akcja akcja)
{
    // Both the main Return key and the keypad Enter count.
    if (klawisz->key() != Qt::Key_Return && klawisz->key() != Qt::Key_Enter) {
        return false;
    }
    akcja();
    return true;
}

// The row the keys move to is the row selected, so Enter chooses what the focus frame shows: Qt only
// moves the frame onto the first row of a list reached by Tab or an arrow.
void WyborIdzieZaKlawiszami(QAbstractItemView *lista)
{
    // The list is the connection's context, so the handler goes away with the list. A row already
    // selected is not selected again, and ClearAndSelect with Rows keeps the selection at exactly
    // one whole row.
    QObject::connect(
        lista->selectionModel(), &QItemSelectionModel::currentRowChanged, lista, [lista](const QModelIndex &biezacy) {
            QItemSelectionModel *wybor = lista->selectionModel();
            if (biezacy.isValid() && !wybor->isRowSelected(biezacy.row()))
                wybor->select(biezacy, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
}

} // namespace

TFormSlownikWybor::TFormSlownikWybor(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSlownikWybor>())
{
    ui->setupUi(this);
    // Every push button of both pages is listed here, so no button can take Enter away from the
    // edits and lists.
    WylaczDomyslnyPrzycisk({ui->Button2,
                            ui->SpeedButtonUsunZaznaczenia,
                            ui->BitBtnWybierz,
                            ui->BitBtnZamknij,
                            ui->ButtonPokaz,
                            ui->SpeedButtonUsunZaznaczeniaICD,
                            ui->BitBtnICD9Wybierz,
                            ui->BitBtnICD9Zamknij});
    // Runs after setupUi because all three steps use the generated controls. The models built in
    // the two Polacz steps hold references into m_logika, which is constructed before the body
    // runs.
    UtworzMenuImportu();
    PolaczStroneSlownika();
    PolaczStroneKodow();
}

TFormSlownikWybor::~TFormSlownikWybor() = default;

// ---------------------------------------------------------------- layout

void TFormSlownikWybor::UtworzMenuImportu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The numbers travel as each action's data and come back through WyborZeSlownika::Import in
    // SpeedButton2Click. The separator added before 3 splits the two ICD-10 items from the two
    // text items.
    const std::pair<QAction *, int> warianty[] = {
        {ui->WstawKodyICD10Trzyznakowe1, 1},
        {ui->WstawKodyICD10Wszystkie1, 2},
        {ui->WstawTekstLinie1, 3},
        {ui->WstawTekstCalosc1, 4},
    };
    for (const auto &[akcja, wariant] : warianty) {
        akcja->setData(wariant);
        if (wariant == 3) {
            PopupMenu1->addSeparator();
        }
        PopupMenu1->addAction(akcja);
        // The init-capture copies the binding, since structured bindings cannot be captured by
        // name before C++20.
        connect(akcja, &QAction::triggered, this, [this, akcja = akcja] { SpeedButton2Click(akcja); });
    }
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->Usuzawartosownika1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui->Pomoc1);
    ui->SpeedButton2->setMenu(PopupMenu1);
    connect(ui->Usuzawartosownika1, &QAction::triggered, this, &TFormSlownikWybor::Usuzawartosownika1Click);
    connect(ui->Pomoc1, &QAction::triggered, this, &TFormSlownikWybor::Pomoc1Click);
    // Visibility of the import items is reset each time the menu opens, because the dictionary
    // type can change between openings.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormSlownikWybor::PopupMenu1Popup);
}

void TFormSlownikWybor::PolaczStroneSlownika()
{
    // The model shows m_logika's set of marked entries, so a change there appears only after
    // OdswiezZaznaczenia.
    modelWpisow = new SL_SlownikModel(m_logika.Zaznaczone(), this);
    modelWpisow->UstawIkoneZaznaczenia(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->ListViewWizyty->setModel(modelWpisow);
    WyborIdzieZaKlawiszami(ui->ListViewWizyty);

    // A click on the group already chosen counts too: it empties the search and shows the group.
    connect(ui->ListBoxGrupy, &QListWidget::currentRowChanged, this, &TFormSlownikWybor::ListBoxGrupyClick);
    connect(ui->ListBoxGrupy, &QListWidget::itemClicked, this, &TFormSlownikWybor::ListBoxGrupyClick);
    // Each keystroke in the search goes through Button2Click, so the whole dictionary is reread
    // from the database and refiltered.
    connect(ui->AdvEditSzukaj, &QLineEdit::textChanged, this, &TFormSlownikWybor::Button2Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormSlownikWybor::Button2Click);
    connect(ui->ListViewWizyty, &QAbstractItemView::clicked, this, &TFormSlownikWybor::ListViewWizytyClick);
    connect(ui->ListViewWizyty, &QAbstractItemView::doubleClicked, this, &TFormSlownikWybor::Wybierz);
    connect(ui->BitBtnDodaj, &QToolButton::clicked, this, &TFormSlownikWybor::NowaPozycja);
    connect(ui->BitBtnEdytuj, &QToolButton::clicked, this, &TFormSlownikWybor::Edycja);
    connect(ui->BitBtn3, &QToolButton::clicked, this, &TFormSlownikWybor::BitBtn3Click);
    connect(ui->SpeedButtonUsunZaznaczenia,
            &QPushButton::clicked,
            this,
            &TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick);
    connect(ui->BitBtnWybierz, &QPushButton::clicked, this, &TFormSlownikWybor::Wybierz);
    connect(ui->BitBtnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // Both controls pass key presses to eventFilter for Enter handling.
    ui->AdvEditSzukaj->installEventFilter(this);
    ui->ListViewWizyty->installEventFilter(this);
}

void TFormSlownikWybor::PolaczStroneKodow()
{
    // The model reads the global gICD9Lista and m_logika's marked codes; a filter applied by
    // Szukaj is shown only after Odswiez.
    modelKodow = new ICD9ListModel(gICD9Lista, m_logika.ZaznaczoneICD(), this);
    modelKodow->UstawIkoneZaznaczenia(style()->standardIcon(QStyle::SP_DialogApplyButton));
    QTableView *kody = ui->ListViewKody;
    kody->setModel(modelKodow);
    WyborIdzieZaKlawiszami(kody);
    kody->verticalHeader()->hide();
    kody->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font height plus 6, never under 20: a font 16 high gives 22, and one 12 high
    // gives 20.
    kody->verticalHeader()->setDefaultSectionSize(std::max(20, kody->fontMetrics().height() + 6));
    kody->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kody->setColumnWidth(0, 150);
    kody->setColumnWidth(1, 700);
    // A row is chosen whole, so its current cell stays the code: the table scrolls to the current
    // cell after a click, and a name wider than the table would take it sideways, cutting the codes.
    connect(kody->selectionModel(), &QItemSelectionModel::currentChanged, kody, [kody](const QModelIndex &biezacy) {
        if (biezacy.isValid() && biezacy.column() != 0)
            kody->selectionModel()->setCurrentIndex(biezacy.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    });

    // The show button re-filters the codes with the current search text, as Enter in the code
    // search does.
    connect(ui->ButtonPokaz, &QPushButton::clicked, this, &TFormSlownikWybor::PokazSlowinkiLong);
    connect(kody, &QAbstractItemView::clicked, this, &TFormSlownikWybor::ListViewKodyClick);
    connect(kody, &QAbstractItemView::doubleClicked, this, &TFormSlownikWybor::ListViewKodyDblClick);
    connect(kody->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormSlownikWybor::ListViewKodySelectItem);
    connect(
        ui->SpeedButtonUsunZaznaczeniaICD, &QPushButton::clicked, this, &TFormSlownikWybor::UsunZaznaczeniaSlownik2);
    connect(ui->BitBtnICD9Wybierz, &QPushButton::clicked, this, &TFormSlownikWybor::ICD9Wybierz);
    connect(ui->BitBtnICD9Zamknij, &QPushButton::clicked, this, &QDialog::reject);
    // The code search and the code table send their keys through eventFilter for the arrow moves
    // and Enter.
    ui->AdvEditKod->installEventFilter(this);
    kody->installEventFilter(this);
}

// ---------------------------------------------------------------- opening and activation

TFormSlownikWybor::Wybor TFormSlownikWybor::WybierzZeSlownika(bool wyborWielokrotny, const QString &typ,
                                                              const QString &tytul, const QObject *kontrolka)
{
    // Otworz comes first so that Typ, the multiple-choice flag and the control change are known
    // before the load. The load starts with no group and hint 0.
    m_logika.Otworz(wyborWielokrotny, typ, kontrolka);
    ZaladujSlownik(tytul, QString(), 0);
    // exec shows the window, and showEvent runs FormActivate. Any close but OK returns an empty
    // Wybor, so nothing is written.
    if (exec() != QDialog::Accepted) {
        return {};
    }
    // Both pages' selected rows are passed, each empty when none; m_logika decides which one
    // counts.
    return m_logika.Zatwierdz(WybranyWpis(), WybranyKod());
}

void TFormSlownikWybor::WybierzDoKontrolki(bool wyborWielokrotny, const QString &typ, const QString &tytul,
                                           QWidget *cel)
{
    // Only a confirmed choice reaches the control; a cancel leaves it as it was.
    const Wybor wybor = WybierzZeSlownika(wyborWielokrotny, typ, tytul, cel);
    if (wybor.zatwierdzony) {
        WpiszWybor(wybor, cel);
    }
}

void TFormSlownikWybor::WybierzDoKontrolki(int idProfilu, bool tylkoBadaniaLab, bool wyborWielokrotny,
                                           const QString &typ, const QString &tytul, QWidget *cel)
{
    // Profile and lab filter are set before the opening because the load and the code page read
    // them.
    UstawProfil(idProfilu);
    UstawTylkoBadaniaLab(tylkoBadaniaLab);
    WybierzDoKontrolki(wyborWielokrotny, typ, tytul, cel);
}

void TFormSlownikWybor::UstawProfil(int idProfilu)
{
    m_logika.UstawProfil(idProfilu);
}

void TFormSlownikWybor::UstawTylkoBadaniaLab(bool tylko)
{
    m_logika.UstawTylkoBadaniaLab(tylko);
}

void TFormSlownikWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, since page, title and captions depend on the opening just made.
    FormActivate();
}

void TFormSlownikWybor::FormActivate()
{
    const bool kody = m_logika.StronaKodow();
    QWidget *strona = kody ? ui->TabSheetKody : ui->TabSheetSlownik;
    // Exactly one of the two tabs is visible, and its caption becomes the opening's title.
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheetKody), kody);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheetSlownik), !kody);
    ui->PageControl1->setCurrentWidget(strona);
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(strona), m_logika.Tytul());
    ui->LabelPodpowiedz->setVisible(m_logika.Typ() == kTypICD9);
    ui->SpeedButtonUsunZaznaczenia->setVisible(true);
    if (!kody) {
        ui->ListViewWizyty->header()->setStretchLastSection(true);
        return;
    }
    // The caption is reset to a zero count for the new opening; AktualizujPodpisyICD replaces it
    // after the first mark. The clear button shows only when multiple choice already has marked
    // codes.
    ui->SpeedButtonUsunZaznaczeniaICD->setText(QStringLiteral("Wyczyść zaznaczenia (0)"));
    ui->SpeedButtonUsunZaznaczeniaICD->setVisible(m_logika.WyborWielokrotny() && !m_logika.ZaznaczoneICD().isEmpty());
    ui->BitBtnICD9Wybierz->setText(QStringLiteral("Wybierz"));
    // Per the header, the code search is cleared only when the window is opened for a different
    // control than last time.
    if (m_logika.ZmianaKontrolki()) {
        ui->AdvEditKod->clear();
    }
    // Loads the ICD list if needed and filters it by the kept search text before the focus goes to
    // the search edit.
    PageControl1Change();
    ui->AdvEditKod->setFocus();
}

// ---------------------------------------------------------------- dictionary page

void TFormSlownikWybor::ZaladujSlownik(const QString &tytul, const QString &grupa, int wskazowka)
{
    m_logika.Zaladuj(tytul, grupa);
    {
        // Blocked so that clearing does not fire currentRowChanged into ListBoxGrupyClick, which
        // would clear the search and show entries in the middle of the load.
        const QSignalBlocker blokada(ui->ListBoxGrupy);
        ui->ListBoxGrupy->clear();
    }
    modelWpisow->Wyczysc();

    // A dictionary that could not be read is not offered the defaults of an empty one. A failed
    // read is told inside WczytajZBazy and leaves the list empty under that message.
    const bool wczytany = WczytajZBazy();
    // With a successful read, zero entries and Yes to the offer that stores every default, the
    // dictionary is read a second time so the new entries are listed.
    if (wczytany && gSlownikList.Liczba() == 0 && ZaproponujDomyslne()) {
        WczytajZBazy();
    }

    {
        // Blocked so setCurrentRow does not run ListBoxGrupyClick, which would empty the search.
        // PokazWpisyGrupy below shows the entries once, with the search kept.
        const QSignalBlocker blokada(ui->ListBoxGrupy);
        ui->ListBoxGrupy->addItem(kWszystkie);
        ui->ListBoxGrupy->addItems(m_logika.Grupy());
        ui->ListBoxGrupy->setCurrentRow(m_logika.WierszGrupy(grupa, wskazowka));
    }
    PokazWpisyGrupy();
    ui->BitBtnWybierz->setEnabled(true);
    ui->BitBtnWybierz->setVisible(true);
}

bool TFormSlownikWybor::WczytajZBazy()
{
    const Rezultat<> odczyt = m_logika.WczytajSlownik(*DataModuleFak);
    // The groups are rebuilt from gSlownikList even after a failed read.
    m_logika.UstawGrupy(gSlownikList);
    if (!odczyt)
        DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
    return odczyt.ok();
}

// Offers the default contents of an empty dictionary; true when all of them were stored.
bool TFormSlownikWybor::ZaproponujDomyslne()
{
    const auto domyslna =
        WyborZeSlownika::Domyslna(m_logika.Typ(), gKonfiguracja.Foldery.FolderUstawien, gTekstyDawkowania);
    // Three outcomes: an error is shown, this type has no defaults (nothing is asked), or there
    // are defaults together with their question.
    if (!domyslna) {
        DialogService::error(this, domyslna.blad());
        return false;
    }
    if (!domyslna->has_value()) {
        return false;
    }
    const auto odpowiedz = DialogService::ask(this,
                                              kPytanieUwaga,
                                              (*domyslna)->pytanie,
                                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                                              DialogService::Yes);
    // No and Cancel both decline the defaults.
    if (odpowiedz != DialogService::Yes) {
        return false;
    }
    // The defaults are stored without a group.
    return ZapiszNowe((*domyslna)->teksty, QString());
}

// Stores each text as a new entry of the current dictionary; stops at the first failure.
bool TFormSlownikWybor::ZapiszNowe(const QStringList &nazwy, const QString &grupa)
{
    const Rezultat<> zapisano = m_logika.ZapiszNowe(*DataModuleFak, nazwy, grupa);
    if (zapisano) {
        return true;
    }
    DialogService::error(this, zapisano.blad());
    return false;
}

SlownikEdycja::ZapisPozycji TFormSlownikWybor::ZapisPozycji(std::optional<StanWiersza> wczytany)
{
    // An entry loaded with its state is changed through ZmienPozycje using that state. A new entry
    // is stored as a copy stamped with the opening's type, so the editor's own row keeps its type
    // field.
    return SlownikEdycja::ZapisPozycji(
        [this, wczytany = std::move(wczytany)](SL_Item &pozycja, SposobZapisu) mutable {
            if (wczytany)
                return m_logika.ZmienPozycje(*DataModuleFak, pozycja, *wczytany);
            SL_Item wiersz = pozycja;
            wiersz.typ = m_logika.Typ();
            return ZapisBezWarunku(m_logika.ZapiszPozycje(*DataModuleFak, wiersz));
        },
        SlownikiWBazie::NieZapisano());
}

void TFormSlownikWybor::ListBoxGrupyClick()
{
    {
        // Blocked so that emptying the search does not fire textChanged into Button2Click and
        // trigger a database reread.
        const QSignalBlocker blokada(ui->AdvEditSzukaj);
        ui->AdvEditSzukaj->clear();
    }
    PokazWpisyGrupy();
}

void TFormSlownikWybor::PokazWpisyGrupy()
{
    const int wiersz = ui->ListBoxGrupy->currentRow();
    // Row -1 (none) and row 0 (kWszystkie) both list every group and record an empty group name.
    const bool wszystkie = wiersz <= 0;
    const QString grupa = wszystkie ? QString() : ui->ListBoxGrupy->item(wiersz)->text();
    const QString szukaj = ui->AdvEditSzukaj->text();
    const bool wCalejNazwie = ui->CheckBoxCalaNazwa->isChecked();

    QList<SL_SlownikModel::Wiersz> wiersze;
    for (const SL_Item &pozycja : WyborZeSlownika::WpisyGrupy(gSlownikList, wszystkie, grupa, szukaj, wCalejNazwie)) {
        wiersze.append({pozycja.id, pozycja.nazwa, SL_SlownikModel::Opis(pozycja.nazwa)});
    }
    // The model copies the rows and is told whether the checkmarks of multiple choice apply.
    // UstawGrupe keeps the group for NowaPozycja and for the reloads after edits.
    modelWpisow->Ustaw(wiersze, m_logika.WyborWielokrotny());
    m_logika.UstawGrupe(grupa);
    // The first row becomes current and selected, so Enter or OK right away picks it.
    if (!wiersze.isEmpty()) {
        const QModelIndex pierwszy = modelWpisow->index(0, 0);
        ui->ListViewWizyty->selectionModel()->setCurrentIndex(
            pierwszy, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

int TFormSlownikWybor::WybranyWiersz() const
{
    const QModelIndexList wybrane = ui->ListViewWizyty->selectionModel()->selectedRows();
    // Only the first selected row counts; -1 when nothing is selected.
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormSlownikWybor::ListViewWizytyClick(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    // Entries are marked by name, so two rows with the same name toggle together.
    m_logika.PrzelaczWpis(modelWpisow->Pozycja(index.row()).nazwa);
    modelWpisow->OdswiezZaznaczenia();
}

void TFormSlownikWybor::Wybierz()
{
    // OK without a selected row closes the window as a cancel.
    if (WybranyWiersz() >= 0) {
        accept();
    } else {
        reject();
    }
}

void TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick()
{
    m_logika.WyczyscWpisy();
    modelWpisow->OdswiezZaznaczenia();
}

void TFormSlownikWybor::Button2Click()
{
    ZaladujSlownik(m_logika.Tytul(), QStringLiteral("###"), 0);
}

void TFormSlownikWybor::NowaPozycja()
{
    SL_Item pozycja;
    // A new entry starts in the group being shown. The editor may change pozycja.grupa, and the
    // reload with hint 100 then opens the group it was saved in.
    pozycja.grupa = m_logika.BiezacaGrupa();
    if (FormSlownikEdycja->Edytuj(pozycja, m_logika.Grupy(), ZapisPozycji())) {
        ZaladujSlownik(m_logika.Tytul(), pozycja.grupa, 100);
    }
}

void TFormSlownikWybor::Edycja()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0) {
        return;
    }
    // The row is reread by id so the editor starts from the stored values; the returned state goes
    // into the store for ZmienPozycje.
    const Rezultat<std::optional<WczytanyWiersz<SL_Item>>> wczytana =
        WyborZeSlownika::WczytajPozycje(*DataModuleFak, modelWpisow->Pozycja(wiersz).id);
    if (!wczytana) {
        DialogService::error(this, KomunikatBleduBazy(wczytana.blad()));
        return;
    }
    if (!wczytana->has_value()) {
        // The id no longer exists in the database, so nothing is opened for editing.
        DialogService::information(this, QStringLiteral("Pozycja jest już usunięta. Odśwież dane!"));
        return;
    }
    SL_Item pozycja = (*wczytana)->rekord;
    if (FormSlownikEdycja->Edytuj(pozycja, m_logika.Grupy(), ZapisPozycji((*wczytana)->stan))) {
        // The reload stays on the current group, with the current group row as the hint.
        ZaladujSlownik(m_logika.Tytul(), m_logika.BiezacaGrupa(), ui->ListBoxGrupy->currentRow());
    }
}

void TFormSlownikWybor::BitBtn3Click()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0) {
        return;
    }
    // The list is reloaded even when the delete failed, so it shows what the database holds.
    if (const Rezultat<> usunieto = m_logika.UsunPozycje(*DataModuleFak, modelWpisow->Pozycja(wiersz).id); !usunieto)
        DialogService::error(this, usunieto.blad());
    ZaladujSlownik(m_logika.Tytul(), m_logika.BiezacaGrupa(), ui->ListBoxGrupy->currentRow());
}

void TFormSlownikWybor::Usuzawartosownika1Click()
{
    if (!DialogService::ZapytajTakNie(QStringLiteral("Czy chcesz usunąć zawartość całego słownika?"), 1)) {
        return;
    }
    if (const Rezultat<> usunieto = m_logika.UsunSlownik(*DataModuleFak); !usunieto)
        DialogService::error(this, usunieto.blad());
    ZaladujSlownik(m_logika.Tytul(), QString(), 100);
}

void TFormSlownikWybor::PopupMenu1Popup()
{
    // Only the two ICD-10 code items or only the two text items are shown, depending on the
    // dictionary type.
    const bool icd10 = m_logika.Typ() == kTypICD10;
    ui->WstawKodyICD10Trzyznakowe1->setVisible(icd10);
    ui->WstawKodyICD10Wszystkie1->setVisible(icd10);
    ui->WstawTekstLinie1->setVisible(!icd10);
    ui->WstawTekstCalosc1->setVisible(!icd10);
}

void TFormSlownikWybor::SpeedButton2Click(QAction *pozycjaMenu)
{
    // The action's data, set in UtworzMenuImportu, picks the import variant; the clipboard text is
    // split against the current group and the entries already listed.
    const auto wariant = WyborZeSlownika::Import(pozycjaMenu->data().toInt());
    const auto pozycje = WyborZeSlownika::PozycjeImportu(
        QApplication::clipboard()->text(), wariant, m_logika.BiezacaGrupa(), gSlownikList);
    // One entry is stored per call. At the first failure the loop returns with the earlier entries
    // already stored and without reloading the list.
    for (const WyborZeSlownika::PozycjaImportu &p : pozycje) {
        if (!ZapiszNowe({p.nazwa}, p.grupa)) {
            return;
        }
    }
    ZaladujSlownik(m_logika.Tytul(), QString(), 100);
}

void TFormSlownikWybor::Pomoc1Click()
{
    DialogService::html(this, QStringLiteral("Import danych"), WyborZeSlownika::PomocImportu(), QStringLiteral("Zamknij"));
}

// ---------------------------------------------------------------- code page

void TFormSlownikWybor::PageControl1Change()
{
    // The list must be loaded before it can be filtered.
    WczytajICD9();
    PokazSlowinkiLong();
}

void TFormSlownikWybor::WczytajICD9()
{
    // A non-empty message means the configured file was refused and the shipped list was used in
    // its place.
    const Rezultat<QString> wczytano = WyborZeSlownika::WczytajICD9ZDostarczonym(
        gKonfiguracja.Foldery.PlikICD9, gKonfiguracja.Foldery.FolderProgramu, gICD9Lista);
    if (!wczytano) {
        DialogService::error(this, wczytano.blad());
        return;
    }
    // A refused download is told once; the shipped list stands in for it on every later opening.
    if (!wczytano->isEmpty() && !m_odrzuconeICD9.contains(gKonfiguracja.Foldery.PlikICD9)) {
        m_odrzuconeICD9.insert(gKonfiguracja.Foldery.PlikICD9);
        DialogService::warning(this, *wczytano);
    }
}

void TFormSlownikWybor::PokazSlowinkiLong()
{
    // Szukaj filters gICD9Lista in place, by the lab flag and the search text; view rows then map
    // to list rows through PozycjaWidoczna.
    gICD9Lista.Szukaj(m_logika.TylkoBadaniaLab(), ui->AdvEditKod->text());
    modelKodow->Odswiez();
}

int TFormSlownikWybor::WybranyWierszKodu() const
{
    const QModelIndexList wybrane = ui->ListViewKody->selectionModel()->selectedRows();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormSlownikWybor::AktualizujPodpisyICD()
{
    // Captions and the clear button's visibility follow the current count of marked codes, as
    // m_logika reports it.
    const WyborZeSlownika::PodpisyKodow p = m_logika.Podpisy();
    ui->SpeedButtonUsunZaznaczeniaICD->setText(p.wyczysc);
    ui->BitBtnICD9Wybierz->setText(p.wybierz);
    ui->SpeedButtonUsunZaznaczeniaICD->setVisible(p.wyczyscWidoczne);
}

void TFormSlownikWybor::ListViewKodyClick(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    // Codes are marked by their code-and-name text, not by row, so the marks survive a new filter.
    m_logika.PrzelaczKod(gICD9Lista.PozycjaWidoczna(index.row()).KodINazwa());
    modelKodow->OdswiezZaznaczenia();
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ListViewKodySelectItem(const QItemSelection &zaznaczone, const QItemSelection &odznaczone)
{
    // In single choice, the selection is the mark: a deselect clears the marks and the new row is
    // marked. A whole row brings one index per column, so only column 0 is counted. In multiple
    // choice, marks change only through a click or Enter.
    if (!m_logika.WyborWielokrotny()) {
        if (!odznaczone.isEmpty()) {
            m_logika.WyczyscKody();
        }
        for (const QModelIndex &index : zaznaczone.indexes()) {
            if (index.column() == 0) {
                m_logika.PrzelaczKod(gICD9Lista.PozycjaWidoczna(index.row()).KodINazwa());
            }
        }
        modelKodow->OdswiezZaznaczenia();
    }
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ListViewKodyDblClick()
{
    ICD9Wybierz();
}

void TFormSlownikWybor::UsunZaznaczeniaSlownik2()
{
    m_logika.WyczyscKody();
    modelKodow->OdswiezZaznaczenia();
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ICD9Wybierz()
{
    // The choice itself is collected afterwards in WybierzZeSlownika from m_logika and the
    // selected rows.
    accept();
}

// ---------------------------------------------------------------- keys

bool TFormSlownikWybor::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only key presses are handled; every other event keeps the dialog's default filtering.
    if (zdarzenie->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
    auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
    // Page shortcuts come before each control's Enter handling.
    if (FormShortCut(obiekt, klawisz)) {
        return true;
    }
    if (obiekt == ui->AdvEditSzukaj) {
        return AdvEditSzukajKeyDown(klawisz);
    }
    if (obiekt == ui->ListViewWizyty) {
        return ListViewWizytyKeyDown(klawisz);
    }
    if (obiekt == ui->AdvEditKod) {
        return AdvEditKodKeyDown(klawisz);
    }
    if (obiekt == ui->ListViewKody) {
        return ListViewKodyKeyDown(klawisz);
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool TFormSlownikWybor::FormShortCut(QObject *obiekt, QKeyEvent *klawisz)
{
    // The arrow moves between the code search and the code table apply only on the code page.
    if (!m_logika.StronaKodow()) {
        return false;
    }
    // Down in the code search moves the focus into the code table.
    if (obiekt == ui->AdvEditKod && klawisz->key() == Qt::Key_Down) {
        ui->ListViewKody->setFocus();
        return true;
    }
    if (obiekt == ui->ListViewKody && klawisz->key() == Qt::Key_Up && WybranyWierszKodu() == 0) {
        // The focus frame goes too: back in the list, the keys start again at its first row.
        ui->ListViewKody->selectionModel()->clear();
        ui->AdvEditKod->setFocus();
        // The caret goes to the end of the search without selecting text.
        ui->AdvEditKod->end(false);
        return true;
    }
    return false;
}

bool TFormSlownikWybor::AdvEditSzukajKeyDown(QKeyEvent *klawisz)
{
    // Enter in the search rereads and refilters the dictionary.
    return NaEnter(klawisz, [this] { Button2Click(); });
}

bool TFormSlownikWybor::ListViewWizytyKeyDown(QKeyEvent *klawisz)
{
    return NaEnter(klawisz, [this] { Wybierz(); });
}

bool TFormSlownikWybor::AdvEditKodKeyDown(QKeyEvent *klawisz)
{
    // Enter in the code search refilters the codes.
    return NaEnter(klawisz, [this] { PokazSlowinkiLong(); });
}

bool TFormSlownikWybor::ListViewKodyKeyDown(QKeyEvent *klawisz)
{
    // Enter marks the selected code as a click would. In single choice it also closes with OK, so
    // Enter picks and closes in one step.
    return NaEnter(klawisz, [this] {
        const int wiersz = WybranyWierszKodu();
        if (wiersz >= 0) {
            ListViewKodyClick(modelKodow->index(wiersz, 0));
        }
        if (!m_logika.WyborWielokrotny()) {
            ICD9Wybierz();
        }
    });
}

// ---------------------------------------------------------------- writing back

QString TFormSlownikWybor::WybranyWpis() const
{
    const int wiersz = WybranyWiersz();
    return wiersz < 0 ? QString() : modelWpisow->Pozycja(wiersz).nazwa;
}

QString TFormSlownikWybor::WybranyKod() const
{
    const int wiersz = WybranyWierszKodu();
    // The row is a view row, mapped through the current filter to the code-and-name text.
    return wiersz < 0 ? QString() : gICD9Lista.PozycjaWidoczna(wiersz).KodINazwa();
}

void TFormSlownikWybor::WpiszWybor(const Wybor &wybor, QWidget *cel)
{
    // A null target takes nothing.
    if (!cel) {
        return;
    }
    // A memo gets the text at its caret; an empty text leaves the memo untouched.
    if (DokumentMemo(cel)) {
        const QString tekst = WyborZeSlownika::TekstDoMemo(wybor);
        if (!tekst.isEmpty()) {
            WstawDoMemo(tekst, cel);
        }
        return;
    }
    // Widgets that are neither a memo nor a QLineEdit take nothing.
    auto *edycja = qobject_cast<QLineEdit *>(cel);
    if (!edycja) {
        return;
    }
    // Nothing chosen at all: the edit keeps what the user had.
    if (const std::optional<QString> tekst = WyborZeSlownika::TekstDoEdycji(wybor)) {
        edycja->setText(*tekst);
    }
}

void TFormSlownikWybor::WstawDoMemo(const QString &tekst, QWidget *memo)
{
    QTextDocument *dokument = DokumentMemo(memo);
    if (!dokument) {
        return;
    }
    QTextCursor kursor = KursorMemo(memo);
    // Wstawka works out the whole new text and the new caret position from the old text, the caret
    // and the entries.
    const WyborZeSlownika::WstawkaMemo w = WyborZeSlownika::Wstawka(dokument->toPlainText(), kursor.position(), tekst);
    // One edit, so one undo takes it all back.
    kursor.beginEditBlock();
    // The whole document is replaced by the computed text, inside one edit block.
    kursor.select(QTextCursor::Document);
    kursor.insertText(w.tekst);
    kursor.endEditBlock();
    // The caret is then placed at the position Wstawka computed and applied to the memo.
    kursor.setPosition(w.kursor);
    UstawKursorMemo(memo, kursor);
}
