#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/LekarzDodaj.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormLekarzDodaj;
}

// The doctor editor: "Nowy lekarz" / "Edycja lekarza", opened through Edytuj or DodajZDanymi;
// the result is Accepted (mrOk) after "Zapisz".
class TFormLekarzDodaj final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLekarzDodaj(QWidget *parent = nullptr);
    ~TFormLekarzDodaj() override;

    void WyczyscDane();
    void UstawDane(const QString &nazwisko, const QString &imiona, const QString &pesel, const QString &numerPwz);
    // idl of the row to edit, or -1 for a new person. False when the row is missing.
    bool Przygotuj(int idl, bool ukryjSwiadczeniodawce);
    // Edits the person idl (-1 for a new one) without presets: whether it was saved, nothing when
    // the row cannot be read.
    std::optional<bool> Edytuj(int idl, bool ukryjSwiadczeniodawce);
    // A new person preset with these data; true after a save.
    bool DodajZDanymi(const QString &nazwisko, const QString &imiona, const QString &pesel, const QString &numerPwz,
                      bool ukryjSwiadczeniodawce);

    LekarzDodaj &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazDane();
    void Button3Click();
    void AdvComboBoxDomyslnySwDropDown();

    std::unique_ptr<Ui::TFormLekarzDodaj> ui;
    std::unique_ptr<LekarzDodaj> logika_;
};

extern OknoNaZadanie<TFormLekarzDodaj> FormLekarzDodaj;
