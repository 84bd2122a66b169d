#pragma once

#include "common/Rezultat.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"
#include "registers/UstawieniaERecepty.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDataModuleFak;

// A refused save: the message to show, the control it is about (objectName; every check names one) and,
// for a malformed OID, the request to put the OID prefix into that edit with the caret at its end
// (the message then says what the edit lost to it).
struct BladZapisu {
    QString komunikat;
    QString kontrolka;
    bool wstawPrefiksOid = false;
};

// What "Zapisz" of the profile editor checks, besides the e-prescription values.
struct DaneZapisuProfilu {
    UstawieniaERecepty ustawienia;
    int tryb = 1; // 1 edit, 3 view, 4 edit without the profile name and the password
    QString nazwaProfilu;
    bool hasloWlaczone = false; // "Dostęp do profilu na hasło"
    QString haslo1;
    QString haslo2;
    QString zapisaneHaslo; // PASS as stored: a hash, a legacy clear value or empty
    // The profile as the editor opened it: the row is written only while it still reads so. None:
    // whatever is stored is overwritten (the user chose to).
    std::optional<StanWiersza> wczytany;
};

// The rules of saving a practice profile: the checks in their fixed order, the password to store
// and the copy of the saved values back into the editor's record.
class ZapisProfilu
{
public:
    // "2.16.840.1.113883.3.4424.2.7.": every OID of a practice or entity starts with it.
    static QString PrefiksOid() { return QStringLiteral("2.16.840.1.113883.3.4424.2.7."); }

    // The first failing check, or nothing when the profile may be saved. Which checks apply
    // follows the issuer type and the mode only.
    static std::optional<BladZapisu> Sprawdz(const DaneZapisuProfilu &dane);

    // An editable list: empty passes when allowed, otherwise its text must be one of the items,
    // letter case aside.
    static std::optional<BladZapisu> SprawdzListe(const QString &tekst, const QStringList &pozycje,
                                                  const QString &etykieta, const QString &komunikat, bool puste,
                                                  const QString &kontrolka);

    // PASS to write: a fresh hash of a new password, the stored value when the password is kept,
    // empty when access by password is off.
    static QString HasloDoZapisu(const DaneZapisuProfilu &dane);

    // Writes the row unless another program changed or deleted it since dane.wczytany: wiersz holds
    // the values of the general pages; the e-settings text, the password and the profile name come
    // from dane. On success the saved values go into profil; a failure gives the message of the
    // refused write.
    static Rezultat<ZmianaWiersza> Zapisz(TDataModuleFak &dm, const DaneZapisuProfilu &dane,
                                          _ReceptaWystawcaInfo wiersz, _ReceptaWystawcaInfo &profil);
    static QString NieZapisano() { return QStringLiteral("Nie można zapisać profilu w bazie danych."); }

    // The values a save wrote go back into the editor's record (header and password excepted).
    static void KopiujZapisane(const _ReceptaWystawcaInfo &zapisany, _ReceptaWystawcaInfo &profil);

private:
    static bool hasloZachowane(const DaneZapisuProfilu &dane);
};
