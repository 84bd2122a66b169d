#pragma once

#include "data/DaneSwiadczeniodawcy.h"
#include "registers/ModelRejestru.h"

// Rows of the providers grid: an indicator column, "Domyślny" ("Tak" for the default),
// "REGON", "Kod miejsca", "Nazwa skrócona", "Nazwa świadczeniodawcy" (the stamp lines joined by
// " | ") and "Pieczątka".
class SwiadczeniodawcyModel final : public ModelRejestru<DaneSwiadczeniodawcy>
{
    Q_OBJECT
public:
    enum Kolumna { Wskaznik, Domyslny, Regon, KodMiejsca, NazwaSkrocona, Nazwa, Pieczatka, LiczbaKolumn };

    explicit SwiadczeniodawcyModel(QObject *parent = nullptr);

    // Field a click on the column's header sorts by; empty for the indicator column.
    static QString poleKolumny(int kolumna);
    static QString nazwaZLinii(const DaneSwiadczeniodawcy &s);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
