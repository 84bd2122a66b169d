#include "registers/forms/TFormBazaLekarzy.h"

#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "ui_TFormBazaLekarzy.h"

#include <QHeaderView>
#include <QLineEdit>

OknoNaZadanie<TFormBazaLekarzy> FormBazaLekarzy;

TFormBazaLekarzy::TFormBazaLekarzy(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBazaLekarzy>())
    , logika_(std::make_unique<BazaLekarzy>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->DBAdvGridNabywcy->setModel(&logika_->Model());
    QHeaderView *naglowek = ui->DBAdvGridNabywcy->horizontalHeader();
    naglowek->setSectionsClickable(true);
    naglowek->setSortIndicatorShown(true);
    naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    for (QComboBox *pole :
         {ui->AdvOfficeComboBoxSw, ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxNazwa, ui->AdvOfficeComboBoxNumer})
        connect(pole->lineEdit(), &QLineEdit::returnPressed, this, &TFormBazaLekarzy::ZmianaFiltru);
    connect(ui->AdvGlowButton5, &QPushButton::clicked, this, &TFormBazaLekarzy::AdvGlowButton5Click);
    connect(naglowek, &QHeaderView::sectionClicked, this, &TFormBazaLekarzy::DBAdvGridNabywcyClickSort);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormBazaLekarzy::DodajTowar);
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &TFormBazaLekarzy::EdytujTowar);
    connect(ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormBazaLekarzy::UsunTowarZListy);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormBazaLekarzy::DBAdvGridNabywcyDblClick);
    connect(ui->DBAdvGridNabywcy, &QAbstractItemView::doubleClicked, this, &TFormBazaLekarzy::DBAdvGridNabywcyDblClick);
    UstawTrybWyboru(false);
}

TFormBazaLekarzy::~TFormBazaLekarzy() = default;

void TFormBazaLekarzy::UstawTrybWyboru(bool tryb)
{
    logika_->UstawTrybWyboru(tryb);
    IdWybranego = -1;
    ui->AdvGlowButton2->setVisible(tryb);
}

void TFormBazaLekarzy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ZmianaFiltru();
}

void TFormBazaLekarzy::ZmianaFiltru()
{
    przepiszFiltry();
    pokazWynik(logika_->ZmianaFiltru());
}

void TFormBazaLekarzy::przepiszFiltry()
{
    logika_->FiltrNumer = ui->AdvOfficeComboBoxNumer->currentText();
    logika_->FiltrSwiadczeniodawca = ui->AdvOfficeComboBoxSw->currentText();
    logika_->FiltrPesel = ui->AdvOfficeComboBoxKod->currentText();
    logika_->FiltrNazwa = ui->AdvOfficeComboBoxNazwa->currentText();
}

void TFormBazaLekarzy::pokazWynik(bool ok)
{
    if (!ok)
        DialogService::error(this, logika_->blad());
    if (!logika_->Pusta())
        ui->DBAdvGridNabywcy->selectRow(0);
    ui->DBAdvGridNabywcy->resizeColumnsToContents();
}

int TFormBazaLekarzy::biezacyWiersz() const
{
    if (logika_->Pusta())
        return -1;
    const QModelIndex biezacy = ui->DBAdvGridNabywcy->currentIndex();
    return biezacy.isValid() ? biezacy.row() : 0;
}

void TFormBazaLekarzy::AdvGlowButton5Click()
{
    logika_->BlokujFiltr = true;
    for (QComboBox *pole :
         {ui->AdvOfficeComboBoxSw, ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxNazwa, ui->AdvOfficeComboBoxNumer})
        pole->setCurrentText(QString());
    logika_->BlokujFiltr = false;
    ZmianaFiltru();
}

void TFormBazaLekarzy::DBAdvGridNabywcyClickSort(int kolumna)
{
    if (LekarzeModel::poleKolumny(kolumna).isEmpty())
        return;
    kierunek_ =
        (kolumna == kolumnaSortowania_ && kierunek_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    kolumnaSortowania_ = kolumna;
    ui->DBAdvGridNabywcy->horizontalHeader()->setSortIndicator(kolumna, kierunek_);
    przepiszFiltry();
    pokazWynik(logika_->Sortuj(kolumna, kierunek_ == Qt::DescendingOrder));
}

void TFormBazaLekarzy::otworzEdytor(int idl)
{
    FormLekarzDodaj->WyczyscDane();
    if (!FormLekarzDodaj->Przygotuj(idl, true))
        return;
    FormLekarzDodaj->exec();
    ZmianaFiltru();
}

void TFormBazaLekarzy::DodajTowar()
{
    otworzEdytor(-1);
}

void TFormBazaLekarzy::EdytujTowar()
{
    const int wiersz = biezacyWiersz();
    if (wiersz >= 0)
        otworzEdytor(logika_->IdWiersza(wiersz));
}

void TFormBazaLekarzy::UsunTowarZListy()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0 || !DialogService::ZapytajTakNie(BazaLekarzy::PytanieUsun(), 1))
        return;
    QString komunikat;
    if (logika_->Usun(wiersz, komunikat))
        pokazWynik(true);
    else
        DialogService::error(this, komunikat);
}

void TFormBazaLekarzy::DBAdvGridNabywcyDblClick()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    if (!logika_->TrybWyboru) {
        EdytujTowar();
        return;
    }
    Wybrany = logika_->Model().wiersz(wiersz);
    IdWybranego = Wybrany.idl;
    done(mrYes);
}
