#pragma once

#include "common/Rezultat.h"
#include "data/PuleWBazie.h"
#include "registers/EdycjaWiersza.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataModuleFak;

// State and rules of the number pool editor: a new pool typed by hand, or an existing pool whose
// last used number moves and whose active flag switches.
class PulaDodaj : public EdycjaWiersza<PuleWBazie::WierszPuli>
{
public:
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

    // The checks of the typed numbers in order; false with the message to show and the field it
    // refuses (objectName).
    bool SprawdzNumery(QString &komunikat, QString &pole) const;
    // A new pool's numbers that blank-form sets already hold, one message each (none for an
    // existing pool); the reason when the sets cannot be read.
    Rezultat<QStringList> NumeryWZestawach(TDataModuleFak &dm) const;
    // "Zapisz" runs the checks in order, then the write: a new pool is added, an existing one written
    // only while it is as loaded. Nadpisz writes what was typed over another program's change, a
    // number it handed out staying handed out; WczytajZapisany puts the pool as stored now into the
    // fields. A new pool's id is not read back: the editor closes once it is stored.
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać puli numerów."); }

    static QString TekstDaty(const QDateTime &data) { return data.toString(QStringLiteral("dd-MM-yyyy hh:mm")); }

private:
    void pokaz(const PuleWBazie::WierszPuli &w);
    Rezultat<PuleWBazie::WierszPuli> doZapisu() override;
    Rezultat<ZmianaWiersza> dodaj(PuleWBazie::WierszPuli &w, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(PuleWBazie::WierszPuli &w, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const PuleWBazie::WierszPuli &) override {}
    Rezultat<bool> wczytajZapisany() override;

    TDataModuleFak *dm_ = nullptr;
};
