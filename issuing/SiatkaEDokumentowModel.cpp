/*
 * Adds the e-document roles to the text grid. Foreground colour and alignment come from
 * KomorkiEDokumentow for this grid's kind. Column 0 answers the status, uncertainty and key roles
 * from the subclass's row accessors. Any other role, and any row past the end, falls through to
 * SiatkaTekstowaModel::data, so display text, tooltips and the row id still come from the base.
 * Row removal calls the subclass's UsunWiersze between the begin and end signals, so views drop
 * just those rows and the rest keep their cells without a reset.
 */
#include "issuing/SiatkaEDokumentowModel.h"

SiatkaEDokumentowModel::SiatkaEDokumentowModel(KomorkiEDokumentow::Siatka siatka, const QStringList &naglowki,
                                               int liczbaKolumn, QObject *parent)
    : SiatkaTekstowaModel(naglowki, liczbaKolumn, parent)
    , m_siatka(siatka)
{}

QVariant SiatkaEDokumentowModel::data(const QModelIndex &index, int role) const
{
    // Rows at or past LiczbaWierszy skip every e-document role and reach the base, which returns
    // an empty QVariant for them.
    if (index.isValid() && index.row() < LiczbaWierszy()) {
        // The grids count the header as row 0.
        if (role == Qt::ForegroundRole) {
            return KomorkiEDokumentow::KolorTekstu(m_siatka,
                                                   index.row() + 1,
                                                   index.column(),
                                                   StatusWiersza(index.row()),
                                                   NiepewnyWiersz(index.row()),
                                                   WInnymProgramieWiersz(index.row()));
        }
        if (role == RolaStatusu && index.column() == 0) {
            return StatusWiersza(index.row());
        }
        if (role == RolaNiepewny && index.column() == 0) {
            return NiepewnyWiersz(index.row());
        }
        if (role == RolaKlucza && index.column() == 0) {
            return KluczWiersza(index.row());
        }
        if (role == Qt::TextAlignmentRole) {
            // Body rows are passed as row + 1 because row 0 is the header. The flags are converted
            // to int, the form views read for TextAlignmentRole.
            return int(KomorkiEDokumentow::WyrownanieKomorek(m_siatka, index.row() + 1, index.column()));
        }
    }
    return SiatkaTekstowaModel::data(index, role);
}

QVariant SiatkaEDokumentowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        // The header row is asked with row 0, so it can be aligned on its own terms while body
        // cells use row + 1.
        return int(KomorkiEDokumentow::WyrownanieKomorek(m_siatka, 0, section));
    }
    return SiatkaTekstowaModel::headerData(section, orientation, role);
}

bool SiatkaEDokumentowModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Child parents, negative starts, counts below one and ranges running past the end are refused
    // with no signal. For example, with 3 rows, row 2 and count 2 give 4 > 3, so the call returns
    // false.
    if (parent.isValid() || row < 0 || count < 1 || row + count > LiczbaWierszy()) {
        return false;
    }
    // Begin and end bracket the subclass's removal, so attached views drop exactly rows row to row
    // + count - 1.
    beginRemoveRows(parent, row, row + count - 1);
    UsunWiersze(row, count);
    endRemoveRows();
    return true;
}
