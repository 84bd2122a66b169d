#include "issuing/EReceptyModel.h"

#include "edocs/KomorkiEDokumentow.h"

#include "platform/ZnacznikiKomorek.h"

using namespace ZnacznikiKomorek;

EReceptyModel::EReceptyModel(QObject *parent)
    : SiatkaTekstowaModel({QStringLiteral("Data"),
                           QStringLiteral("Typ"),
                           QStringLiteral("Rodzaj"),
                           QStringLiteral("Op."),
                           QStringLiteral("Nazwa"),
                           QStringLiteral("Refund."),
                           QStringLiteral("Status"),
                           QStringLiteral("PIN")},
                          LiczbaKolumn, parent)
{}

void EReceptyModel::Ustaw(const QList<Wiersz> &wiersze)
{
    beginResetModel();
    m_wiersze = wiersze;
    endResetModel();
}

QString EReceptyModel::Komorka(const Wiersz &w, int kolumna)
{
    const QString data = w.data.toString(QStringLiteral("dd-MM-yyyy"));
    switch (kolumna) {
    case KolumnaData:
        return (w.pierwszyZDnia ? data : QStringLiteral("-")) + NowaLinia + Tekst(w.dzien);
    case KolumnaTyp:
        return Tekst(w.typ);
    case KolumnaRodzaj:
        return Tekst(w.rodzaj);
    case KolumnaOpakowania:
        return Tekst(w.liczba);
    case KolumnaNazwa:
        return Pogrubiony(w.nazwa)
               + (w.dawka.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + NowaLinia + Tekst(w.dawka));
    case KolumnaRefundacja:
        return w.odplatnosc == QLatin1String("100%") ? QStringLiteral("-")
                                                     : Tekst(w.odplatnosc) + NowaLinia + Tekst(w.uprawnienie);
    case KolumnaStatus:
        return Tekst(w.status);
    case KolumnaPin:
        return Tekst(w.pin.left(4));
    case KolumnaDataUkryta:
        return data;
    case KolumnaKluczPakietu:
        return w.kluczPakiet;
    default:
        return QString();
    }
}

QVariant EReceptyModel::data(const QModelIndex &index, int role) const
{
    constexpr auto siatka = KomorkiEDokumentow::Siatka::Recepty;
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

QVariant EReceptyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(KomorkiEDokumentow::WyrownanieKomorek(KomorkiEDokumentow::Siatka::Recepty, 0, section));
    return SiatkaTekstowaModel::headerData(section, orientation, role);
}

bool EReceptyModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_wiersze.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_wiersze.remove(row, count);
    endRemoveRows();
    return true;
}
