/*
 * Two-column table model over a prescription's drug lines, replaced wholesale by Ustaw. Only
 * display data and horizontal display headers are answered.
 */
#include "issuing/LekiReceptyModel.h"

LekiReceptyModel::LekiReceptyModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void LekiReceptyModel::Ustaw(const QList<_LekInfo> &leki)
{
    beginResetModel();
    m_leki = leki;
    endResetModel();
}

int LekiReceptyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_leki.size());
}

int LekiReceptyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LekiReceptyModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_leki.size()) {
        return {};
    }
    const _LekInfo &lek = m_leki.at(index.row());
    // Any column other than 0 yields the quantity; columnCount keeps columns to two.
    return index.column() == 0 ? lek.nazwa : lek.Ilosc;
}

QVariant LekiReceptyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    // Every section other than 0 is labelled as the quantity.
    return section == 0 ? QStringLiteral("Nazwa leku") : QStringLiteral("Ilość");
}
