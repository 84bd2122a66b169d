#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TFormLogin;
}

// Asks for the password of a protected practice profile and hands the typed text back; the
// caller decides what it means (see ZalogujDoProfilu for the check against the stored value).
class TFormLogin final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLogin(QWidget *parent = nullptr);
    ~TFormLogin() override;

    // The text of the password edit when "Zaloguj" was last pressed; read only after OK.
    QString Haslo;

    // Asks for the password of a profile and checks it against the stored PASS value. Sets the
    // caption "Profil: <name>", hides the hint label and shows the window modally. A stored value
    // still held in clear is, after a matching log-in, handed to zapiszSkrot as its salted hash
    // (the caller stores it in the profile's PASS column). False on a wrong password or a cancel.
    bool ZalogujDoProfilu(const QString &nazwaProfilu, const QString &zapisaneHaslo,
                          const std::function<void(const QString &nowySkrot)> &zapiszSkrot = {});

public slots:
    void FormActivate();
    void ButtonZapiszClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFormLogin> ui;
};

extern OknoNaZadanie<TFormLogin> FormLogin;
