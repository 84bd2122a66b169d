/*
 * Asks for a profile password modally. The typed text is stored in Haslo on OK, and
 * ZalogujDoProfilu checks it against the stored value through LogowanieDoProfilu.
 */
#include "registers/forms/TFormLogin.h"

#include "platform/widgets/PoleHasla.h"
#include "registers/LogowanieDoProfilu.h"
#include "ui_TFormLogin.h"

OknoNaZadanie<TFormLogin> FormLogin;

TFormLogin::TFormLogin(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormLogin>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PoleHasla::Ustaw(ui->AdvEditHaslo);
    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &TFormLogin::ButtonZapiszClick);
}

TFormLogin::~TFormLogin() = default;

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormLogin::FormActivate()
{
    // The edit is cleared on every show so that an earlier password is never prefilled.
    ui->AdvEditHaslo->clear();
    ui->AdvEditHaslo->setFocus();
}

void TFormLogin::ButtonZapiszClick()
{
    Haslo = ui->AdvEditHaslo->text();
    accept();
}

bool TFormLogin::ZalogujDoProfilu(const QString &nazwaProfilu, const QString &zapisaneHaslo,
                                  const std::function<void(const QString &)> &zapiszSkrot)
{
    setWindowTitle(QStringLiteral("Profil: ") + nazwaProfilu);
    ui->HTMLabel1->hide();
    // A cancel returns false before any check is made.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    const LogowanieDoProfilu::Wynik wynik = LogowanieDoProfilu::Sprawdz(Haslo, zapisaneHaslo);
    // A new hash is handed back only after a match, when Sprawdz produced one and a callback was
    // given.
    if (wynik.zgodne && !wynik.nowySkrot.isEmpty() && zapiszSkrot) {
        zapiszSkrot(wynik.nowySkrot);
    }
    return wynik.zgodne;
}
