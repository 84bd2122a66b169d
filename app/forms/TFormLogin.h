#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of a protected practice profile and hands the typed text back; the
// caller decides what it means (see ZalogujDoProfilu for the check against the stored value).
class TFormLogin : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLogin(QWidget *parent = nullptr);

    // The text of the password edit when "Zaloguj" was last pressed; read only after OK.
    QString Haslo;

    // Asks for the password of a profile and checks it against the stored PASS value. Sets the
    // caption "Profil: <name>", hides the hint label and shows the window modally. A stored value
    // still held in clear is, after a matching log-in, handed to zapiszSkrot as its salted hash
    // (the caller stores it in the profile's PASS column). False on a wrong password or a cancel.
    bool ZalogujDoProfilu(const QString &nazwaProfilu, const QString &zapisaneHaslo,
                          const std::function<void(const QString &nowySkrot)> &zapiszSkrot = {});

    QLabel *HTMLabel1 = nullptr; // explanatory label; both callers hide it
    QLineEdit *AdvEditHaslo = nullptr;
    QPushButton *ButtonZapisz = nullptr;

public slots:
    void FormActivate();
    void ButtonZapiszClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFormLogin *FormLogin;
