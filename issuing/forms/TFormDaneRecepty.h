#pragma once

#include "issuing/DaneRecepty.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>
#include <optional>

class LekiReceptyModel;
class QKeyEvent;
class QMenu;

namespace Ui {
class TFormDaneRecepty;
}

// "Dane recepty": the modal editor of one paper prescription, opened through Edytuj; mrOk only
// through the save button.
class TFormDaneRecepty final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormDaneRecepty(QWidget *parent = nullptr);
    ~TFormDaneRecepty() override;

    _ReceptaInfo &Recepta() { return m_dane.Recepta; }
    int IdProfilu() const { return m_dane.IdProfilu; }
    bool Zmieniono() const { return m_dane.Zmieniono; }
    bool Zapisano() const { return m_dane.Zapisano; }
    bool BlokadaSlownie() const { return m_dane.BlokadaSlownie; }
    bool BrakUprawnien() const { return m_dane.BrakUprawnien; }

    // Edits the prescription of the profile: the lines of the template group (when given) are
    // added first, and with pokaz false the window is not shown. "Zapisz" (or, unshown, the end of
    // the set-up) stores it through zapis before the window closes; a failed store keeps the window
    // open (unshown: is told and gives mrCancel). recepta holds the window's copy afterwards;
    // returns the modal result.
    int Edytuj(_ReceptaInfo &recepta, int idProfilu, bool brakUprawnien, const std::optional<QString> &szablon,
               bool pokaz, DaneRecepty::ZapisRecepty zapis);

    void Przygotuj(int idProfilu, bool brakUprawnien, DaneRecepty::ZapisRecepty zapis);
    // Appends the lines of the template group, after the one 100% question.
    void DodajLekiZGrupy(const QString &nazwa);

    // "Zamknij", Esc and the close box: the question after an unsaved change.
    void reject() override;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The prescription as on opening, in every control: its header and lines, no line selected and
    // the line's controls empty, nothing changed to save. Also the stored one loaded after "Nie".
    void PokazOtwarta();
    void PokazRecepte();
    void ButtonZapiszClick();
    // The prescription through the caller's store; false (the user told) when it failed.
    bool Przechowaj();
    void OznaczZmiane();
    void ProClick(bool familia);
    void OdswiezListeLekow(int indeks);
    void ListViewLekiSelectItem();
    void WyczyscPolaLeku();
    void PokazLek(const _LekInfo &lek);
    RegulyLeku::Linia OdczytajLinie() const;
    void BitBtnDodajClick();
    void BitBtnZmienClick();
    void BitBtnUsunLekClick();
    void BitBtnWyczyscClick();
    void Button1Click(bool enter);
    void AdvOfficeCheckBoxRecepturaClick();
    void AdvEditIloscSubChemChange();
    void AdvOfficeCheckBoxDataRealizacjiClick();
    void PopupMenuSzablonyPopup();
    void SpeedButton1Click();
    bool FormShortCut(QKeyEvent *klawisz);
    void UstawKalkulator();
    int WybranyWiersz() const;

    std::unique_ptr<Ui::TFormDaneRecepty> ui;
    LekiReceptyModel *m_model = nullptr;
    QMenu *PopupMenuSzablony = nullptr;
    DaneRecepty m_dane;
    bool m_pokazywanie = false;
};

extern OknoNaZadanie<TFormDaneRecepty> FormDaneRecepty;
