/*
 * Shows a list of names in a plain text edit for the user to review and change; Przejrzyj returns
 * the edited text when OK is pressed.
 */
#include "registers/forms/TFormObliczSubChemiczna.h"

#include "ui_TFormObliczSubChemiczna.h"

OknoNaZadanie<TFormObliczSubChemiczna> FormObliczSubChemiczna;

TFormObliczSubChemiczna::TFormObliczSubChemiczna(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormObliczSubChemiczna>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormObliczSubChemiczna::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormObliczSubChemiczna::~TFormObliczSubChemiczna()
{
    // Resets the shared holder when it still points at this window, so it is not left pointing at
    // a destroyed one.
    if (FormObliczSubChemiczna == this)
        FormObliczSubChemiczna = nullptr;
}

QPlainTextEdit *TFormObliczSubChemiczna::MemoBadani() const
{
    return ui->MemoBadani;
}

std::optional<QString> TFormObliczSubChemiczna::Przejrzyj(const QString &nazwy)
{
    ui->MemoBadani->setPlainText(nazwy);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The text as the user left it, edits included.
    return ui->MemoBadani->toPlainText();
}

void TFormObliczSubChemiczna::Button3Click()
{
    accept();
}
