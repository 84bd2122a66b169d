#pragma once

#include "data/wrLekDane.h"
#include "platform/OknoNaZadanie.h"
#include "registers/LekDodaj.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormLekDodaj;
}

// "Dane leku": the drug-template editor, opened through Edytuj (the idbl to edit or -1) or
// Przepisz (a drug copied from the register).
class TFormLekDodaj final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLekDodaj(QWidget *parent = nullptr);
    ~TFormLekDodaj() override;

    // False when the row to edit is missing.
    bool Przygotuj(int idbl);
    // A drug of the register or the refund list copied into the own base, as a new entry.
    void PrzepiszZRejestru(const wrLekDane &lek);

    struct WynikEdycji {
        bool wczytany = true;        // false: the row to edit is missing
        std::optional<int> zapisany; // the idbl saved
    };
    // Edits the drug idbl, or a new one for -1.
    WynikEdycji Edytuj(int idbl);
    // Copies the drug into the own base as a new entry: the idbl saved, or nothing.
    std::optional<int> Przepisz(const wrLekDane &lek);

    bool Zapisano() const { return logika_->Zapisano; }
    int IdLeku() const { return logika_->IdLeku; }
    LekDodaj &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazDane();
    void Button3Click();
    void AdvOfficeCheckBoxRecepturaClick();
    void AdvEditSzablonDropDown();

    std::unique_ptr<Ui::TFormLekDodaj> ui;
    std::unique_ptr<LekDodaj> logika_;
};

extern OknoNaZadanie<TFormLekDodaj> FormLekDodaj;
