#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/PulaDodaj.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormPulaDodaj;
}

// The number pool editor: "Nowa pula" or "Edycja puli". Ends with Accepted after a save.
class TFormPulaDodaj final : public QDialog, public PulaDodaj
{
    Q_OBJECT

public:
    explicit TFormPulaDodaj(QWidget *parent = nullptr);
    ~TFormPulaDodaj() override;

    // idPuli of the pool to change, or -1 for a new pool of IdProfilu; false when it cannot be read.
    bool Przygotuj(int idPuli);
    // Edits the pool idPuli of the profile idProfilu (-1 for a new one); true after a save.
    bool Edytuj(int idProfilu, int idPuli);
    void Odswiez();

    void Button3Click();
    void SpeedButtonNextClick();
    void SpeedButtonPrevClick();
    void AdvEditNazwaNumer1Change();

private:
    void pokazNumery();
    void pokazWczytana();

    std::unique_ptr<Ui::TFormPulaDodaj> ui;
};

extern OknoNaZadanie<TFormPulaDodaj> FormPulaDodaj;
