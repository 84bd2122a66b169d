#pragma once

#include "common/Rezultat.h"
#include "data/PuleWBazie.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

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
    // when the row cannot be read. The editor's saves go to dm.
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
    // The checks of "Zapisz" in order, then the write: a new pool is added, an existing one written
    // only while it is as loaded. The failure is the message to show.
    Rezultat<ZmianaWiersza> Zapisz();
    // What was typed over another program's change; a number it handed out stays handed out.
    Rezultat<ZmianaWiersza> Nadpisz();
    // The pool as stored now into the fields; false when it is gone.
    Rezultat<bool> WczytajZapisany();
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać puli numerów."); }

    static QString TekstDaty(const QDateTime &data) { return data.toString(QStringLiteral("dd-MM-yyyy hh:mm")); }

private:
    void pokaz(const PuleWBazie::WierszPuli &w);
    Rezultat<ZmianaWiersza> zapisz(bool nadpisz);

    TDataModuleFak *dm_ = nullptr;
    std::optional<StanWiersza> wczytany_; // the pool's state as loaded or last saved
};
