#pragma once

#include "common/Rezultat.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QTableView;
class RejestrFiltrowany;

// The window the doctors and providers lists share: filter boxes that filter on Enter, a grid
// sorted by a header click, add/edit/delete buttons and the picker mode. In picker mode the
// result 6 (mrYes) comes with the chosen row's id in IdWybranego.
class OknoRejestru : public QDialog
{
    Q_OBJECT
public:
    static constexpr int mrYes = 6;

    void UstawTrybWyboru(bool tryb);
    // Shows the list as a picker; true when a row was chosen (its id in IdWybranego).
    bool Wybierz();
    // Shows the list to browse and edit.
    void Przegladaj();
    void ZmianaFiltru();

    int IdWybranego = -1;

protected:
    struct Kontrolki {
        QTableView *siatka = nullptr;
        QList<QComboBox *> filtry;
        QPushButton *wyczysc = nullptr;
        QPushButton *dodaj = nullptr;
        QPushButton *edytuj = nullptr;
        QPushButton *usun = nullptr;
        QPushButton *wybierz = nullptr;
    };

    explicit OknoRejestru(QWidget *parent);
    // Binds the controls to the list's logic; called once the window's controls exist.
    void polacz(RejestrFiltrowany &rejestr, const Kontrolki &kontrolki);

    void showEvent(QShowEvent *event) override;

    int biezacyWiersz() const;
    void pokazWynik(const Rezultat<> &wynik);

    // The filter boxes' texts go into the logic.
    virtual void przepiszFiltry() = 0;
    // The editor for the row with this id, or a new one for -1.
    virtual void otworzEdytor(int id) = 0;
    // Keeps the picked row; returns its id.
    virtual int wybierz(int wiersz) = 0;

private:
    void AdvGlowButton5Click();
    void DBAdvGridNabywcyClickSort(int kolumna);
    void DodajTowar();
    void EdytujTowar();
    void UsunTowarZListy();
    void DBAdvGridNabywcyDblClick();

    RejestrFiltrowany *rejestr_ = nullptr;
    Kontrolki kontrolki_;
    int kolumnaSortowania_ = -1;
    Qt::SortOrder kierunek_ = Qt::AscendingOrder;
};
