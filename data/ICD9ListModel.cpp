/*
 * Table model with two columns, code and name, whose rows are the visible items of the shared
 * ICD9List. It keeps references to that list and to the marks list, so both must outlive it.
 * Odswiez resets the whole model after a search. OdswiezZaznaczenia repaints only the mark icons
 * in column 0 when only the marks change.
 */
#include "data/ICD9ListModel.h"

#include "data/ICD9List.h"


ICD9ListModel::ICD9ListModel(const ICD9List &lista, const QStringList &zaznaczone, QObject *parent)
    : QAbstractTableModel(parent)
    , lista(lista)
    , zaznaczone(zaznaczone)
{}

int ICD9ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lista.LiczbaWidocznych();
}

int ICD9ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ICD9ListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the visible count give no data.
    if (!index.isValid() || index.row() >= lista.LiczbaWidocznych()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        const ICD9Item item = lista.PozycjaWidoczna(index.row());
        return index.column() == 0 ? item.kod : item.nazwa;
    }
    if (role == Qt::DecorationRole && index.column() == 0
        && zaznaczone.contains(lista.PozycjaWidoczna(index.row()).KodINazwa())) {
        return ikonaZaznaczenia;
    }
    return {};
}

QVariant ICD9ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return section == 0 ? QStringLiteral("Kod") : QStringLiteral("Nazwa");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ICD9ListModel::Odswiez()
{
    beginResetModel();
    endResetModel();
}

void ICD9ListModel::OdswiezZaznaczenia()
{
    // With no rows, index(-1, 0) would be invalid, so nothing is emitted.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}
