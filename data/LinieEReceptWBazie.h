#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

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
};

// Reads and writes of the e-prescription lines (table erecepty3). Every value is bound; on failure
// the functions return false with the database's reason in blad.
namespace LinieEReceptWBazie {

// False with an empty blad when the row does not exist.
bool Wczytaj(TDataModuleFak &dm, int ider, WierszERecepty &wiersz, QString &blad);
// The lines of a profile and patient by id, newest or oldest first.
bool Wiersze(TDataModuleFak &dm, int idProfil, int idPacjent, bool odNajnowszego, QList<WierszERecepty> &wiersze,
             QString &blad);
// Inserts an unsent line (status and pin empty) and gives it its ider.
[[nodiscard]] bool Dodaj(TDataModuleFak &dm, WierszERecepty &wiersz, QString &blad);
// An edit: name, record and type replaced, status and pin emptied; the rest is kept.
[[nodiscard]] bool ZmienTresc(TDataModuleFak &dm, int ider, const QString &nazwa, const QString &tresc, const QString &typ,
                QString &blad);
// A copy of the row as a new unsent line of the profile and patient dated dzien; noweId -1 and true
// when the source row is gone.
[[nodiscard]] bool Powiel(TDataModuleFak &dm, int ider, int idProfil, int idPacjent, const QDate &dzien, int &noweId, QString &blad);
[[nodiscard]] bool Usun(TDataModuleFak &dm, int ider, QString &blad);

// What P1 gave one prescription of a sent package.
struct WyslanaLinia {
    int ider = -1;
    QString idrecepty;
    QString nrrecepty;
    QString KluczRecepty;
};
// Stores the answer of a send in one transaction: numbers, keys, the package's access code and key,
// the date and status "OK". brakujace receives the ids whose row is gone. False (nothing stored) when
// the transaction fails.
[[nodiscard]] bool ZapiszWyslanie(TDataModuleFak &dm, const QList<WyslanaLinia> &linie, const QString &pin,
                    const QString &kluczPakiet, const QDate &dzien, QList<int> &brakujace, QString &blad);
// A cancellation answered "OK": access code emptied, status "Anulowana".
[[nodiscard]] bool ZapiszAnulowanie(TDataModuleFak &dm, int ider, QString &blad);
// (nazwa, tresc) of every compounded line ("R") by name: of every profile, or of the one given.
bool LinieRecepturowe(TDataModuleFak &dm, bool wszystkieProfile, int idProfil, QList<QPair<QString, QString>> &linie,
                      QString &blad);

} // namespace LinieEReceptWBazie
