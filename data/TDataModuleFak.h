#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "data/Konfiguracja.h"
#include "data/ModelZapytania.h"
#include "data/PacjenciRejestr.h"
#include "data/Polaczenie.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptyLista.h"
#include "data/Zapytanie.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

struct _DaneRecepty;
struct _PacjentInfo;
struct _ReceptaInfo;
struct _ReceptaWystawcaInfo;
struct SL_Item;

// How one connection treats the schema step: wymus runs the upgrade even when the probe succeeds
// (the main window's "Aktualizuj bazę danych"); przed is told the notice before an upgrade starts,
// for the program to show (the data module never shows anything).
struct AktualizacjaBazy {
    bool wymus = false;
    std::function<void(const QString &komunikat)> przed;
};

// The data module of Kardelo: the practice database (keyed SQLCipher file), the two read-only
// drug bases, two scratch queries, the register queries and the loaders and savers of the
// records. Nothing here lets an error escape: whatever can fail gives a Rezultat with the reason,
// for the caller to report; a failed read never comes back as an empty list or "not found".
class TDataModuleFak
{
public:
    // ustawienia: the settings section the loaders read (shared pools, the default of a profile
    // without a numbering type); it outlives the module.
    explicit TDataModuleFak(const Konfiguracja::SekcjaUstawienia &ustawienia);
    explicit TDataModuleFak(const Konfiguracja::SekcjaUstawienia &&) = delete;
    ~TDataModuleFak();
    TDataModuleFak(const TDataModuleFak &) = delete;
    TDataModuleFak &operator=(const TDataModuleFak &) = delete;

    // The key new practice databases (copies of "tempdb") are made with; the default of the
    // database-password setting HasloBazyDanych.
    static QString DomyslneHasloBazy();

    // --- connections (opened by the main window's PolaczZBazami)
    Polaczenie ADOBaza;           // practice database, read-write, keyed
    Polaczenie ADOLeki;           // drug register base, read-only
    Polaczenie ADOLekiRefundacja; // refund base, read-only

    // Opens the practice database with its key and runs the schema step (ADOBazaAfterConnect).
    // Fails when the file is missing, damaged, of another kind, read-only, the key is wrong or
    // the schema step failed; the connection is then closed and the file unchanged. The patients
    // register is opened separately: ADOQueryPacjenci.odswiez().
    [[nodiscard]] Rezultat<> PolaczBaze(const QString &plik, const QString &haslo,
                                        const AktualizacjaBazy &aktualizacja = {});
    [[nodiscard]] Rezultat<> PolaczLeki(const QString &plik);
    [[nodiscard]] Rezultat<> PolaczLekiRefundacja(const QString &plik);
    void RozlaczWszystko();
    const Konfiguracja::SekcjaUstawienia &Ustawienia() const { return ustawienia_; }

    // Schema step run inside every connection of ADOBaza: probe, and when the probe fails or
    // WymusAktualizacjeBazy or aktualizacja.wymus is set, the notice and the whole upgrade in one
    // transaction. A failed upgrade says "Nie zaktualizowano bazy danych do nowej wersji." above
    // its step and reason.
    [[nodiscard]] Rezultat<> ADOBazaAfterConnect(const AktualizacjaBazy &aktualizacja = {});
    bool WymusAktualizacjeBazy = false;

    // --- two scratch queries on the practice database and their runners. No window runs SQL on
    // them (queries live in the *WBazie files); tests and benchmarks use them for statements of
    // their own, and disconnecting closes them with the rest.
    Zapytanie ADOQuery;
    Zapytanie ADOQuery2;
    [[nodiscard]] Rezultat<> WykonajSQL(const QString &sql, bool otworz, const QVariantList &parametry = {});
    [[nodiscard]] Rezultat<> WykonajSQL2(const QString &sql, bool otworz, const QVariantList &parametry = {});

    // --- register queries (the doctors, providers, patients and drug grids)
    ModelZapytania ADOQueryLekarze;      // select * from LEKARZE order by nazwa1
    ModelZapytania ADOQueryJednostki;    // select ... from DANE_JEDNOSTKI order by nazwa1, with display texts
    PacjenciRejestr ADOQueryPacjenci;    // D_PACJENT by nazwisko, imie (filtered, sorted, read page by page)
    ModelZapytania ADOQueryLekiWlasne;   // select * from D_LEKI_BAZA order by NAZWA
    ModelZapytania ADOQueryLekiRef;      // select * from A1 order by nazwa (refund base)
    ModelZapytania ADOQueryRejestrLekow; // select * from rejestrlekow (drug register base)

    // --- general services
    // idrl of the register row whose ean equals the EAN exactly; no value when none, the EAN is
    // empty or the drug register is not connected; the reason when the read failed.
    [[nodiscard]] Rezultat<std::optional<QString>> IdLekuPoEAN(const QString &ean);
    // The distinct non-empty short names of the providers and groups of the own drug base.
    [[nodiscard]] Rezultat<QStringList> ListaSkrotowJednostek();
    [[nodiscard]] Rezultat<QStringList> ListaGrupLekow();
    static void PodzielLinieCSV(const QString &linia, QChar separator, QStringList &pola);
    // Display texts of the providers grid.
    static QString ADOQueryJednostkikodGetText(const QVariant &kod);
    static QString ADOQueryJednostkinazwa1GetText(const ModelZapytania &model, int wiersz);

