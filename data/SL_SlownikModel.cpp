/*
 * Feeds a flat one-column view from a row list that Ustaw replaces as a whole. The chosen names
 * are not copied: the model reads the caller's list each time a row is drawn. After that list
 * changes, OdswiezZaznaczenia makes the view ask again.
 */
#include "data/SL_SlownikModel.h"


SL_SlownikModel::SL_SlownikModel(const QStringList &zaznaczone, QObject *parent)
    : QAbstractTableModel(parent)
    , zaznaczone(zaznaczone)
{}

// The model is flat: only the invisible root has rows.
int SL_SlownikModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze.size());
}

int SL_SlownikModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant SL_SlownikModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze.size()) {
        return {};
    }
    const Wiersz &wiersz = wiersze.at(index.row());
    if (role == Qt::DisplayRole) {
        return wiersz.opis;
    }
    if (role == Qt::ToolTipRole) {
        return wiersz.nazwa;
    }
    // The mark is tested against the full text, not the cut caption, and only while Ustaw has
    // turned marks on.
    if (role == Qt::DecorationRole && pokazZaznaczenia && zaznaczone.contains(wiersz.nazwa)) {
        return ikonaZaznaczenia;
    }
    return {};
}

QVariant SL_SlownikModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0) {
        return QStringLiteral("Nazwa");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SL_SlownikModel::Wyczysc()
{
    Ustaw({}, false);
}

// A full reset, so views drop their selections and indexes into the old rows.
void SL_SlownikModel::Ustaw(const QList<Wiersz> &noweWiersze, bool pokaz)
{
    beginResetModel();
    wiersze = noweWiersze;
    pokazZaznaczenia = pokaz;
    endResetModel();
}

// r must lie in 0..rowCount()-1.
SL_SlownikModel::Wiersz SL_SlownikModel::Pozycja(int r) const
{
    return wiersze.at(r);
}

void SL_SlownikModel::OdswiezZaznaczenia()
{
    if (!wiersze.isEmpty()) {
        // Only the decoration role of the one column is refreshed; texts and tooltips are not
        // re-read.
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}

QString SL_SlownikModel::Opis(const QString &nazwa)
{
    // The cut comes before the replace, so each line break counts as two characters: "a\r\nb"
    // becomes "a b".
    return nazwa.left(100).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}
