#pragma once

#include "data/BadaniaTyp.h"
#include "data/Konfiguracja.h"
#include "data/ModelZapytania.h"
#include "data/PacjenciRejestr.h"
#include "data/Polaczenie.h"
#include "data/PulaNumerowLista.h"
#include "data/Zapytanie.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

struct _DaneRecepty;
struct _PacjentInfo;
struct _ReceptaInfo;
struct _ReceptaWystawcaInfo;
struct _ReceptyLista;
struct SL_Item;

// How one connection treats the schema step: wymus runs the upgrade even when the probe succeeds
// (the main window's "Aktualizuj bazę danych"); przed is told the notice before an upgrade starts,
// for the program to show (the data module never shows anything).
struct AktualizacjaBazy {
    bool wymus = false;
    std::function<void(const QString &komunikat)> przed;
};

// The data module of Kardelo: the practice database (keyed SQLCipher file), the two read-only
// drug bases, the scratch queries every window runs its SQL on, the register queries and the
// loaders and savers of the records. Nothing here lets an error escape: failures come back as
// false or empty results for the caller to report.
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
    // False when the file is missing, damaged, of another kind, read-only, the key is wrong or
    // the schema step failed; the connection is then closed and the file unchanged. blad() tells
    // why. The patients register is opened separately: ADOQueryPacjenci.odswiez().
    [[nodiscard]] bool PolaczBaze(const QString &plik, const QString &haslo, const AktualizacjaBazy &aktualizacja = {});
    bool PolaczLeki(const QString &plik);
    bool PolaczLekiRefundacja(const QString &plik);
    void RozlaczWszystko();
    QString blad() const { return blad_; }
    const Konfiguracja::SekcjaUstawienia &Ustawienia() const { return ustawienia_; }

    // Schema step run inside every connection of ADOBaza: probe, and when the probe fails or
    // WymusAktualizacjeBazy or aktualizacja.wymus is set, the notice and the whole upgrade in one
    // transaction.
    [[nodiscard]] bool ADOBazaAfterConnect(const AktualizacjaBazy &aktualizacja = {});
    bool WymusAktualizacjeBazy = false;

    // --- scratch queries and runners for the windows: false on any error, nothing shown
    Zapytanie ADOQuery;
    Zapytanie ADOQuery2;
    [[nodiscard]] bool WykonajSQL(const QString &sql, bool otworz, const QVariantList &parametry = {});
    [[nodiscard]] bool WykonajSQL2(const QString &sql, bool otworz, const QVariantList &parametry = {});

    // --- register queries (the doctors, providers, patients and drug grids)
    ModelZapytania ADOQueryLekarze;      // select * from LEKARZE order by nazwa1
    ModelZapytania ADOQueryJednostki;    // select ... from DANE_JEDNOSTKI order by nazwa1, with display texts
    PacjenciRejestr ADOQueryPacjenci;    // D_PACJENT by nazwisko, imie (filtered, sorted, read page by page)
    ModelZapytania ADOQueryLekiWlasne;   // select * from D_LEKI_BAZA order by NAZWA
    ModelZapytania ADOQueryLekiRef;      // select * from A1 order by nazwa (refund base)
    ModelZapytania ADOQueryRejestrLekow; // select * from rejestrlekow (drug register base)

    // --- general services
    // idrl of the register row whose ean equals the EAN exactly; "" when none or not connected.
    QString IdLekuPoEAN(const QString &ean);
    void ListaSkrotowJednostek(QStringList &lista);
    void ListaGrupLekow(QStringList &lista);
    static void PodzielLinieCSV(const QString &linia, QChar separator, QStringList &pola);
    // Display texts of the providers grid.
    static QString ADOQueryJednostkikodGetText(const QVariant &kod);
    static QString ADOQueryJednostkinazwa1GetText(const ModelZapytania &model, int wiersz);

    // Every loader and saver below runs on a query of its own and leaves ADOQuery and ADOQuery2
    // alone. A delete that fails or finds no row returns false with blad() holding the message.
    // More services of each kind: data/<Kind>WBazie.h.

    // --- profiles, pools and examination types (ProfilePuleWBazie.h)
    void WczytajProfil(_ReceptaWystawcaInfo &profil, int idProfilu, bool utworz);
    [[nodiscard]] bool UsunProfil(int idProfilu);
    void WczytajPule(int idProfilu, _PulaNumerowLista &pule);
    [[nodiscard]] bool ZapiszNumerPuli(int idPuli, const QString &numer, bool pomin);
    void WczytajTypyBadan(int idProfilu, _BadaniaTypyLista &typy);

    // --- patients (PacjenciWBazie.h)
    // Finds the patient's row (by idp, or with szukaj by PESEL or identity document), adds it
    // when missing, updates it from the record with szukaj, and loads it back. False with blad()
    // when a needed insert failed (the record keeps its data, idp -1) or the update failed (the
    // record keeps the incoming data and the row's idp). komunikat (when given) receives
    // "Dokonano aktualizacji danych pacjenta." when stored values changed, for the caller to show.
    // An empty incoming value never replaces a stored one.
    [[nodiscard]] bool WczytajPacjenta(_PacjentInfo &pacjent, bool szukaj, QString *komunikat = nullptr);

    // --- paper prescriptions (ReceptyWBazie.h)
    // okres: 0 all, 1 today on, 2 last month, 3 last year.
    void WczytajReceptyPacjenta(int idPacjenta, _ReceptyLista &lista, int okres, bool tylkoCykliczneLubDoWydruku);
    // The prescription and its drug lines in one transaction; false (nothing written) on failure,
    // also when a line to update is not a stored line of this prescription.
    [[nodiscard]] bool ZapiszRecepte(int idPacjenta, const _ReceptaInfo &recepta);
    [[nodiscard]] bool UsunRecepte(int idRecepty);
    // Marks the given prescriptions (those just printed) of the patient printed.
    [[nodiscard]] bool OznaczReceptyWydrukowane(int idPacjenta, const QList<int> &idRecept);

    // --- blank-form sets (ZestawyReceptWBazie.h)
    bool ZestawReceptIstnieje(const QString &pierwszy, const QString &ostatni);
    bool WczytajZestawRecept(int idZestawu, _DaneRecepty &zestaw);
    // False with blad() holding the message when a new numbered set overlaps a stored one.
    [[nodiscard]] bool ZapiszZestawRecept(int idZestawu, _DaneRecepty &zestaw, bool zachowaj, bool numery, bool swiadczeniodawca,
                            bool lekarz);
    [[nodiscard]] bool OznaczZestawWydrukowany(int idZestawu, bool wydrukowany, const QDateTime &data);

    // --- dictionary rows (gSlownikList; SlownikiWBazie.h)
    void WczytajSlownik(const QString &nazwa);
    [[nodiscard]] bool ZapiszPozycjeSlownika(const SL_Item &pozycja, int idWlasciciela);
    [[nodiscard]] bool UsunPozycjeSlownika(int id);
    // True also for a dictionary without rows.
    [[nodiscard]] bool UsunSlownik(const QString &nazwa);

private:
    // Deletes the row of one key; false with blad() set to komunikat when no row went.
    bool usunWiersz(const QString &sql, const QVariant &klucz, const QString &komunikat);
    bool otworzRejestr(Polaczenie &polaczenie, const QString &plik);
    void zamknijZapytaniaBazy();
    const Konfiguracja::SekcjaUstawienia &ustawienia_;
    QString blad_;
};

extern TDataModuleFak *DataModuleFak;
