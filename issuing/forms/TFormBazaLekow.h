#pragma once

#include "issuing/BazaLekow.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>
#include <optional>

class LekiModel;
class QTimer;

namespace Ui {
class TFormBazaLekow;
}

// "Baza leków": searches the drug register, the refund list and the own drug base at once;
// also the picker from which the editors take one drug (modal result mrYes).
class TFormBazaLekow final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBazaLekow(QWidget *parent = nullptr);
    ~TFormBazaLekow() override;

    // The picker for one type (0 all, 1 medical devices only, 2 foods only): a given name goes into
    // the search box, the list is searched again when odswiez says so or the type changes, and
    // the chosen drug comes back; none when the window was closed without a choice.
    std::optional<wrLekDane> Wybierz(int typ, const std::optional<QString> &nazwa, bool odswiez);
    // The drug base to look through and to keep the own drugs in, nothing to choose.
    void Przegladaj();

    // Picker on or off and the type: 0 all, 1 medical devices only, 2 foods only.
    void UstawTrybWyboru(bool wybor, int typ);
    // Puts a name into the search box before the window is shown.
    void UstawNazwe(const QString &nazwa);
    // Asks for a new search at the next activation.
    void UstawOdswiezPrzyAktywacji(bool odswiez);
    bool TylkoWyroby() const;
    bool TylkoSrodkiSpozywcze() const;
    // The chosen drug after mrYes; a copy that later searches leave alone.
    const std::optional<wrLekDane> &WybranyLek() const;
    void WyczyscWybranyLek();

    // The search over the bases with the current filter.
    void ZmianaFiltru();

    void done(int wynik) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void FormActivate();
    void AdvOfficeComboBoxNazwaChange();
    void Timer1Timer();
    void AdvGlowButton5Click();
    void AdvOfficeComboBoxGrupaBeforeDropDown();
    void AdvOfficeComboBoxTypChange();
    void AdvOfficeCheckBoxTylkoRefundacjaClick();
    bool FormShortCut(QWidget *cel, int klawisz);
    void AdvGlowButton2Click();
    void AdvStringGridLekiDblClickCell(int wiersz);
    void AdvStringGridLekiSelectCell(int wiersz);
    void SpeedButton1Click();
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void AdvGlowButtonPrzeiszDoBazyWlasnejClick();
    void UstawSiatke();
    void PolaczKontrolki();
    void UstawPrzelacznikWlasnej(bool wlasna);
    int BiezacyWiersz() const;
    void PokazSzczegoly();

    std::unique_ptr<Ui::TFormBazaLekow> ui;
    LekiModel *m_model = nullptr;
    QTimer *Timer1 = nullptr;
    BazaLekow m_logika;
};

extern OknoNaZadanie<TFormBazaLekow> FormBazaLekow;
