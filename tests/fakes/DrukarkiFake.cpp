/*
 * Test double for the printer backend. Zainstaluj builds named printers, each with 5 mm margins
 * and three trays. It registers them through DrukarkiBackend::Ustaw and returns a reference, so a
 * test can later change the printers, the default or odrzucaj. Every query finds a printer by its
 * exact name through Znajdz, and an unknown name gives empty results or false. Drukuj stores each
 * accepted job, together with the bytes of its PDF, in zadania.
 */
#include "fakes/DrukarkiFake.h"

#include <QFile>

DrukarkiFake &DrukarkiFake::Zainstaluj(const QStringList &nazwy)
{
    auto fake = std::make_unique<DrukarkiFake>();
    for (const QString &nazwa : nazwy) {
        Drukarka d;
        d.domyslne.nazwa = nazwa;
        d.domyslne.marginesy = QMarginsF(5, 5, 5, 5);
        d.podajniki = {{1, QStringLiteral("Auto"), QStringLiteral("auto")},
                       {2, QStringLiteral("Podajnik 1"), QStringLiteral("tray-1")},
                       {3, QStringLiteral("Podajnik 2"), QStringLiteral("tray-2")}};
        fake->drukarki << d;
    }
    // value(0) gives an empty default name when the list is empty, instead of reading past its
    // end.
    fake->domyslna = nazwy.value(0);
    // The reference is taken before ownership moves into the backend. Moving the unique_ptr does
    // not move the object, so wynik stays valid while the installed fake lives.
    DrukarkiFake &wynik = *fake;
    DrukarkiBackend::Ustaw(std::move(fake));
    return wynik;
}

DrukarkiFake::Drukarka *DrukarkiFake::Znajdz(const QString &nazwa)
{
    for (Drukarka &d : drukarki) {
        if (d.domyslne.nazwa == nazwa) {
            return &d;
        }
    }
    return nullptr;
}

QStringList DrukarkiFake::Drukarki()
{
    QStringList nazwy;
    for (const Drukarka &d : drukarki) {
        nazwy << d.domyslne.nazwa;
    }
    return nazwy;
}

QString DrukarkiFake::DomyslnaDrukarka()
{
    return domyslna;
}

UstawieniaDrukarki DrukarkiFake::Domyslne(const QString &drukarka)
{
    const Drukarka *d = Znajdz(drukarka);
    // An unknown printer still gets settings that carry the name asked for, with every other field
    // left at its default.
    if (!d) {
        UstawieniaDrukarki u;
        u.nazwa = drukarka;
        return u;
    }
    return d->domyslne;
}

bool DrukarkiFake::Papiery(const QString &drukarka, QStringList &papiery)
{
    papiery.clear();
    if (const Drukarka *d = Znajdz(drukarka)) {
        papiery = d->papiery;
    }
    // Gives false both for an unknown printer and for a known one whose paper list the test has
    // emptied.
    return !papiery.isEmpty();
}

bool DrukarkiFake::Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki)
{
    podajniki.clear();
    const Drukarka *d = Znajdz(drukarka);
    // podajnikiCzytelne lets a test stand for a printer whose trays cannot be read, which is a
    // different case from a printer that has no trays.
    if (!d || !d->podajnikiCzytelne) {
        return false;
    }
    podajniki = d->podajniki;
    return !podajniki.isEmpty();
}

Rezultat<> DrukarkiFake::Drukuj(const ZadanieDruku &zadanie)
{
    if (odrzucaj || !Znajdz(zadanie.drukarka)) {
        return Rezultat<>::Blad(QStringLiteral("odrzucone"));
    }
    QFile plik(zadanie.plikPdf);
    // The PDF is read when the job is submitted, so a test can inspect its content from zadania
    // even after the file is gone.
    plik.open(QIODevice::ReadOnly);
    zadania << Zadanie{zadanie, plik.readAll()};
    return {};
}
