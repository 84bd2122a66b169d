#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/BazaPacjentow.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormBazaPacjentow;
}

// "Baza pacjentów": the patients register with its filters, header sort and row commands; also
// the picker of the prescription window (WybierzPacjenta).
class TFormBazaPacjentow final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int WynikWybrano = 6; // mrYes

    explicit TFormBazaPacjentow(QWidget *parent = nullptr);
    ~TFormBazaPacjentow() override;

    void UstawTrybWyboru(bool tryb);
    int IdWybranego() const { return logika_.IdWybranego(); }
    // Shows the register as the picker: the idp chosen, or nothing. The picker mode stays on.
    std::optional<int> WybierzPacjenta();

public slots:
    void ZmianaFiltru();
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void DBAdvGridNabywcyDblClick();
    void DBAdvGridNabywcyClickSort(int kolumna);
    void AdvGlowButton5Click();
    void AdvGlowButton6Click();
    void AdvGlowButton7Click();
    void EksportCSV();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    int biezacyWiersz() const;
    void pokazWiersz(int wiersz);
    void edytuj(bool nowy);
    void filtrDoLogiki();
    // A refused read or write: the program's database message with the reason.
    void pokazBlad(const Rezultat<> &wynik);

    std::unique_ptr<Ui::TFormBazaPacjentow> ui;
    BazaPacjentow logika_;
};

extern OknoNaZadanie<TFormBazaPacjentow> FormBazaPacjentow;
