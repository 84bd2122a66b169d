#include "app/PolaczenieZBazami.h"

#include "data/Konfiguracja.h"

#include <QFile>

void PolaczenieZBazami::Polacz(const Kroki &kroki, const Konfiguracja &ustawienia, const QString &plikRejestru,
                               const QString &plikRefundacji)
{
    kroki.zamknijWszystkie();
    kroki.ustawTytul(QStringLiteral("Kardelo [brak danych]"));

    if (!QFile::exists(ustawienia.BazaDanych.DataFile)) {
        kroki.informuj(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        kroki.pokazStronePlik();
        return;
    }

    if ((!QFile::exists(plikRefundacji) && !ustawienia.Ustawienia.WylaczBLR) || !QFile::exists(plikRejestru)) {
        kroki.pobierzBazyLekow();
    }

    if (!kroki.otworzRejestr(plikRejestru)) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą [Rejestr leków]!"));
    }
    if (!kroki.otworzRefundacje(plikRefundacji) && !ustawienia.Ustawienia.WylaczBLR) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą leków refundowanych!"));
    }
    if (!kroki.otworzBaze(ustawienia.BazaDanych.DataFile, ustawienia.BazaDanych.HasloBazyDanych)) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z "
                                     "bazą danych lub utwórz nowy!"));
        kroki.pokazStronePlik();
    }

    kroki.ustawTytul(QStringLiteral("Kardelo [") + ustawienia.BazaDanych.DataFile + QStringLiteral("]"));
    kroki.wczytajListeProfili();
}
