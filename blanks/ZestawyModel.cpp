/*
 * Serves a list of blank-form set rows to a table view. ustawWiersze replaces the rows under a
 * model reset and clears the bold marks. ustawZaznaczone stores row indexes and signals a font
 * change for the whole table. data builds each cell from the stored row: display text through
 * tekst and the static helpers, and the set's idz under UserRole. The "LP" column comes from the
 * row's position, so it renumbers after every reset.
 */
#include "blanks/ZestawyModel.h"

#include "blanks/DrukZestawow.h"

#include <QColor>
#include <QFont>

namespace {

// Indexed by Kolumna. The texts must stay in enum order, ten of them to match Liczba, with an
// empty one for Pusta.
const char *const kNaglowkiZestawow[] = {"",
                                 "LP",
                                 "Data",
                                 "Nazwisko i imię",
                                 "Świadczeniodawca",
                                 "Numer pierwszej recepty",
                                 "Numer ostatniej recepty",
                                 "Ilość",
                                 "Wydruk",
                                 "Data wydruku"};

QString dataTekst(const QDateTime &d)
{
    // An invalid date shows as an empty cell.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

ZestawyModel::ZestawyModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ZestawyModel::ustawWiersze(const QList<ZestawyListaWBazie::Wiersz> &wiersze)
{
    beginResetModel();
    wiersze_ = wiersze;
    // The marks are row indexes into the old list, so a new list drops them.
    zaznaczone_.clear();
    endResetModel();
}

int ZestawyModel::wierszZestawu(int idz) const
{
    // A linear scan that returns the first row with that idz.
    for (int i = 0; i < wiersze_.size(); ++i)
        if (wiersze_.at(i).idz == idz)
            return i;
    return -1;
}

void ZestawyModel::ustawZaznaczone(const QSet<int> &wiersze)
{
    zaznaczone_ = wiersze;
    // Any row may have gained or lost bold, so every cell is refreshed, for the font role only. An
    // empty list is skipped, since its last row would be -1.
    if (!wiersze_.isEmpty())
        emit dataChanged(index(0, 0), index(int(wiersze_.size()) - 1, Liczba - 1), {Qt::FontRole});
}

QString ZestawyModel::swiadczeniodawca(const ZestawyListaWBazie::Wiersz &w)
{
    // The short name is preferred whenever it is not empty.
    return w.sw_skrot.isEmpty() ? w.sw_nazwa : w.sw_skrot;
}

QString ZestawyModel::wydruk(const ZestawyListaWBazie::Wiersz &w)
{
    if (!w.druk)
        return QString();
    // "tak?" marks a printed set whose print was never confirmed.
    return w.niepotwierdzony ? QStringLiteral("tak?") : QStringLiteral("tak");
}

QString ZestawyModel::opis(const ZestawyListaWBazie::Wiersz &w)
{
    // Only when both numbers are empty is the count form used. For example, start "A1" and end
    // "A9" give "A1 - A9: " followed by lek_nazwa.
    const QString numery = w.recepty_start.isEmpty() && w.recepty_end.isEmpty()
                               ? QString::number(w.recepty_ilosc) + QStringLiteral(" recept bez numerów")
                               : w.recepty_start + QStringLiteral(" - ") + w.recepty_end;
    return numery + QStringLiteral(": ") + w.lek_nazwa;
}

int ZestawyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze_.size());
}

int ZestawyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Liczba;
}

QVariant ZestawyModel::tekst(const ZestawyListaWBazie::Wiersz &w, int wiersz, int kolumna) const
{
    switch (kolumna) {
    case Lp:
        return QString::number(wiersz + 1);
    case Data:
        return dataTekst(w.data_wpr);
    case Nazwisko:
        return w.lek_nazwa;
    case Swiadczeniodawca:
        return swiadczeniodawca(w);
    case NumerOd:
        return w.recepty_start;
    case NumerDo:
        return w.recepty_end;
    case Ilosc:
        return QString::number(w.recepty_ilosc);
    case Wydruk:
        return wydruk(w);
    case DataWydruku:
        // The print date shows only while the set is marked printed.
        return w.druk ? dataTekst(w.data_druk) : QString();
    default:
        return QString();
    }
}

QVariant ZestawyModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows past the list, which can be asked for while a reset is pending.
    if (!index.isValid() || index.row() >= wiersze_.size())
        return {};
    const ZestawyListaWBazie::Wiersz &w = wiersze_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return tekst(w, index.row(), index.column());
    case Qt::UserRole:
        return w.idz;
    case Qt::ToolTipRole:
        // The warning appears only in the Wydruk column, and only on unconfirmed rows.
        if (index.column() == Wydruk && w.niepotwierdzony)
            return DrukZestawow::WydrukNiepotwierdzony(1)
                   + QStringLiteral(" Sprawdź, czy zestaw został wydrukowany, i kliknij Zaznacz jako wydrukowane albo "
                                    "Odznacz status [Wydruk].");
        return {};
    case Qt::TextAlignmentRole: {
        const int k = index.column();
        if (k == Lp || k == Data || k == Ilosc || k == DataWydruku)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (k == Wydruk)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // Even rows use one pale yellow and odd rows the other.
        return index.row() % 2 == 0 ? QColor(255, 255, 225) : QColor(255, 255, 253);
    case Qt::FontRole: {
        QFont czcionka(QStringLiteral("Tahoma"));
        // The bold mark is checked by row index, not by idz.
        const bool zaznaczony = zaznaczone_.contains(index.row());
        czcionka.setBold(zaznaczony);
        czcionka.setPointSize(zaznaczony ? 8 : 9);
        return czcionka;
    }
    default:
        return {};
    }
}

QVariant ZestawyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given; rows have no vertical header text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Liczba)
        return {};
    return QString::fromUtf8(kNaglowkiZestawow[section]);
}
