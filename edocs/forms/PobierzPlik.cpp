#include "edocs/forms/PobierzPlik.h"

#include "common/AtomicFile.h"
#include "common/BladSystemu.h"
#include "common/PolaczenieHttps.h"
#include "common/ZPowodem.h"
#include "data/Konfiguracja.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoZajetosci.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

const QString kUwaga = QStringLiteral("Uwaga");
constexpr int kCzasPolaczenia = 20;        // seconds to connect
constexpr int kCzasBezczynnosci = 60;      // seconds a transfer may stall before it is cut
constexpr qint64 kMaksRozmiar = 1LL << 30; // the largest file accepted

// A failure is the server's (no answer, a refusal, a file that is not the one asked for) or the
// local disk's.
enum class Wynik { Zapisano, BrakNaSerwerze, BladSerwera, BladZapisu };

// The outcome of one attempt, with the Polish reason of a failure.
struct Proba {
    Wynik wynik;
    QString powod;
};

Proba nieudanyZapis(const QString &powod)
{
    return {Wynik::BladZapisu, powod};
}

Proba bladSerwera(const QString &powod)
{
    return {Wynik::BladSerwera, powod};
}

// A local write that failed: a full disk (or a file-size limit, which stops the download alike) is named
// as such, beside the system's words.
QString powodZapisu(const QString &folder, int numer)
{
    const bool brakMiejsca = numer == ENOSPC || numer == EDQUOT || numer == EFBIG;
    return QStringLiteral("Nie można zapisać pobranego pliku w folderze [%1]: %2")
        .arg(QDir::toNativeSeparators(folder),
             brakMiejsca ? QStringLiteral("brak miejsca na dysku (%1).").arg(BladSystemu::opis(numer))
                         : BladSystemu::opis(numer) + QStringLiteral("."));
}

// Writes all of dane to the descriptor; the errno of a failed write, 0 when all went out.
int zapiszCalosc(int fd, const char *dane, qint64 ile)
{
    while (ile > 0) {
        const ssize_t n = ::write(fd, dane, size_t(ile));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        dane += n;
        ile -= n;
    }
    return 0;
}

// The transfer writes straight into the temporary file; it runs on the connection's worker thread
// behind the busy window. bladZapisu gets the errno of a write that failed.
OdpowiedzHttps pobierzDoPliku(QProgressBar *pasek, const QString &adres, int plik, int &bladZapisu)
{
    PolaczenieHttps polaczenie;
    polaczenie.ustawPlikCA(gKonfiguracja.Aktualizacja.PlikCA);
    polaczenie.ustawLimityCzasu(kCzasPolaczenia, 0);
    polaczenie.ustawLimitBezczynnosci(kCzasBezczynnosci);
    polaczenie.ustawLimitTresci(kMaksRozmiar);
    polaczenie.ustawUjscie([plik, &bladZapisu](const char *dane, qint64 ile) {
        bladZapisu = zapiszCalosc(plik, dane, ile);
        return bladZapisu == 0;
    });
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
Proba sprobuj(QProgressBar *pasek, const QString &adres, const QString &plikDocelowy,
              const SprawdzeniePobranegoPliku &sprawdz)
{
    const QFileInfo cel(plikDocelowy);
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.") + cel.fileName() + QStringLiteral(".XXXXXX"));
    if (!tymczasowy.open())
        return nieudanyZapis(powodZapisu(cel.absolutePath(), errno));
    int bladZapisu = 0;
    const OdpowiedzHttps odpowiedz = pobierzDoPliku(pasek, adres, tymczasowy.handle(), bladZapisu);
    if (bladZapisu != 0)
        return nieudanyZapis(powodZapisu(cel.absolutePath(), bladZapisu));
    if (!odpowiedz.ok)
        return bladSerwera(odpowiedz.blad);
    if (odpowiedz.kodHttp == 404)
        return {Wynik::BrakNaSerwerze, QString()};
    if (odpowiedz.kodHttp != 200)
        return bladSerwera(QStringLiteral("Serwer odpowiedział kodem HTTP %1.").arg(odpowiedz.kodHttp));
    // Only a complete 200 answer may replace the target, and only once it is on the disk: renamed
    // before, a power cut could leave an empty base in the old one's place.
    if (const Rezultat<> naDysku = AtomicFile::syncToDisk(tymczasowy.handle()); !naDysku)
        return nieudanyZapis(QStringLiteral("Nie można zapisać pobranego pliku na dysku: ") + naDysku.blad());
    tymczasowy.close();
    if (sprawdz && !sprawdz(tymczasowy.fileName()))
        return bladSerwera(QStringLiteral("Pobrany plik nie ma oczekiwanej zawartości."));
    std::error_code blad;
    std::filesystem::rename(QFile::encodeName(tymczasowy.fileName()).toStdString(),
                            QFile::encodeName(cel.absoluteFilePath()).toStdString(),
                            blad);
    if (blad)
        return nieudanyZapis(QStringLiteral("Nie można zastąpić pliku [%1]: %2")
                            .arg(QDir::toNativeSeparators(cel.absoluteFilePath()), BladSystemu::opis(blad.value())));
    tymczasowy.setAutoRemove(false);
    // The new name too must outlast a power cut.
    if (const Rezultat<> zsynchronizowano = AtomicFile::syncFolder(cel.absoluteFilePath()); !zsynchronizowano)
        return nieudanyZapis(zsynchronizowano.blad());
    return {Wynik::Zapisano, QString()};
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
        const Proba proba = sprobuj(pasek, adres, plikDocelowy, sprawdz);
        if (proba.wynik == Wynik::Zapisano) {
            DialogService::information(okno, QStringLiteral("Plik [") + nazwa + QStringLiteral("] został pobrany."));
            zapisano = true;
            break;
        }
        if (proba.wynik == Wynik::BrakNaSerwerze) {
            DialogService::warning(okno, QStringLiteral("Brak pliku [") + nazwa + QStringLiteral("] na serwerze."));
            break;
        }
        const QString powod = proba.wynik == Wynik::BladSerwera
                                  ? proba.powod + QStringLiteral("\n\n") + gKonfiguracja.GdzieSerwerProducenta()
                                  : proba.powod;
        const QString ponowic = ZPowodem(QStringLiteral("Wystąpił błąd podczas pobierania pliku z serwera."), powod)
                                + QStringLiteral("\n\nCzy spróbować ponownie?");
        if (DialogService::ask(okno, kUwaga, ponowic, przyciski, DialogService::No) != DialogService::Yes)
            break;
    }
    if (pasek)
        pasek->setVisible(false);
    return zapisano;
}
