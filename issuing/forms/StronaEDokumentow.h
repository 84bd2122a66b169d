#pragma once

#include <QWidget>

#include <functional>

class QDialog;
class WystawRecepte;

// A page of the prescription window that a later folder makes: the e-prescription and e-referral
// tabs. The window hands it what it needs of the window, refills it, and tells it of a loaded
// profile and of the window's first activation; the page binds its own controls.
class StronaEDokumentow : public QWidget
{
    Q_OBJECT

public:
    enum class Rodzaj { ERecepty, Skierowania };

    // What a page uses of the prescription window.
    struct Okno {
        QDialog *okno;
        WystawRecepte &logika;
        // Refills the paper and e-prescription lists; the row of ider becomes current (-1: the
        // current row stays).
        std::function<void(int ider)> odswiezListeRecept;
        // The patient picker, as the window's "Wybierz z bazy" opens it.
        std::function<void()> wybierzPacjenta;
        // The profile editor on one of its pages; the window shows what it changed.
        std::function<void(int strona)> edytujProfil;
    };

    using QWidget::QWidget;

    // After a profile was loaded: the page's settings of that profile.
    virtual void WczytajProfil() {}
    // Refills the page's grid; the row of ider (-1: the current row) stays or becomes current.
    virtual void Odswiez(int ider) = 0;
    // The first activation of an opening: the grid's column widths and the button states.
    virtual void Aktywuj() = 0;
    // The button states for a row of the page's grid.
    virtual void UstawPrzyciski(int wiersz) = 0;
};
