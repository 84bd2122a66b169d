/*
 * Patients register dialog over BazaPacjentow, which owns the PacjenciRejestr model in the grid
 * and runs filtering, sorting, refreshing, deleting and selecting. Most commands first copy the
 * three filter fields into the logic with filtrDoLogiki. They then call the logic, report a failed
 * Rezultat through KomunikatBleduBazy, and finally move the current row. In picker mode, set by
 * UstawTrybWyboru, double-click, Enter in the grid or the extra button choose the row and close
 * with WynikWybrano; otherwise they open the editor.
 */
#include "registers/forms/TFormBazaPacjentow.h"

#include "ui_TFormBazaPacjentow.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "registers/EksportCSV.h"
#include "registers/forms/TFormImportCSV.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include <QHeaderView>
#include <QKeyEvent>

OknoNaZadanie<TFormBazaPacjentow> FormBazaPacjentow;

TFormBazaPacjentow::TFormBazaPacjentow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBazaPacjentow>())
    , logika_(*DataModuleFak, DataModuleFak->ADOQueryPacjenci)
{
    ui->setupUi(this);
    ui->DBAdvGridNabywcy->setModel(&logika_.Rejestr());
    QHeaderView *naglowek = ui->DBAdvGridNabywcy->horizontalHeader();
    naglowek->setSectionsClickable(true);
    naglowek->setSortIndicatorShown(true);
    // Section -1 means no column shows a sort arrow at first.
    naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    naglowek->setStretchLastSection(true);
    ui->DBAdvGridNabywcy->verticalHeader()->setDefaultSectionSize(22);
    ui->DBAdvGridNabywcy->verticalHeader()->setFixedWidth(14);
    ui->DBAdvGridNabywcy->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The pick button stays hidden until UstawTrybWyboru(true).
    ui->AdvGlowButton2->setVisible(false);

    connect(naglowek, &QHeaderView::sectionClicked, this, &TFormBazaPacjentow::DBAdvGridNabywcyClickSort);
    // A page the scrolling grid could not read ends the list short: the user is told, after the
    // view has finished asking for it.
    connect(
        &logika_.Rejestr(),
        &PacjenciRejestr::bladOdczytu,
        this,
        [this](const QString &powod) { DialogService::error(this, KomunikatBleduBazy(powod)); },
        Qt::QueuedConnection);
    // A double-click either edits or picks, depending on the picker mode.
    connect(
        ui->DBAdvGridNabywcy, &QAbstractItemView::doubleClicked, this, &TFormBazaPacjentow::DBAdvGridNabywcyDblClick);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormBazaPacjentow::DodajTowar);
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &TFormBazaPacjentow::EdytujTowar);
    connect(ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormBazaPacjentow::UsunTowarZListy);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormBazaPacjentow::DBAdvGridNabywcyDblClick);
    connect(ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton6Click);
    connect(ui->AdvGlowButton5, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton5Click);
    connect(ui->AdvGlowButton7, &QPushButton::clicked, this, &TFormBazaPacjentow::AdvGlowButton7Click);
    connect(ui->AdvGlowButton8, &QPushButton::clicked, this, &TFormBazaPacjentow::EksportCSV);
    // Pressing Enter in any filter field applies the filter.
    for (QLineEdit *pole : {ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxNazwa, ui->EditDataUr})
        connect(pole, &QLineEdit::returnPressed, this, &TFormBazaPacjentow::ZmianaFiltru);

    // Up and Down anywhere but in the grid move the focus to the grid.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

TFormBazaPacjentow::~TFormBazaPacjentow() = default;

std::optional<int> TFormBazaPacjentow::WybierzPacjenta()
{
    UstawTrybWyboru(true);
    // Any other result, such as closing or rejecting, yields no patient.
    if (exec() != WynikWybrano)
        return std::nullopt;
    return IdWybranego();
}

void TFormBazaPacjentow::UstawTrybWyboru(bool tryb)
{
    logika_.UstawTrybWyboru(tryb);
    ui->AdvGlowButton2->setVisible(tryb);
}

