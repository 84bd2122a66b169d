#include "app/SprawdzanieWersji.h"

#include "common/Clock.h"
#include "common/IniFile.h"
#include "common/PolaczenieHttps.h"
#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "platform/OtwieraczPulpitu.h"

std::function<void(const QUrl &)> SprawdzanieWersji::OtworzStrone = &OtwieraczPulpitu::Otworz;

namespace {

const QString kSekcja = QStringLiteral("Aktualizacja");
const QString kKlucz = QStringLiteral("Sprawdz");
constexpr int kCzasSprawdzenia = 15; // seconds; the start must not hang on a dead server
constexpr int kCzasPolaczenia = 20;
constexpr qint64 kMaksOdpowiedz = 64 * 1024;

QString wersjaWAdresie(const Konfiguracja &u)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(u.Foldery.WersjaProgramu));
}

// The stored day, 0 when it is not set; a settings file that cannot be read is a failure, not a
// day that is not set.
Rezultat<int> odczytajDzienSprawdzenia(const Konfiguracja &u)
{
    IniFile ini(u.Foldery.PlikUstawien);
    const Rezultat<> wczytany = ini.load();
    if (!wczytany)
        return Rezultat<int>::Blad(wczytany.blad());
    return ini.readInteger(kSekcja, kKlucz, 0);
}

// Written at once, keeping the rest of the file; a failure only means the check comes again.
void zapiszDzienSprawdzenia(const Konfiguracja &u, int dzien)
{
    IniFile ini(u.Foldery.PlikUstawien);
    if (!ini.load())
        return;
    ini.writeInteger(kSekcja, kKlucz, dzien);
    static_cast<void>(ini.save(AtomicFile::Mode::Private));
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

bool SprawdzanieWersji::SprawdzWersjeWSieci(const Konfiguracja &ustawienia)
{
    const QString odpowiedz =
        QString::fromUtf8(pobierzOdpowiedz(AdresSprawdzeniaWersji(ustawienia), ustawienia.Aktualizacja.PlikCA));
    if (odpowiedz.size() <= 3 || !odpowiedz.startsWith(QStringLiteral("OK:")))
        return false;
    const QString wersja = odpowiedz.mid(3, 100).trimmed();
    if (wersja.isEmpty() || wersja == ustawienia.Foldery.WersjaProgramu)
        return false;
    zapiszDzienSprawdzenia(ustawienia, NumerDnia(Clock::today()) + 7);
    return true;
}

void SprawdzanieWersji::SprawdzPrzyStarcie(const Konfiguracja &ustawienia,
                                           const std::function<bool(const QString &pytanie)> &zapytaj)
{
    const int dzisiaj = NumerDnia(Clock::today());
    const Rezultat<int> zapisany = odczytajDzienSprawdzenia(ustawienia);
    // The whole step ignores its errors: an unreadable settings file ends it without a word.
    if (!zapisany)
        return;
    int sprawdz = *zapisany;
    if (sprawdz == 0) {
        sprawdz = dzisiaj + 4;
        zapiszDzienSprawdzenia(ustawienia, sprawdz);
    }
    if (!ustawienia.Ustawienia.NowaWersjaCheck || sprawdz >= dzisiaj || !SprawdzWersjeWSieci(ustawienia))
        return;
    if (zapytaj(QStringLiteral("Jest nowa wersja programu. Czy chcesz pobrać nową wersję?")))
        SprawdzNowaWersja(ustawienia);
}

void SprawdzanieWersji::SprawdzNowaWersja(const Konfiguracja &ustawienia)
{
    OtworzStrone(QUrl(AdresStronyAktualizacji(ustawienia)));
}
