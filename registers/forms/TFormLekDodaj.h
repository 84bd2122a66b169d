#pragma once

#include "data/wrLekDane.h"
#include "platform/OknoNaZadanie.h"
#include "registers/LekDodaj.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormLekDodaj;
}

// "Dane leku": the drug-template editor. Callers prepare it with the idbl to edit or -1 (or
// with a drug copied from the register), show it and read Zapisano and IdLeku.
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
