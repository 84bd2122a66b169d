#include "app/PolaczenieZBazami.h"

#include "data/Globals.h"

#include <QFile>

void PolaczenieZBazami::Polacz(const Kroki &kroki, const QString &plikRejestru, const QString &plikRefundacji)
{
    kroki.zamknijWszystkie();
    kroki.ustawTytul(QStringLiteral("Kardelo [brak danych]"));

    if (!QFile::exists(DataFile)) {
        kroki.informuj(QStringLiteral("Brak pliku z danymi. Utwórz nowy plik!"));
        kroki.pokazStronePlik();
        return;
    }

    if ((!QFile::exists(plikRefundacji) && !gWylaczBLR) || !QFile::exists(plikRejestru)) {
        kroki.pobierzBazyLekow();
    }

    if (!kroki.otworzRejestr(plikRejestru)) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą [Rejestr leków]!"));
    }
    if (!kroki.otworzRefundacje(plikRefundacji) && !gWylaczBLR) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą leków refundowanych!"));
    }
    if (!kroki.otworzBaze(DataFile, HasloBazyDanych)) {
        kroki.ostrzez(QStringLiteral("Nie można połaczyć się z bazą danych. Wybierz inny plik z "
                                     "bazą danych lub utwórz nowy!"));
        kroki.pokazStronePlik();
    }

    kroki.ustawTytul(QStringLiteral("Kardelo [") + DataFile + QStringLiteral("]"));
    kroki.wczytajListeProfili();
}
