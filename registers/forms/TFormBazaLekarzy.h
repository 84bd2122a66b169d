#pragma once

#include "data/DaneLekarza.h"
#include "platform/OknoNaZadanie.h"
#include "registers/BazaLekarzy.h"
#include "registers/forms/OknoRejestru.h"

#include <memory>
#include <optional>

namespace Ui {
class TFormBazaLekarzy;
}

// "Baza lekarzy, pielęgniarek i położnych": the doctors list, also a picker. In picker mode the
// result 6 (mrYes) comes with the chosen row in IdWybranego and Wybrany.
class TFormBazaLekarzy final : public OknoRejestru
{
    Q_OBJECT
public:
    explicit TFormBazaLekarzy(QWidget *parent = nullptr);
    ~TFormBazaLekarzy() override;

    DaneLekarza Wybrany;
    // Shows the list as a picker: the person chosen, or nothing.
    std::optional<DaneLekarza> WybierzLekarza();

    BazaLekarzy &Logika() { return *logika_; }

private:
    void przepiszFiltry() override;
    void otworzEdytor(int idl) override;
    int wybierz(int wiersz) override;

    std::unique_ptr<Ui::TFormBazaLekarzy> ui;
    std::unique_ptr<BazaLekarzy> logika_;
};

extern OknoNaZadanie<TFormBazaLekarzy> FormBazaLekarzy;
