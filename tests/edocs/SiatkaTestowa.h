#pragma once

#include "edocs/SiatkaEDokumentow.h"

#include <QList>
#include <QStringList>

// A grid of plain rows: the id and the texts of the cells, the status read from the row's status cell.
class SiatkaTestowa : public SiatkaEDokumentow
{
public:
    struct Wiersz {
        int id;
        QStringList komorki;
        int kolumnaStatusu = 6;
        bool niepewny = false;
    };

    QList<Wiersz> wiersze;

    int LiczbaWierszy() const override { return int(wiersze.size()); }
    QString Tekst(int w, int k) const override
    {
        return w >= 0 && w < wiersze.size() ? wiersze[w].komorki.value(k) : QString();
    }
    int Id(int w) const override { return w >= 0 && w < wiersze.size() ? wiersze[w].id : -1; }
    QString Status(int w) const override
    {
        return w >= 0 && w < wiersze.size() ? wiersze[w].komorki.value(wiersze[w].kolumnaStatusu) : QString();
    }
    bool Niepewny(int w) const override { return w >= 0 && w < wiersze.size() && wiersze[w].niepewny; }
    void UsunWiersz(int w) override { wiersze.removeAt(w); }

    // An e-prescription row: number of packages, status and the issue date.
    void dodajRecepte(int id, const QString &status, const QString &data = QStringLiteral("01-03-2027"),
                      const QString &liczba = QStringLiteral("1"))
    {
        wiersze << Wiersz{id, {QString(), QString(), QString(), liczba, QString(), QString(), status, QString(), data}};
    }
    // A referral row: the name cell with its markup, and the status.
    void dodajSkierowanie(int id, const QString &nazwa, const QString &status)
    {
        wiersze << Wiersz{id, {QString(), nazwa, QString(), status}, 3};
    }
};