bool TFormBazaPacjentow::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obiekt, zdarzenie);
    const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
    // Key presses may reach either the view or its viewport, and both count as the grid.
    const bool wSiatce = obiekt == ui->DBAdvGridNabywcy || obiekt == ui->DBAdvGridNabywcy->viewport();
    // In the grid, Enter acts like a double-click and is consumed.
    if (wSiatce && (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter)) {
        DBAdvGridNabywcyDblClick();
        return true;
    }
    // Outside the grid, Up and Down only move the focus; the key is consumed, so the filter fields
    // never receive it.
    if (!wSiatce && (klawisz == Qt::Key_Up || klawisz == Qt::Key_Down)) {
        ui->DBAdvGridNabywcy->setFocus();
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TFormBazaPacjentow::filtrDoLogiki()
{
    logika_.FiltrPesel = ui->AdvOfficeComboBoxKod->text();
    logika_.FiltrNazwisko = ui->AdvOfficeComboBoxNazwa->text();
    logika_.FiltrDataUr = ui->EditDataUr->text();
}

void TFormBazaPacjentow::ZmianaFiltru()
{
    filtrDoLogiki();
    // The error, if any, is shown first; row 0 is then selected, and pokazWiersz ignores an empty
    // list.
    pokazBlad(logika_.ZmianaFiltru());
    pokazWiersz(0);
}

void TFormBazaPacjentow::pokazBlad(const Rezultat<> &wynik)
{
    if (!wynik)
        DialogService::error(this, KomunikatBleduBazy(wynik.blad()));
}

int TFormBazaPacjentow::biezacyWiersz() const
{
    const QModelIndex indeks = ui->DBAdvGridNabywcy->currentIndex();
    // With no current index this falls back to row 0 when that row has a valid id (IdWiersza(0) >=
    // 0), else -1, which callers treat as no row.
    return indeks.isValid() ? indeks.row() : (logika_.IdWiersza(0) >= 0 ? 0 : -1);
}

void TFormBazaPacjentow::pokazWiersz(int wiersz)
{
    // Out-of-range rows, including any row of an empty list, leave the selection untouched.
    if (wiersz < 0 || wiersz >= logika_.Rejestr().rowCount())
        return;
    const QModelIndex indeks = logika_.Rejestr().index(wiersz, 0);
    ui->DBAdvGridNabywcy->setCurrentIndex(indeks);
    ui->DBAdvGridNabywcy->scrollTo(indeks);
}

void TFormBazaPacjentow::DBAdvGridNabywcyClickSort(int kolumna)
{
    QHeaderView *naglowek = ui->DBAdvGridNabywcy->horizontalHeader();
    // A second click on the ascending column turns it descending; a click on another column, or on
    // one already descending, sorts ascending. For example, column 2 goes ascending on the first
    // click, descending on the second and ascending on the third.
    const bool malejaco =
        naglowek->sortIndicatorSection() == kolumna && naglowek->sortIndicatorOrder() == Qt::AscendingOrder;
    naglowek->setSortIndicator(kolumna, malejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
    filtrDoLogiki();
    pokazBlad(logika_.KlikNaglowka(kolumna, malejaco));
    pokazWiersz(0);
}

void TFormBazaPacjentow::AdvGlowButton5Click()
{
    // BlokujFiltr is raised while the PESEL and name fields are emptied, so the one refresh runs
    // after it is lowered; the birth-date field keeps its text.
    logika_.BlokujFiltr = true;
    ui->AdvOfficeComboBoxKod->clear();
    ui->AdvOfficeComboBoxNazwa->clear();
    logika_.BlokujFiltr = false;
    ZmianaFiltru();
}

void TFormBazaPacjentow::AdvGlowButton6Click()
{
    ZmianaFiltru();
}

void TFormBazaPacjentow::edytuj(bool nowy)
{
    // A new patient uses id -1; editing needs a current row with a valid id.
    const int id = nowy ? -1 : logika_.IdWiersza(biezacyWiersz());
    if (!nowy && id < 0)
        return;
    // No value means nothing was saved, so the list is left as it is.
    const std::optional<WierszPacjenta> zapisany = FormPacjentDodaj->Edytuj(nowy, id);
    if (!zapisany)
        return;
    filtrDoLogiki();
    // The patient is stored; a list that cannot be read again must not look as if it were not.
    const Rezultat<int> wiersz = logika_.OdswiezNaPacjencie(zapisany->idp);
    if (!wiersz) {
        DialogService::error(this, KomunikatBleduBazy(wiersz.blad()));
        return;
    }
    // The cursor moves to the row that OdswiezNaPacjencie found for the saved patient.
    pokazWiersz(*wiersz);
}

void TFormBazaPacjentow::DodajTowar()
{
    edytuj(true);
}

void TFormBazaPacjentow::EdytujTowar()
{
    edytuj(false);
}

void TFormBazaPacjentow::UsunTowarZListy()
{
    const int wiersz = biezacyWiersz();
    // Without a current row that has a valid id, nothing happens.
    if (logika_.IdWiersza(wiersz) < 0)
        return;
    filtrDoLogiki();
    // Usun asks its question through the yes/no dialog and reports through the information box;
    // only a failed Rezultat is shown as a database error.
    const Rezultat<bool> usunieto = logika_.Usun(
        wiersz,
        [](const QString &pytanie) { return DialogService::ZapytajTakNie(pytanie, 1); },
        [this](const QString &tekst) { DialogService::information(this, tekst); });
    if (!usunieto)
        pokazBlad(usunieto.niepowodzenie());
    // The cursor stays at the same position, or moves to the new last row. Deleting row 9 of 10
    // leaves 9 rows, so qMin(9, 8) selects row 8; an empty list gives -1, which pokazWiersz
    // ignores.
    pokazWiersz(qMin(wiersz, logika_.Rejestr().rowCount() - 1));
}

void TFormBazaPacjentow::DBAdvGridNabywcyDblClick()
{
    const int wiersz = biezacyWiersz();
    if (logika_.IdWiersza(wiersz) < 0)
        return;
    if (!logika_.TrybWyboru()) {
        EdytujTowar();
        return;
    }
    // If Wybierz refuses the row, the dialog stays open.
    if (logika_.Wybierz(wiersz))
        done(WynikWybrano);
}

void TFormBazaPacjentow::AdvGlowButton7Click()
{
    FormImportCSV->Importuj();
    // The list is refiltered after the import so that imported patients appear.
    ZmianaFiltru();
}

void TFormBazaPacjentow::EksportCSV()
{
    QStringList filtry;
    // One file filter per export layout from EksportCSV::Wpisy; the layout chosen comes back as
    // wybrany->entry.
    for (const QString &wpis : EksportCSV::Wpisy())
        filtry << wpis + QStringLiteral(" (*.csv)");
    const Rezultat<DialogService::SavedFile> wybrany =
        DialogService::saveFileNameWithEntry(this,
                                             QStringLiteral("Eksport danych do pliku CSV"),
                                             FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Csv),
                                             filtry);
    if (!wybrany) {
        DialogService::error(this, wybrany.blad());
        return;
    }
    const QString &plik = wybrany->name;
    // An empty name means the user cancelled.
    if (plik.isEmpty())
        return;
    // The folder is remembered before the export runs, even if the export then fails.
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Csv, plik);
    // Grid repaints are held off while Zapisz walks the model, and turned back on before any
    // message appears.
    ui->DBAdvGridNabywcy->setUpdatesEnabled(false);
    const Rezultat<EksportCSV::Plik> zapisano = EksportCSV::Zapisz(logika_.Rejestr(), plik, wybrany->entry);
    ui->DBAdvGridNabywcy->setUpdatesEnabled(true);
    if (!zapisano) {
        DialogService::error(this, zapisano.blad());
        return;
    }
    // Replaced characters are reported as a warning before the success message.
    if (!zapisano->zastapienia.isEmpty())
        DialogService::warning(this, EksportCSV::OstrzezenieZnakow(zapisano->zastapienia));
    DialogService::information(this, QStringLiteral("Operacja została zakończona. Plik został utworzony."));
}
