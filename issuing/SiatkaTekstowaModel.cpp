/*
 * Implements the read-only text table. The row count comes from the subclass, while the column
 * count and header titles are fixed at construction. data maps display, tooltip and RolaId
 * requests to the subclass's cell accessors. The table is flat: any valid parent reports no rows
 * and no columns.
 */
#include "issuing/SiatkaTekstowaModel.h"

SiatkaTekstowaModel::SiatkaTekstowaModel(const QStringList &naglowki, int liczbaKolumn, QObject *parent)
    : QAbstractTableModel(parent)
    , m_naglowki(naglowki)
    , m_liczbaKolumn(liczbaKolumn)
{}

int SiatkaTekstowaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaWierszy();
}

int SiatkaTekstowaModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_liczbaKolumn;
}

QVariant SiatkaTekstowaModel::data(const QModelIndex &index, int role) const
{
    // Guards the subclass accessors against rows and columns out of range before any role is
    // answered.
    if (!index.isValid() || index.row() >= LiczbaWierszy() || index.column() >= m_liczbaKolumn) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        return TekstKomorki(index.row(), index.column());
    }
    if (role == Qt::ToolTipRole) {
        const QString podpowiedz = PodpowiedzKomorki(index.row(), index.column());
        // An empty tooltip becomes no value, so no tooltip is shown for that cell.
        return podpowiedz.isEmpty() ? QVariant() : QVariant(podpowiedz);
    }
    if (role == RolaId && index.column() == 0) {
        return IdWiersza(index.row());
    }
    return QVariant();
}

QVariant SiatkaTekstowaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections past the header list are the untitled hidden columns; they and every other role go
    // to the base implementation.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_naglowki.size()) {
        return m_naglowki.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
