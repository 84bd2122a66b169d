/*
 * Dialog over the drug bases that keeps its filter, results and chosen drug in a BazaLekow object
 * and mirrors them into widgets. Every search goes through ZmianaFiltru: it copies the filter
 * controls into m_logika.filtr, lets BazaLekow search, shows its messages, then loads ListaWynikow
 * into the LekiModel grid and selects a row. Typing a name restarts a 200 ms single-shot timer, so
 * a search runs once typing pauses; Enter, the reset button and the check boxes search at once. In
 * picker mode a chosen row ends the dialog with mrYes and Wybierz returns the drug; otherwise the
 * row opens the drug editor.
 */
#include "issuing/forms/TFormBazaLekow.h"

#include "data/KomunikatBazy.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/LekiModel.h"
#include "issuing/WynikModalny.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/KolumnyTabeli.h"
#include "platform/widgets/RichTextDelegate.h"
#include "registers/forms/TFormLekDodaj.h"
#include "ui_TFormBazaLekow.h"

#include <QKeyEvent>
#include <QStyle>
#include <QTimer>

OknoNaZadanie<TFormBazaLekow> FormBazaLekow;

// The model and the timer are children of the dialog, so they are deleted with it.
TFormBazaLekow::TFormBazaLekow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBazaLekow>())
    , m_model(new LekiModel(this))
    , Timer1(new QTimer(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormBazaLekow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each keystroke restarts the timer: letters typed less than 200 ms apart lead to one search,
    // 200 ms after the last one.
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
    // Must run before PolaczKontrolki: setModel gives the grid the selection model whose
    // currentRowChanged is connected there.
    UstawSiatke();
    // The choose button stays hidden until UstawTrybWyboru shows it for the picker.
    ui->AdvGlowButton2->setVisible(false);
    ui->LabelOdplatnoscWybor->setVisible(m_logika.PokazFiltrOdplatnosci());
    ui->AdvOfficeComboBoxOdplatnosc->setVisible(m_logika.PokazFiltrOdplatnosci());
    ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ui->Panel1->setVisible(false);
    // Starts from the unchecked own-base state, so the buttons and the group filter match the
    // register view.
    UstawPrzelacznikWlasnej(false);
    PolaczKontrolki();
    // Keys are seen before the focused control, as the window's shortcut handler.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->installEventFilter(this);
    }
}

void TFormBazaLekow::PolaczKontrolki()
{
    connect(Timer1, &QTimer::timeout, this, &TFormBazaLekow::Timer1Timer);
    connect(
        ui->AdvOfficeComboBoxNazwa, &QComboBox::editTextChanged, this, &TFormBazaLekow::AdvOfficeComboBoxNazwaChange);
    connect(ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormBazaLekow::ZmianaFiltru);
    connect(ui->AdvGlowButton5, &QPushButton::clicked, this, &TFormBazaLekow::AdvGlowButton5Click);
    connect(ui->AdvOfficeComboBoxOdplatnosc, &QComboBox::currentIndexChanged, this, &TFormBazaLekow::ZmianaFiltru);
    // The group list is refilled from the database just before it drops down.
    connect(ui->AdvOfficeComboBoxGrupa,
            &RozwijanaLista::rozwijanie,
            this,
            &TFormBazaLekow::AdvOfficeComboBoxGrupaBeforeDropDown);
    // activated comes only from the user's choice, so refilling the list in
    // AdvOfficeComboBoxGrupaBeforeDropDown starts no search.
    connect(ui->AdvOfficeComboBoxGrupa, &QComboBox::activated, this, &TFormBazaLekow::ZmianaFiltru);
    // clicked, not toggled: only a user's click switches bases and searches.
    connect(ui->AdvOfficeCheckBoxWlasna, &QCheckBox::clicked, this, &TFormBazaLekow::AdvOfficeComboBoxTypChange);
    connect(ui->AdvOfficeCheckBoxTylkoRefundacja,
            &QCheckBox::clicked,
            this,
            &TFormBazaLekow::AdvOfficeCheckBoxTylkoRefundacjaClick);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormBazaLekow::AdvGlowButton2Click);
    connect(ui->AdvStringGridLeki, &QTableView::doubleClicked, this, [this](const QModelIndex &indeks) {
        AdvStringGridLekiDblClickCell(indeks.row());
    });
    // selectRow in ZmianaFiltru also moves the current row, so the details follow a new search.
    connect(ui->AdvStringGridLeki->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            &TFormBazaLekow::PokazSzczegoly);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormBazaLekow::SpeedButton1Click);
    connect(ui->AdvGlowButtonDodaj, &QPushButton::clicked, this, &TFormBazaLekow::DodajTowar);
    connect(ui->AdvGlowButtonEdytuj, &QPushButton::clicked, this, &TFormBazaLekow::EdytujTowar);
    connect(ui->AdvGlowButtonUsun, &QPushButton::clicked, this, &TFormBazaLekow::UsunTowarZListy);
    connect(ui->AdvGlowButtonPrzeiszDoBazyWlasnej,
            &QPushButton::clicked,
            this,
            &TFormBazaLekow::AdvGlowButtonPrzeiszDoBazyWlasnejClick);
}

