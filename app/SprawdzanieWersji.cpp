/*
 * Builds the version-check and update-page addresses from the configured server, the product code
 * and the percent-encoded program version, fetches the check answer over HTTPS with time and size
 * limits, and decides whether the server names another version. The day of the next check lives in
 * Aktualizacja.Sprawdz as a day number from NumerDnia: SprawdzPrzyStarcie seeds it four days ahead
 * when it is 0 and checks only once that day has passed. A check that finds another version moves
 * it seven days ahead. Each change is written to the INI at once through
 * UstawieniaIni::ZapiszOdRazu. Opening the page goes through the replaceable OtworzStrone.
 */
#include "app/SprawdzanieWersji.h"

#include "app/UstawieniaIni.h"
#include "common/Clock.h"
#include "common/PolaczenieHttps.h"
#include "common/Przytnij.h"
#include "data/Konfiguracja.h"
#include "platform/OtwieraczPulpitu.h"

// The default forwards straight to OtwieraczPulpitu::Otworz; assigning another function reroutes
// every SprawdzNowaWersja call.
std::function<void(const QUrl &, const QString &)> SprawdzanieWersji::OtworzStrone =
    [](const QUrl &strona, const QString &uwaga) { OtwieraczPulpitu::Otworz(strona, uwaga); };

namespace {

constexpr int kCzasSprawdzenia = 15; // seconds; the start must not hang on a dead server
constexpr int kCzasPolaczenia = 20;
// 64 KiB cap on the body; a valid answer needs only "OK:" and a version of at most 100 characters.
constexpr qint64 kMaksOdpowiedz = 64 * 1024;

QString wersjaWAdresie(const Konfiguracja &u)
{
    // Percent-encoded, so a version holding spaces or "&" cannot split the query; "2.1 beta" goes
    // out as "2.1%20beta".
    return QString::fromLatin1(QUrl::toPercentEncoding(u.Foldery.WersjaProgramu));
}

void ustawDzienSprawdzenia(Konfiguracja &u, int dzien)
{
    // The field changes in memory even when the INI write below fails.
    u.Aktualizacja.Sprawdz = dzien;
    // Not told: a failure only means the check comes again at the next start, and a settings file
    // that cannot be read or written is told at start or at close.
    static_cast<void>(UstawieniaIni::ZapiszOdRazu(u, QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz")));
}

// The body of a complete 200 answer; any other outcome fails with its reason.
Rezultat<QByteArray> pobierzOdpowiedz(const QString &adres, const QString &plikCA)
{
    PolaczenieHttps polaczenie;
    polaczenie.ustawPlikCA(plikCA);
    polaczenie.ustawLimityCzasu(kCzasPolaczenia, kCzasSprawdzenia);
    polaczenie.ustawLimitTresci(kMaksOdpowiedz);
    ZadanieHttps zadanie;
    zadanie.url = adres.toUtf8();
    zadanie.naglowki = {{"Accept", "text/html, */*"}};
    const OdpowiedzHttps odpowiedz = polaczenie.wykonajZPetla(zadanie);
    // The first line of every failure, naming the address; the transport error or the HTTP code
    // follows it.
    const QString naglowek = QStringLiteral("Nie można sprawdzić wersji programu na serwerze [%1].\n").arg(adres);
    if (!odpowiedz.ok)
        return Rezultat<QByteArray>::Blad(naglowek + odpowiedz.blad);
    if (odpowiedz.kodHttp != 200)
        return Rezultat<QByteArray>::Blad(
            naglowek + QStringLiteral("Serwer odpowiedział kodem HTTP %1.").arg(odpowiedz.kodHttp));
    return odpowiedz.tresc;
}

} // namespace

int SprawdzanieWersji::NumerDnia(const QDate &dzien)
{
    // Day 0 is 30 December 1899, so 31 December 1899 gives 1 and 1 January 1900 gives 2.
    return int(QDate(1899, 12, 30).daysTo(dzien));
}

QString SprawdzanieWersji::AdresSprawdzeniaWersji(const Konfiguracja &ustawienia)
{
    // The server is used exactly as stored, so a server ending in "/" yields a double slash before
    // "akt.php".
    return ustawienia.Aktualizacja.Serwer + QStringLiteral("/akt.php?akc=check&id=") + KodProduktu()
           + QStringLiteral("&ver=") + wersjaWAdresie(ustawienia);
}

QString SprawdzanieWersji::AdresStronyAktualizacji(const Konfiguracja &ustawienia)
{
    return ustawienia.Aktualizacja.Serwer + QStringLiteral("/update.php?id=") + KodProduktu() + QStringLiteral("&ver=")
           + wersjaWAdresie(ustawienia);
}

Rezultat<bool> SprawdzanieWersji::SprawdzWersjeWSieci(Konfiguracja &ustawienia)
{
    const Rezultat<QByteArray> pobrana =
        pobierzOdpowiedz(AdresSprawdzeniaWersji(ustawienia), ustawienia.Aktualizacja.PlikCA);
    if (!pobrana)
        return Rezultat<bool>::Blad(pobrana.blad());
    const QString odpowiedz = QString::fromUtf8(*pobrana);
    // Only "OK:" followed by at least one character counts; "OK:" alone or any other body is "no
    // new version", not a failure.
    if (odpowiedz.size() <= 3 || !odpowiedz.startsWith(QStringLiteral("OK:")))
        return Rezultat<bool>(false);
    // Up to 100 characters after "OK:", trimmed: "OK: 2.5\r\n" gives "2.5".
    const QString wersja = Teksty::Przytnij(odpowiedz.mid(3, 100));
    // Sprawdz is left as it was here, so while the server names the program's own version, every
    // later start checks again.
    if (wersja.isEmpty() || wersja == ustawienia.Foldery.WersjaProgramu)
        return Rezultat<bool>(false);
    // From day 45000 this stores 45007, so the next start-up check waits until day 45008.
    ustawDzienSprawdzenia(ustawienia, NumerDnia(Clock::today()) + 7);
    return Rezultat<bool>(true);
}

void SprawdzanieWersji::SprawdzPrzyStarcie(Konfiguracja &ustawienia,
                                           const std::function<bool(const QString &pytanie)> &zapytaj)
{
    const int dzisiaj = NumerDnia(Clock::today());
    // 0 means never set: on day 45000 it becomes 45004, and the test below then skips checks until
    // day 45005.
    if (ustawienia.Aktualizacja.Sprawdz == 0)
        ustawDzienSprawdzenia(ustawienia, dzisiaj + 4);
    // A check runs only with the switch on and the stored day strictly earlier than today.
    if (!ustawienia.Ustawienia.NowaWersjaCheck || ustawienia.Aktualizacja.Sprawdz >= dzisiaj)
        return;
    // A failed check is not told at start: it comes again at the next one.
    const Rezultat<bool> innaWersja = SprawdzWersjeWSieci(ustawienia);
    // A failed request and an unchanged version end the same way: nothing is shown.
    if (!innaWersja || !*innaWersja)
        return;
    if (zapytaj(QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową wersję?")))
        SprawdzNowaWersja(ustawienia);
}

void SprawdzanieWersji::SprawdzNowaWersja(const Konfiguracja &ustawienia)
{
    // The second argument names where the server is set, for the failure message.
    OtworzStrone(QUrl(AdresStronyAktualizacji(ustawienia)), ustawienia.GdzieSerwerProducenta());
}
