#pragma once

#include "common/Rezultat.h"
#include "data/IndeksPacjentow.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Polaczenie;
class Zapytanie;

// The patients register (D_PACJENT) as the grid shows it: the first page comes at once, further
// pages as the view scrolls (canFetchMore/fetchMore); the matches are never counted. A surname
// filter in the default order is matched on an in-memory copy of the surnames (IndeksPacjentow),
// with the same LIKE as the database's, and only the rows shown are read from the file. Filter texts and the sort
// are bound values or chosen from a fixed list of fields, never pasted into the SQL.
class PacjenciRejestr : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int RozmiarStrony = 256;

    struct Filtr {
        QString pesel;    // prefix
        QString nazwisko; // substring
        QString dataUr;   // substring
    };

    explicit PacjenciRejestr(const Polaczenie *polaczenie, QObject *parent = nullptr);

    void ustawFiltr(const Filtr &filtr) { filtr_ = filtr; }
    const Filtr &filtr() const { return filtr_; }
    // pole: one of the grid's fields; false (sort unchanged) for any other name.
    bool ustawSortowanie(const QString &pole, bool malejaco);
    QString poleSortowania() const { return poleSortowania_; } // empty: by surname and first name
    bool malejaco() const { return malejaco_; }

    // Reads the first page of the filter; a failure leaves the model empty (and closed).
    [[nodiscard]] Rezultat<> odswiez();
    void zamknij();
    bool otwarty() const { return otwarty_; }

    // The grid's fields, in column order, and their headers.
    static const QStringList &PolaSiatki();
    static QString NaglowekPola(const QString &pole);

    // Values of a read row, by column name without regard to case.
    int kolumna(const QString &nazwa) const;
    QVariant wartosc(int wiersz, const QString &kolumna) const;
    QString tekst(int wiersz, const QString &kolumna) const;
    int idp(int wiersz) const;
    // The read row of the patient, -1 when it is not read (yet).
    int wierszPacjenta(int idp) const;
    // Reads pages (up to 16) until the patient's row is read; -1 when it is not among them.
    int doczytajDoPacjenta(int idp);

    // Every column name of D_PACJENT in table order, and every row of the current filter and
    // order, read page by page; stops early when krok returns false.
    QStringList nazwyKolumn() const { return nazwy_; }
    [[nodiscard]] Rezultat<> przejdzWszystkie(const std::function<bool(const Zapytanie &q)> &krok) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // A further page could not be read: the list ends short of the rows the filter matches.
    void bladOdczytu(const QString &powod);

private:
    QString warunek(QVariantList &parametry) const;
    QString porzadek() const;
    Rezultat<> czytajStrone(Zapytanie &q, int od, int ile) const;
    bool zIndeksu() const;
    // LIKE patterns of the filter boxes as the SQL binds them; an empty one is no condition.
    struct Wzorce {
        QByteArray pesel;
        QByteArray nazwisko;
        QByteArray dataUr;
    };
    Wzorce wzorce() const;
    Rezultat<> czytajStroneZIndeksu(Zapytanie &q, int ile, QList<QVariantList> &strona);
    Rezultat<> czytajStrone(Zapytanie &q, QList<QVariantList> &strona);
    void zapamietajKolumny(const Zapytanie &q);

    const Polaczenie *polaczenie_;
    Filtr filtr_;
    QString poleSortowania_;
    bool malejaco_ = false;
    bool otwarty_ = false;
    bool pobiera_ = false;
    bool wiecej_ = false; // the last page read was full
    IndeksPacjentow indeks_;
    qsizetype pozycjaIndeksu_ = 0; // where the next page's scan of the copy begins
    int wersjaIndeksu_ = 0;        // the copy's reading that pozycjaIndeksu_ belongs to
    QStringList nazwy_;
    QHash<QString, int> kolumny_;
    QList<QVariantList> wiersze_;
    QList<int> kolumnySiatki_; // index into a row for each grid column
};