TFormBazaLekow::~TFormBazaLekow() = default;

void TFormBazaLekow::UstawSiatke()
{
    QTableView *siatka = ui->AdvStringGridLeki;
    siatka->setModel(m_model);
    RichTextDelegate::Zastosuj(siatka, 44, 35);
    KolumnyTabeli::UstawSzerokosci(*siatka, {91, 140, 314, 163, 134, 77, 79});
}

std::optional<wrLekDane> TFormBazaLekow::Wybierz(int typ, const std::optional<QString> &nazwa, bool odswiez)
{
    if (nazwa) {
        UstawNazwe(*nazwa);
    }
    // Only a flag is set here; the search itself runs in FormActivate when exec shows the window.
    if (odswiez || m_logika.ZmieniaTyp(typ)) {
        m_logika.OdswiezPrzyAktywacji = true;
    }
    UstawTrybWyboru(true, typ);
    // exec blocks until done; only mrYes, given by AdvStringGridLekiDblClickCell in picker mode,
    // counts as a choice.
    if (exec() != mrYes) {
        return std::nullopt;
    }
    return m_logika.WybranyLek;
}

void TFormBazaLekow::Przegladaj()
{
    // Type 0 with the picker off: every drug is listed and the choose button is hidden.
    UstawTrybWyboru(false, 0);
    exec();
}

void TFormBazaLekow::UstawTrybWyboru(bool wybor, int typ)
{
    m_logika.UstawTrybWyboru(wybor, typ);
    ui->AdvGlowButton2->setVisible(m_logika.PrzyciskWyboruWidoczny);
    setWindowTitle(m_logika.Tytul);
}

void TFormBazaLekow::UstawNazwe(const QString &nazwa)
{
    ui->AdvOfficeComboBoxNazwa->setEditText(nazwa);
}

void TFormBazaLekow::UstawOdswiezPrzyAktywacji(bool odswiez)
{
    m_logika.OdswiezPrzyAktywacji = odswiez;
}

bool TFormBazaLekow::TylkoWyroby() const
{
    return m_logika.TylkoWyroby;
}

bool TFormBazaLekow::TylkoSrodkiSpozywcze() const
{
    return m_logika.TylkoSrodkiSpozywcze;
}

const std::optional<wrLekDane> &TFormBazaLekow::WybranyLek() const
{
    return m_logika.WybranyLek;
}

void TFormBazaLekow::WyczyscWybranyLek()
{
    m_logika.WybranyLek.reset();
}

