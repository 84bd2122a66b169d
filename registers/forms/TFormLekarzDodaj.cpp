/*
 * Edits one doctor held by a LekarzDodaj object. Przygotuj loads the row or a new record,
 * pokazDane copies the logic's Dane into the controls, and Button3Click copies them back and saves
 * through ZapisEdytora. Presets from UstawDane are written straight into the logic before
 * Przygotuj(-1), as DodajZDanymi does; Edytuj clears them first with WyczyscDane. The dialog ends
 * Accepted only through Button3Click after Zakoncz reports success.
 */
#include "registers/forms/TFormLekarzDodaj.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "ui_TFormLekarzDodaj.h"

OknoNaZadanie<TFormLekarzDodaj> FormLekarzDodaj;

TFormLekarzDodaj::TFormLekarzDodaj(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormLekarzDodaj>())
    , logika_(std::make_unique<LekarzDodaj>(*DataModuleFak))
{
    ui->setupUi(this);
    // The description edit is hidden, yet it is still filled from and read back into nazwa3, so
    // its stored value is kept on save.
    ui->AdvEditOpis->hide();
    ui->LabelOpis->hide();
    connect(ui->Button3, &QPushButton::clicked, this, &TFormLekarzDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(
        ui->AdvComboBoxDomyslnySw, &RozwijanaLista::rozwijanie, this, &TFormLekarzDodaj::AdvComboBoxDomyslnySwDropDown);
}

TFormLekarzDodaj::~TFormLekarzDodaj() = default;

void TFormLekarzDodaj::WyczyscDane()
{
    logika_->WyczyscDane();
}

void TFormLekarzDodaj::UstawDane(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                 const QString &numerPwz)
{
    // The values go straight into the logic; DodajZDanymi calls this before Przygotuj(-1).
    logika_->Nazwisko = nazwisko;
    logika_->Imiona = imiona;
    logika_->Pesel = pesel;
    logika_->NumerPWZ = numerPwz;
}

bool TFormLekarzDodaj::Przygotuj(int idl, bool ukryjSwiadczeniodawce)
{
    const Rezultat<bool> wczytano = logika_->Przygotuj(idl, ukryjSwiadczeniodawce);
    if (!wczytano)
        DialogService::error(this, wczytano.blad());
    // The title, provider visibility and controls are set even when loading failed, before the
    // result is returned.
    setWindowTitle(logika_->Tytul());
    ui->AdvComboBoxDomyslnySw->setVisible(!ukryjSwiadczeniodawce);
    ui->LabelDomyslnySw->setVisible(!ukryjSwiadczeniodawce);
    pokazDane();
    ui->PageControl1->setCurrentIndex(0);
    return wczytano && *wczytano;
}

void TFormLekarzDodaj::pokazDane()
{
    const DaneLekarza &d = logika_->Dane;
    ui->AdvEdittPWZ->setText(d.numer_umowy);
    ui->AdvEditNazwa1->setText(d.nazwa1);
    ui->AdvEditNazwaSpec->setText(d.nazwa2);
    ui->AdvEditOpis->setText(d.nazwa3);
    ui->AdvEditNazwaPesel->setText(d.kodLekarza);
    ListaPola::Ustaw(ui->AdvComboBoxDomyslnySw, d.domyslnySwiad);
    ui->AdvEditTelefon->setText(d.lek_telefon);
    // The print range is stored as the combo index itself.
    ui->AdvComboBoxDrukujZakres->setCurrentIndex(d.lek_drukuj_zakres);
}

std::optional<bool> TFormLekarzDodaj::Edytuj(int idl, bool ukryjSwiadczeniodawce)
{
    // Clears presets left by an earlier DodajZDanymi on this window before loading.
    WyczyscDane();
    if (!Przygotuj(idl, ukryjSwiadczeniodawce))
        return std::nullopt;
    // Nothing when the row cannot be read; otherwise true only when Button3Click accepted after a
    // save.
    return exec() == QDialog::Accepted;
}

bool TFormLekarzDodaj::DodajZDanymi(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                    const QString &numerPwz, bool ukryjSwiadczeniodawce)
{
    UstawDane(nazwisko, imiona, pesel, numerPwz);
    // A new person's row cannot be missing.
    Przygotuj(-1, ukryjSwiadczeniodawce);
    return exec() == QDialog::Accepted;
}

void TFormLekarzDodaj::showEvent(QShowEvent *event)
{
    // Focus goes to the PESEL edit when it is empty, else to AdvEditNazwa1.
    QDialog::showEvent(event);
    (ui->AdvEditNazwaPesel->text().isEmpty() ? ui->AdvEditNazwaPesel : ui->AdvEditNazwa1)->setFocus();
}

void TFormLekarzDodaj::AdvComboBoxDomyslnySwDropDown()
{
    // The provider list is fetched on each drop-down; on a database error the combo is left
    // unchanged.
    const Rezultat<QStringList> swiadczeniodawcy = logika_->ListaSwiadczeniodawcow();
    if (!swiadczeniodawcy) {
        DialogService::error(this, KomunikatBleduBazy(swiadczeniodawcy.blad()));
        return;
    }
    // clear() empties the edit text too, so the typed provider is kept and restored.
    const QString tekst = ui->AdvComboBoxDomyslnySw->currentText();
    ui->AdvComboBoxDomyslnySw->clear();
    ui->AdvComboBoxDomyslnySw->addItems(*swiadczeniodawcy);
    ListaPola::Ustaw(ui->AdvComboBoxDomyslnySw, tekst);
}

void TFormLekarzDodaj::Button3Click()
{
    DaneLekarza &d = logika_->Dane;
    d.numer_umowy = ui->AdvEdittPWZ->text();
    d.nazwa1 = ui->AdvEditNazwa1->text();
    d.nazwa2 = ui->AdvEditNazwaSpec->text();
    d.nazwa3 = ui->AdvEditOpis->text();
    d.kodLekarza = ui->AdvEditNazwaPesel->text();
    d.domyslnySwiad = ui->AdvComboBoxDomyslnySw->currentText();
    d.lek_telefon = ui->AdvEditTelefon->text();
    d.lek_drukuj_zakres = ui->AdvComboBoxDrukujZakres->currentIndex();
    // Save problems are reported as errors, and pokazDane is the refresh callback. On false there
    // is no further step and the dialog stays open.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, *logika_), [this] { pokazDane(); }, &DialogService::error))
        accept();
}
