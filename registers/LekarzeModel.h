#pragma once

#include "data/Lekarz.h"

#include <QAbstractTableModel>
#include <QList>

// Rows of the doctors grid: an indicator column, "ID", "Domyślny świadcz.", "PESEL",
// "Imię i nazwisko", "Specjalizacja", "Nr prawa wyk. zawodu", "Numer telefonu".
class LekarzeModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Wskaznik, Id, Swiadczeniodawca, Pesel, Nazwa, Specjalizacja, NumerPwz, Telefon, LiczbaKolumn };

    explicit LekarzeModel(QObject *parent = nullptr);

    void ustawWiersze(const QList<_Lekarz> &wiersze);
    const _Lekarz &wiersz(int i) const { return wiersze_.at(i); }
    // Field a click on the column's header sorts by; empty for the indicator column.
    static QString poleKolumny(int kolumna);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<_Lekarz> wiersze_;
};
