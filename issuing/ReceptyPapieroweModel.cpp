/*
 * Supplies the text and tooltip of each cell in a six-column grid of prescriptions. Ustaw swaps in
 * the whole list inside a model reset. The header's overrides then map each row index to the list
 * entry and call Komorka and Podpowiedz for it.
 */
#include "issuing/ReceptyPapieroweModel.h"

#include "data/TekstyWydrukuRecept.h"

namespace {

QString plusMinus(bool tak)
{
    return tak ? QStringLiteral("+") : QStringLiteral("-");
}

} // namespace

// The header order must match Komorka's column cases 0 to 5, and there must be kKolumny of them.
ReceptyPapieroweModel::ReceptyPapieroweModel(QObject *parent)
    : SiatkaTekstowaModel({QStringLiteral("Data"),
                           QStringLiteral("Numer recepty"),
                           QStringLiteral("Leki"),
                           QStringLiteral("Do wydruku"),
                           QStringLiteral("Cykl."),
                           QStringLiteral("Typ")},
                          kKolumny, parent)
{}

void ReceptyPapieroweModel::Ustaw(const _ReceptyLista &recepty)
{
    // A full reset is used because the row count and every cell may change when the list is
    // replaced.
    beginResetModel();
    m_recepty = recepty;
    endResetModel();
}

QString ReceptyPapieroweModel::Komorka(const _ReceptaInfo &recepta, int kolumna)
{
    switch (kolumna) {
    case 0:
        return recepta.data.toString(QStringLiteral("dd-MM-yyyy"));
    case 1:
        return recepta.numer;
    case 2:
        return QString::number(recepta.LiczbaLekow());
    case 3:
        // "?" takes precedence over druk. Otherwise "+" marks a prescription whose druk is false,
        // meaning still to print.
        return recepta.wydrukNiepotwierdzony ? QStringLiteral("?") : plusMinus(!recepta.druk);
    case 4:
        return plusMinus(recepta.cykliczna);
    case 5:
        return TekstTypuRecepty(recepta);
    default:
        return QString();
    }
}

QString ReceptyPapieroweModel::Podpowiedz(const _ReceptaInfo &recepta, int kolumna)
{
    // Only column 3 of an unconfirmed print gets a tooltip; every other cell returns an empty
    // string.
    if (kolumna != 3 || !recepta.wydrukNiepotwierdzony)
        return {};
    return TekstyWydrukuRecept::WydrukNiepotwierdzony(1)
           + QStringLiteral(" Kliknij Drukuj, aby zaznaczyć ją jako wydrukowaną albo ją odblokować.");
}
