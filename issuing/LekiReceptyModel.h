#pragma once

#include "data/LekInfo.h"

#include <QAbstractTableModel>
#include <QList>

// The drug list of the prescription editor: one row per line, the name and the quantity.
class LekiReceptyModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LekiReceptyModel(QObject *parent = nullptr);

    void Ustaw(const QList<_LekInfo> &leki);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<_LekInfo> m_leki;
};
