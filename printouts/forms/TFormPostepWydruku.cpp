/*
 * Asks for the page range of a print. WybierzZakres stores the page count, runs the dialog modally
 * and returns the chosen ZakresWydruku, or nothing when cancelled. Each show resets the spin boxes
 * to the range 1 to LiczbaStron. The radio buttons only enable or disable the range boxes, and
 * Button3 checks the choice through ZakresWydruku::Ustaw before accepting.
 */
#include "printouts/forms/TFormPostepWydruku.h"

#include "ui_TFormPostepWydruku.h"

#include "platform/widgets/DialogService.h"

OknoNaZadanie<TFormPostepWydruku> FormPostepWydruku;

TFormPostepWydruku::TFormPostepWydruku(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPostepWydruku>())
{
    ui->setupUi(this);
    // toggled fires both for the button turned off and for the one turned on, so the enabling
    // follows every change.
    for (QRadioButton *przycisk : {ui->AdvOfficeRadioButton2,
                                   ui->AdvOfficeRadioButton1,
                                   ui->AdvOfficeRadioButton3,
                                   ui->AdvOfficeRadioButtonWybranyZakres})
        connect(przycisk, &QRadioButton::toggled, this, &TFormPostepWydruku::AdvOfficeRadioButton2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormPostepWydruku::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormPostepWydruku::~TFormPostepWydruku() = default;

std::optional<ZakresWydruku> TFormPostepWydruku::WybierzZakres(int liczbaStron)
{
    // Set before exec because showEvent reads it to size the spin boxes.
    LiczbaStron = liczbaStron;
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ZakresWydruku{Zakres, LiczbaStron, StronaOd, StronaDo};
}

void TFormPostepWydruku::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPostepWydruku::FormActivate()
{
    ui->AdvSpinEditOd->setValue(1);
    ui->AdvSpinEditDo->setValue(1);
    // qMax keeps the maximum at least 1, so with 0 pages both boxes end at 1, since setValue
    // clamps to the range.
    ui->AdvSpinEditOd->setMaximum(qMax(1, LiczbaStron));
    ui->AdvSpinEditDo->setMaximum(qMax(1, LiczbaStron));
    ui->AdvSpinEditDo->setValue(LiczbaStron);
    AdvOfficeRadioButton2Click();
}

void TFormPostepWydruku::AdvOfficeRadioButton2Click()
{
    const bool zakres = ui->AdvOfficeRadioButtonWybranyZakres->isChecked();
    ui->AdvSpinEditOd->setEnabled(zakres);
    ui->AdvSpinEditDo->setEnabled(zakres);
}

// RadioButton1 gives 2, RadioButton3 gives 3, the range button gives 4, and anything else gives 1,
// as ZakresWydruku numbers its modes.
int TFormPostepWydruku::WybranyTryb() const
{
    if (ui->AdvOfficeRadioButton1->isChecked())
        return 2;
    if (ui->AdvOfficeRadioButton3->isChecked())
        return 3;
    if (ui->AdvOfficeRadioButtonWybranyZakres->isChecked())
        return 4;
    return 1;
}

void TFormPostepWydruku::Button3Click()
{
    // Works on a copy, so a refused choice leaves this dialog's fields as they were.
    ZakresWydruku zakres{Zakres, LiczbaStron, StronaOd, StronaDo};
    const QString blad = zakres.Ustaw(WybranyTryb(), ui->AdvSpinEditOd->value(), ui->AdvSpinEditDo->value());
    if (!blad.isEmpty()) {
        DialogService::warning(this, blad);
        return;
    }
    Zakres = zakres.Zakres;
    StronaOd = zakres.StronaOd;
    StronaDo = zakres.StronaDo;
    accept();
}
