#pragma once

#include "blanks/ReceptyZakres.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormReceptyZakres;
}

// "Recepty - zestaw": edits one set of blank forms, opened through Edytuj with the store of the
// set, which "Zapisz" runs before the window closes; Accepted means the set was stored.
class TFormReceptyZakres final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormReceptyZakres(QWidget *parent = nullptr);
    ~TFormReceptyZakres() override;

    // Loads the set into the fields; "Zapisz" stores it through zapis.
    void WczytajZestaw(_DaneRecepty &zestaw, ReceptyZakres::ZapisZestawu zapis);
    // Edits the set in place; true when its fields went into it and zapis stored it.
    bool Edytuj(_DaneRecepty &zestaw, ReceptyZakres::ZapisZestawu zapis);
    static void WyznaczNumery(_DaneRecepty &zestaw) { ReceptyZakres::WyznaczNumery(zestaw); }

    ReceptyZakres &Logika() { return *logika_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazPola();
    void pokazZestaw();
    void czytajPola();
    void ZapiszZestaw();
    void ButtonZapiszAktClick();
    void Button2Click();
    void Button1Click();
    void AdvEdittNumerRegonChange();

    std::unique_ptr<Ui::TFormReceptyZakres> ui;
    std::unique_ptr<ReceptyZakres> logika_;
};

extern OknoNaZadanie<TFormReceptyZakres> FormReceptyZakres;
