#pragma once

#include "blanks/DrukRecept.h"
#include "blanks/UstawieniaDrukuRecept.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>

class DrukZestawow;
class QMenu;
class QPushButton;

namespace Ui {
class TFormDrukRecept;
}

// "Druki recept": the stored sets of blank prescription forms with their commands, and the
// settings page of blank printing. Shown modally from the main window.
class TFormDrukRecept final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDrukRecept(QWidget *parent = nullptr);
    ~TFormDrukRecept() override;

    // Refills the list and selects the row of idz (the first row with -1 or when it is missing).
    void OdswiezListeZestawow(int idz);
    // Marks the selected sets printed (1) or unprinted (2).
    void ZaznaczJakoWydrukowany(int tryb);
    // The selected rows in list order.
    QList<int> ZaznaczoneWiersze() const;
    // What the settings page shows now.
    UstawieniaDrukuRecept Ustawienia() const;

    DrukRecept &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int wynik) override;

private:
    void FormActivate();
    void FormClose();
    void pokazUstawienia(const UstawieniaDrukuRecept &u);
    void ustawPrzyciski(const DrukRecept::Przyciski &p);
    void ListViewZestawySelectItem();
    void Wyszukaj();
    void BitBtn3Click();
    void ButtonUsunClick();
    void PanelKolorStopkaClick();
    void BitBtn2Click();
    void Button4Click();
    void BazaSwiadczeniodawcow();
    void AdvOfficeCheckBoxRysujLinieClick();
    void AdvOfficeCheckBoxDrukuNumerPWZClick();
    void ReceptyKodowaneClick(int rodzaj);
    void ButtonEdytujClick();
    void ButtonPodzielClick();
    void PopupMenu1Popup();
    void Kopiujdanezestawubeznumerwrecept1Click();
    void Wklej(bool swiadczeniodawca);
    void ck();
    void DrukujZestawy();
    // After a print run: its sets (as its print job took them, under the run's mark) stay printed,
    // or go back when the user says the print failed.
    void PoWydruku(const DrukZestawow &druk);
    void Receptyzmarginesem6mm1Click(int margines);
    void AdvComboBoxLiczbaReceptChange(int indeks);

    std::unique_ptr<Ui::TFormDrukRecept> ui;
    std::unique_ptr<DrukRecept> logika_;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenuAutoParametry = nullptr;
};

extern OknoNaZadanie<TFormDrukRecept> FormDrukRecept;
