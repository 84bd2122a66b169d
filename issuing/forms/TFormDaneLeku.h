#pragma once

#include "common/NameValueList.h"
#include "issuing/DaneLeku.h"
#include "issuing/EdytorLeku.h"
#include "issuing/Receptura.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>
#include <optional>

class QMenu;
class SkladnikiModel;

namespace Ui {
class TFormDaneLeku;
}

// The drug-line editor of e-prescriptions: one line of a ready drug, a medical device, a food
// for special medical purposes or a compounded drug. Callers open it through Dodaj or Edytuj
// with the store of the line, which "Zapisz" runs before the window closes; they return the
// saved line, or none when the window was closed without a save.
class TFormDaneLeku final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormDaneLeku(QWidget *parent = nullptr);
    ~TFormDaneLeku() override;

    // A new line of that type and kind, filled from the drug chosen in the drug base (when there
    // is one); kodPlatnika: the profile has a payer code; slownikDawkowania: the profile's number.
    std::optional<::DaneLeku::Linia> Dodaj(const QString &typ, const QString &rodzaj,
                                           const std::optional<wrLekDane> &lek, bool kodPlatnika, int slownikDawkowania,
                                           ::DaneLeku::ZapisLinii zapis);
    // The stored line (its record text) to edit.
    std::optional<::DaneLeku::Linia> Edytuj(const QString &rekord, bool kodPlatnika, int slownikDawkowania,
                                            ::DaneLeku::ZapisLinii zapis);

    // The drug-line record: the caller's stored text before an edit, the saved one after a save.
    NameValueList &DaneLeku();
    const QString &ReceptaTyp() const;
    const QString &ReceptaRodzaj() const;
    bool JestKodPlatnika() const;
    void UstawJestKodPlatnika(bool jest);
    int NumerSlownikaDawkowania() const;
    void UstawNumerSlownikaDawkowania(int numer);
    bool Zapisano() const;
    bool TrybEdycji() const;
    bool RpwMozliwa() const;
    bool Wypelnianie() const;
    bool DoPrzygotowania() const;
    // The kind flags of the last preparation.
    bool JestRodzaj(QChar rodzaj) const;

    void NowaPozycja(const QString &typ, const QString &rodzaj, ::DaneLeku::ZapisLinii zapis);
    void EdytujPozycje(::DaneLeku::ZapisLinii zapis);

    // "Anuluj", Escape and closing the window: modal result mrCancel.
    void reject() override;

    // The raw-material list file, read at the first use of the recipe tab.
    void UstawPlikSurowcow(const QString &sciezka);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void FormActivate();
    void UstawWidocznoscPoRodzaju();
    void WczytajWybranyLek();
    void WczytajDaneLeku();
    void ButtonZapiszClick();
    void ButtonSlownikLekowClick(bool sciezkaEnter);
    void AdvOfficeComboBoxOdplatnoscChange();
    void AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik klik);
    void AdvEditIloscSubChemChange(const QString &tekst);
    void AdvOfficeCheckBoxDataRealizacjiClick();
    void SpeedButtonDataRealizacjiPrzesunClick();
    void N6miesicy1Click(int miesiace);
    void SpeedButton1Click();
    bool FormShortCut(QKeyEvent *klawisz);

    // Compounded-recipe tab.
    const QList<Receptura::Surowiec> &Surowce();
    void AdvEditSurowiecSzukajChange(const QString &tekst);
    void ListBoxLookupWybierz();
    void Button2Click();
    void Button1Click();
    void ButtonUsunZlistyClick(bool wszystko);
    void UstawBiezacySkladnik(int wiersz);

    PozycjaLeku OdczytajKontrolki() const;
    void UstawKontrolki(const PozycjaLeku &p);
    void UstawFokus(::DaneLeku::Pole pole);
    // Shows the window until it is closed; the saved line, or none.
    std::optional<::DaneLeku::Linia> Pokaz();

    std::unique_ptr<Ui::TFormDaneLeku> ui;
    QMenu *PopupMenuDaty = nullptr;
    SkladnikiModel *m_skladniki = nullptr;
    ::DaneLeku m_dane;
    bool m_wypelnianie = false;
    QString m_plikSurowcow;
    std::optional<QList<Receptura::Surowiec>> m_surowce;
};

extern OknoNaZadanie<TFormDaneLeku> FormDaneLeku;
