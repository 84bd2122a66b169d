/*
 * Offers both drug bases for download in a fixed order: after a warning when called at start, it
 * closes the connections, fetches the refund base and then the register, and reopens them only for
 * the ribbon command. Each download is checked by BazaLekowSzukaj::JestBazaZTabela for its own
 * table, A1 or rejestrlekow.
 */
#include "app/forms/PobieranieBazLekow.h"
#include "data/BazaLekowSzukaj.h"

#include "app/AdresyBazLekow.h"
#include "edocs/forms/PobierzPlik.h"
#include "platform/widgets/DialogService.h"

namespace {

const QString kNazwaRefundacji = QStringLiteral("Baza leków refundowanych");
const QString kNazwaRejestru = QStringLiteral("Rejestr leków");

void pobierzBaze(QWidget *okno, QProgressBar *pasek, const QString &adres, const QString &plik, const QString &nazwa,
                 const QString &tabela)
{
    PobierzPlik(okno,
                pasek,
                adres,
                plik,
                QStringLiteral("Czy chcesz pobrać aktualną bazę [") + nazwa + QStringLiteral("]?"),
                nazwa,
                [tabela](const QString &pobrany) { return BazaLekowSzukaj::JestBazaZTabela(pobrany, tabela); });
}

} // namespace

void PobieranieBazLekow::PobierzBazeLekow(QWidget *okno, QProgressBar *pasek, const Bazy &bazy, bool zPrzycisku,
                                          const std::function<void()> &zamknijBazy,
                                          const std::function<void()> &otworzBazy)
{
    if (!zPrzycisku)
        DialogService::warning(okno, QStringLiteral("Brak aktualnych baz:\n\n") + AdresyBazLekow::OpisBaz());
    // Closing first frees the files for replacement; an empty function is skipped.
    if (zamknijBazy)
        zamknijBazy();
    // Both bases are offered every time; a file that is not the expected base never replaces the old one.
    pobierzBaze(okno, pasek, bazy.adresRefundacji, bazy.plikRefundacji, kNazwaRefundacji, QStringLiteral("A1"));
    pobierzBaze(okno, pasek, bazy.adresRejestru, bazy.plikRejestru, kNazwaRejestru, QStringLiteral("rejestrlekow"));
    if (zPrzycisku && otworzBazy)
        otworzBazy();
}
