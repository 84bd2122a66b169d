#pragma once

#include <QDate>
#include <QString>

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
};

// Reads and writes of the e-referral rows (table eskierowania). Every value is bound; on failure the
// functions return false with the database's reason in blad.
namespace ESkierowaniaWBazie {

// False with an empty blad when the row does not exist.
bool Wczytaj(TDataModuleFak &dm, int ider, WierszSkierowania &wiersz, QString &blad);
// A new unsent referral (status and pin empty); ider is filled in.
[[nodiscard]] bool Dodaj(TDataModuleFak &dm, WierszSkierowania &wiersz, QString &blad);
// An edit saved: owner, date, title, record and refund written, status and pin emptied, kind kept.
[[nodiscard]] bool ZapiszEdycje(TDataModuleFak &dm, const WierszSkierowania &wiersz, QString &blad);
// A send answered "OK"; false also when the row is gone.
[[nodiscard]] bool ZapiszWyslanie(TDataModuleFak &dm, int ider, const QString &numer, const QString &pin,
                                  const QString &klucz, const QDate &dzien, QString &blad);
// A cancellation answered "OK"; false also when the row is gone.
[[nodiscard]] bool ZapiszAnulowanie(TDataModuleFak &dm, int ider, const QDate &dzien, QString &blad);
[[nodiscard]] bool Usun(TDataModuleFak &dm, int ider, QString &blad);

} // namespace ESkierowaniaWBazie
