/*
 * Runs the steps that reopen all databases at start or after a settings change. Polacz closes
 * everything and marks the title as having no data. It stops at the "Plik" page when the practice
 * file is missing, and otherwise offers the download of missing drug bases. It then opens the
 * register, the refund base and the practice database, warning with the reason for each failure,
 * and finally sets the title and reloads the profile list.
 */
#include "app/PolaczenieZBazami.h"

#include "data/Konfiguracja.h"

#include <QFile>

namespace {

// A connection message with the reason of the failure under it.
QString zPowodem(const QString &komunikat, const QString &powod)
{
    // An empty reason leaves the message alone, with no trailing newline.
    return powod.isEmpty() ? komunikat : komunikat + QLatin1Char('\n') + powod;
}

} // namespace

void PolaczenieZBazami::Polacz(const Kroki &kroki, const Konfiguracja &ustawienia, const QString &plikRejestru,
                               const QString &plikRefundacji)
{
    kroki.zamknijWszystkie();
    kroki.ustawTytul(QStringLiteral("Kardelo [brak danych]"));

    // Without the practice file nothing else is opened: no drug base, no title with a path, no
    // profile list.
    if (!QFile::exists(ustawienia.BazaDanych.DataFile)) {
        kroki.informuj(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        kroki.pokazStronePlik();
        return;
    }

    // A missing refund base counts only while that base is switched on. A missing register always
    // triggers the download offer.
    if ((!QFile::exists(plikRefundacji) && !ustawienia.Ustawienia.WylaczBLR) || !QFile::exists(plikRejestru)) {
        kroki.pobierzBazyLekow();
    }

    if (const Rezultat<> rejestr = kroki.otworzRejestr(plikRejestru); !rejestr) {
        kroki.ostrzez(zPowodem(QStringLiteral("Nie można połaczyć się z bazą [Rejestr leków]!"), rejestr.blad()));
    }
    if (const Rezultat<> refundacja = kroki.otworzRefundacje(plikRefundacji);
        !refundacja && !ustawienia.Ustawienia.WylaczBLR) {
        kroki.ostrzez(
            zPowodem(QStringLiteral("Nie można połaczyć się z bazą leków refundowanych!"), refundacja.blad()));
    }
    if (const Rezultat<> baza = kroki.otworzBaze(ustawienia.BazaDanych.DataFile, ustawienia.BazaDanych.HasloBazyDanych);
        !baza) {
        kroki.ostrzez(zPowodem(QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z "
                                              "bazą danych lub utwórz nowy!"),
                               baza.blad()));
        // A failed practice database still goes on to the title and the profile list below, after
        // sending the user to the "Plik" page.
        kroki.pokazStronePlik();
    }

    kroki.ustawTytul(QStringLiteral("Kardelo [") + ustawienia.BazaDanych.DataFile + QStringLiteral("]"));
    kroki.wczytajListeProfili();
}
