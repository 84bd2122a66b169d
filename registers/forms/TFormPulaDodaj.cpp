/*
 * Creates or edits one number pool on top of the PulaDodaj logic it inherits, which holds numerP,
 * numerO, numerB and the active flag. Edytuj stores the profile and calls Przygotuj, which loads
 * the pool and shows it; only then does the modal loop run. Typing in either number field copies
 * both into the logic and calls Odswiez, which shows the counts and enables the next and previous
 * buttons from the returned state. Button3 copies the fields back, checks them, asks consent
 * through NakladkiNumerow::Zgoda for the list NumeryWZestawach returns, saves, and accepts only
 * when the save finishes.
 */
#include "registers/forms/TFormPulaDodaj.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/forms/NakladkiNumerow.h"
#include "ui_TFormPulaDodaj.h"

#include <QRegularExpressionValidator>

OknoNaZadanie<TFormPulaDodaj> FormPulaDodaj;

namespace {

const QString kBrakPolaczenia = QStringLiteral("Brak połączenia z bazą danych.");

// A field the user cannot change looks so: it takes the window's background, a field that takes
// typing keeps the white of an edit.
void TylkoDoOdczytu(QLineEdit *pole, bool tylkoDoOdczytu)
{
    pole->setReadOnly(tylkoDoOdczytu);
    // A default palette is set back when the field becomes editable, undoing a greyed palette from
    // an earlier call for the same field.
    QPalette paleta;
    if (tylkoDoOdczytu) {
        paleta = pole->palette();
        paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    }
    pole->setPalette(paleta);
}

} // namespace

TFormPulaDodaj::TFormPulaDodaj(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPulaDodaj>())
{
    ui->setupUi(this);
    for (QLineEdit *e : {ui->AdvEditNazwaNumer1, ui->AdvEditNazwaNumerO}) {
        // Only digits pass; the pattern uses *, so an empty field is still accepted while typing.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        // textEdited fires on user input but not on setText, so filling the fields in pokazNumery
        // does not copy them back or refresh twice.
        connect(e, &QLineEdit::textEdited, this, &TFormPulaDodaj::AdvEditNazwaNumer1Change);
    }
    for (QLineEdit *e : {ui->AdvEditLiczbaRecept, ui->AdvEditLiczbaDoWydruku, ui->AdvEditNumerB, ui->AdvEditDataWpr})
        TylkoDoOdczytu(e, true);
    connect(ui->SpeedButtonNext, &QToolButton::clicked, this, &TFormPulaDodaj::SpeedButtonNextClick);
    connect(ui->SpeedButtonPrev, &QToolButton::clicked, this, &TFormPulaDodaj::SpeedButtonPrevClick);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormPulaDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormPulaDodaj::~TFormPulaDodaj()
{
    if (FormPulaDodaj == this)
        FormPulaDodaj = nullptr;
}

bool TFormPulaDodaj::Przygotuj(int idPuli)
{
    if (!DataModuleFak) {
        DialogService::error(this, kBrakPolaczenia);
        return false;
    }
    // On a failed load the message is shown and the dialog is never executed.
    if (const Rezultat<> wczytano = PulaDodaj::Przygotuj(*DataModuleFak, idPuli); !wczytano) {
        DialogService::error(this, wczytano.blad());
        return false;
    }
    // Title and the read-only state of the number fields follow Nowy as it stands after the load.
    setWindowTitle(Nowy ? QStringLiteral("Nowa pula") : QStringLiteral("Edycja puli"));
    // An existing pool keeps its numbers.
    for (QLineEdit *e : {ui->AdvEditNazwaNumer1, ui->AdvEditNazwaNumerO})
        TylkoDoOdczytu(e, !Nowy);
    pokazWczytana();
    return true;
}

void TFormPulaDodaj::pokazNumery()
{
    ui->AdvEditNazwaNumer1->setText(numerP);
    ui->AdvEditNazwaNumerO->setText(numerO);
    ui->AdvEditNumerB->setText(numerB);
}

bool TFormPulaDodaj::Edytuj(int idProfilu, int idPuli)
{
    IdProfilu = idProfilu;
    // exec runs only after a successful load, so false means either a failed load or a cancel.
    return Przygotuj(idPuli) && exec() == QDialog::Accepted;
}

void TFormPulaDodaj::Odswiez()
{
    const Stan s = PulaDodaj::Odswiez();
    ui->AdvEditLiczbaRecept->setText(s.liczbaRecept);
    ui->AdvEditLiczbaDoWydruku->setText(s.liczbaDoWydruku);
    ui->SpeedButtonNext->setEnabled(s.nastepny);
    ui->SpeedButtonPrev->setEnabled(s.poprzedni);
}

void TFormPulaDodaj::AdvEditNazwaNumer1Change()
{
    numerP = ui->AdvEditNazwaNumer1->text();
    numerO = ui->AdvEditNazwaNumerO->text();
    Odswiez();
}

void TFormPulaDodaj::SpeedButtonNextClick()
{
    // The field is updated only when Nastepny reports a move; at the end of the range nothing
    // changes.
    if (Nastepny()) {
        ui->AdvEditNumerB->setText(numerB);
        Odswiez();
    }
}

void TFormPulaDodaj::SpeedButtonPrevClick()
{
    if (Poprzedni()) {
        ui->AdvEditNumerB->setText(numerB);
        Odswiez();
    }
}

void TFormPulaDodaj::Button3Click()
{
    // Field values and the checkbox go into the inherited members first, since the check and the
    // save work on those members.
    numerP = ui->AdvEditNazwaNumer1->text();
    numerO = ui->AdvEditNazwaNumerO->text();
    aktywna = ui->AdvOfficeCheckBoxAktywna->isChecked();
    // Starting with the no-connection text means a missing database shows that text with no field
    // to focus; otherwise both strings are passed to SprawdzNumery to carry its refusal.
    QString komunikat = kBrakPolaczenia;
    QString pole;
    if (!DataModuleFak || !SprawdzNumery(komunikat, pole)) {
        DialogService::information(this, komunikat);
        PolePoOdmowie::Pokaz(this, pole);
        return;
    }
    const Rezultat<QStringList> nakladki = NumeryWZestawach(*DataModuleFak);
    if (!nakladki) {
        DialogService::error(this, KomunikatBleduBazy(nakladki.blad()));
        return;
    }
    // Declining the consent leaves the dialog open without saving.
    if (!NakladkiNumerow::Zgoda(this, *nakladki))
        return;
    // pokazWczytana is handed over to redraw the fields from the members; the dialog closes with
    // Accepted only when Zakoncz returns true.
    if (ZapisEdytora::Zakoncz(
            this,
            ZapisEdytora::Zapisz(this, static_cast<PulaDodaj &>(*this)),
            [this] { pokazWczytana(); },
            &DialogService::information))
        accept();
}

void TFormPulaDodaj::pokazWczytana()
{
    pokazNumery();
    ui->AdvOfficeCheckBoxAktywna->setChecked(aktywna);
    ui->AdvEditDataWpr->setText(TekstDaty(dataWstawienia));
    // Odswiez comes last, so the counts and buttons match the numbers just shown.
    Odswiez();
}
