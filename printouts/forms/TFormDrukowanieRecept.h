#pragma once

#include "platform/OknoNaZadanie.h"
#include "printouts/DrukowanieRecept.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;

namespace Ui {
class TFormDrukowanieRecept;
}

// "Podgląd wydruku": previews and prints paper prescriptions and the information sheets of
// e-prescriptions and of an e-referral. Callers open it through Drukuj or DrukujInformacje.
class TFormDrukowanieRecept final : public QDialog
{
    Q_OBJECT

    std::unique_ptr<Ui::TFormDrukowanieRecept> ui;
    DrukowanieRecept m_logika;

public:
    explicit TFormDrukowanieRecept(QWidget *parent = nullptr);
    ~TFormDrukowanieRecept() override;

    _ReceptaWystawcaInfo &Profil = m_logika.Profil;
    _PacjentInfo &Pacjent = m_logika.Pacjent;
    _ReceptyLista &Recepty = m_logika.Recepty;
    bool &PusteRecepty = m_logika.PusteRecepty;
    bool &TrybBlankietow = m_logika.PusteRecepty;
    const bool &Wydrukowano = m_logika.Wydrukowano;
    const bool &WydrukPotwierdzony = m_logika.Wydrukowano;

    // Previews and prints the prescriptions of the patient (blank forms when puste); bezPytania
    // prints without the question before a print run. Every print job takes the stored
    // prescriptions through zajecie first. True when printed.
    bool Drukuj(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent, const _ReceptyLista &recepty,
                bool puste, bool bezPytania, const ZajecieWydruku &zajecie = {});
    // Previews and prints the information sheets of gEReceptyLista: of an e-referral, or else of
    // e-prescriptions. True when printed.
    bool DrukujInformacje(const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent, bool eSkierowanie);

    void UstawWydruk(bool eSkierowanie, bool eRecepta, bool bezPytania);
    // Fills the dimension set box with the sets' names and selects the profile's set.
    void WczytajZestawyWymiarow();
    // The printer line and page size from the program's printer, then the preview again.
    void PokazDrukarke();
    // The logic behind the window (its renderer is replaced by tests).
    DrukowanieRecept &Logika() { return m_logika; }
    // Opens the program's settings at the dimension set of this index; the start-up fills it in.
    static std::function<void(int indeksWymiarow)> PokazZestawNadruku;

    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void Button1Click();
    void AdvComboBoxPodajnikiDropDown();
    void AdvOfficeRadioGroupKartkaClick();
    void AdvOfficeRadioGroupAlignHClick();
    void AdvOfficeRadioGroupRamkaClick();
    void AdvOfficeCheckBoxNadrukClick();
    void Button2Click();
    void ButtonNextClick(int kierunek);
    void ButtonDrukujClick();

    QButtonGroup *grupa(QWidget *pole);
    void pokazWybor();
    void czytajWybor();
    void pokazStan();
    void rysujPodglad();

    QButtonGroup *m_kartka = nullptr;
    QButtonGroup *m_liczba = nullptr;
    QButtonGroup *m_alignH = nullptr;
    QButtonGroup *m_alignV = nullptr;
    QButtonGroup *m_ramka = nullptr;
    bool m_bladPodgladuPokazany = false;
};

extern OknoNaZadanie<TFormDrukowanieRecept> FormDrukowanieRecept;
