#pragma once

#include "data/ReceptaParamSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <array>

// The layout-set editor's grid: a header row per group, then that group's item rows. An item row
// keeps its cell texts as shown or typed and its colour; it names its item by set name and position.
class ModelZestawuEdytora : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolumna {
        KolPusta,
        KolGrupa,
        KolNazwa,
        KolCzcionka,
        KolRozmiar,
        KolBold,
        KolItalic,
        KolKolor,
        KolWyr,
        KolX,
        KolY,
        KolH,
        LiczbaKolumn
    };
    // The colour of an item row as a QColor (Qt::UserRole on the "Kolor" cell).
    static constexpr int RolaKoloru = Qt::UserRole;

    explicit ModelZestawuEdytora(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores a typed text in an editable cell, then reports the end of the edit.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Rows of the set in the editor's order under their groups; no set leaves the grid empty.
    void Wypelnij(const _ReceptaParamSet *zestaw);

    bool CzyPozycja(int wiersz) const;
    bool CzyGrupa(int wiersz) const;
    QString NazwaZestawu(int wiersz) const;
    int Pozycja(int wiersz) const; // -1 for a group row
    bool KodKreskowy(int wiersz) const;
    QString Tekst(int wiersz, int kolumna) const;
    void UstawTekst(int wiersz, int kolumna, const QString &tekst);
    QColor Kolor(int wiersz) const;
    void UstawKolor(int wiersz, const QColor &kolor);

    // The item positions in the editor's row order.
    static const std::array<int, LiczbaPozycjiZestawu> &KolejnoscPozycji();
    // The "Kolor" cell's HTML: the word "kolor" in the colour, then a "..." link to the row.
    static QString HtmlKoloru(const QColor &kolor, int wiersz);

signals:
    void EdycjaZakonczona(int wiersz);

private:
    struct Wiersz {
        bool grupa = false;
        QString zestaw;
        int pozycja = -1;
        bool kod = false;
        std::array<QString, LiczbaKolumn> teksty;
        QColor kolor;
    };
    static Wiersz WierszPozycji(const _ReceptaParamSet &zestaw, int pozycja);
    bool Edytowalna(int wiersz, int kolumna) const;
    bool Srebrna(int wiersz, int kolumna) const;

    QList<Wiersz> wiersze;
};
