#pragma once

#include "data/BadaniaTyp.h"

#include <QAbstractTableModel>

// The templates list of the profile editor: an empty first column, "LP", "Nazwa szablonu",
// "Nazwa szablonu na wydruku", "Aktywne" ("+" or "-") and the template's id in a last column
// that the view hides.
class ModelSzablonowBadan final : public QAbstractTableModel
{
public:
    enum Kolumna { Pusta, Lp, NazwaSkrot, Nazwa, Aktywne, Id, LiczbaKolumn };

    using QAbstractTableModel::QAbstractTableModel;

    void Ustaw(const _BadaniaTypyLista &szablony);
    int IdSzablonu(int wiersz) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    _BadaniaTypyLista szablony_;
};
