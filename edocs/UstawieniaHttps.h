#pragma once

#include <QString>

class PolaczenieHttps;

// Settings shared by the main program's HTTPS transfers (downloads, version check, eWUŚ).
struct UstawieniaHttps {
    // PEM file of CA certificates trusted beside the system ones ("[Aktualizacja] PlikCA"); empty: none.
    static QString &PlikCA;

    // Applies the shared settings to a connection.
    static void Przygotuj(PolaczenieHttps &polaczenie);
};
