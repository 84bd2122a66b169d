#pragma once

#include "data/Swiadczeniodawca.h"

#include <QAbstractTableModel>
#include <QList>

// Rows of the providers grid: an indicator column, "Domyślny" ("Tak" for the default),
// "REGON", "Kod miejsca", "Nazwa skrócona", "Nazwa świadczeniodawcy" (the stamp lines joined by
// " | ") and "Pieczątka".
class SwiadczeniodawcyModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Wskaznik, Domyslny, Regon, KodMiejsca, NazwaSkrocona, Nazwa, Pieczatka, LiczbaKolumn };

    explicit SwiadczeniodawcyModel(QObject *parent = nullptr);

    void ustawWiersze(const QList<_Swiadczeniodawca> &wiersze);
    const _Swiadczeniodawca &wiersz(int i) const { return wiersze_.at(i); }
    // Field a click on the column's header sorts by; empty for the indicator column.
    static QString poleKolumny(int kolumna);
    static QString nazwaZLinii(const _Swiadczeniodawca &s);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<_Swiadczeniodawca> wiersze_;
};
