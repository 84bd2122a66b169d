#pragma once

#include <QString>

#include <functional>

struct AktualizacjaBazy;
class TDataModuleFak;

// (Re)opens the drug register base, the refund base and the practice database, in that order,
// with the messages of each failure. The data module and the main window supply the steps.
class PolaczenieZBazami
{
public:
    struct Kroki {
        std::function<void()> zamknijWszystkie;
        std::function<bool(const QString &plik)> otworzRejestr;
        std::function<bool(const QString &plik)> otworzRefundacje;
        // Opens the practice database with its key, brings the schema up to date and opens the
        // patients query; false on any failure.
        std::function<bool(const QString &plik, const QString &haslo)> otworzBaze;
        std::function<void()> pobierzBazyLekow; // the drug-base download offer, no sender
        std::function<void()> wczytajListeProfili;
        std::function<void()> pokazStronePlik; // ribbon page "Plik"
        std::function<void(const QString &)> ustawTytul;
        std::function<void(const QString &)> informuj; // an information box
        std::function<void(const QString &)> ostrzez;  // a warning box
    };

    static void Polacz(const Kroki &kroki, const QString &plikRejestru, const QString &plikRefundacji);

    // The steps done on the data module's connections: closing them all, opening the two drug
    // bases, and the practice database (its schema step as aktualizacja says) with the patients
    // register.
    static void UstawKrokiModulu(Kroki &kroki, TDataModuleFak &dm, const AktualizacjaBazy &aktualizacja);
    // Closes the two drug-base connections so their files can be replaced, and reopens them
    // afterwards (a base that does not open stays closed, as at start).
    static void ZamknijBazyLekow(TDataModuleFak &dm);
    static void OtworzBazyLekow(TDataModuleFak &dm, const QString &plikRefundacji, const QString &plikRejestru);
};
