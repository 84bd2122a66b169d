/*
 * Keeps the backend in use and the program's printer settings in function-local statics. Biezacy
 * returns KolejkiIPlik, which answers each query either from the PDF file entry or from the
 * installed backend. The installed backend is created as the CUPS one the first time it is needed.
 * Installing another through Ustaw also drops the cached program printer, so the next
 * DrukarkaProgramu call takes the new backend's default.
 */
#include "platform/DrukarkiBackend.h"

#include "common/ZPowodem.h"
#include "platform/DrukDoPliku.h"
#include "platform/DrukarkiCups.h"

#include <optional>

namespace {

std::unique_ptr<DrukarkiBackend> &zainstalowany()
{
    // Empty until the first query needs it; Ustaw(nullptr) empties it again, and kolejki then
    // recreates the CUPS backend.
    static std::unique_ptr<DrukarkiBackend> b;
    return b;
}

// The print queues of the CUPS server.
class KolejkiCups final : public DrukarkiBackend
{
public:
    QStringList Drukarki() override { return DrukarkiCups::Drukarki(); }
    QString DomyslnaDrukarka() override { return DrukarkiCups::DomyslnaDrukarka(); }
    UstawieniaDrukarki Domyslne(const QString &drukarka) override { return DrukarkiCups::Domyslne(drukarka); }
    bool Papiery(const QString &drukarka, QStringList &papiery) override
    {
        return DrukarkiCups::Papiery(drukarka, papiery);
    }
    bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki) override
    {
        return DrukarkiCups::Podajniki(drukarka, podajniki);
    }
    Rezultat<> Drukuj(const ZadanieDruku &zadanie) override { return DrukarkiCups::Drukuj(zadanie); }
};

DrukarkiBackend &kolejki()
{
    if (!zainstalowany()) {
        zainstalowany() = std::make_unique<KolejkiCups>();
    }
    return *zainstalowany();
}

bool doPliku(const QString &drukarka)
{
    return drukarka == DrukDoPliku::kNazwa;
}

// The print queues of the installed backend followed by the file entry.
class KolejkiIPlik final : public DrukarkiBackend
{
public:
    QStringList Drukarki() override { return kolejki().Drukarki() << DrukDoPliku::kNazwa; }
    QString DomyslnaDrukarka() override
    {
        const QString domyslna = kolejki().DomyslnaDrukarka();
        // With no queue the file entry becomes the default, so the default printer name is never
        // empty.
        return domyslna.isEmpty() ? DrukDoPliku::kNazwa : domyslna;
    }
    UstawieniaDrukarki Domyslne(const QString &drukarka) override
    {
        return doPliku(drukarka) ? DrukDoPliku::Ustawienia() : kolejki().Domyslne(drukarka);
    }
    bool Papiery(const QString &drukarka, QStringList &papiery) override
    {
        if (doPliku(drukarka)) {
            papiery = DrukDoPliku::Papiery();
            return true;
        }
        return kolejki().Papiery(drukarka, papiery);
    }
    bool Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki) override
    {
        // The list is cleared first, so the file entry answers false with no trays.
        podajniki.clear();
        return !doPliku(drukarka) && kolejki().Podajniki(drukarka, podajniki);
    }
    Rezultat<> Drukuj(const ZadanieDruku &zadanie) override
    {
        if (doPliku(zadanie.drukarka)) {
            return DrukDoPliku::Drukuj(zadanie);
        }
        // An empty printer name is refused here, before the installed backend is asked.
        if (zadanie.drukarka.isEmpty()) {
            return Rezultat<>::Blad(QStringLiteral("nie wybrano drukarki"));
        }
        const Rezultat<> przyjete = kolejki().Drukuj(zadanie);
        if (przyjete) {
            return {};
        }
        // Example: a queue named Biuro that refuses with reason R gives "drukarka [Biuro] nie
        // przyjęła zadania (R)"; an empty reason leaves off the brackets.
        QString blad = QStringLiteral("drukarka [") + zadanie.drukarka + QStringLiteral("] nie przyjęła zadania");
        if (!przyjete.blad().isEmpty()) {
            blad += QStringLiteral(" (") + przyjete.blad() + QLatin1Char(')');
        }
        return Rezultat<>::Blad(blad);
    }
};

std::optional<UstawieniaDrukarki> &drukarka()
{
    static std::optional<UstawieniaDrukarki> d;
    return d;
}

} // namespace

QString DrukarkiBackend::NieWydrukowano(const QString &powod)
{
    // The backends' reasons are phrases ("nie wybrano drukarki"); told under the message, each is a sentence.
    QString zdanie = powod;
    if (!zdanie.isEmpty()) {
        // Example: "nie wybrano drukarki" becomes "Nie wybrano drukarki." before it is joined
        // under the message; a reason that already ends in a full stop or exclamation mark keeps
        // its ending.
        zdanie[0] = zdanie.at(0).toUpper();
        if (!zdanie.endsWith(QLatin1Char('.')) && !zdanie.endsWith(QLatin1Char('!')))
            zdanie += QLatin1Char('.');
    }
    return ZPowodem(QStringLiteral("Nie wydrukowano."), zdanie);
}

DrukarkiBackend &DrukarkiBackend::Biezacy()
{
    // A single stateless wrapper for the whole run. It looks up the installed backend on every
    // call, so Ustaw never has to replace it.
    static KolejkiIPlik biezacy;
    return biezacy;
}

void DrukarkiBackend::Ustaw(std::unique_ptr<DrukarkiBackend> nowy)
{
    zainstalowany() = std::move(nowy);
    // Forgetting the cached printer makes the next DrukarkaProgramu call ask the newly installed
    // backend.
    drukarka().reset();
}

UstawieniaDrukarki &DrukarkiBackend::DrukarkaProgramu()
{
    // Built once from the default printer's own settings. Callers change it through the returned
    // reference, and their changes last until the next Ustaw.
    if (!drukarka()) {
        DrukarkiBackend &b = Biezacy();
        const QString nazwa = b.DomyslnaDrukarka();
        drukarka() = b.Domyslne(nazwa);
    }
    return *drukarka();
}
