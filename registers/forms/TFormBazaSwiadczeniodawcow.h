#pragma once

#include "data/DaneSwiadczeniodawcy.h"
#include "platform/OknoNaZadanie.h"
#include "registers/BazaSwiadczeniodawcow.h"
#include "registers/forms/OknoRejestru.h"

#include <memory>
#include <optional>

namespace Ui {
class TFormBazaSwiadczeniodawcow;
}

// "Baza świadczeniodawców": the providers list, also a picker. In picker mode the result 6
// (mrYes) comes with the chosen row in IdWybranego and Wybrany.
class TFormBazaSwiadczeniodawcow final : public OknoRejestru
{
    Q_OBJECT
public:
    explicit TFormBazaSwiadczeniodawcow(QWidget *parent = nullptr);
    ~TFormBazaSwiadczeniodawcow() override;

    DaneSwiadczeniodawcy Wybrany;
    // Shows the list as a picker: the provider chosen, or nothing.
    std::optional<DaneSwiadczeniodawcy> WybierzSwiadczeniodawce();

    BazaSwiadczeniodawcow &Logika() { return *logika_; }

private:
    void przepiszFiltry() override;
    void otworzEdytor(int idj) override;
    int wybierz(int wiersz) override;
    void AdvGlowButton6Click();

    std::unique_ptr<Ui::TFormBazaSwiadczeniodawcow> ui;
    std::unique_ptr<BazaSwiadczeniodawcow> logika_;
};

extern OknoNaZadanie<TFormBazaSwiadczeniodawcow> FormBazaSwiadczeniodawcow;
