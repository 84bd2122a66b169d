#include "issuing/SkierowaniaModel.h"

#include "edocs/KomorkiEDokumentow.h"

#include "platform/ZnacznikiKomorek.h"

using namespace ZnacznikiKomorek;

namespace {

QString tekstDaty(const QDate &data)
{
    return data.toString(QStringLiteral("dd-MM-yyyy"));
}

} // namespace

SkierowaniaModel::SkierowaniaModel(QObject *parent)
    : SiatkaTekstowaModel({QStringLiteral("Data"),
                           QStringLiteral("Nazwa"),
                           QStringLiteral("Refund."),
                           QStringLiteral("Status"),
                           QStringLiteral("PIN")},
                          LiczbaKolumn, parent)
{}

void SkierowaniaModel::Ustaw(const QList<Wiersz> &wiersze)
{
    beginResetModel();
    m_wiersze = wiersze;
    endResetModel();
}

QString SkierowaniaModel::Komorka(const Wiersz &w, int kolumna)
{
    switch (kolumna) {
    case KolumnaData:
        return tekstDaty(w.data) + NowaLinia + Tekst(w.dzien);
    case KolumnaNazwa:
        return Tekst(w.tytul) + NowaLinia + Pogrubiony(w.kod);
    case KolumnaRefundacja:
        return Tekst(w.nfz);
    case KolumnaStatus:
        return Tekst(w.status);
    case KolumnaPin:
        return Tekst(w.pin.left(4));
    case KolumnaDataUkryta:
        return tekstDaty(w.data);
    case KolumnaKlucz:
        return w.klucz;
    case KolumnaDataAnulowania:
        return tekstDaty(w.dataAnulowania);
    default:
        return QString();
    }
}

QVariant SkierowaniaModel::data(const QModelIndex &index, int role) const
{
    constexpr auto siatka = KomorkiEDokumentow::Siatka::Skierowania;
    if (index.isValid() && index.row() < m_wiersze.size()) {
        // The grids count the header as row 0.
        if (role == Qt::ForegroundRole)
            return KomorkiEDokumentow::KolorTekstu(
                siatka, index.row() + 1, index.column(), m_wiersze.at(index.row()).status);
        if (role == Qt::TextAlignmentRole)
            return int(KomorkiEDokumentow::WyrownanieKomorek(siatka, index.row() + 1, index.column()));
    }
    return SiatkaTekstowaModel::data(index, role);
}

QVariant SkierowaniaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(KomorkiEDokumentow::WyrownanieKomorek(KomorkiEDokumentow::Siatka::Skierowania, 0, section));
    return SiatkaTekstowaModel::headerData(section, orientation, role);
}

bool SkierowaniaModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_wiersze.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_wiersze.remove(row, count);
    endRemoveRows();
    return true;
}
