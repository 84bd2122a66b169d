/*
 * Implements PO_Podajniki on top of the current printer backend and the program-wide
 * DrukarkaProgramu() settings. WybierzDrukarke records the previous printer index and tray before
 * switching, and PrzywrocDrukarke uses those fields to undo it, so both must be called on one
 * object in that order. Trays are asked of the backend on every call.
 */
#include "printouts/PO_Podajniki.h"

#include "platform/DrukarkaProgramu.h"

namespace {

DrukarkiBackend &backend()
{
    return DrukarkiBackend::Biezacy();
}

} // namespace

bool PO_Podajniki::PobierzPodajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki)
{
    podajniki.clear();
    QStringList papiery;
    // A printer that lists no paper counts as unavailable, and its trays are not asked for.
    if (drukarka.isEmpty() || !backend().Papiery(drukarka, papiery)) {
        return false;
    }
    return backend().Podajniki(drukarka, podajniki);
}

bool PO_Podajniki::PobierzPapiery(const QString &drukarka, QStringList &papiery)
{
    papiery.clear();
    return !drukarka.isEmpty() && backend().Papiery(drukarka, papiery);
}

bool PO_Podajniki::ZnajdzPodajnik(const QString &drukarka, const QString &nazwaPodajnika, int &numer)
{
    QList<PodajnikDrukarki> podajniki;
    if (!backend().Podajniki(drukarka, podajniki)) {
        return false;
    }
    for (const PodajnikDrukarki &p : podajniki) {
        if (p.nazwa == nazwaPodajnika) {
            numer = p.numer;
            return true;
        }
    }
    return false;
}

void PO_Podajniki::OdswiezDrukarke()
{
    UstawieniaDrukarki &d = DrukarkaProgramu();
    d = backend().Domyslne(d.nazwa);
}

void PO_Podajniki::UstawPapier(const QString &, const QString &rodzaj, int szerokosc, int dlugosc, bool zastosuj)
{
    if (!zastosuj) {
        return;
    }
    UstawieniaDrukarki &d = DrukarkaProgramu();
    const bool rozmiar = szerokosc > 0 && dlugosc > 0;
    // Each named kind needs a positive size; for example, "DRUKIREC_A3" with width 0 falls back to
    // A4 portrait.
    if (rozmiar && rodzaj == QLatin1String("REC")) {
        d.papier =
            QPageSize(QSizeF(szerokosc, dlugosc), QPageSize::Millimeter, QStringLiteral("REC"), QPageSize::ExactMatch);
    } else if (rozmiar && rodzaj == QLatin1String("DRUKIREC_A4")) {
        d.papier = QPageSize(QPageSize::A4);
        d.orientacja = QPageLayout::Landscape;
    } else if (rozmiar && rodzaj == QLatin1String("DRUKIREC_A3")) {
        d.papier = QPageSize(QPageSize::A3);
        d.orientacja = QPageLayout::Portrait;
    } else {
        d.papier = QPageSize(QPageSize::A4);
        d.orientacja = QPageLayout::Portrait;
    }
}

void PO_Podajniki::UstawOrientacje(bool pionowa)
{
    DrukarkaProgramu().orientacja = pionowa ? QPageLayout::Portrait : QPageLayout::Landscape;
}

bool PO_Podajniki::WybierzDrukarke(const QString &drukarka, int podajnik)
{
    ZmienionoDrukarke = false;
    Drukarka = drukarka;
    const QStringList drukarki = backend().Drukarki();
    // StaryIndeks is recorded before the search, so even a failed call overwrites it.
    StaryIndeks = int(drukarki.indexOf(DrukarkaProgramu().nazwa));
    int indeks = 0;
    // The search ignores case; the installed spelling, not the given one, becomes current.
    while (indeks < drukarki.size() && drukarki.at(indeks).compare(drukarka, Qt::CaseInsensitive) != 0) {
        ++indeks;
    }
    if (indeks == drukarki.size()) {
        return false;
    }
    if (indeks != StaryIndeks) {
        DrukarkaProgramu().nazwa = drukarki.at(indeks);
        // Switching printers reloads that printer's defaults, which replaces the tray before the
        // tray below is set.
        OdswiezDrukarke();
        ZmienionoDrukarke = true;
    }
    if (podajnik == -1) {
        NowyPodajnik = -1;
        StaryPodajnik = -1;
        return true;
    }
    // The old tray is read after any reload, so after a printer change it is the new printer's
    // default tray.
    StaryPodajnik = DrukarkaProgramu().podajnik;
    DrukarkaProgramu().podajnik = podajnik;
    NowyPodajnik = podajnik;
    return true;
}

bool PO_Podajniki::UstawDrukarke(const QString &drukarka, const QString &nazwaPodajnika)
{
    Drukarka = drukarka;
    if (nazwaPodajnika.isEmpty()) {
        return WybierzDrukarke(drukarka, -1);
    }
    int numer = 0;
    if (!ZnajdzPodajnik(drukarka, nazwaPodajnika, numer)) {
        return false;
    }
    return WybierzDrukarke(drukarka, numer);
}

void PO_Podajniki::PrzywrocDrukarke()
{
    // The tray is restored through a separate object, which leaves this object's remembered fields
    // intact, and before the printer switches back.
    if (NowyPodajnik != StaryPodajnik && NowyPodajnik != -1) {
        PO_Podajniki drugi;
        drugi.WybierzDrukarke(Drukarka, StaryPodajnik);
    }
    if (ZmienionoDrukarke) {
        const QStringList drukarki = backend().Drukarki();
        // value() gives an empty name when StaryIndeks is -1 or out of range.
        DrukarkaProgramu().nazwa = drukarki.value(StaryIndeks);
        OdswiezDrukarke();
    }
}
