#include "registers/SwiadczeniodawcyModel.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"

SwiadczeniodawcyModel::SwiadczeniodawcyModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void SwiadczeniodawcyModel::ustawWiersze(const QList<_Swiadczeniodawca> &wiersze)
{
    beginResetModel();
    wiersze_ = wiersze;
    endResetModel();
}

QString SwiadczeniodawcyModel::poleKolumny(int kolumna)
{
    static const char *const pola[LiczbaKolumn] = {"", "kod", "umowa", "kod_miejsca", "nazwa_skrot", "nazwa1", "logo"};
    return kolumna >= 0 && kolumna < LiczbaKolumn ? QString::fromLatin1(pola[kolumna]) : QString();
}

QString SwiadczeniodawcyModel::nazwaZLinii(const _Swiadczeniodawca &s)
{
    QString tekst;
    for (const QString &linia : s.nazwa)
        tekst = PolaczZSeparatorem(tekst, QStringLiteral(" | "), QString(), linia);
    return tekst;
}

int SwiadczeniodawcyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(wiersze_.size());
}

int SwiadczeniodawcyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

QVariant SwiadczeniodawcyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= wiersze_.size())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == Domyslny)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const _Swiadczeniodawca &s = wiersze_.at(index.row());
    switch (index.column()) {
    case Domyslny:
        return TDataModuleFak::ADOQueryJednostkikodGetText(s.kod);
    case Regon:
        return s.umowa;
    case KodMiejsca:
        return s.kod_miejsca;
    case NazwaSkrocona:
        return s.nazwa_skrot;
    case Nazwa:
        return nazwaZLinii(s);
    case Pieczatka:
        return s.logo;
    default:
        return QString();
    }
}

QVariant SwiadczeniodawcyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= LiczbaKolumn)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const naglowki[LiczbaKolumn] = {
        "", "Domyślny", "REGON", "Kod miejsca", "Nazwa skrócona", "Nazwa świadczeniodawcy", "Pieczątka"};
    return QString::fromUtf8(naglowki[section]);
}
