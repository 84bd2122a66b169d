#pragma once

#include "edocs/SiatkaModelu.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZakladkaSkierowan.h"
#include "edocs/forms/StronaWymiany.h"

#include <memory>
#include <optional>

class QMenu;

namespace Ui {
class WidokSkierowan;
}

// The e-referral page of the prescription window, bound to ZakladkaSkierowan: the button states,
// the kind menu, the referral editor, copying, deleting, the information printout, sending,
// cancelling and previewing.
class WidokSkierowan final : public StronaWymiany
{
    Q_OBJECT

public:
    WidokSkierowan(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent = nullptr);
    ~WidokSkierowan() override;

    void Odswiez(int ider) override;
    void Aktywuj() override;
    void UstawPrzyciski(int wiersz) override { UstawPrzyciskiSkierowan(wiersz); }

    void UstawPrzyciskiSkierowan(int wiersz);
    // After a refill: the row of ider stays or becomes current when listed, else the first row;
    // the buttons then describe that row.
    void UstawBiezacyWiersz(int ider);
    // The id of the current row; -1 with none.
    int BiezaceId() const;
    void DodajSkierowanie();
    void PopupMenuSkieorwaniePopup();
    void Skierowanie2Click(int rodzaj);
    void NoweSkierowanie(int rodzaj, int idProfilu, const QString &rekord, bool kopia);
    void EdytujSkierowanie();
    void AdvStringGridSkierowaniaDblClickCell(int wiersz);
    void ButtonSkierowanieKopiujClick();
    void UsunWybranaPozycje(int wiersz, bool usun);
    // Tells a refused delete and refills the list.
    void OdmowaUsuniecia(const QString &blad);
    void SkierowanieUsun();
    void SkierowanieDrukuj();
    void SkierowanieWyslij(ZakladkaSkierowan::Tryb tryb);
    void ButtonPodgladClick();
    void PodgladSkierowania(bool otworz, const QString &strona);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void UstawSiatke();
    void PolaczPrzyciski();
    ZakladkaSkierowan Zakladka() const;
    // Deleting a row follows the rules shared with the e-prescription grid.
    ZakladkaERecept UsuwanieWierszy() const;
    ZakladkaSkierowan::Interakcja Interakcja();
    int BiezacyWiersz() const;
    // The grid's rows; a row deleted through it leaves the grid without a refill.
    SiatkaModelu Wiersze() const;

    std::unique_ptr<Ui::WidokSkierowan> ui;
    QMenu *popupMenuSkieorwanie_ = nullptr;
};
