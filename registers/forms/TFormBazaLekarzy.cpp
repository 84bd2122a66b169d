/*
 * Doctors register window built on OknoRejestru. polacz receives the grid, the four filter boxes
 * and the five buttons. This class supplies only the overridden hooks: copying the filters into
 * BazaLekarzy, opening the editor and taking the chosen row. WybierzLekarza wraps Wybierz and
 * returns the row kept in Wybrany.
 */
#include "registers/forms/TFormBazaLekarzy.h"

#include "data/TDataModuleFak.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "ui_TFormBazaLekarzy.h"

#include <QHeaderView>
#include <QLineEdit>

OknoNaZadanie<TFormBazaLekarzy> FormBazaLekarzy;

TFormBazaLekarzy::TFormBazaLekarzy(QWidget *parent)
    : OknoRejestru(parent)
    , ui(std::make_unique<Ui::TFormBazaLekarzy>())
    , logika_(std::make_unique<BazaLekarzy>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->DBAdvGridNabywcy->setModel(&logika_->Model());
    polacz(*logika_,
           {ui->DBAdvGridNabywcy,
            {ui->AdvOfficeComboBoxSw, ui->AdvOfficeComboBoxKod, ui->AdvOfficeComboBoxNazwa, ui->AdvOfficeComboBoxNumer},
            ui->AdvGlowButton5,
            ui->AdvGlowButton1,
            ui->AdvGlowButton3,
            ui->AdvGlowButton4,
            ui->AdvGlowButton2});
}

TFormBazaLekarzy::~TFormBazaLekarzy() = default;

std::optional<DaneLekarza> TFormBazaLekarzy::WybierzLekarza()
{
    if (!Wybierz())
        return std::nullopt;
    return Wybrany;
}

void TFormBazaLekarzy::przepiszFiltry()
{
    logika_->FiltrNumer = ui->AdvOfficeComboBoxNumer->currentText();
    logika_->FiltrSwiadczeniodawca = ui->AdvOfficeComboBoxSw->currentText();
    logika_->FiltrPesel = ui->AdvOfficeComboBoxKod->currentText();
    logika_->FiltrNazwa = ui->AdvOfficeComboBoxNazwa->currentText();
}

void TFormBazaLekarzy::otworzEdytor(int idl)
{
    // The list is refiltered only when the editor returns a value, i.e. after a save.
    if (FormLekarzDodaj->Edytuj(idl, true).has_value())
        ZmianaFiltru();
}

int TFormBazaLekarzy::wybierz(int wiersz)
{
    // The whole row is kept in Wybrany for WybierzLekarza, and its idl is returned to OknoRejestru
    // as the chosen id.
    Wybrany = logika_->Model().wiersz(wiersz);
    return Wybrany.idl;
}
