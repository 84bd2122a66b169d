#include "edocs/forms/PobierzPlik.h"

#include "edocs/KlientHttps.h"
#include "platform/widgets/DialogService.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTemporaryFile>


#include <climits>
#include <filesystem>

namespace {

const QString kUwaga = QStringLiteral("Uwaga");

enum class Wynik { Zapisano, BrakNaSerwerze, Blad };

void pokazPostep(QProgressBar *pasek, qint64 pobrano, qint64 total)
{
    if (!pasek)
        return;
    // Large files are counted in KiB so the bar's int range holds them.
    const int dzielnik = total > INT_MAX ? 1024 : 1;
    pasek->setMaximum(total > 0 ? int(total / dzielnik) : 0);
    pasek->setValue(int(pobrano / dzielnik));
}

// One attempt: fetch into a temporary file beside the target, check it, then rename it over the target.
Wynik sprobuj(QProgressBar *pasek, const QString &adres, const QString &plikDocelowy,
              const SprawdzeniePobranegoPliku &sprawdz)
{
    const QFileInfo cel(plikDocelowy);
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.") + cel.fileName() + QStringLiteral(".XXXXXX"));
    if (!tymczasowy.open())
        return Wynik::Blad;
    const KlientHttps::Wynik odpowiedz = KlientHttps::Pobierz(
        adres, &tymczasowy, [pasek](qint64 pobrano, qint64 total) { pokazPostep(pasek, pobrano, total); });
    if (odpowiedz.kodHttp == 404)
        return Wynik::BrakNaSerwerze;
    if (!odpowiedz.kompletny || !tymczasowy.flush())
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

