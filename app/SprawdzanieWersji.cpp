#include "app/SprawdzanieWersji.h"

#include "app/UstawieniaIni.h"
#include "common/Clock.h"
#include "common/PolaczenieHttps.h"
#include "data/Konfiguracja.h"
#include "platform/OtwieraczPulpitu.h"

std::function<void(const QUrl &)> SprawdzanieWersji::OtworzStrone = &OtwieraczPulpitu::Otworz;

namespace {

constexpr int kCzasSprawdzenia = 15; // seconds; the start must not hang on a dead server
constexpr int kCzasPolaczenia = 20;
constexpr qint64 kMaksOdpowiedz = 64 * 1024;

QString wersjaWAdresie(const Konfiguracja &u)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(u.Foldery.WersjaProgramu));
}

void ustawDzienSprawdzenia(Konfiguracja &u, int dzien)
{
    u.Aktualizacja.Sprawdz = dzien;
    // Not told: a failure only means the check comes again at the next start, and a settings file
    // that cannot be read or written is told at start or at close.
    static_cast<void>(UstawieniaIni::ZapiszOdRazu(u, QStringLiteral("Aktualizacja"), QStringLiteral("Sprawdz")));
}

// The answer of a complete 200 reply, empty on any failure.
QByteArray pobierzOdpowiedz(const QString &adres, const QString &plikCA)
{
    PolaczenieHttps polaczenie;
    polaczenie.ustawPlikCA(plikCA);
    polaczenie.ustawLimityCzasu(kCzasPolaczenia, kCzasSprawdzenia);
    polaczenie.ustawLimitTresci(kMaksOdpowiedz);
    ZadanieHttps zadanie;
    zadanie.url = adres.toUtf8();
    zadanie.naglowki = {{"Accept", "text/html, */*"}};
    const OdpowiedzHttps odpowiedz = polaczenie.wykonajZPetla(zadanie);
    return odpowiedz.ok && odpowiedz.kodHttp == 200 ? odpowiedz.tresc : QByteArray();
}

} // namespace

int SprawdzanieWersji::NumerDnia(const QDate &dzien)
{
    return int(QDate(1899, 12, 30).daysTo(dzien));
}

QString SprawdzanieWersji::AdresSprawdzeniaWersji(const Konfiguracja &ustawienia)
{
    return ustawienia.Aktualizacja.Serwer + QStringLiteral("/akt.php?akc=check&id=") + KodProduktu()
           + QStringLiteral("&ver=") + wersjaWAdresie(ustawienia);
}

QString SprawdzanieWersji::AdresStronyAktualizacji(const Konfiguracja &ustawienia)
{
    return ustawienia.Aktualizacja.Serwer + QStringLiteral("/update.php?id=") + KodProduktu() + QStringLiteral("&ver=")
           + wersjaWAdresie(ustawienia);
}

bool SprawdzanieWersji::SprawdzWersjeWSieci(Konfiguracja &ustawienia)
{
    const QString odpowiedz =
        QString::fromUtf8(pobierzOdpowiedz(AdresSprawdzeniaWersji(ustawienia), ustawienia.Aktualizacja.PlikCA));
    if (odpowiedz.size() <= 3 || !odpowiedz.startsWith(QStringLiteral("OK:")))
        return false;
    const QString wersja = odpowiedz.mid(3, 100).trimmed();
    if (wersja.isEmpty() || wersja == ustawienia.Foldery.WersjaProgramu)
        return false;
    ustawDzienSprawdzenia(ustawienia, NumerDnia(Clock::today()) + 7);
    return true;
}

void SprawdzanieWersji::SprawdzPrzyStarcie(Konfiguracja &ustawienia,
                                           const std::function<bool(const QString &pytanie)> &zapytaj)
{
    const int dzisiaj = NumerDnia(Clock::today());
    if (ustawienia.Aktualizacja.Sprawdz == 0)
        ustawDzienSprawdzenia(ustawienia, dzisiaj + 4);
    if (!ustawienia.Ustawienia.NowaWersjaCheck || ustawienia.Aktualizacja.Sprawdz >= dzisiaj
        || !SprawdzWersjeWSieci(ustawienia))
        return;
    if (zapytaj(QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową wersję?")))
        SprawdzNowaWersja(ustawienia);
}

void SprawdzanieWersji::SprawdzNowaWersja(const Konfiguracja &ustawienia)
{
    OtworzStrone(QUrl(AdresStronyAktualizacji(ustawienia)));
}
