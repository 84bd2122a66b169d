/*
 * A fixed-size modal dialog asks for a profile password. It has a wrapping hint label above a row
 * holding a caption, the password edit and a default "Zaloguj" button. Each time the dialog is
 * shown, the edit is cleared and given focus. The button copies the typed text into Haslo and
 * accepts the dialog. ZalogujDoProfilu runs the dialog, checks Haslo against the stored value and,
 * when that value is not yet a hash, passes a freshly made hash to the caller's callback.
 */
#include "app/forms/TFormLogin.h"

#include "app/HasloProfilu.h"
#include "platform/widgets/PoleHasla.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormLogin *FormLogin = nullptr;

TFormLogin::TFormLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    HTMLabel1 = new QLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setWordWrap(true);

    auto *etykieta = new QLabel(QStringLiteral("Hasło"), this);
    AdvEditHaslo = new QLineEdit(this);
    AdvEditHaslo->setObjectName(QStringLiteral("AdvEditHaslo"));
    PoleHasla::Ustaw(AdvEditHaslo);
    AdvEditHaslo->setPlaceholderText(QStringLiteral("wpisz hasło"));
    etykieta->setBuddy(AdvEditHaslo);

    ButtonZapisz = new QPushButton(QStringLiteral("Zaloguj"), this);
    ButtonZapisz->setObjectName(QStringLiteral("ButtonZapisz"));
    // Default and auto-default let Enter in the edit press Zaloguj, the only path that sets Haslo;
    // Escape or the close button reject without touching it.
    ButtonZapisz->setDefault(true);
    ButtonZapisz->setAutoDefault(true);

    auto *uklad = new QGridLayout(this);
    uklad->addWidget(HTMLabel1, 0, 0, 1, 3);
    uklad->addWidget(etykieta, 1, 0);
    uklad->addWidget(AdvEditHaslo, 1, 1);
    uklad->addWidget(ButtonZapisz, 1, 2);
    setFixedSize(354, 100);

    connect(ButtonZapisz, &QPushButton::clicked, this, &TFormLogin::ButtonZapiszClick);
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handler on every showing, so a password typed for one profile is never
    // left in the edit for the next.
    FormActivate();
}

void TFormLogin::FormActivate()
{
    AdvEditHaslo->clear();
    AdvEditHaslo->setFocus();
}

void TFormLogin::ButtonZapiszClick()
{
    // Copied before accept() so that Haslo already holds the text when exec() returns to
    // ZalogujDoProfilu.
    Haslo = AdvEditHaslo->text();
    accept();
}

bool TFormLogin::ZalogujDoProfilu(const QString &nazwaProfilu, const QString &zapisaneHaslo,
                                  const std::function<void(const QString &)> &zapiszSkrot)
{
    setWindowTitle(QStringLiteral("Profil: ") + nazwaProfilu);
    HTMLabel1->hide();
    // A rejected dialog returns false before any check, so an old Haslo from an earlier log-in is
    // never compared.
    if (exec() != QDialog::Accepted)
        return false;
    // A mismatch ends the attempt at once; there is no second try inside this call.
    if (!HasloProfilu::Zgodne(Haslo, zapisaneHaslo))
        return false;
    // A password still kept in clear is replaced by its hash once it has been proven.
    if (!HasloProfilu::JestSkrotem(zapisaneHaslo) && zapiszSkrot) {
        const QString skrot = HasloProfilu::Skrot(Haslo);
        // An empty hash result stores nothing, so the clear value stays as it was.
        if (!skrot.isEmpty())
            zapiszSkrot(skrot);
    }
    return true;
}
