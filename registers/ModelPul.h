#pragma once

#include "data/PuleWBazie.h"

#include <QAbstractTableModel>
#include <QList>

// The pools list of the profile editor: date, first and last number, count, numbers left,
// active mark; the pool's idpuli under Qt::UserRole. Malformed stored pools are listed with "?"
// counts, so they can still be deleted.
class ModelPul final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Ustaw(const QList<PuleWBazie::WierszPuli> &pule);
    void Usun(int wiersz);
    int IdPuli(int wiersz) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Wiersz {
        int idpuli;
        QStringList kolumny;
    };
    QList<Wiersz> wiersze;
};
