/*
 * Holds a copy of the template list and shows it as a flat table, one template per row, with row
 * numbers computed on display.
 */
#include "registers/ModelSzablonowBadan.h"

void ModelSzablonowBadan::Ustaw(const _BadaniaTypyLista &szablony)
{
    beginResetModel();
    szablony_ = szablony;
    endResetModel();
}

int ModelSzablonowBadan::IdSzablonu(int wiersz) const
{
    // Gives -1 for a row outside the list.
    return wiersz >= 0 && wiersz < szablony_.size() ? szablony_.at(wiersz).idbadtyp : -1;
}

int ModelSzablonowBadan::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(szablony_.size());
}

int ModelSzablonowBadan::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

QVariant ModelSzablonowBadan::data(const QModelIndex &index, int role) const
{
    // Only display text is served. The Pusta column falls through to the default and shows an
    // empty string.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= szablony_.size())
        return {};
    const _BadaniaTyp &s = szablony_.at(index.row());
    switch (index.column()) {
    case Lp:
        // LP is the row position plus one, so the first row shows "1" whatever its id.
        return QString::number(index.row() + 1);
    case NazwaSkrot:
        return s.nazwaSkrot;
    case Nazwa:
        return s.nazwa;
    case Aktywne:
        return s.aktywne ? QStringLiteral("+") : QStringLiteral("-");
    case Id:
        return QString::number(s.idbadtyp);
    default:
        return QString();
    }
}

QVariant ModelSzablonowBadan::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Pusta and Id have no header text, so the hidden id column stays unlabelled.
    switch (section) {
    case Lp:
        return QStringLiteral("LP");
    case NazwaSkrot:
        return QStringLiteral("Nazwa szablonu");
    case Nazwa:
        return QStringLiteral("Nazwa szablonu na wydruku");
    case Aktywne:
        return QStringLiteral("Aktywne");
    default:
        return QString();
    }
}
