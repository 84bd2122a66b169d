#pragma once

#include "edocs/SiatkaModelu.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZakladkaERecept.h"

#include <QObject>

#include <functional>

class QDialog;
class QMenu;
class QTableView;
class WystawRecepte;

namespace Ui {
class TFormWystawRecepte;
}

// Binds the e-prescription tab of the prescription window (and the commands it shares with the
// e-referral tab) to ZakladkaERecept: the button states, the menus "Więcej ..." and of the
// compounded-drug history, the add buttons, editing, copying and deleting lines.
class WidokERecept final : public QObject
{
    Q_OBJECT

public:
    struct Okno {
        QDialog *okno;
        Ui::TFormWystawRecepte *ui;
        WystawRecepte &logika;
        std::function<void(int ider)> odswiezListeRecept;
        // Drops one row of a grid's model without a refill.
        std::function<void(ZakladkaERecept::Siatka siatka, int wiersz)> usunWierszSiatki;
        std::function<void()> pokazDanePacjenta;
        std::function<void()> wypelnijListePul;
    };

    explicit WidokERecept(Okno okno);
    // Follows the selection of both grids; called again after a grid got a new model.
    void PodlaczWyborSiatek();

    void UstawPrzyciskiERecept(int wiersz);
    // After a refill: the row of ider stays or becomes current when listed, else the first row;
    // the buttons then describe that row.
    void UstawBiezacyWiersz(int ider);
    // The id of the e-prescription grid's current row; -1 with none.
    int BiezaceId() const;
    void UsunWybranaPozycje(bool recepty, int wiersz, bool usun);
    void AdvComboBoxFiltrDataChange();
    void DodajLekERecepty(const QString &typ, const QString &rodzaj, bool edycja, const QString &tekst);
    // Gives the prescription window's selection handlers of the e-referral grid here.
    std::function<void(int wiersz)> UstawPrzyciskiSkierowan;

    void ButtonWiecejAkcjiClick();
    void Button1Click();
    void ZamknijErecepty();
    void Button5Click();
    void DodajLek(QChar rodzaj);
    void Lekrecepturowy1Click();
    void BitBtn1Click();
    void PopupMenu2Popup();
    void recepturaZHisotii(int pozycja);
    void AdvStringGridReceptyDblClickCell(int wiersz);
    void MenuEdytuj1Click();
    void UsunZListy();
    void MenuPowiel1Click();
    void Powielreceptyzostatniejwizyty1Click();
    void ButtonSendEReceptaClick(WysylkaERecept::Tryb tryb);
    void ButtonAnulujRecepteClick();
    // By day (the button) or by the selected row's package (the menu item).
    void DrukujReceptyElektroniczne(bool poPakiecie);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void UtworzMenu();
    void PolaczPrzyciski();
    void PolaczSiatki();
    void PolaczSiatke(QTableView *siatka, const std::function<void(int)> &ustaw);
    int BiezacyWiersz(const QTableView *siatka) const;
    bool SprawdzPacjenta(const QString &komunikat);
    void PokazBlad(const QString &blad);
    WysylkaERecept::Interakcja InterakcjaWysylki();
    SiatkaModelu Wiersze(ZakladkaERecept::Siatka siatka) const;
    // The rules over the window's state and the program's database.
    ZakladkaERecept Zakladka() const;

    Okno okno_;
    QMenu *popupMenu3_ = nullptr;
    QMenu *popupMenu2_ = nullptr;
};
