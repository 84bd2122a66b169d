#pragma once

#include "data/wrLekDane.h"

#include <QAbstractTableModel>
#include <QList>

// The result grid of the drug-base window: seven columns of rich text (bold and italic parts,
// a line break between the two lines of a cell), every value from a base HTML-escaped.
class LekiModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kKolumny = 7;

    explicit LekiModel(QObject *parent = nullptr);

    void Ustaw(const QList<wrLekDane> &wyniki);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rich text of one cell.
    static QString Komorka(const wrLekDane &lek, int kolumna);

private:
    QList<wrLekDane> m_wiersze;
};
