/*
 * Holds the full result of one fixed query in memory for a Qt table view. odswiez() runs the
 * query, records the column names and a lower-cased name-to-index map, and takes every row at
 * once, all inside one model reset. Cells are served from that copy. A Format, kept by lower-cased
 * column name, replaces the shown text only for the display role, and lookups by name ignore case
 * because both maps use lowered keys.
 */
#include "data/ModelZapytania.h"

#include "data/Zapytanie.h"

ModelZapytania::ModelZapytania(const Polaczenie *polaczenie, const QString &sql, QObject *parent)
    : QAbstractTableModel(parent)
    , polaczenie_(polaczenie)
    , sql_(sql)
{}

Rezultat<> ModelZapytania::odswiez()
{
    // Everything is cleared before the query runs, so a failed query leaves zero rows and columns
    // and otwarty() false; views see a single reset ending at endResetModel.
    beginResetModel();
    otwarty_ = false;
    nazwy_.clear();
    kolumny_.clear();
    wiersze_.clear();
    Zapytanie q(polaczenie_);
    Rezultat<> wynik = q.wykonaj(sql_);
    otwarty_ = wynik.ok();
    if (otwarty_) {
        for (int i = 0; i < q.liczbaKolumn(); ++i) {
            nazwy_ << q.nazwaKolumny(i);
            // When two column names differ only in case, the later index overwrites the earlier
            // one, so kolumna() finds the last of them.
            kolumny_.insert(nazwy_.last().toLower(), i);
        }
        wiersze_ = q.zabierzWiersze();
    }
    endResetModel();
    return wynik;
}

// The column names and map are kept, so the view still shows its headers with no rows, and formats
// stay registered for the next odswiez().
void ModelZapytania::zamknij()
{
    beginResetModel();
    otwarty_ = false;
    wiersze_.clear();
    endResetModel();
}

void ModelZapytania::ustawFormat(const QString &kolumna, Format format)
{
    // Columns are known only after the first reading, so formats are kept by name.
    formaty_.insert(kolumna.toLower(), std::move(format));
}

int ModelZapytania::kolumna(const QString &nazwa) const
{
    return kolumny_.value(nazwa.toLower(), -1);
}

QVariant ModelZapytania::wartosc(int wiersz, const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    // An unknown name gives -1 and, like a row out of range, an invalid QVariant, which tekst()
    // turns into an empty string.
    if (wiersz < 0 || wiersz >= wiersze_.size() || k < 0)
        return {};
    return wiersze_.at(wiersz).at(k);
}

QString ModelZapytania::tekst(int wiersz, const QString &nazwa) const
{
    return wartosc(wiersz, nazwa).toString();
}

int ModelZapytania::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze_.size());
}

int ModelZapytania::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(nazwy_.size());
}

QVariant ModelZapytania::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze_.size() || index.column() >= nazwy_.size())
        return {};
    // A format applies only to DisplayRole; EditRole still returns the raw stored value.
    if (role == Qt::DisplayRole) {
        const auto f = formaty_.constFind(nazwy_.at(index.column()).toLower());
        if (f != formaty_.constEnd())
            return (*f)(*this, index.row());
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return wiersze_.at(index.row()).at(index.column());
    return {};
}

QVariant ModelZapytania::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < nazwy_.size())
        return nazwy_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
