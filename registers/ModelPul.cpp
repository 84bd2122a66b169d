/*
 * Builds the display texts of the pools table once, when the rows are set, and serves them by row
 * and column. Each row also keeps its idpuli, so a selection maps back to its stored pool and can
 * be removed without a reload.
 */
#include "registers/ModelPul.h"

#include "data/NumeryRecept.h"
#include "data/PulaNumerow.h"
#include "registers/PulaDodaj.h"

namespace {

// The column order here fixes the indices that data() aligns by: 0 is the date and 5 the active
// mark.
const QStringList kNaglowkiPul = {QStringLiteral("Data"),
                               QStringLiteral("Numer pierwszej recepty"),
                               QStringLiteral("Numer ostatniej recepty"),
                               QStringLiteral("Ilość"),
                               QStringLiteral("Do użycia"),
                               QStringLiteral("Aktywna")};

QStringList kolumny(const PuleWBazie::WierszPuli &w)
{
    // A pool is built only when both end numbers have a valid format and the third number is empty
    // or valid. Otherwise the stored numbers are shown raw, with "?" counts.
    const bool poprawna = PoprawnyFormatNumeruRecepty(w.numerP) && PoprawnyFormatNumeruRecepty(w.numerO)
                          && (w.numerB.isEmpty() || PoprawnyFormatNumeruRecepty(w.numerB));
    QString pierwszy = w.numerP, ostatni = w.numerO, liczba = QStringLiteral("?"), wolne = QStringLiteral("?");
    if (poprawna) {
        // Each number passes through NumerZCyfraKontrolna before the pool is built, and the first
        // and last numbers shown are then taken from the pool.
        const _PulaNumerow p(NumerZCyfraKontrolna(w.numerP),
                             NumerZCyfraKontrolna(w.numerO),
                             NumerZCyfraKontrolna(w.numerB),
                             w.REC_LISTA);
        pierwszy = p.numerP;
        ostatni = p.numerO;
        liczba = p.LiczbaRecept();
        wolne = p.LiczbaWolnych();
    }
    return {
        PulaDodaj::TekstDaty(w.data), pierwszy, ostatni, liczba, wolne, w.aktywna ? QStringLiteral("+") : QString()};
}

} // namespace

void ModelPul::Ustaw(const QList<PuleWBazie::WierszPuli> &pule)
{
    beginResetModel();
    wiersze.clear();
    for (const PuleWBazie::WierszPuli &w : pule)
        wiersze << Wiersz{w.idpuli, kolumny(w)};
    endResetModel();
}

// A row index outside the list is ignored rather than passed on to removeAt.
void ModelPul::Usun(int wiersz)
{
    if (wiersz < 0 || wiersz >= wiersze.size())
        return;
    beginRemoveRows({}, wiersz, wiersz);
    wiersze.removeAt(wiersz);
    endRemoveRows();
}

// Gives -1 for an index outside the rows.
int ModelPul::IdPuli(int wiersz) const
{
    return wiersz >= 0 && wiersz < wiersze.size() ? wiersze.at(wiersz).idpuli : -1;
}

int ModelPul::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(wiersze.size());
}

int ModelPul::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kNaglowkiPul.size());
}

QVariant ModelPul::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze.size() || index.column() >= kNaglowkiPul.size())
        return {};
    const Wiersz &w = wiersze.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return w.kolumny.at(index.column());
    case Qt::UserRole:
        return w.idpuli;
    // The date is left aligned, the "+" mark of column 5 is centred, and the numbers and counts
    // are right aligned.
    case Qt::TextAlignmentRole:
        if (index.column() == 0)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int((index.column() == 5 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModelPul::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kNaglowkiPul.size())
        return {};
    return kNaglowkiPul.at(section);
}