    // Every loader and saver below runs on a query of its own and leaves ADOQuery and ADOQuery2
    // alone. A delete whose statement fails gives the database message with the reason
    // (KomunikatBleduBazy); one that finds no row fails with its own message. More services of each
    // kind: data/<Kind>WBazie.h.

    // --- profiles, pools and examination types (ProfilePuleWBazie.h)
    // Fills the profile of idProfilu; a missing row leaves ids -1, or with utworz adds a row
    // with the profile's name (ids -1 when that failed, with the reason).
    [[nodiscard]] Rezultat<> WczytajProfil(_ReceptaWystawcaInfo &profil, int idProfilu, bool utworz);
    [[nodiscard]] Rezultat<> UsunProfil(int idProfilu);
    // The active pools of the profile (of every profile with shared pools); none for profile -1.
    [[nodiscard]] Rezultat<_PulaNumerowLista> WczytajPule(int idProfilu);
    [[nodiscard]] Rezultat<> ZapiszNumerPuli(int idPuli, const QString &numer, bool pomin);
    [[nodiscard]] Rezultat<_BadaniaTypyLista> WczytajTypyBadan(int idProfilu);

    // --- patients (PacjenciWBazie.h)
    // Finds the patient's row (by idp, or with szukaj by PESEL or identity document), adds it
    // when missing, updates it from the record with szukaj, and loads it back. Fails when the
    // lookup failed (the record unchanged), a needed insert failed (the record keeps its data,
    // idp -1) or the update failed (the record keeps the incoming data and the row's idp).
    // komunikat (when given) receives
    // "Dokonano aktualizacji danych pacjenta." when stored values changed, for the caller to show.
    // An empty incoming value never replaces a stored one.
    [[nodiscard]] Rezultat<> WczytajPacjenta(_PacjentInfo &pacjent, bool szukaj, QString *komunikat = nullptr);

    // --- paper prescriptions (ReceptyWBazie.h)
    // okres: 0 all, 1 today on, 2 last month, 3 last year.
    [[nodiscard]] Rezultat<_ReceptyLista> WczytajReceptyPacjenta(int idPacjenta, int okres,
                                                                 bool tylkoCykliczneLubDoWydruku);
    // The prescription and its drug lines in one transaction; fails (nothing written) also when a
    // line to update is not a stored line of this prescription.
    [[nodiscard]] Rezultat<> ZapiszRecepte(int idPacjenta, const _ReceptaInfo &recepta);
    // Marks the given prescriptions (those just printed) of the patient printed, in one transaction.
    // The idr of those no longer stored as the patient's (another program deleted them).
    [[nodiscard]] Rezultat<QList<int>> OznaczReceptyWydrukowane(int idPacjenta, const QList<int> &idRecept);

    // --- blank-form sets (ZestawyReceptWBazie.h)
    // Whether a stored set begins or ends with either number.
    [[nodiscard]] Rezultat<bool> ZestawReceptIstnieje(const QString &pierwszy, const QString &ostatni);
    // Fills the set of idZestawu; a missing row fails as well. The failure is a sentence the user can read
    // under what was not done (the database message with its reason, or the removed set).
    [[nodiscard]] Rezultat<> WczytajZestawRecept(int idZestawu, _DaneRecepty &zestaw);
    // Fails with the overlap message when a new numbered set overlaps a stored one, else with
    // "Zestaw nie został zapisany do bazy danych! " and the reason under it.
    [[nodiscard]] Rezultat<> ZapiszZestawRecept(int idZestawu, _DaneRecepty &zestaw, bool zachowaj, bool numery,
                                                bool swiadczeniodawca, bool lekarz);

    // --- dictionary rows (gSlownikList; SlownikiWBazie.h)
    // On failure gSlownikList is left empty and the reason comes back.
    [[nodiscard]] Rezultat<> WczytajSlownik(const QString &nazwa);
    // Fails with what was not saved above the database message and its reason, or above the word
    // that another program deleted the row to update.
    [[nodiscard]] Rezultat<> ZapiszPozycjeSlownika(const SL_Item &pozycja, int idWlasciciela);
    [[nodiscard]] Rezultat<> UsunPozycjeSlownika(int id);
    // Succeeds also for a dictionary without rows; a failed statement gives the database message.
    [[nodiscard]] Rezultat<> UsunSlownik(const QString &nazwa);

private:
    // Deletes the row of one key; fails with komunikat when no row went, with the database message
    // when the statement failed.
    Rezultat<> usunWiersz(const QString &sql, const QVariant &klucz, const QString &komunikat);
    void zamknijZapytaniaBazy();
    const Konfiguracja::SekcjaUstawienia &ustawienia_;
};

extern TDataModuleFak *DataModuleFak;
