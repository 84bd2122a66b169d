#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/Swiadczeniodawca.h"
#include "registers/UstawieniaERecepty.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class ModelPul;
class ModelSzablonowBadan;
struct BladZapisu;

namespace Ui {
class TFormSwiadczeniodawca;
}

// The practice profile editor "Dane świadczeniodawcy", opened through Edytuj (or EdytujProfil);
// "Zapisz" writes the D_SWIAD row and ends with Accepted.
class TFormSwiadczeniodawca final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSwiadczeniodawca(QWidget *owner = nullptr);
    ~TFormSwiadczeniodawca() override;

    Swiadczeniodawca &Logika() { return logika_; }

    // Loads Profil into the controls; tryb 1, 10 (mode 1 on "E-Recepty"), 3 or 4.
    void Przygotuj(bool a, bool b, bool naPuli, int tryb);
    // Edits the profile in the mode; true when it was saved (then profil holds the saved row).
    // puleZmienione tells whether pools were changed meanwhile, whatever the result.
    bool Edytuj(_ReceptaWystawcaInfo &profil, int tryb, bool *puleZmienione = nullptr);
    void OdswiezListePul();
    void OdswiezListeTypowBadan();

    // Names of the program's layout sets, for "Parametry graficzne".
    std::function<QStringList()> NazwyZestawow;
    // The program's settings at a dimension set, and its editor of layout sets opened at a set
    // (true when a set changed); the start-up fills them in.
    static std::function<void(int indeksWymiarow)> PokazZestawNadruku;
    static std::function<bool(const QString &zestaw, int indeksWymiarow)> EdytujZestawyWydruku;

    void FormActivate();
    void AdvComboBoxTypUzytkownikaChange();
    void AdvOfficeCheckBoxKDClick();
    void WstawPlikZmien(int tag);
    void Button2Click(int tag);
    void AdvOfficeCheckBoxTestowaClick();
    void Button7Click();
    void AdvEditProfilChange();
    void Button3Click();
    void ListViewPuleSelectItem();
    void ButtonEdytujClick();
    void ButtonDodajClick();
    void ButtonUsunClick();
    void ButtonImportujClick();
    void ButtonDodajBadanieClick();
    void ButtonEdytujBadTypClick();
    void ButtonUsunBadTypClick();
    void ListViewBadaniaTypySelectItem();
    void AdvComboBoxTypChange();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void polacz();
    void wypelnijListy();
    // The profile's values into the controls: on opening, and after the stored profile was reloaded.
    void pokazProfil();
    void ustawKolumnyPul();
    void pokazUstawienia(const UstawieniaERecepty &u);
    UstawieniaERecepty ustawienia() const;
    _ReceptaWystawcaInfo wartosciOgolne() const;
    void pokazBlad(const BladZapisu &blad);
    void wybierzCertyfikat(const QString &kontrolka);
    int wybranaPula() const;
    void edytujPule(int idPuli);
    // For the booklets ticked in an import: the numbers that blank-form sets already hold are
    // named and the user decides (preselected "Nie"); false stops the import.
    bool potwierdzNumeryWZestawach(const std::function<bool(int)> &zaznaczony);
    int wybranySzablon() const;
    void edytujSzablon(bool nowy, int idSzablonu);

    std::unique_ptr<Ui::TFormSwiadczeniodawca> ui;
    Swiadczeniodawca logika_;
    bool wstrzymajZmianeTypu = false;
    ModelPul *modelPul = nullptr;
    ModelSzablonowBadan *modelSzablonow = nullptr;
};

extern OknoNaZadanie<TFormSwiadczeniodawca> FormSwiadczeniodawca;

// The calling protocol of the editor: takes it from its global (made there on first use; made here
// with the owner when the global has no builder), copies the profile in, prepares it in the mode
// and shows it. True when the profile was saved; puleZmienione tells
// whether pools were changed meanwhile, whatever the result.
bool EdytujProfil(_ReceptaWystawcaInfo &profil, int tryb, QWidget *wlasciciel, bool *puleZmienione = nullptr);
