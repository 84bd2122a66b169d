#include "app/PolaczenieZBazami.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"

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

void PolaczenieZBazami::UstawKrokiModulu(Kroki &kroki, TDataModuleFak &dm, const AktualizacjaBazy &aktualizacja)
{
    kroki.zamknijWszystkie = [&dm] { dm.RozlaczWszystko(); };
    kroki.otworzRejestr = [&dm](const QString &plik) { return dm.PolaczLeki(plik); };
    kroki.otworzRefundacje = [&dm](const QString &plik) { return dm.PolaczLekiRefundacja(plik); };
    kroki.otworzBaze = [&dm, aktualizacja](const QString &plik, const QString &haslo) {
        return dm.PolaczBaze(plik, haslo, aktualizacja) && dm.ADOQueryPacjenci.odswiez();
    };
}

void PolaczenieZBazami::ZamknijBazyLekow(TDataModuleFak &dm)
{
    dm.ADOLekiRefundacja.zamknij();
    dm.ADOLeki.zamknij();
}

void PolaczenieZBazami::OtworzBazyLekow(TDataModuleFak &dm, const QString &plikRefundacji, const QString &plikRejestru)
{
    // A base that does not open stays closed; the next search in the drug base names it.
    dm.PolaczLekiRefundacja(plikRefundacji);
    dm.PolaczLeki(plikRejestru);
}
