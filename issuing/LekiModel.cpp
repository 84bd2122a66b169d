/*
 * Table model over the drug-base search results. Ustaw replaces the whole list, and Komorka
 * renders each cell as rich text with the ZnacznikiKomorek helpers. Only the display role is
 * answered, and the view gets seven fixed headers.
 */
#include "issuing/LekiModel.h"

#include "data/Globals.h"
#include "platform/ZnacznikiKomorek.h"

using namespace ZnacznikiKomorek;

LekiModel::LekiModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void LekiModel::Ustaw(const QList<wrLekDane> &wyniki)
{
    // The reset brackets the swap so attached views drop their old rows and indexes before the
    // list changes.
    beginResetModel();
    m_wiersze = wyniki;
    endResetModel();
}

int LekiModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_wiersze.size());
}

int LekiModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kKolumny;
}

QString LekiModel::Komorka(const wrLekDane &lek, int kolumna)
{
    // Recipe entries and entries from the own base show their free text in place of the substance.
    const bool wlasnyOpis = lek.receptura || lek.baza == QStringLiteral("Własna");
    switch (kolumna) {
    case 0:
        return Tekst(EtykietaRefundacji(lek.baza));
    case 1:
        // The second line falls back to podmiot when the group is empty.
        return Pogrubiony(lek.ean) + NowaLinia + Kursywa(lek.grupa.isEmpty() ? lek.podmiot : lek.grupa);
    case 2:
        return Pogrubiony(lek.nazwa) + NowaLinia + Kursywa(wlasnyOpis ? lek.tresc : lek.substancja);
    case 3:
        // Recipe entries leave the dose and pack column empty and show "Receptura" in the form
        // column.
        return lek.receptura ? QString() : Pogrubiony(lek.dawka) + NowaLinia + Tekst(lek.opakowanie);
    case 4:
        return lek.receptura ? QStringLiteral("Receptura") : Tekst(lek.postac);
    case 5:
        return Tekst(lek.dostepnosc);
    case 6:
        return Tekst(lek.odplatnosc) + NowaLinia + Pogrubiony(lek.doplata);
    default:
        return QString();
    }
}

QVariant LekiModel::data(const QModelIndex &index, int role) const
{
    // These bounds checks keep the at() call below from reading past the list.
    if (!index.isValid() || index.row() >= m_wiersze.size() || index.column() >= kKolumny) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        return Komorka(m_wiersze.at(index.row()), index.column());
    }
    return QVariant();
}

QVariant LekiModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList naglowki = {QStringLiteral("Baza danych"),
                                         QStringLiteral("EAN"),
                                         QStringLiteral("Nazwa | Substancja"),
                                         QStringLiteral("Dawka | Opakowanie"),
                                         QStringLiteral("Postać"),
                                         QStringLiteral("Dostępność"),
                                         QStringLiteral("Odpłatność\nDopłata")};
    // Only horizontal display headers for sections 0 to 6 come from this list; every other request
    // goes to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kKolumny) {
        return naglowki.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
