#pragma once

#include "data/Lekarz.h"
#include "platform/OknoNaZadanie.h"
#include "registers/BazaLekarzy.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormBazaLekarzy;
}

// "Baza lekarzy, pielęgniarek i położnych": the doctors list, also a picker. In picker mode the
// result 6 (mrYes) comes with the chosen row in IdWybranego and Wybrany.
class TFormBazaLekarzy final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int mrYes = 6;

    explicit TFormBazaLekarzy(QWidget *parent = nullptr);
    ~TFormBazaLekarzy() override;

    void UstawTrybWyboru(bool tryb);
    void ZmianaFiltru();

    int IdWybranego = -1;
    _Lekarz Wybrany;

    BazaLekarzy &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int biezacyWiersz() const;
    void przepiszFiltry();
    void pokazWynik(bool ok);
    void AdvGlowButton5Click();
    void DBAdvGridNabywcyClickSort(int kolumna);
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void DBAdvGridNabywcyDblClick();
    void otworzEdytor(int idl);

    std::unique_ptr<Ui::TFormBazaLekarzy> ui;
    std::unique_ptr<BazaLekarzy> logika_;
    int kolumnaSortowania_ = -1;
    Qt::SortOrder kierunek_ = Qt::AscendingOrder;
};

extern OknoNaZadanie<TFormBazaLekarzy> FormBazaLekarzy;
