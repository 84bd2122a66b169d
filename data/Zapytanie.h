#pragma once

#include "common/Rezultat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Polaczenie;

// One SQL statement with bound values. Its rows are read at once and kept, so the file is never
// left locked by a half-read result while a window waits for the user. Fields are found by
// column name without regard to case; NULL reads as the empty text, 0 or false. After a failure
// the query holds no rows, so a loop over it ends at once.
class Zapytanie
{
public:
    explicit Zapytanie(const Polaczenie *polaczenie = nullptr);
    ~Zapytanie();
    Zapytanie(const Zapytanie &) = delete;
    Zapytanie &operator=(const Zapytanie &) = delete;

    void ustawPolaczenie(const Polaczenie *polaczenie);

    // Runs one statement; "?" in the text take the values in order. With zwracaWiersze the
    // first row (if any) becomes current. Dates are bound as ISO texts, bools as 1/0. A failure
    // carries the database's reason.
    [[nodiscard]] Rezultat<> wykonaj(const QString &sql, const QVariantList &parametry = {}, bool zwracaWiersze = true);
    void zamknij();

    bool eof() const { return biezacy_ >= wiersze_.size(); }
    bool isEmpty() const { return wiersze_.isEmpty(); }
    void next();

    // Hands the rows over (the query is empty afterwards); for models that keep them.
    QList<QVariantList> zabierzWiersze();

    int liczbaKolumn() const;
    QString nazwaKolumny(int i) const;
    bool maPole(const QString &nazwa) const;
    bool isNull(const QString &nazwa) const;

    QVariant wartosc(const QString &nazwa) const;
    QVariant wartosc(int kolumna) const;
    QString tekst(const QString &nazwa) const;
    int liczba(const QString &nazwa, int gdyNull = 0) const;
    qint64 liczba64(const QString &nazwa) const;
    double rzeczywista(const QString &nazwa) const;
    bool logiczna(const QString &nazwa) const;
    QDate data(const QString &nazwa) const;
    QDateTime dataCzas(const QString &nazwa) const;

    // Key of the row the last INSERT on this connection added.
    qint64 ostatnieId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE on this connection.
    int liczbaZmian() const;

    // How values are written into the database (shared with the savers).
    static QString tekstDaty(const QDate &d);
    static QString tekstDatyCzasu(const QDateTime &d);

private:
    int kolumna(const QString &nazwa) const;
    const QVariant &pole(const QString &nazwa) const;

    const Polaczenie *polaczenie_ = nullptr;
    QStringList nazwy_;
    QHash<QString, int> kolumny_;
    QList<QVariantList> wiersze_;
    qsizetype biezacy_ = 0;
};
