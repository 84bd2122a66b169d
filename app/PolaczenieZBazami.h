#pragma once

#include "common/Rezultat.h"

#include <QString>

#include <functional>

// (Re)opens the drug register base, the refund base and the practice database, in that order,
// with the messages of each failure and its reason. The data module and the main window supply the
// steps; the practice database, its key and the refund-base switch come from the settings.
struct Konfiguracja;

class PolaczenieZBazami
{
public:
    struct Kroki {
        std::function<void()> zamknijWszystkie;
        std::function<Rezultat<>(const QString &plik)> otworzRejestr;
        std::function<Rezultat<>(const QString &plik)> otworzRefundacje;
        // Opens the practice database with its key, brings the schema up to date and opens the
        // patients query; fails with the reason of the step that failed.
        std::function<Rezultat<>(const QString &plik, const QString &haslo)> otworzBaze;
        std::function<void()> pobierzBazyLekow; // the drug-base download offer, no sender
        std::function<void()> wczytajListeProfili;
        std::function<void()> pokazStronePlik; // ribbon page "Plik"
        std::function<void(const QString &)> ustawTytul;
        std::function<void(const QString &)> informuj; // an information box
        std::function<void(const QString &)> ostrzez;  // a warning box
    };

    static void Polacz(const Kroki &kroki, const Konfiguracja &ustawienia, const QString &plikRejestru,
                       const QString &plikRefundacji);
};
