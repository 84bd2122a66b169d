/*
 * One modal dialog with a single memo serves two jobs: patient recommendations and a hand-typed
 * composition of a compounded drug. UstawTresc sets the labels and the accept button's caption for
 * the mode, loads the text and places the caret. exec then runs the dialog, and the caller that
 * started it reads the memo afterwards. The accept button ends the dialog with mrOk, and every
 * other way out ends it with mrCancel.
 */
#include "issuing/forms/TFormZalecenia.h"

#include "issuing/WynikModalny.h"
#include "issuing/Zalecenia.h"
#include "ui_TFormZalecenia.h"

#include <QPalette>
#include <QTextCursor>

OknoNaZadanie<TFormZalecenia> FormZalecenia;

TFormZalecenia::TFormZalecenia(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormZalecenia>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormZalecenia"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The memo is drawn in the platform's info-tip colours.
    QPalette paleta = ui->MemoNazwa->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    ui->MemoNazwa->setPalette(paleta);
    connect(ui->ButtonDrukuj, &QPushButton::clicked, this, &TFormZalecenia::ButtonDrukujClick);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormZalecenia::reject);
}

TFormZalecenia::~TFormZalecenia() = default;

int TFormZalecenia::EdytujZalecenia(QString &tekst, bool ponownie)
{
    // With ponownie the memo keeps the text and caret from the last run, because the same dialog
    // object is shown again.
    if (!ponownie)
        UstawTresc(tekst, false);
    const int wynik = exec();
    // The text is read back even after a cancel, so the caller always gets what was typed.
    tekst = PobierzTresc();
    return wynik;
}

std::optional<QString> TFormZalecenia::WpiszSklad()
{
    UstawTresc(QString(), true);
    if (exec() != mrOk) {
        return std::nullopt;
    }
    // Returns the memo's raw text; it is not passed through Zalecenia::PobierzTresc, unlike the
    // text EdytujZalecenia returns.
    return ui->MemoNazwa->toPlainText();
}

void TFormZalecenia::UstawTresc(const QString &tresc, bool receptura)
{
    ui->LabelRec->setVisible(receptura);
    ui->LabelInfo1->setVisible(receptura);
    ui->LabelInfo2->setVisible(receptura);
    ui->LabelZalec->setVisible(!receptura);
    ui->ButtonDrukuj->setText(receptura ? QStringLiteral("Zapisz") : QStringLiteral("Drukuj"));

    QString tekst = tresc;
    // Line ends become LF first, so the caret position is computed on exactly the text the memo
    // will hold.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->MemoNazwa->setPlainText(tekst);
    QTextCursor kursor = ui->MemoNazwa->textCursor();
    kursor.setPosition(Zalecenia::PozycjaKursora(tekst));
    ui->MemoNazwa->setTextCursor(kursor);
    ui->MemoNazwa->ensureCursorVisible();
}

QString TFormZalecenia::PobierzTresc() const
{
    return Zalecenia::PobierzTresc(ui->MemoNazwa->toPlainText());
}

QPlainTextEdit *TFormZalecenia::MemoNazwa() const
{
    return ui->MemoNazwa;
}

void TFormZalecenia::reject()
{
    // Gives mrCancel instead of QDialog's own rejected code, so Escape, the close box and Button1
    // all return the same result.
    done(mrCancel);
}

void TFormZalecenia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the memo each time the dialog appears, including when it is shown again.
    FormActivate();
}

void TFormZalecenia::FormActivate()
{
    ui->MemoNazwa->setFocus();
}

void TFormZalecenia::ButtonDrukujClick()
{
    done(mrOk);
}
