/*
 * Builds the server file names and download addresses of the two drug bases for the two-month
 * period that holds a given day. Both public names share one helper, so the refund base and the
 * register always point at the same period, and each address is the configured server joined with
 * a fixed path and that name.
 */
#include "app/AdresyBazLekow.h"

#include "app/SprawdzanieWersji.h"
#include "data/Konfiguracja.h"

namespace {

// The period starts in an odd month; N ties the server name to year and month.
QString nazwaNaSerwerze(const QString &przedrostek, const QDate &dzien)
{
    const int rok = dzien.year();
    // An even month is moved back to the odd month that starts its period. For example, 2024-04-10
    // gives month 3 and n = (2024 + 3 - 2000) * 3 = 81, so the name is
    // "Refundacja_2024_03_81.mdb".
    const int miesiac = dzien.month() % 2 == 0 ? dzien.month() - 1 : dzien.month();
    const int n = (rok + miesiac - 2000) * miesiac;
    return przedrostek + QStringLiteral("_%1_%2_%3.mdb").arg(rok).arg(miesiac, 2, 10, QLatin1Char('0')).arg(n);
}

QString adres(const Konfiguracja::SekcjaAktualizacja &aktualizacja, const QString &nazwa)
{
    // The server value is used as stored, so it must not end with "/" or the address gets a
    // doubled slash.
    return aktualizacja.Serwer + QStringLiteral("/opisy/pliki/Leki/") + nazwa;
}

} // namespace

QString AdresyBazLekow::NazwaNaSerwerzeRefundacji(const QDate &dzien)
{
    return nazwaNaSerwerze(QStringLiteral("Refundacja"), dzien);
}

QString AdresyBazLekow::NazwaNaSerwerzeRejestru(const QDate &dzien)
{
    return nazwaNaSerwerze(QStringLiteral("RejestrLekowER"), dzien);
}

QString AdresyBazLekow::AdresRefundacji(const Konfiguracja::SekcjaAktualizacja &aktualizacja, const QDate &dzien)
{
    return adres(aktualizacja, NazwaNaSerwerzeRefundacji(dzien));
}

QString AdresyBazLekow::AdresRejestru(const Konfiguracja::SekcjaAktualizacja &aktualizacja, const QDate &dzien)
{
    return adres(aktualizacja, NazwaNaSerwerzeRejestru(dzien));
}
