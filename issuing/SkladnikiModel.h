#pragma once

#include "issuing/PozycjaLeku.h"

#include <QAbstractTableModel>

// The ingredient grid of a compounded drug: name, quantity as text, quantity, unit, id.
class SkladnikiModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Columns 1-3 always; the name only in a row without an id; the id never.
    static bool Edytowalna(const PozycjaLeku::Skladnik &skladnik, int kolumna);

    const QList<PozycjaLeku::Skladnik> &Skladniki() const { return m_skladniki; }
    void Ustaw(const QList<PozycjaLeku::Skladnik> &skladniki);
    void Dodaj(const PozycjaLeku::Skladnik &skladnik);
    void Usun(int wiersz);
    void Wyczysc();

private:
    static QString &Pole(PozycjaLeku::Skladnik &s, int kolumna);
    QList<PozycjaLeku::Skladnik> m_skladniki;
};
