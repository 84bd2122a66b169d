/*
 * Holds a compounded drug's ingredients as an editable five-column table. Pole maps a column to an
 * ingredient's string field, so data, setData and flags share one column layout, and Edytowalna
 * decides which cells take edits. Ustaw and Wyczysc reset the whole model. Dodaj and Usun insert
 * or remove one row with the matching signals, and Skladniki returns the list as edited.
 */
#include "issuing/SkladnikiModel.h"

namespace {

constexpr int kKolumnySkladnikow = 5;

} // namespace

int SkladnikiModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_skladniki.size());
}

int SkladnikiModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kKolumnySkladnikow;
}

// Column 4, and any column past 3, maps to the id field.
QString &SkladnikiModel::Pole(PozycjaLeku::Skladnik &s, int kolumna)
{
    switch (kolumna) {
    case 0:
        return s.nazwa;
    case 1:
        return s.uwaga;
    case 2:
        return s.ilosc;
    case 3:
        return s.jednostka;
    default:
        return s.id;
    }
}

QVariant SkladnikiModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    // A copy is taken because Pole needs a mutable reference while data is const. The copy's field
    // is then returned by value.
    PozycjaLeku::Skladnik s = m_skladniki.at(index.row());
    return Pole(s, index.column());
}

bool SkladnikiModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Edits are taken only through EditRole and only in cells Edytowalna allows, so the view can
    // never overwrite the id or the name of an ingredient that has an id.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole
        || !Edytowalna(m_skladniki.at(index.row()), index.column())) {
        return false;
    }
    // The value is stored as text whatever its type; for example, a double 2.5 becomes "2.5".
    Pole(m_skladniki[index.row()], index.column()) = value.toString();
    // Only the edited cell is reported, for both roles, since both read the same field.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant SkladnikiModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList kNaglowki = {QStringLiteral("Nazwa surowca"),
                                          QStringLiteral("Ilość tekst"),
                                          QStringLiteral("Ilość"),
                                          QStringLiteral("Jed."),
                                          QStringLiteral("ID")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kKolumnySkladnikow) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return kNaglowki.at(section);
}

Qt::ItemFlags SkladnikiModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Invalid indexes keep the base flags. Editable cells add ItemIsEditable so views open an
    // editor there.
    if (index.isValid() && Edytowalna(m_skladniki.at(index.row()), index.column())) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool SkladnikiModel::Edytowalna(const PozycjaLeku::Skladnik &skladnik, int kolumna)
{
    // For example, a row with an empty id allows column 0; once its id is set, column 0 is
    // read-only, and column 4 always is.
    return (kolumna >= 1 && kolumna <= 3) || (kolumna == 0 && skladnik.id.isEmpty());
}

void SkladnikiModel::Ustaw(const QList<PozycjaLeku::Skladnik> &skladniki)
{
    beginResetModel();
    m_skladniki = skladniki;
    endResetModel();
}

void SkladnikiModel::Dodaj(const PozycjaLeku::Skladnik &skladnik)
{
    // The new row goes at the end, so its index equals the size before the append.
    const int wiersz = int(m_skladniki.size());
    beginInsertRows(QModelIndex(), wiersz, wiersz);
    m_skladniki.append(skladnik);
    endInsertRows();
}

void SkladnikiModel::Usun(int wiersz)
{
    // Rows out of range are ignored with no signal.
    if (wiersz < 0 || wiersz >= m_skladniki.size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), wiersz, wiersz);
    m_skladniki.removeAt(wiersz);
    endRemoveRows();
}

void SkladnikiModel::Wyczysc()
{
    Ustaw({});
}
