#pragma once

#include <QString>

class PolaczenieHttps;

// Address of the maker's web server (scheme and host, no trailing "/"). It is a setting: INI
// section "Aktualizacja", key "Serwer"; tests point it at a loopback server.
extern QString &gSerwerProducenta;

// Settings shared by the main program's HTTPS transfers (downloads, version check, eWUŚ).
struct UstawieniaHttps {
    // PEM file of CA certificates trusted beside the system ones ("[Aktualizacja] PlikCA"); empty: none.
    static QString &PlikCA;

    // Applies the shared settings to a connection.
    static void Przygotuj(PolaczenieHttps &polaczenie);
};
