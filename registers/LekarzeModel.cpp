/*
 * Table model for the doctors grid: each row is one DaneLekarza, shown only in the display role.
 * Header texts and sort fields are two arrays indexed by the Kolumna enum, so a column added to
 * the enum needs an entry at the same place in both arrays, sized by LiczbaKolumn.
 */
#include "registers/LekarzeModel.h"

namespace {

const char *const kNaglowkiLekarzy[LekarzeModel::LiczbaKolumn] = {"",
                                                           "ID",
                                                           "Domyślny świadcz.",
                                                           "PESEL",
                                                           "Imię i nazwisko",
                                                           "Specjalizacja",
                                                           "Nr prawa wyk. zawodu",
                                                           "Numer telefonu"};
// Entry 0 is empty for the indicator column, which has no sort field.
const char *const kPolaLekarzy[LekarzeModel::LiczbaKolumn] = {
    "", "idl", "domyslnySwiad", "kodLekarza", "nazwa1", "nazwa2", "numer_umowy", "lek_telefon"};

} // namespace

LekarzeModel::LekarzeModel(QObject *parent)
    : ModelRejestru(kNaglowkiLekarzy, parent)
{}

QString LekarzeModel::poleKolumny(int kolumna)
{
    return pole(kPolaLekarzy, kolumna);
}

QVariant LekarzeModel::data(const QModelIndex &index, int role) const
{
    if (poza(index) || role != Qt::DisplayRole)
        return {};
    const DaneLekarza &l = wiersze_.at(index.row());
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
        // The indicator column and any unmatched column show an empty string.
        return QString();
    }
}
