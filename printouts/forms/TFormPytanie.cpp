/*
 * Runs a modal one-line text prompt: Zapytaj sets the caption, label and starting text, clears the
 * confirmed flag and blocks in exec. Only the OK button's slot sets the flag, and it first turns
 * blank input away, while Cancel rejects directly. The typed text is copied out after the window
 * closes, whichever way it closed.
 */
#include "printouts/forms/TFormPytanie.h"

#include "platform/widgets/DialogService.h"
#include "printouts/ReceptyEdytor.h"
#include "ui_TFormPytanie.h"

OknoNaZadanie<TFormPytanie> FormPytanie;

TFormPytanie::TFormPytanie(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPytanie>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormPytanie::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TFormPytanie::~TFormPytanie() = default;

bool TFormPytanie::Zapytaj(const QString &caption, const QString &label, const QString &text)
{
    setWindowTitle(caption);
    ui->AdvEditText->setText(text);
    ui->Label1->setText(label);
    // Cleared before each showing so that a confirmation from an earlier question cannot carry
    // into this one.
    Zatwierdzono = false;
    exec();
    Odpowiedz = ui->AdvEditText->text();
    return Zatwierdzono;
}

bool TFormPytanie::Zapytaj(const QString &caption, const QString &label, const QString &text, QString &odpowiedz)
{
    const bool zatwierdzono = Zapytaj(caption, label, text);
    odpowiedz = Odpowiedz;
    return zatwierdzono;
}

void TFormPytanie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPytanie::FormActivate()
{
    ui->AdvEditText->setFocus();
}

void TFormPytanie::BitBtn2Click()
{
    // A name keeps no blanks at its ends, so blanks alone name nothing.
    if (ui->AdvEditText->text().trimmed().isEmpty()) {
        // Returning without accept keeps the prompt open for another try.
        DialogService::information(this, ReceptyEdytor::kPustaNazwa);
        return;
    }
    Zatwierdzono = true;
    accept();
}
