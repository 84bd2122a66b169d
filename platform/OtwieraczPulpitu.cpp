#include "platform/OtwieraczPulpitu.h"

#include "common/ProcesProgramu.h"
#include "common/ZPowodem.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QTimer>

std::function<void(const QString &komunikat)> OtwieraczPulpitu::Zglos;
std::function<void(const QString &opis, const std::function<void()> &czekaj)> OtwieraczPulpitu::Oczekiwanie;

namespace {

QList<QPointer<QProcess>> &uruchomione()
{
    static QList<QPointer<QProcess>> lista;
    return lista;
}

// The opener's exit code that says no application handles the file's type (xdg-open's
// "a required tool could not be found").
constexpr int kBrakProgramu = 3;

// What the opener's end says: its exit code, none when it could not be started, or that it crashed.
struct Koniec {
    std::optional<int> kod;
    bool rozbity = false;
};

QString powod(const QUrl &adres, const Koniec &koniec)
{
    if (koniec.rozbity)
        return QStringLiteral("Program xdg-open zakończył się nieprawidłowo.");
    if (!koniec.kod)
        return QStringLiteral("Brak programu xdg-open, którym otwierane są pliki i strony (pakiet xdg-utils).");
    if (*koniec.kod == kBrakProgramu) {
        return adres.isLocalFile() ? QStringLiteral("Brak programu do otwierania plików tego rodzaju.")
                                   : QStringLiteral("Brak przeglądarki do otwierania stron internetowych.");
    }
    return QStringLiteral("Program xdg-open zgłosił błąd (kod %1).").arg(*koniec.kod);
}

QString reczneOtwarcie(const QUrl &adres)
{
    if (!adres.isLocalFile())
        return QStringLiteral("Stronę można otworzyć samodzielnie w przeglądarce pod tym adresem.");
    return QStringLiteral("Plik można otworzyć samodzielnie z folderu [%1].")
        .arg(QFileInfo(adres.toLocalFile()).absolutePath());
}

QString pierwszaLinia(const QUrl &adres)
{
    if (adres.isLocalFile())
        return QStringLiteral("Nie można otworzyć pliku [") + adres.toLocalFile() + QLatin1Char(']');
    return QStringLiteral("Nie można otworzyć strony [") + adres.toString() + QLatin1Char(']');
}

QString komunikat(const QString &coNieZrobiono, const QUrl &adres, const Koniec &koniec, const QString &uwaga)
{
    QString dlaczego = powod(adres, koniec) + QLatin1Char('\n') + reczneOtwarcie(adres);
    // The note belongs to the reason, a paragraph of its own below it, as in a failed download.
    if (!uwaga.isEmpty())
        dlaczego += QStringLiteral("\n\n") + uwaga;
    return ZPowodem(coNieZrobiono, dlaczego);
}

QString zapisanyNieOtwarty(const QString &plik)
{
    return QStringLiteral("Plik został zapisany, ale nie można go otworzyć [") + plik + QLatin1Char(']');
}

// What a failure of one opener is told with: its first line and the note under its reason.
struct Opis {
    QString coNieZrobiono;
    QString uwaga;
};

void zakonczono(QProcess *opener, const Opis &opis, const QUrl &adres, const std::optional<Koniec> &niepowodzenie)
{
    uruchomione().removeAll(opener);
    opener->deleteLater();
    if (niepowodzenie && OtwieraczPulpitu::Zglos)
        OtwieraczPulpitu::Zglos(komunikat(opis.coNieZrobiono, adres, *niepowodzenie, opis.uwaga));
}

// Waits in a loop of its own until the opener has ended, its failure told first (connected before
// this wait), or the bound has passed.
void zaczekajNaKoniec(const QPointer<QProcess> &opener)
{
    if (!opener || !uruchomione().contains(opener))
        return;
    QEventLoop petla;
    QObject::connect(opener, &QProcess::finished, &petla, &QEventLoop::quit);
    QObject::connect(opener, &QProcess::errorOccurred, &petla, [&petla](QProcess::ProcessError blad) {
        if (blad == QProcess::FailedToStart)
            petla.quit();
    });
    QTimer::singleShot(OtwieraczPulpitu::kCzasOtwieraniaMs, &petla, &QEventLoop::quit);
    petla.exec();
}

// Starts the opener on the address; a failure is told as opis says.
void uruchom(const QUrl &adres, const Opis &opis)
{
    // No parent: an opener still running when the program ends keeps the application it started.
    auto *opener = new QProcess;
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // What it opens (a viewer, a browser) writes the user's files as the user would.
    ProcesProgramu::PrzywrocDomyslneDlaPotomnego(*opener);
    QObject::connect(
        opener, &QProcess::finished, opener, [opener, opis, adres](int kod, QProcess::ExitStatus stan) {
            const bool rozbity = stan != QProcess::NormalExit;
            const std::optional<Koniec> niepowodzenie =
                rozbity || kod != 0 ? std::optional<Koniec>(Koniec{kod, rozbity}) : std::nullopt;
            zakonczono(opener, opis, adres, niepowodzenie);
        });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, opis, adres](QProcess::ProcessError blad) {
        if (blad == QProcess::FailedToStart)
            zakonczono(opener, opis, adres, Koniec{});
    });
    uruchomione().append(opener);
    opener->start(QStringLiteral("xdg-open"),
                  {adres.isLocalFile() ? adres.toLocalFile() : QString::fromUtf8(adres.toEncoded())});
    if (OtwieraczPulpitu::Oczekiwanie && uruchomione().contains(opener)) {
        const QString tekst =
            adres.isLocalFile() ? QStringLiteral("Trwa otwieranie pliku…") : QStringLiteral("Trwa otwieranie strony…");
        OtwieraczPulpitu::Oczekiwanie(tekst, [opener = QPointer<QProcess>(opener)] { zaczekajNaKoniec(opener); });
    }
}

} // namespace

void OtwieraczPulpitu::Otworz(const QUrl &adres, const QString &uwaga)
{
    uruchom(adres, {pierwszaLinia(adres), uwaga});
}

void OtwieraczPulpitu::OtworzZapisany(const QString &plik)
{
    uruchom(QUrl::fromLocalFile(plik), {zapisanyNieOtwarty(plik), QString()});
}

QString OtwieraczPulpitu::NieOtwarto(const QUrl &adres, std::optional<int> kodWyjscia, const QString &uwaga)
{
    return komunikat(pierwszaLinia(adres), adres, Koniec{kodWyjscia}, uwaga);
}

QString OtwieraczPulpitu::ZapisanyNieOtwarty(const QString &plik, std::optional<int> kodWyjscia)
{
    return komunikat(zapisanyNieOtwarty(plik), QUrl::fromLocalFile(plik), Koniec{kodWyjscia}, QString());
}

bool OtwieraczPulpitu::Zaczekaj(int czasMs)
{
    const QDeadlineTimer termin(czasMs);
    while (!uruchomione().isEmpty()) {
        const QPointer<QProcess> opener = uruchomione().takeFirst();
        if (opener && opener->state() != QProcess::NotRunning)
            opener->waitForFinished(int(termin.remainingTime()));
        // An opener that could not start ends the wait too; only one still running is waited for again.
        if (opener && opener->state() != QProcess::NotRunning) {
            uruchomione().prepend(opener);
            return false;
        }
    }
    return true;
}
