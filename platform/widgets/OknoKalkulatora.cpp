/*
 * Runs a Kalkulator inside a dialog: each button click and each accepted key becomes one character
 * for Kalkulator::Klawisz, then odswiez copies its display and enables OK only while Wynik has a
 * value. Oblicz shows the dialog modally under an edit and returns the result only on acceptance.
 */
#include "platform/widgets/OknoKalkulatora.h"

#include "ui_OknoKalkulatora.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

OknoKalkulatora::OknoKalkulatora(const QString &poczatek, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::OknoKalkulatora>())
    , kalkulator_(poczatek)
{
    ui->setupUi(this);
    // Each button sends the same character keyPressEvent sends for its key, so clicking and typing
    // act alike.
    const std::pair<QToolButton *, QChar> klawisze[] = {
        {ui->Przycisk0, u'0'},
        {ui->Przycisk1, u'1'},
        {ui->Przycisk2, u'2'},
        {ui->Przycisk3, u'3'},
        {ui->Przycisk4, u'4'},
        {ui->Przycisk5, u'5'},
        {ui->Przycisk6, u'6'},
        {ui->Przycisk7, u'7'},
        {ui->Przycisk8, u'8'},
        {ui->Przycisk9, u'9'},
        {ui->PrzyciskPrzecinek, u','},
        {ui->PrzyciskDodaj, u'+'},
        {ui->PrzyciskOdejmij, u'-'},
        {ui->PrzyciskMnoz, u'*'},
        {ui->PrzyciskDziel, u'/'},
        {ui->PrzyciskRowna, u'='},
        {ui->PrzyciskC, u'C'},
        {ui->PrzyciskCofnij, u'\b'},
    };
    for (const auto &[przycisk, klawisz] : klawisze) {
        // Copied out of the structured binding so the lambda captures a plain character by value.
        const QChar k = klawisz;
        connect(przycisk, &QToolButton::clicked, this, [this, k] { nacisnij(k); });
    }
    connect(ui->ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the starting text and sets OK's state before the first key.
    odswiez();
}

OknoKalkulatora::~OknoKalkulatora() = default;

std::optional<QString> OknoKalkulatora::Oblicz(QWidget *pole, const QString &poczatek)
{
    OknoKalkulatora okno(poczatek, pole);
    okno.adjustSize();
    // Puts the dialog's corner at the edit's lower left corner in screen coordinates, just under
    // the edit.
    okno.move(pole->mapToGlobal(QPoint(0, pole->height())));
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Wynik();
}

void OknoKalkulatora::nacisnij(QChar klawisz)
{
    kalkulator_.Klawisz(klawisz);
    odswiez();
}

void OknoKalkulatora::odswiez()
{
    ui->Wyswietlacz->setText(kalkulator_.Wyswietlacz());
    ui->ButtonOK->setEnabled(kalkulator_.Wynik().has_value());
}

void OknoKalkulatora::keyPressEvent(QKeyEvent *zdarzenie)
{
    switch (zdarzenie->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no result, Enter is swallowed here and never reaches QDialog, so it cannot close
        // the dialog.
        if (ui->ButtonOK->isEnabled())
            accept();
        return;
    case Qt::Key_Backspace:
        nacisnij(QLatin1Char('\b'));
        return;
    case Qt::Key_Delete:
        nacisnij(QLatin1Char('C'));
        return;
    default:
        break;
    }
    const QString tekst = zdarzenie->text();
    // Both ',' and '.' pass; toUpper turns 'c' into 'C'.
    if (tekst.size() == 1 && QStringLiteral("0123456789,.+-*/=cC").contains(tekst.at(0))) {
        nacisnij(tekst.at(0).toUpper());
        return;
    }
    // Other keys, Esc among them, keep QDialog's handling.
    QDialog::keyPressEvent(zdarzenie);
}
