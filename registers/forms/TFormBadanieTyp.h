#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/BadanieTyp.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormBadanieTyp;
}

// The examination-type template editor "Nowy szablon" / "Edycja szablonu", opened through
// Edytuj; "Zapisz" stores the template and ends with Accepted.
class TFormBadanieTyp final : public QDialog, public BadanieTyp
{
    Q_OBJECT

public:
    explicit TFormBadanieTyp(QWidget *parent = nullptr);
    ~TFormBadanieTyp() override;

    // False when the template to edit cannot be read (the reason has been shown).
    bool Przygotuj(bool nowy);
    // Edits the template idSzablonu of the profile idProfilu, or a new one; true after a save.
    bool Edytuj(int idProfilu, int idSzablonu, bool nowy);

    void Button3Click();
    void Button1Click();
    void FormActivate();
    void btnBoldClick();
    void RichEdit1SelectionChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The failure when the program has no practice database open.
    static Rezultat<> brakPolaczenia();
    void pokazDane();
    void pobierzDane();
    void formatuj(int tag);

    std::unique_ptr<Ui::TFormBadanieTyp> ui;
};

extern OknoNaZadanie<TFormBadanieTyp> FormBadanieTyp;
