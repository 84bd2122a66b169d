#include "registers/LekarzeModel.h"

LekarzeModel::LekarzeModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void LekarzeModel::ustawWiersze(const QList<_Lekarz> &wiersze)
{
    beginResetModel();
    wiersze_ = wiersze;
    endResetModel();
}

QString LekarzeModel::poleKolumny(int kolumna)
{
    static const char *const pola[LiczbaKolumn] = {
        "", "idl", "domyslnySwiad", "kodLekarza", "nazwa1", "nazwa2", "numer_umowy", "lek_telefon"};
    return kolumna >= 0 && kolumna < LiczbaKolumn ? QString::fromLatin1(pola[kolumna]) : QString();
}

int LekarzeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(wiersze_.size());
}

int LekarzeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

QVariant LekarzeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze_.size() || role != Qt::DisplayRole)
        return {};
    const _Lekarz &l = wiersze_.at(index.row());
    switch (index.column()) {
    case Id:
        return l.idl;
    case Swiadczeniodawca:
        return l.domyslnySwiad;
    case Pesel:
        return l.kodLekarza;
    case Nazwa:
        return l.nazwa1;
    case Specjalizacja:
        return l.nazwa2;
    case NumerPwz:
        return l.numer_umowy;
    case Telefon:
        return l.lek_telefon;
    default:
        return QString();
    }
}

QVariant LekarzeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= LiczbaKolumn)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const naglowki[LiczbaKolumn] = {"",
                                                       "ID",
                                                       "Domyślny świadcz.",
                                                       "PESEL",
                                                       "Imię i nazwisko",
                                                       "Specjalizacja",
                                                       "Nr prawa wyk. zawodu",
                                                       "Numer telefonu"};
    return QString::fromUtf8(naglowki[section]);
}
