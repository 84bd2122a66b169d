#pragma once

#include "platform/OknoNaZadanie.h"
#include "printouts/ZakresWydruku.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormPostepWydruku;
}

// "Wydruk": the page range of the shared preview's "Drukuj". The caller sets LiczbaStron, shows
// it modally and on OK reads Zakres and, for a range, StronaOd and StronaDo. The radio choice is
// kept from one showing to the next.
class TFormPostepWydruku final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPostepWydruku(QWidget *parent = nullptr);
    ~TFormPostepWydruku() override;

    // Asks for the range of a print of liczbaStron pages; nothing when the user cancels.
    std::optional<ZakresWydruku> WybierzZakres(int liczbaStron);

    int Zakres = 1;
    int LiczbaStron = 0;
    int StronaOd = 1;
    int StronaDo = 1;

public slots:
    void FormActivate();
    void AdvOfficeRadioButton2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int WybranyTryb() const;

    std::unique_ptr<Ui::TFormPostepWydruku> ui;
};

extern OknoNaZadanie<TFormPostepWydruku> FormPostepWydruku;