void TFormBazaLekow::ZmianaFiltru()
{
    // Without the database module nothing is read or changed.
    if (!DataModuleFak) {
        return;
    }
    BazaLekow::Filtr &filtr = m_logika.filtr;
    filtr.nazwa = ui->AdvOfficeComboBoxNazwa->currentText();
    filtr.wlasna = ui->AdvOfficeCheckBoxWlasna->isChecked();
    // isHidden, not isVisible: the flag follows the control's own setting even while the dialog
    // itself is not shown yet.
    filtr.wlasnaWidoczna = !ui->AdvOfficeCheckBoxWlasna->isHidden();
    filtr.tylkoRefundacja = ui->AdvOfficeCheckBoxTylkoRefundacja->isChecked();
    filtr.tylkoRefundacjaWidoczna = !ui->AdvOfficeCheckBoxTylkoRefundacja->isHidden();
    filtr.grupa = ui->AdvOfficeComboBoxGrupa->currentText();
    filtr.odplatnosc = ui->AdvOfficeComboBoxOdplatnosc->currentText();
    filtr.pokazRekordy = ui->ComboBoxPokazRekordy->currentText();

    // Asked again on each search, after the filter has been copied in.
    const bool pokazOdplatnosc = m_logika.PokazFiltrOdplatnosci();
    ui->LabelOdplatnoscWybor->setVisible(pokazOdplatnosc);
    ui->AdvOfficeComboBoxOdplatnosc->setVisible(pokazOdplatnosc);

    const BazaLekow::Wynik wynik = m_logika.ZmianaFiltru(*DataModuleFak, gKonfiguracja.Ustawienia.WylaczBLR);
    // Messages and the own-base error are shown even when the search did not run.
    for (const QString &komunikat : wynik.komunikaty) {
        DialogService::information(this, komunikat);
    }
    if (!wynik.bladWlasnej.isEmpty()) {
        DialogService::error(this, wynik.bladWlasnej);
    }
    // A search that did not run leaves the grid, the buttons and the selection as they were.
    if (!wynik.wykonano) {
        return;
    }
    ui->AdvGlowButtonDodaj->setEnabled(wynik.dodaj);
    ui->AdvGlowButtonUsun->setEnabled(wynik.usun);
    ui->AdvGlowButtonEdytuj->setEnabled(wynik.edytuj);
    m_model->Ustaw(m_logika.ListaWynikow);
    // A row asked for (after an add or an edit, through IdDoZaznaczenia) wins; otherwise the first
    // row; an empty list selects nothing.
    if (wynik.wierszDoZaznaczenia >= 0) {
        ui->AdvStringGridLeki->selectRow(wynik.wierszDoZaznaczenia);
    } else if (!m_logika.ListaWynikow.isEmpty()) {
        ui->AdvStringGridLeki->selectRow(0);
    }
    // Called directly because selecting the row that is already current emits no
    // currentRowChanged, and an empty list selects no row.
    PokazSzczegoly();
}

void TFormBazaLekow::done(int wynik)
{
    // A pending name search must not run after the dialog has closed.
    Timer1->stop();
    QDialog::done(wynik);
}

void TFormBazaLekow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBazaLekow::FormActivate()
{
    // Cleared before the search, so one request gives one search however often the window is
    // shown.
    if (m_logika.OdswiezPrzyAktywacji) {
        m_logika.OdswiezPrzyAktywacji = false;
        ZmianaFiltru();
    }
    const bool wlasna = ui->AdvOfficeCheckBoxWlasna->isChecked();
    ui->AdvOfficeComboBoxGrupa->setEnabled(wlasna);
    ui->LabelGrupa->setEnabled(wlasna);
    // Focus goes to the name box only when it can take it.
    if (ui->AdvOfficeComboBoxNazwa->isEnabled() && ui->AdvOfficeComboBoxNazwa->isVisible()) {
        ui->AdvOfficeComboBoxNazwa->setFocus();
    }
}

void TFormBazaLekow::AdvOfficeComboBoxNazwaChange()
{
    // Resetting the filter refreshes once by itself.
    if (m_logika.BlokadaFiltru) {
        return;
    }
    // start on a running timer restarts it, which gives the pause-based delay.
    Timer1->start();
}

void TFormBazaLekow::Timer1Timer()
{
    Timer1->stop();
    ZmianaFiltru();
}

void TFormBazaLekow::AdvGlowButton5Click()
{
    Timer1->stop();
    // While blocked, clearing the name box does not start the timer; one search follows below.
    m_logika.BlokadaFiltru = true;
    ui->AdvOfficeComboBoxNazwa->setEditText(QString());
    ui->AdvOfficeComboBoxGrupa->setEditText(QString());
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentIndex(0);
    m_logika.BlokadaFiltru = false;
    ZmianaFiltru();
}

