/*
 * Providers register on OknoRejestru, wired like the doctors list through polacz but with three
 * filters. It adds one command, AdvGlowButton6, which makes the current provider the default. The
 * overridden hooks copy the REGON, short-name and name filters into BazaSwiadczeniodawcow and open
 * the provider editor. They also keep the chosen row in Wybrany for WybierzSwiadczeniodawce.
 */
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"

#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"
#include "ui_TFormBazaSwiadczeniodawcow.h"

#include <QHeaderView>
#include <QLineEdit>

OknoNaZadanie<TFormBazaSwiadczeniodawcow> FormBazaSwiadczeniodawcow;

TFormBazaSwiadczeniodawcow::TFormBazaSwiadczeniodawcow(QWidget *parent)
    : OknoRejestru(parent)
    , ui(std::make_unique<Ui::TFormBazaSwiadczeniodawcow>())
    , logika_(std::make_unique<BazaSwiadczeniodawcow>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->DBAdvGridNabywcy->setModel(&logika_->Model());
    polacz(*logika_,
           {ui->DBAdvGridNabywcy,
            {ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxSkrot, ui->AdvOfficeComboBoxNazwa},
            ui->AdvGlowButton5,
            ui->AdvGlowButton1,
            ui->AdvGlowButton3,
            ui->AdvGlowButton4,
            ui->AdvGlowButton2});
    connect(ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormBazaSwiadczeniodawcow::AdvGlowButton6Click);
}

TFormBazaSwiadczeniodawcow::~TFormBazaSwiadczeniodawcow() = default;

std::optional<DaneSwiadczeniodawcy> TFormBazaSwiadczeniodawcow::WybierzSwiadczeniodawce()
{
    if (!Wybierz())
        return std::nullopt;
    return Wybrany;
}

void TFormBazaSwiadczeniodawcow::przepiszFiltry()
{
    logika_->FiltrRegon = ui->AdvOfficeComboBoxKod->currentText();
    logika_->FiltrSkrot = ui->AdvOfficeComboBoxSkrot->currentText();
    logika_->FiltrNazwa = ui->AdvOfficeComboBoxNazwa->currentText();
}

void TFormBazaSwiadczeniodawcow::otworzEdytor(int idj)
{
    // The list is refiltered only when the editor returns a value, i.e. after a save.
    if (FormSwiadczeniodawcaDodaj->Edytuj(idj).has_value())
        ZmianaFiltru();
}

int TFormBazaSwiadczeniodawcow::wybierz(int wiersz)
{
    Wybrany = logika_->Model().wiersz(wiersz);
    return Wybrany.idj;
}

void TFormBazaSwiadczeniodawcow::AdvGlowButton6Click()
{
    const int wiersz = biezacyWiersz();
    // A non-empty message means the row cannot be made default; it is shown, and no question is
    // asked.
    const QString komunikat = logika_->KomunikatDomyslny(wiersz);
    if (!komunikat.isEmpty()) {
        DialogService::information(this, komunikat);
        return;
    }
    if (!DialogService::ZapytajTakNie(logika_->PytanieDomyslny(wiersz), 1))
        return;
    // On success the returned text is shown after pokazWynik({}); on failure only the error
    // appears.
    const Rezultat<QString> wynik = logika_->UstawDomyslny(wiersz);
    if (wynik) {
        pokazWynik({});
        DialogService::information(this, *wynik);
    } else {
        DialogService::error(this, wynik.blad());
    }
}
