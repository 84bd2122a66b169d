#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "data/Konfiguracja.h"
#include "data/MapaRekordu.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ZmianaWiersza.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TDataModuleFak;

// How profiles (_ReceptaWystawcaInfo, D_SWIAD), their number pools (_PulaNumerow, D_PULE) and
// examination types (_BadaniaTyp, D_BADANIA_TYP) map onto their tables, and the services on them
// beside the data module's WczytajProfil, UsunProfil, WczytajPule, ZapiszNumerPuli and
// WczytajTypyBadan.
namespace ProfilePuleWBazie {

using MapaProfilu = MapaRekordu<_ReceptaWystawcaInfo>;
using MapaPuli = MapaRekordu<_PulaNumerow>;
using MapaTypuBadan = MapaRekordu<_BadaniaTyp>;

const MapaProfilu &mapaProfilu();
const MapaPuli &mapaPuli();
const MapaTypuBadan &mapaTypuBadan();

// Fills a profile from the current row of a D_SWIAD query, with the loader's normalisations; a
// profile without a numbering type takes the NadrukRecept setting of ustawienia.
void CzytajProfil(const Zapytanie &q, const Konfiguracja::SekcjaUstawienia &ustawienia, _ReceptaWystawcaInfo &profil);
// Adds a D_SWIAD row with the profile's name and an empty password and loads it back, so the
// record carries its new key. Fails (ids -1) when the row could not be added or read back.
[[nodiscard]] Rezultat<> DodajProfil(TDataModuleFak &dane, _ReceptaWystawcaInfo &profil);
// Every profile, by name in Polish order.
[[nodiscard]] Rezultat<QList<_ReceptaWystawcaInfo>> WczytajProfileWgNazwy(TDataModuleFak &dane);
// Stores the profile's password hash in PASS through ZapiszJesliNiezmieniony, only while PASS still
// holds sprawdzone, the stored value the password was checked against.
[[nodiscard]] Rezultat<ZmianaWiersza> ZapiszHasloProfilu(TDataModuleFak &dane, int idProfilu, const QString &skrot,
                                                         const QString &sprawdzone);

// How many of the profile's e-prescription lines and e-referrals are issued: sent and not cancelled.
[[nodiscard]] Rezultat<int> LiczbaWystawionychEDokumentow(TDataModuleFak &dane, int idProfilu);

// What the delete of a profile did: the profile went, or nothing went as a run claimed one of its documents since
// the user agreed.
enum class UsuniecieProfilu { Usuniety, WysylkaWMiedzyczasie };

// Deletes the profile as "Usuń profil" does; its pools and examination types go with it by their cascading keys, its
// e-documents stay in the file under its id. Only while each of its lines and referrals that a run claimed
// (NiepewneWysylkiWBazie::OznaczoneProfilu) holds one of oznaczenia, the marks the user agreed to lose (those of
// runs that ended). A profile gone already fails. The data module's UsunProfil, unguarded, takes back a new profile
// whose editor was cancelled.
[[nodiscard]] Rezultat<UsuniecieProfilu> UsunProfil(TDataModuleFak &dane, int idProfilu,
                                                    const QSet<QString> &oznaczenia);

// The number a new prescription gets from its pools, or the pool message saying why there is
// none (no pool of the kind, every pool used up); nothing was taken then.
struct NumerZPuli {
    QString numer;
    int idPuli = -1;
    QString brakNumeru;
};

// Gives out the next number of the kind as PobierzWolnyNumer does, but from the profile's pools as
// stored right now (as WczytajPule reads them: a pool another program added or switched on is
// used, one it switched off is not) and under the write lock, and stores numerB in the same step:
// two programs on one file never get the same number. pule become the stored pools. A database
// error fails.
[[nodiscard]] Rezultat<NumerZPuli> PobierzNumerZBazy(TDataModuleFak &dane, int idProfilu, _PulaNumerowLista &pule,
                                                     const QString &typ, bool bezNumerow);

// Numbered blanks: takes up to liczba numbers of pool idPuli as stored right now (fewer when it
// runs out) and stores its numerB in the same step. poprzedni gets numerB from before; pule
// follow. A database error fails with nothing taken.
[[nodiscard]] Rezultat<> ZarezerwujNumery(TDataModuleFak &dane, _PulaNumerowLista &pule, int idPuli, int liczba,
                                          QStringList &numery, QString &poprzedni);
// Puts numerB back to poprzedni while it still stands on ostatni (no other program has taken a
// number since); succeeds also when another program has, as those numbers stay spent. pule
// follow the stored pool.
[[nodiscard]] Rezultat<> CofnijNumery(TDataModuleFak &dane, _PulaNumerowLista &pule, int idPuli, const QString &ostatni,
                                      const QString &poprzedni);

} // namespace ProfilePuleWBazie
