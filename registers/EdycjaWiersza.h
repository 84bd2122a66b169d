#pragma once

#include "common/Rezultat.h"
#include "data/KomunikatBazy.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <optional>
#include <utility>

// What an editor of one register row keeps between its saves, and its steps as ZapisEdytora takes
// them: whether the row is new, and the row's state as loaded or last saved, which the next save of
// an existing row compares with. The editor's logic gives only what differs: its checks and the
// record to store, its stores of a new and of an existing row, and its load.
template <typename Rekord>
class EdycjaWiersza
{
public:
    bool Nowy = true;

    // "Zapisz": a new row is added, an existing one written only while it is as this editor loaded
    // or last saved it. The failure is the message to show.
    [[nodiscard]] Rezultat<ZmianaWiersza> Zapisz() { return zapisz(wczytany_); }
    // After another program changed the row: writes what was typed over it.
    [[nodiscard]] Rezultat<ZmianaWiersza> Nadpisz() { return zapisz(std::nullopt); }
    // After another program changed the row: the stored row into the editor; false when it is gone.
    [[nodiscard]] Rezultat<bool> WczytajZapisany() { return wczytajZapisany(); }
    // The field the last save's checks refused (objectName), which the window shows; empty when no
    // check refused it.
    const QString &PoleOdmowy() const { return poleOdmowy_; }

protected:
    EdycjaWiersza() = default;
    EdycjaWiersza(const EdycjaWiersza &) = default;
    EdycjaWiersza &operator=(const EdycjaWiersza &) = default;
    virtual ~EdycjaWiersza() = default;

    // After another program deleted the row: what was typed stored as a new row. A logic whose list
    // takes new rows makes it public.
    [[nodiscard]] Rezultat<ZmianaWiersza> ZapiszJakoNowy()
    {
        Nowy = true;
        return Zapisz();
    }

    // The row's state as read with it; none before a row is read.
    void Wczytany(std::optional<StanWiersza> stan) { wczytany_ = std::move(stan); }

    // A check of doZapisu refusing the field (objectName): the message to show.
    [[nodiscard]] Rezultat<Rekord> Odmowa(const QString &komunikat, const QString &pole)
    {
        poleOdmowy_ = pole;
        return Rezultat<Rekord>::Blad(komunikat);
    }

    // A store's outcome, its failure put under what was not saved.
    [[nodiscard]] static Rezultat<ZmianaWiersza> OpiszNiepowodzenie(const QString &nieZapisano,
                                                                    const Rezultat<ZmianaWiersza> &zmiana)
    {
        if (!zmiana)
            return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(nieZapisano, zmiana.blad()));
        return zmiana;
    }
    // A new row that dodano stored, its state read for the next save; a failure under nieZapisano.
    [[nodiscard]] static Rezultat<ZmianaWiersza> Dodany(const QString &nieZapisano, const Rezultat<> &dodano,
                                                        const Polaczenie &polaczenie, const WierszTabeli &wiersz,
                                                        StanWiersza &stan)
    {
        if (!dodano)
            return OpiszNiepowodzenie(nieZapisano, dodano.niepowodzenie());
        return OpiszNiepowodzenie(nieZapisano, StanNowego(polaczenie, wiersz, stan));
    }

private:
    // The checks in their order and the record to store; the failure is the message to show.
    virtual Rezultat<Rekord> doZapisu() = 0;
    // A new row: the record stored (its key put into it), stan its state where it is read; a failure
    // gives the message to show.
    virtual Rezultat<ZmianaWiersza> dodaj(Rekord &rekord, StanWiersza &stan) = 0;
    // An existing row: the record written only while the row reads as jakWczytany (none: whatever
    // is stored), stan its state as written; a failure gives the message to show.
    virtual Rezultat<ZmianaWiersza> zmien(Rekord &rekord, const std::optional<StanWiersza> &jakWczytany,
                                          StanWiersza &stan) = 0;
    // After a save: the stored record goes back into the editor.
    virtual void zapisano(const Rekord &rekord) = 0;
    virtual Rezultat<bool> wczytajZapisany() = 0;

    Rezultat<ZmianaWiersza> zapisz(const std::optional<StanWiersza> &jakWczytany)
    {
        poleOdmowy_.clear();
        Rezultat<Rekord> rekord = doZapisu();
        if (!rekord)
            return rekord.niepowodzenie();
        StanWiersza stan;
        const Rezultat<ZmianaWiersza> zmiana = Nowy ? dodaj(*rekord, stan) : zmien(*rekord, jakWczytany, stan);
        if (zmiana && *zmiana == ZmianaWiersza::Zapisana) {
            wczytany_ = stan;
            Nowy = false;
            zapisano(*rekord);
        }
        return zmiana;
    }

    std::optional<StanWiersza> wczytany_; // the row's state as loaded or last saved
    QString poleOdmowy_;
};