void TFormBazaLekow::AdvOfficeComboBoxGrupaBeforeDropDown()
{
    if (!DataModuleFak) {
        return;
    }
    const Rezultat<QStringList> grupy = BazaLekow::GrupyLekow(*DataModuleFak);
    if (!grupy) {
        DialogService::error(this, KomunikatBleduBazy(grupy.blad()));
        return;
    }
    // clear() also empties the edit text, so the typed group is put back after the new items.
    const QString tekst = ui->AdvOfficeComboBoxGrupa->currentText();
    ui->AdvOfficeComboBoxGrupa->clear();
    ui->AdvOfficeComboBoxGrupa->addItems(*grupy);
    ui->AdvOfficeComboBoxGrupa->setEditText(tekst);
}

void TFormBazaLekow::UstawPrzelacznikWlasnej(bool wlasna)
{
    const BazaLekow::StanWlasnej stan = BazaLekow::StanPrzelacznikaWlasnej(wlasna);
    ui->AdvGlowButtonPrzeiszDoBazyWlasnej->setVisible(stan.przepiszWidoczny);
    ui->AdvOfficeComboBoxGrupa->setEnabled(stan.grupaWlaczona);
    ui->LabelGrupa->setEnabled(stan.grupaWlaczona);
    ui->AdvGlowButtonDodaj->setEnabled(stan.dodaj);
    ui->AdvGlowButtonUsun->setEnabled(stan.usun);
    ui->AdvGlowButtonEdytuj->setEnabled(stan.edytuj);
    ui->AdvOfficeCheckBoxTylkoRefundacja->setVisible(stan.tylkoRefundacjaWidoczna);
}

void TFormBazaLekow::AdvOfficeComboBoxTypChange()
{
    // The controls are switched before the search because ZmianaFiltru reads the refund box's
    // visibility into the filter.
    const bool wlasna = ui->AdvOfficeCheckBoxWlasna->isChecked();
    UstawPrzelacznikWlasnej(wlasna);
    ZmianaFiltru();
    QFont czcionka = ui->AdvOfficeCheckBoxWlasna->font();
    // Bold marks the active own-base switch; the refund box below is marked the same way.
    czcionka.setBold(wlasna);
    ui->AdvOfficeCheckBoxWlasna->setFont(czcionka);
}

void TFormBazaLekow::AdvOfficeCheckBoxTylkoRefundacjaClick()
{
    ZmianaFiltru();
    QFont czcionka = ui->AdvOfficeCheckBoxTylkoRefundacja->font();
    czcionka.setBold(ui->AdvOfficeCheckBoxTylkoRefundacja->isChecked());
    ui->AdvOfficeCheckBoxTylkoRefundacja->setFont(czcionka);
}

