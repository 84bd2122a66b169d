#pragma once

#include "common/Rezultat.h"
#include "data/ZmianaWiersza.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class TDataModuleFak;

// One row of erecepty3: one e-prescription line of a profile and patient.
struct WierszERecepty {
    int ider = -1;
    int id_pacjent = -1;
    int id_profil = -1;
    QDate data;
    QString status;
    QString idrecepty;
    QString nrrecepty;
    QString pin;
    QString kluczPakiet;
    QString KluczRecepty;
    QString typ;
    QString rodzaj;
    QString tresc;
    QString nazwa;

    bool operator==(const WierszERecepty &) const = default;
};

// Reads and writes of the e-prescription lines (table erecepty3). Every value is bound; a failure
// carries the database's reason.
namespace LinieEReceptWBazie {

// The row, or no row when it does not exist.
Rezultat<std::optional<WierszERecepty>> Wczytaj(TDataModuleFak &dm, int ider);
// The lines of a profile and patient by id, newest or oldest first.
Rezultat<QList<WierszERecepty>> Wiersze(TDataModuleFak &dm, int idProfil, int idPacjent, bool odNajnowszego);
// Inserts an unsent line (status and pin empty) and gives it its ider; false when its profile is gone (nothing
// written).
Rezultat<bool> Dodaj(TDataModuleFak &dm, WierszERecepty &wiersz);
// An edit: name, record and type replaced, status and pin emptied; the rest is kept. A line of a profile that is
// gone fails with ProfilDokumentu::kUsunietyZBazy.
Rezultat<> ZmienTresc(TDataModuleFak &dm, int ider, const QString &nazwa, const QString &tresc, const QString &typ);
// The line's columns, every one but its key.
WierszTabeli Wiersz(int ider);
// The row with the state of those columns; none when it does not exist.
Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> WczytajZeStanem(TDataModuleFak &dm, int ider);
// The edit of ZmienTresc through ZapiszJesliNiezmieniony, made only while the row is stored as in
// wczytany (none: over whatever is stored); a row deleted meanwhile is not written. poZapisie takes
// the state as written.
Rezultat<ZmianaWiersza> ZmienTrescJesliNiezmieniona(TDataModuleFak &dm, int ider, const QString &nazwa,
                                                    const QString &tresc, const QString &typ,
                                                    const std::optional<StanWiersza> &wczytany,
                                                    StanWiersza *poZapisie = nullptr);
// A copy of the row as a new unsent line of the profile and patient dated dzien: its id, or -1 when
// the source row or the profile is gone.
Rezultat<int> Powiel(TDataModuleFak &dm, int ider, int idProfil, int idPacjent, const QDate &dzien);
// Deletes the line while it is unsent with the key column as read; false when another program sent,
// claimed, changed or deleted it meanwhile.
Rezultat<bool> UsunNiewyslana(TDataModuleFak &dm, int ider, const QString &kluczPakiet);

// What P1 gave one prescription of a sent package, and the claim its send wrote on the row.
struct WyslanaLinia {
    int ider = -1;
    QString zajeta;
    QString idrecepty;
    QString nrrecepty;
    QString KluczRecepty;
};
// Stores the answer of a send in one transaction: numbers, keys, the package's access code and key,
// the date and status "OK", each only over a row still unsent and holding its send's claim. Gives the
// ids whose row is gone, was sent or claimed by another run meanwhile; a failure when the transaction
// fails (nothing stored).
Rezultat<QList<int>> ZapiszWyslanie(TDataModuleFak &dm, const QList<WyslanaLinia> &linie, const QString &pin,
                                    const QString &kluczPakiet, const QDate &dzien);
// A cancellation answered "OK": access code emptied, status "Anulowana", written through the guarded
// store only while the row holds the cancellation's claim in its status; false when it does not.
Rezultat<bool> ZapiszAnulowanie(TDataModuleFak &dm, int ider, const QString &zajeta);
// (nazwa, tresc) of every compounded line ("R") by name: of every profile, or of the one given.
Rezultat<QList<QPair<QString, QString>>> LinieRecepturowe(TDataModuleFak &dm, bool wszystkieProfile, int idProfil);

} // namespace LinieEReceptWBazie
