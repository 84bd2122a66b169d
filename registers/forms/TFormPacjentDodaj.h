#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/PacjentDodaj.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormPacjentDodaj;
}

// "Dane pacjenta": adds or edits one patient, opened through Edytuj: Accepted (mrOk) only after a
// successful save.
class TFormPacjentDodaj final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPacjentDodaj(QWidget *parent = nullptr);
    ~TFormPacjentDodaj() override;

    // idp: the patient to edit (read from the database), -1 for a new one.
    void Przygotuj(bool nowy, int idp = -1);
    static QString KodPanstwa(const QString &nazwa);
    // The row saved last (its idp is the new key after an insert).
    const WierszPacjenta &Zapisany() const { return logika_.pola; }
    // Adds (nowy) or edits the patient idp: the row saved, or nothing when the user cancels.
    std::optional<WierszPacjenta> Edytuj(bool nowy, int idp = -1);

public slots:
    void Button3Click();
    void AdvEditNazwaPeselChange();
    void AdvOfficeCheckBoxProFClick();
    void AdvOfficeCheckBoxProAClick();
    void CheckBoxInnyIdentyfikatorClick();
    void AdvOfficeComboBoxOdzialChange();
    void AdvEditInnyPanstwoDropDown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void doLogiki();
    void zLogiki();
    void dopuscDlugosci();
    void pokazWidocznosc();

    std::unique_ptr<Ui::TFormPacjentDodaj> ui;
    PacjentDodaj logika_;
};

extern OknoNaZadanie<TFormPacjentDodaj> FormPacjentDodaj;