bool TFormBazaLekow::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only key presses on widgets are looked at; every other event goes on as usual.
    if (zdarzenie->type() == QEvent::KeyPress && obiekt->isWidgetType()) {
        if (FormShortCut(static_cast<QWidget *>(obiekt), static_cast<QKeyEvent *>(zdarzenie)->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool TFormBazaLekow::FormShortCut(QWidget *cel, int klawisz)
{
    QTableView *siatka = ui->AdvStringGridLeki;
    // Counts the grid's children too, such as a cell editor.
    const bool wSiatce = cel == siatka || siatka->isAncestorOf(cel);
    auto wPolu = [cel](QWidget *pole) { return cel == pole || pole->isAncestorOf(cel); };
    const bool wFiltrze = wPolu(ui->AdvOfficeComboBoxNazwa) || wPolu(ui->AdvOfficeComboBoxGrupa)
                          || wPolu(ui->AdvOfficeComboBoxOdplatnosc);
    const bool enter = klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter;
    // F5 acts anywhere as the choose button, also when that button is hidden: outside the picker
    // the current row then opens in the editor.
    if (klawisz == Qt::Key_F5) {
        AdvGlowButton2Click();
        return true;
    }
    // Down from any control outside the grid moves into the results.
    if (klawisz == Qt::Key_Down && !wSiatce) {
        siatka->setFocus();
        return true;
    }
    // Enter in a filter box searches at once instead of waiting for the timer.
    if (enter && wFiltrze) {
        ZmianaFiltru();
        return true;
    }
    if (enter && wSiatce) {
        if (m_logika.TrybWyboru) {
            AdvGlowButton2Click();
        } else {
            EdytujTowar();
        }
        return true;
    }
    return false;
}

int TFormBazaLekow::BiezacyWiersz() const
{
    // -1 when no row is current; the BazaLekow calls below receive it as it is.
    return ui->AdvStringGridLeki->currentIndex().row();
}

void TFormBazaLekow::AdvGlowButton2Click()
{
    AdvStringGridLekiDblClickCell(BiezacyWiersz());
}

void TFormBazaLekow::AdvStringGridLekiDblClickCell(int wiersz)
{
    // Cleared first, so a failed choice does not leave an earlier drug behind for Wybierz.
    m_logika.WybranyLek.reset();
    if (!m_logika.Wybierz(wiersz)) {
        return;
    }
    if (m_logika.TrybWyboru) {
        // Ends exec in Wybierz with the chosen drug kept in m_logika.WybranyLek.
        done(mrYes);
    } else {
        EdytujTowar();
    }
}

void TFormBazaLekow::AdvStringGridLekiSelectCell(int wiersz)
{
    const BazaLekow::Szczegoly szczegoly = m_logika.SzczegolyWiersza(wiersz);
    ui->MemoGrupa->setPlainText(szczegoly.grupa);
    ui->MemoZakres->setPlainText(szczegoly.zakres);
    // The details panel shows only when BazaLekow says the row has details.
    ui->Panel1->setVisible(szczegoly.widoczny);
}

void TFormBazaLekow::PokazSzczegoly()
{
    AdvStringGridLekiSelectCell(BiezacyWiersz());
}

void TFormBazaLekow::SpeedButton1Click()
{
    DialogService::information(this, BazaLekow::TekstPomocy());
}

void TFormBazaLekow::DodajTowar()
{
    // Only the own base can be changed; in the others the user is told why.
    if (!ui->AdvOfficeCheckBoxWlasna->isChecked()) {
        DialogService::information(this, BazaLekow::OdmowaModyfikacji());
        return;
    }
    if (!FormLekDodaj) {
        return;
    }
    // -1 opens the editor on a new drug; when it is saved the search runs again and selects its
    // id.
    if (const std::optional<int> zapisany = FormLekDodaj->Edytuj(-1).zapisany) {
        m_logika.IdDoZaznaczenia = *zapisany;
        ZmianaFiltru();
    }
}

void TFormBazaLekow::EdytujTowar()
{
    // No id means there is nothing to edit for this row.
    const std::optional<int> id = m_logika.IdDoEdycji(BiezacyWiersz());
    if (!id || !FormLekDodaj) {
        return;
    }
    const TFormLekDodaj::WynikEdycji wynik = FormLekDodaj->Edytuj(*id);
    if (!wynik.wczytany) {
        // The row is gone: show the list as it is now.
        ZmianaFiltru();
        return;
    }
    // Closing the editor without saving leaves the list untouched.
    if (wynik.zapisany) {
        m_logika.IdDoZaznaczenia = *wynik.zapisany;
        ZmianaFiltru();
    }
}

void TFormBazaLekow::UsunTowarZListy()
{
    const std::optional<BazaLekow::Usuwany> usuwany = m_logika.DoUsuniecia(BiezacyWiersz());
    if (!usuwany || !DataModuleFak) {
        return;
    }
    // Nothing is deleted until the user answers yes.
    if (!DialogService::ZapytajTakNie(BazaLekow::PytanieOUsuniecie(usuwany->nazwa))) {
        return;
    }
    // A failed delete shows its reason and keeps the list as it is.
    if (const Rezultat<> usunieto = m_logika.Usun(*DataModuleFak, *usuwany); !usunieto) {
        DialogService::error(this, usunieto.blad());
        return;
    }
    ZmianaFiltru();
}

void TFormBazaLekow::AdvGlowButtonPrzeiszDoBazyWlasnejClick()
{
    const std::optional<wrLekDane> lek = m_logika.Rekord(BiezacyWiersz());
    if (!lek || !FormLekDodaj) {
        return;
    }
    // The drug is copied into the own-base editor; the list is not searched again here.
    FormLekDodaj->Przepisz(*lek);
}
