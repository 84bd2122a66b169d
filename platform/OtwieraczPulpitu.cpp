#include "platform/OtwieraczPulpitu.h"

#include "common/ProcesProgramu.h"

#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QProcess>

std::function<void(const QString &komunikat)> OtwieraczPulpitu::Zglos;

namespace {

QList<QPointer<QProcess>> &uruchomione()
{
    static QList<QPointer<QProcess>> lista;
    return lista;
}

void zakonczono(QProcess *opener, const QString &komunikat, bool udane)
{
    uruchomione().removeAll(opener);
    opener->deleteLater();
    if (!udane && OtwieraczPulpitu::Zglos)
        OtwieraczPulpitu::Zglos(komunikat);
}

// Starts the opener on the address; a failure is told with the message given.
void uruchom(const QUrl &adres, const QString &komunikat)
{
    // No parent: an opener still running when the program ends keeps the application it started.
    auto *opener = new QProcess;
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // What it opens (a viewer, a browser) writes the user's files as the user would.
    ProcesProgramu::PrzywrocDomyslneDlaPotomnego(*opener);
    QObject::connect(opener, &QProcess::finished, opener, [opener, komunikat](int kod, QProcess::ExitStatus stan) {
        zakonczono(opener, komunikat, stan == QProcess::NormalExit && kod == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, komunikat](QProcess::ProcessError blad) {
        if (blad == QProcess::FailedToStart)
            zakonczono(opener, komunikat, false);
    });
    uruchomione().append(opener);
    opener->start(QStringLiteral("xdg-open"),
                  {adres.isLocalFile() ? adres.toLocalFile() : QString::fromUtf8(adres.toEncoded())});
}

} // namespace

void OtwieraczPulpitu::Otworz(const QUrl &adres)
{
    uruchom(adres, NieMoznaOtworzyc(adres));
}

void OtwieraczPulpitu::OtworzZapisany(const QString &plik)
{
    uruchom(QUrl::fromLocalFile(plik), ZapisanyNieOtwarty(plik));
}

QString OtwieraczPulpitu::NieMoznaOtworzyc(const QUrl &adres)
{
    if (adres.isLocalFile())
        return QStringLiteral("Nie można otworzyć pliku [") + adres.toLocalFile() + QLatin1Char(']');
    return QStringLiteral("Nie można otworzyć strony [") + adres.toString() + QLatin1Char(']');
}

QString OtwieraczPulpitu::ZapisanyNieOtwarty(const QString &plik)
{
    return QStringLiteral("Plik został zapisany, ale nie można go otworzyć [") + plik + QLatin1Char(']');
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
