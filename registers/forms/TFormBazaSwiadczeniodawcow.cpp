#include "registers/forms/TFormBazaSwiadczeniodawcow.h"

#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "ui_TFormBazaSwiadczeniodawcow.h"

#include <QHeaderView>
#include <QLineEdit>

OknoNaZadanie<TFormBazaSwiadczeniodawcow> FormBazaSwiadczeniodawcow;

TFormBazaSwiadczeniodawcow::TFormBazaSwiadczeniodawcow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBazaSwiadczeniodawcow>())
    , logika_(std::make_unique<BazaSwiadczeniodawcow>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->DBAdvGridNabywcy->setModel(&logika_->Model());
    QHeaderView *naglowek = ui->DBAdvGridNabywcy->horizontalHeader();
    naglowek->setSectionsClickable(true);
    naglowek->setSortIndicatorShown(true);
    naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    for (QComboBox *pole : {ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxSkrot, ui->AdvOfficeComboBoxNazwa})
        connect(pole->lineEdit(),
                &QLineEdit::returnPressed,
                this,
                &TFormBazaSwiadczeniodawcow::AdvOfficeComboBoxNazwaKeyDown);
    connect(ui->AdvGlowButton5, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::AdvGlowButton5Click);
    connect(naglowek, &QHeaderView::sectionClicked, this, &TFormBazaSwiadczeniodawcow::DBAdvGridNabywcyClickSort);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::DodajTowar);
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::EdytujTowar);
    connect(ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::UsunTowarZListy);
    connect(ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::AdvGlowButton6Click);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::DBAdvGridNabywcyDblClick);
    connect(ui->DBAdvGridNabywcy,
            &QAbstractItemView::doubleClicked,
            this,
            &TFormBazaSwiadczeniodawcow::DBAdvGridNabywcyDblClick);
    UstawTrybWyboru(false);
}

TFormBazaSwiadczeniodawcow::~TFormBazaSwiadczeniodawcow() = default;

void TFormBazaSwiadczeniodawcow::UstawTrybWyboru(bool tryb)
{
    logika_->UstawTrybWyboru(tryb);
    IdWybranego = -1;
    ui->AdvGlowButton2->setVisible(tryb);
}

void TFormBazaSwiadczeniodawcow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ZmianaFiltru();
}

void TFormBazaSwiadczeniodawcow::ZmianaFiltru()
{
    przepiszFiltry();
    pokazWynik(logika_->ZmianaFiltru());
}

void TFormBazaSwiadczeniodawcow::przepiszFiltry()
{
    logika_->FiltrRegon = ui->AdvOfficeComboBoxKod->currentText();
    logika_->FiltrSkrot = ui->AdvOfficeComboBoxSkrot->currentText();
    logika_->FiltrNazwa = ui->AdvOfficeComboBoxNazwa->currentText();
}

void TFormBazaSwiadczeniodawcow::pokazWynik(bool ok)
{
    if (!ok)
        DialogService::error(this, logika_->blad());
    if (!logika_->Pusta())
        ui->DBAdvGridNabywcy->selectRow(0);
    ui->DBAdvGridNabywcy->resizeColumnsToContents();
}

int TFormBazaSwiadczeniodawcow::biezacyWiersz() const
{
    const QModelIndex biezacy = ui->DBAdvGridNabywcy->currentIndex();
    if (logika_->Pusta())
        return -1;
    return biezacy.isValid() ? biezacy.row() : 0;
}

void TFormBazaSwiadczeniodawcow::AdvOfficeComboBoxNazwaKeyDown()
{
    ZmianaFiltru();
}

void TFormBazaSwiadczeniodawcow::AdvGlowButton5Click()
{
    logika_->BlokujFiltr = true;
    ui->AdvOfficeComboBoxKod->setCurrentText(QString());
    ui->AdvOfficeComboBoxSkrot->setCurrentText(QString());
    ui->AdvOfficeComboBoxNazwa->setCurrentText(QString());
    logika_->BlokujFiltr = false;
    ZmianaFiltru();
}

void TFormBazaSwiadczeniodawcow::DBAdvGridNabywcyClickSort(int kolumna)
{
    if (SwiadczeniodawcyModel::poleKolumny(kolumna).isEmpty())
        return;
    kierunek_ =
        (kolumna == kolumnaSortowania_ && kierunek_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    kolumnaSortowania_ = kolumna;
    ui->DBAdvGridNabywcy->horizontalHeader()->setSortIndicator(kolumna, kierunek_);
    przepiszFiltry();
    pokazWynik(logika_->Sortuj(kolumna, kierunek_ == Qt::DescendingOrder));
}

void TFormBazaSwiadczeniodawcow::otworzEdytor(int idj)
{
    if (!FormSwiadczeniodawcaDodaj->Przygotuj(idj))
        return;
    FormSwiadczeniodawcaDodaj->exec();
    ZmianaFiltru();
}

void TFormBazaSwiadczeniodawcow::DodajTowar()
{
    otworzEdytor(-1);
}

void TFormBazaSwiadczeniodawcow::EdytujTowar()
{
    const int wiersz = biezacyWiersz();
    if (wiersz >= 0)
        otworzEdytor(logika_->IdWiersza(wiersz));
}

void TFormBazaSwiadczeniodawcow::UsunTowarZListy()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0 || !DialogService::ZapytajTakNie(BazaSwiadczeniodawcow::PytanieUsun(), 1))
        return;
    QString komunikat;
    if (logika_->Usun(wiersz, komunikat))
        pokazWynik(true);
    else
        DialogService::error(this, komunikat);
}

void TFormBazaSwiadczeniodawcow::AdvGlowButton6Click()
{
    const int wiersz = biezacyWiersz();
    const QString komunikat = logika_->KomunikatDomyslny(wiersz);
    if (!komunikat.isEmpty()) {
        DialogService::information(this, komunikat);
        return;
    }
    if (!DialogService::ZapytajTakNie(logika_->PytanieDomyslny(wiersz), 1))
        return;
    QString wynik;
    if (logika_->UstawDomyslny(wiersz, wynik)) {
        pokazWynik(true);
        DialogService::information(this, wynik);
    } else {
        DialogService::error(this, wynik);
    }
}

void TFormBazaSwiadczeniodawcow::DBAdvGridNabywcyDblClick()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    if (!logika_->TrybWyboru) {
        EdytujTowar();
        return;
    }
    Wybrany = logika_->Model().wiersz(wiersz);
    IdWybranego = Wybrany.idj;
    done(mrYes);
}
