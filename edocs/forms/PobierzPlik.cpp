#include "edocs/forms/PobierzPlik.h"

#include "common/AtomicFile.h"
#include "common/PolaczenieHttps.h"
#include "data/Konfiguracja.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoZajetosci.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryFile>

#include <filesystem>

namespace {

const QString kUwaga = QStringLiteral("Uwaga");
constexpr int kCzasPolaczenia = 20;        // seconds to connect
constexpr int kCzasBezczynnosci = 60;      // seconds a transfer may stall before it is cut
constexpr qint64 kMaksRozmiar = 1LL << 30; // the largest file accepted

enum class Wynik { Zapisano, BrakNaSerwerze, Blad };

// The transfer writes straight into the temporary file; it runs on the connection's worker thread
// behind the busy window.
OdpowiedzHttps pobierzDoPliku(QProgressBar *pasek, const QString &adres, QFile &plik)
{
    PolaczenieHttps polaczenie;
    polaczenie.ustawPlikCA(gKonfiguracja.Aktualizacja.PlikCA);
    polaczenie.ustawLimityCzasu(kCzasPolaczenia, 0);
    polaczenie.ustawLimitBezczynnosci(kCzasBezczynnosci);
    polaczenie.ustawLimitTresci(kMaksRozmiar);
    polaczenie.ustawUjscie([&plik](const char *dane, qint64 ile) { return plik.write(dane, ile) == ile; });
    ZadanieHttps zadanie;
    zadanie.url = adres.toUtf8();
    zadanie.naglowki = {{"Accept", "text/html, */*"}};
    OdpowiedzHttps odpowiedz;
    OknoZajetosci::czekaj(
        [&](const PolaczenieHttps::Postep &raport) {
            polaczenie.ustawPostep(raport);
            odpowiedz = polaczenie.wykonaj(zadanie);
        },
        pasek);
    return odpowiedz;
}

// One attempt: fetch into a temporary file beside the target, check it, then rename it over the target.
Wynik sprobuj(QProgressBar *pasek, const QString &adres, const QString &plikDocelowy,
              const SprawdzeniePobranegoPliku &sprawdz)
{
    const QFileInfo cel(plikDocelowy);
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.") + cel.fileName() + QStringLiteral(".XXXXXX"));
    if (!tymczasowy.open())
        return Wynik::Blad;
    const OdpowiedzHttps odpowiedz = pobierzDoPliku(pasek, adres, tymczasowy);
    if (odpowiedz.ok && odpowiedz.kodHttp == 404)
        return Wynik::BrakNaSerwerze;
    // Only a complete 200 answer may replace the target, and only once it is on the disk: renamed
    // before, a power cut could leave an empty base in the old one's place.
    if (!odpowiedz.ok || odpowiedz.kodHttp != 200 || !tymczasowy.flush()
        || !AtomicFile::syncToDisk(tymczasowy.handle()))
        return Wynik::Blad;
    tymczasowy.close();
    if (sprawdz && !sprawdz(tymczasowy.fileName()))
        return Wynik::Blad;
    std::error_code blad;
    std::filesystem::rename(QFile::encodeName(tymczasowy.fileName()).toStdString(),
                            QFile::encodeName(cel.absoluteFilePath()).toStdString(),
                            blad);
    if (blad)
        return Wynik::Blad;
    tymczasowy.setAutoRemove(false);
    // The new name too must outlast a power cut.
    if (!AtomicFile::syncFolder(cel.absoluteFilePath()))
        return Wynik::Blad;
    return Wynik::Zapisano;
}

} // namespace

bool PobierzPlik(QWidget *okno, QProgressBar *pasek, const QString &adres, const QString &plikDocelowy,
                 const QString &pytanie, const QString &nazwa, const SprawdzeniePobranegoPliku &sprawdz)
{
    const auto przyciski = DialogService::Yes | DialogService::No | DialogService::Cancel;
    if (DialogService::ask(okno, kUwaga, pytanie, przyciski, DialogService::Yes) != DialogService::Yes)
        return false;
    if (pasek) {
        pasek->setValue(0);
        pasek->setVisible(true);
    }
    bool zapisano = false;
    for (;;) {
        const Wynik wynik = sprobuj(pasek, adres, plikDocelowy, sprawdz);
        if (wynik == Wynik::Zapisano) {
            DialogService::information(okno, QStringLiteral("Plik [") + nazwa + QStringLiteral("] został pobrany."));
            zapisano = true;
            break;
        }
        if (wynik == Wynik::BrakNaSerwerze) {
            DialogService::warning(okno, QStringLiteral("Brak pliku [") + nazwa + QStringLiteral("] na serwerze."));
            break;
        }
        const QString ponowic =
            QStringLiteral("Wystąpił błąd podczas pobierania pliku z serwera.\n\nCzy spróbować ponownie?");
        if (DialogService::ask(okno, kUwaga, ponowic, przyciski, DialogService::No) != DialogService::Yes)
            break;
    }
    if (pasek)
        pasek->setVisible(false);
    return zapisano;
}
