#pragma once

#include "data/Swiadczeniodawca.h"
#include "platform/OknoNaZadanie.h"
#include "registers/BazaSwiadczeniodawcow.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormBazaSwiadczeniodawcow;
}

// "Baza świadczeniodawców": the providers list, also a picker. In picker mode the result 6
// (mrYes) comes with the chosen row in IdWybranego and Wybrany.
class TFormBazaSwiadczeniodawcow final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int mrYes = 6;

    explicit TFormBazaSwiadczeniodawcow(QWidget *parent = nullptr);
    ~TFormBazaSwiadczeniodawcow() override;

    void UstawTrybWyboru(bool tryb);
    void ZmianaFiltru();

    int IdWybranego = -1;
    _Swiadczeniodawca Wybrany;

    BazaSwiadczeniodawcow &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int biezacyWiersz() const;
    void przepiszFiltry();
    void pokazWynik(bool ok);
    void AdvOfficeComboBoxNazwaKeyDown();
    void AdvGlowButton5Click();
    void DBAdvGridNabywcyClickSort(int kolumna);
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void AdvGlowButton6Click();
    void DBAdvGridNabywcyDblClick();
    void otworzEdytor(int idj);

    std::unique_ptr<Ui::TFormBazaSwiadczeniodawcow> ui;
    std::unique_ptr<BazaSwiadczeniodawcow> logika_;
    int kolumnaSortowania_ = -1;
    Qt::SortOrder kierunek_ = Qt::AscendingOrder;
};

extern OknoNaZadanie<TFormBazaSwiadczeniodawcow> FormBazaSwiadczeniodawcow;
