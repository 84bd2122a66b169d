#include "app/forms/PobieranieBazLekow.h"
#include "data/Polaczenie.h"

#include "app/SprawdzanieWersji.h"
#include "edocs/forms/PobierzPlik.h"
#include "platform/widgets/DialogService.h"

namespace {

const QString kNazwaRefundacji = QStringLiteral("Baza leków refundowanych");
const QString kNazwaRejestru = QStringLiteral("Rejestr leków");

// The period starts in an odd month; N ties the server name to year and month.
QString nazwaNaSerwerze(const QString &przedrostek, const QDate &dzien)
{
    const int rok = dzien.year();
    const int miesiac = dzien.month() % 2 == 0 ? dzien.month() - 1 : dzien.month();
    const int n = (rok + miesiac - 2000) * miesiac;
    return przedrostek + QStringLiteral("_%1_%2_%3.mdb").arg(rok).arg(miesiac, 2, 10, QLatin1Char('0')).arg(n);
}

QString adres(const QString &nazwa)
{
    return gSerwerProducenta + QStringLiteral("/opisy/pliki/Leki/") + nazwa;
}

void pobierzBaze(QWidget *okno, QProgressBar *pasek, const QString &adres, const QString &plik, const QString &nazwa,
                 const QString &tabela)
{
    PobierzPlik(okno,
                pasek,
                adres,
                plik,
                QStringLiteral("Czy chcesz pobrać aktualną bazę [") + nazwa + QStringLiteral("]?"),
                nazwa,
                [tabela](const QString &pobrany) { return Polaczenie::JestBazaZTabela(pobrany, tabela); });
}

} // namespace

QString PobieranieBazLekow::NazwaNaSerwerzeRefundacji(const QDate &dzien)
{
    return nazwaNaSerwerze(QStringLiteral("Refundacja"), dzien);
}

QString PobieranieBazLekow::NazwaNaSerwerzeRejestru(const QDate &dzien)
{
    return nazwaNaSerwerze(QStringLiteral("RejestrLekowER"), dzien);
}

QString PobieranieBazLekow::AdresRefundacji(const QDate &dzien)
{
    return adres(NazwaNaSerwerzeRefundacji(dzien));
}

QString PobieranieBazLekow::AdresRejestru(const QDate &dzien)
{
    return adres(NazwaNaSerwerzeRejestru(dzien));
}

void PobieranieBazLekow::PobierzBazeLekow(QWidget *okno, QProgressBar *pasek, const Bazy &bazy, bool zPrzycisku,
                                          const std::function<void()> &zamknijBazy,
                                          const std::function<void()> &otworzBazy)
{
    if (!zPrzycisku)
        DialogService::warning(okno, QStringLiteral("Brak aktualnych baz:\n\n") + OpisBaz());
    if (zamknijBazy)
        zamknijBazy();
    // Both bases are offered every time; a file that is not the expected base never replaces the old one.
    pobierzBaze(okno, pasek, bazy.adresRefundacji, bazy.plikRefundacji, kNazwaRefundacji, QStringLiteral("A1"));
    pobierzBaze(okno, pasek, bazy.adresRejestru, bazy.plikRejestru, kNazwaRejestru, QStringLiteral("rejestrlekow"));
    if (zPrzycisku && otworzBazy)
        otworzBazy();
}
