#pragma once

#include "data/DaneLekarza.h"
#include "registers/ModelRejestru.h"

// Rows of the doctors grid: an indicator column, "ID", "Domyślny świadcz.", "PESEL",
// "Imię i nazwisko", "Specjalizacja", "Nr prawa wyk. zawodu", "Numer telefonu".
class LekarzeModel final : public ModelRejestru<DaneLekarza>
{
    Q_OBJECT
public:
    enum Kolumna { Wskaznik, Id, Swiadczeniodawca, Pesel, Nazwa, Specjalizacja, NumerPwz, Telefon, LiczbaKolumn };

    explicit LekarzeModel(QObject *parent = nullptr);

    // Field a click on the column's header sorts by; empty for the indicator column.
    static QString poleKolumny(int kolumna);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
