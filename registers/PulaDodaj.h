#pragma once

#include "common/Rezultat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataModuleFak;

// State and rules of the number pool editor: a new pool typed by hand, or an existing pool whose
// last used number moves and whose active flag switches.
class PulaDodaj
{
public:
    bool Nowy = true;
    int IdProfilu = -1;
    int IdPuli = -1;
    QString NumerBZapisany; // stored last used number, check digit recomputed; empty for a new pool
    QStringList ListaRecept;

    // The editor's fields.
    QString numerP;
    QString numerO;
    QString numerB;
    bool aktywna = true;
    QDateTime dataWstawienia;

    // Fills the fields for a new pool (idPuli -1) or from the stored row; the loader's message
    // when the row cannot be read.
    Rezultat<> Przygotuj(TDataModuleFak &dm, int idPuli);

    struct Stan {
        QString liczbaRecept;
        QString liczbaDoWydruku;
        bool nastepny = false;
        bool poprzedni = false;
    };
    Stan Odswiez() const;

    // The step buttons; false when the number did not move.
    bool Nastepny();
    bool Poprzedni();

    // The checks of the typed numbers in order; false with the message to show.
    bool SprawdzNumery(QString &komunikat) const;
    // A new pool's numbers that blank-form sets already hold, one message each (none for an
    // existing pool); the reason when the sets cannot be read.
    Rezultat<QStringList> NumeryWZestawach(TDataModuleFak &dm) const;
    // The checks of "Zapisz" in order, then the write; the failure is the message to show.
    Rezultat<> Zapisz(TDataModuleFak &dm);

    static QString TekstDaty(const QDateTime &data) { return data.toString(QStringLiteral("dd-MM-yyyy hh:mm")); }
};
