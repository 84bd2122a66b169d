#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QDate>
#include <QString>

#include <optional>

class TDataModuleFak;

// One row of eskierowania: one e-referral of a profile and patient.
struct WierszSkierowania {
    int ider = -1;
    int id_pacjent = -1;
    int id_profil = -1;
    QDate data;
    QDate data_anulowania;
    QString status;
    QString numer;
    QString pin;
    QString klucz;
    QString tresc;
    QString nazwa;
    QString nfz;
    int typ = 0;

    bool operator==(const WierszSkierowania &) const = default;
};

// Reads and writes of the e-referral rows (table eskierowania). Every value is bound; a failure
// carries the database's reason.
namespace ESkierowaniaWBazie {

// The row, or no row when it does not exist.
Rezultat<std::optional<WierszSkierowania>> Wczytaj(TDataModuleFak &dm, int ider);
// A new unsent referral (status and pin empty); ider is filled in. False when its profile is gone (nothing written).
Rezultat<bool> Dodaj(TDataModuleFak &dm, WierszSkierowania &wiersz);
// An edit saved: owner, date, title, record and refund written, status and pin emptied, kind kept. Under a profile
// that is gone it fails with ProfilDokumentu::kUsunietyZBazy.
Rezultat<> ZapiszEdycje(TDataModuleFak &dm, const WierszSkierowania &wiersz);
// The referral's columns, every one but its key.
WierszTabeli Wiersz(int ider);
// The row with the state of those columns; none when it does not exist.
Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> WczytajZeStanem(TDataModuleFak &dm, int ider);
// The edit of ZapiszEdycje through ZapiszJesliNiezmieniony, made only while the row is stored as in
// wczytany (none: over whatever is stored); a row deleted meanwhile is not written. poZapisie takes
// the state as written.
Rezultat<ZmianaWiersza> ZapiszEdycjeJesliNiezmieniona(TDataModuleFak &dm, const WierszSkierowania &wiersz,
                                                      const std::optional<StanWiersza> &wczytany,
                                                      StanWiersza *poZapisie = nullptr);
// A send answered "OK", stored only over a row still unsent and holding the send's claim (zajeta) in
// its key column; false when it is gone, sent or claimed by another run meanwhile.
Rezultat<bool> ZapiszWyslanie(TDataModuleFak &dm, int ider, const QString &zajeta, const QString &numer,
                              const QString &pin, const QString &klucz, const QDate &dzien);
// A cancellation answered "OK", written through the guarded store only while the row holds the
// cancellation's claim in its status; false when it does not.
Rezultat<bool> ZapiszAnulowanie(TDataModuleFak &dm, int ider, const QString &zajeta, const QDate &dzien);
// Deletes the referral while it is unsent with the key column as read; false when another program
// sent, claimed, changed or deleted it meanwhile.
Rezultat<bool> UsunNiewyslane(TDataModuleFak &dm, int ider, const QString &klucz);

} // namespace ESkierowaniaWBazie
