#pragma once

#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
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
        QString klucz;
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
    QString Klucz(int w) const override { return w >= 0 && w < wiersze.size() ? wiersze[w].klucz : QString(); }
    void UsunWiersz(int w) override { wiersze.removeAt(w); }

    // An e-prescription row: number of packages, status and the issue date.
    void dodajRecepte(int id, const QString &status, const QString &data = QStringLiteral("01-03-2027"),
                      const QString &liczba = QStringLiteral("1"))
    {
        wiersze << Wiersz{id,
                          {QString(), QString(), QString(), liczba, QString(), QString(), status, QString(), data},
                          6,
                          false,
                          QString()};
    }
    // A referral row: the name cell with its markup, and the status.
    void dodajSkierowanie(int id, const QString &nazwa, const QString &status)
    {
        wiersze << Wiersz{id, {QString(), nazwa, QString(), status}, 3, false, QString()};
    }

    // The e-prescription rows' status, key and uncertain send as a refilled list shows them.
    void OdswiezERecepty(TDataModuleFak &dm)
    {
        for (Wiersz &w : wiersze) {
            const Rezultat<std::optional<WierszERecepty>> r = LinieEReceptWBazie::Wczytaj(dm, w.id);
            if (!r || !r->has_value())
                continue;
            w.komorki[w.kolumnaStatusu] = (*r)->status;
            w.klucz = (*r)->kluczPakiet;
            w.niepewny = NiepewneWysylkiWBazie::Niepewna(**r);
        }
    }

    // A referral grid of one row showing the stored referral as a refilled list would; a referral
    // that is not stored shows as unsent.
    static SiatkaTestowa Skierowanie(TDataModuleFak &dm, int ider)
    {
        const Rezultat<std::optional<WierszSkierowania>> w = ESkierowaniaWBazie::Wczytaj(dm, ider);
        const WierszSkierowania stan = w && w->has_value() ? **w : WierszSkierowania();
        SiatkaTestowa siatka;
        siatka.dodajSkierowanie(ider, stan.nazwa, stan.status);
        siatka.wiersze.last().klucz = stan.klucz;
        return siatka;
    }
};
