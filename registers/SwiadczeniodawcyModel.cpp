/*
 * Shows the loaded provider rows in the providers grid. The headers and the sort fields live in
 * two tables, each with one entry per Kolumna in the same order. data gives the display texts and
 * the right alignment of "Domyślny".
 */
#include "registers/SwiadczeniodawcyModel.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"

namespace {

const char *const kNaglowkiSwiadczeniodawcow[SwiadczeniodawcyModel::LiczbaKolumn] = {
    "", "Domyślny", "REGON", "Kod miejsca", "Nazwa skrócona", "Nazwa świadczeniodawcy", "Pieczątka"};
// Entry i is the field a click on column i sorts by. The indicator column's empty entry means it
// does not sort.
const char *const kPolaSwiadczeniodawcow[SwiadczeniodawcyModel::LiczbaKolumn] = {
    "", "kod", "umowa", "kod_miejsca", "nazwa_skrot", "nazwa1", "logo"};

} // namespace

SwiadczeniodawcyModel::SwiadczeniodawcyModel(QObject *parent)
    : ModelRejestru(kNaglowkiSwiadczeniodawcow, parent)
{}

QString SwiadczeniodawcyModel::poleKolumny(int kolumna)
{
    return pole(kPolaSwiadczeniodawcow, kolumna);
}

QString SwiadczeniodawcyModel::nazwaZLinii(const DaneSwiadczeniodawcy &s)
{
    QString tekst;
    for (const QString &linia : s.nazwa)
        tekst = PolaczZSeparatorem(tekst, QStringLiteral(" | "), QString(), linia);
    return tekst;
}

QVariant SwiadczeniodawcyModel::data(const QModelIndex &index, int role) const
{
    // An index outside the rows gives an empty value.
    if (poza(index))
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == Domyslny)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const DaneSwiadczeniodawcy &s = wiersze_.at(index.row());
    switch (index.column()) {
    case Domyslny:
        // The code kod is turned into its text by the data module.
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
