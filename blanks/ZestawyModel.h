#pragma once

#include "data/ZestawyListaWBazie.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

// Rows of the list of blank-form sets: an empty narrow column, "LP", "Data", "Nazwisko i imię",
// "Świadczeniodawca", the first and last number, "Ilość", "Wydruk" ("tak" when printed, "tak?" with
// a tooltip that says why for a set a print run took and nobody confirmed) and "Data wydruku"; the
// set's idz under Qt::UserRole. Rows alternate two pale yellows; selected rows are drawn bold at
// 8 points, the others at 9.
class ZestawyModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Pusta, Lp, Data, Nazwisko, Swiadczeniodawca, NumerOd, NumerDo, Ilosc, Wydruk, DataWydruku, Liczba };

    explicit ZestawyModel(QObject *parent = nullptr);

    void ustawWiersze(const QList<ZestawyListaWBazie::Wiersz> &wiersze);
    const ZestawyListaWBazie::Wiersz &wiersz(int i) const { return wiersze_.at(i); }
    // The row of the set idz; -1 when it is not listed.
    int wierszZestawu(int idz) const;
    void ustawZaznaczone(const QSet<int> &wiersze);

    // What the columns "Świadczeniodawca" and "Wydruk" show.
    static QString swiadczeniodawca(const ZestawyListaWBazie::Wiersz &w);
    static QString wydruk(const ZestawyListaWBazie::Wiersz &w);
    // "<first number> - <last number>: <doctor>"; "<count> recept bez numerów: <doctor>" of a set
    // without numbers.
    static QString opis(const ZestawyListaWBazie::Wiersz &w);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant tekst(const ZestawyListaWBazie::Wiersz &w, int wiersz, int kolumna) const;

    QList<ZestawyListaWBazie::Wiersz> wiersze_;
    QSet<int> zaznaczone_;
};
