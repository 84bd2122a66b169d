#pragma once

#include "edocs/SiatkaModelu.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/forms/StronaWymiany.h"

#include <memory>
#include <optional>

class QMenu;

namespace Ui {
class WidokERecept;
}

// The e-prescription page of the prescription window, bound to ZakladkaERecept: the date filter,
// the button states, the menus "Więcej ..." and of the compounded-drug history, the add buttons,
// editing, copying, deleting, sending, cancelling and printing lines.
class WidokERecept final : public StronaWymiany
{
    Q_OBJECT

public:
    WidokERecept(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent = nullptr);
    ~WidokERecept() override;

    // The profile's date filter item from the INI file.
    void WczytajProfil() override;
    void Odswiez(int ider) override;
    void Aktywuj() override;
    void UstawPrzyciski(int wiersz) override { UstawPrzyciskiERecept(wiersz); }

    void UstawPrzyciskiERecept(int wiersz);
    // After a refill: the row of ider stays or becomes current when listed, else the first row;
    // the buttons then describe that row.
    void UstawBiezacyWiersz(int ider);
    // The id of the grid's current row; -1 with none.
    int BiezaceId() const;
    void UsunWybranaPozycje(int wiersz, bool usun);
    // Tells a refused delete and refills the list.
    void OdmowaUsuniecia(const QString &blad);
    void AdvComboBoxFiltrDataChange();
    void DodajLekERecepty(const QString &typ, const QString &rodzaj, bool edycja, const QString &tekst);

    void ButtonWiecejAkcjiClick();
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
    void UstawSiatke();
    void UtworzMenu();
    void PolaczPrzyciski();
    void PolaczSiatke();
    int BiezacyWiersz() const;
    bool SprawdzPacjenta(const QString &komunikat);
    void PokazBlad(const QString &blad);
    WysylkaERecept::Interakcja InterakcjaWysylki();
    SiatkaModelu Wiersze() const;
    // The rules over the window's state and the program's database.
    ZakladkaERecept Zakladka() const;

    std::unique_ptr<Ui::WidokERecept> ui;
    QMenu *popupMenu3_ = nullptr;
    QMenu *popupMenu2_ = nullptr;
};
