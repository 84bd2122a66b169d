#pragma once

#include "edocs/ZakladkaSkierowan.h"

#include <QObject>

#include <functional>

class QDialog;
class QMenu;
class WystawRecepte;

namespace Ui {
class TFormWystawRecepte;
}

// Binds the e-referral tab of the prescription window to ZakladkaSkierowan: the button states, the
// kind menu, the referral editor, copying, deleting, the information printout, sending, cancelling
// and previewing.
class WidokSkierowan final : public QObject
{
    Q_OBJECT

public:
    struct Okno {
        QDialog *okno;
        Ui::TFormWystawRecepte *ui;
        WystawRecepte &logika;
        std::function<void(int ider)> odswiezListeSkierowan;
        std::function<void(bool recepty, int wiersz, bool usun)> usunWybranaPozycje;
    };

    explicit WidokSkierowan(Okno okno);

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
    void SkierowanieUsun();
    void SkierowanieDrukuj();
    void SkierowanieWyslij(ZakladkaSkierowan::Tryb tryb);
    void ButtonPodgladClick();
    void PodgladSkierowania(bool otworz, const QString &strona);

private:
    ZakladkaSkierowan Zakladka() const;
    ZakladkaSkierowan::Interakcja Interakcja();
    int BiezacyWiersz() const;

    Okno okno_;
    QMenu *popupMenuSkieorwanie_ = nullptr;
};
