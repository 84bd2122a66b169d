/*
 * Supplies the providers-list hooks of RejestrFiltrowany and adds the default-provider command.
 * wczytaj reads rows through JednostkiWBazie with the three filters and the base's sort,
 * UstawDomyslny changes the default and then re-reads through ZmianaFiltru, and usunRekord deletes
 * one provider by id.
 */
#include "registers/BazaSwiadczeniodawcow.h"

#include "data/KomunikatBazy.h"

BazaSwiadczeniodawcow::BazaSwiadczeniodawcow(TDataModuleFak &dm)
    : dm_(dm)
{}

Rezultat<> BazaSwiadczeniodawcow::wczytaj()
{
    JednostkiWBazie::Filtr filtr{FiltrRegon, FiltrNazwa, FiltrSkrot, poleSortowania(), malejaco()};
    // Counted before the query runs, so failed reads are counted too.
    ++liczbaZapytan_;
    const Rezultat<QList<DaneSwiadczeniodawcy>> wiersze = JednostkiWBazie::Lista(dm_, filtr);
    // A failed read leaves the grid empty rather than showing the previous rows.
    model_.ustawWiersze(wiersze ? *wiersze : QList<DaneSwiadczeniodawcy>());
    if (!wiersze)
        return Rezultat<>::Blad(wiersze.blad());
    return {};
}

void BazaSwiadczeniodawcow::wyczyscFiltry()
{
    FiltrRegon.clear();
    FiltrSkrot.clear();
    FiltrNazwa.clear();
}

QString BazaSwiadczeniodawcow::KomunikatDomyslny(int w) const
{
    // A row whose kod is 100 gets the same message as an empty list, as the header describes for
    // the provider already set as default.
    if (!wiersz(w) || model_.wiersz(w).kod == 100)
        return QStringLiteral("Wskaż świadczeniodawcę, który ma być domyślnym.");
    return {};
}

QString BazaSwiadczeniodawcow::PytanieDomyslny(int w) const
{
    return QStringLiteral("Czy chcesz zmienić domyślnego świadczeniodawce na [")
           + (wiersz(w) ? model_.wiersz(w).nazwa_skrot : QString()) + QStringLiteral("]?");
}

Rezultat<QString> BazaSwiadczeniodawcow::UstawDomyslny(int w)
{
    // Only a missing row is refused here; the kod check is left to KomunikatDomyslny.
    if (!wiersz(w))
        return Rezultat<QString>::Blad(KomunikatDomyslny(w));
    if (const Rezultat<> ustawiono = JednostkiWBazie::UstawDomyslny(dm_, model_.wiersz(w).idj); !ustawiono)
        return Rezultat<QString>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się zmienić domyślnego świadczeniodawcy."), ustawiono.blad()));
    const QString zmieniono = QStringLiteral("Zmieniono domyślnego świadczeniodawcę.");
    // The change is already committed, so a failed re-read still carries the success text, but as
    // the lead of an error.
    if (const Rezultat<> odczyt = ZmianaFiltru(); !odczyt)
        return Rezultat<QString>::Blad(KomunikatZPowodem(zmieniono, odczyt.blad()));
    return zmieniono;
}

QString BazaSwiadczeniodawcow::PytanieUsun()
{
    return QStringLiteral("Czy chcesz usunąć wybranego świadczeniodawce?");
}

Rezultat<> BazaSwiadczeniodawcow::usunRekord(int id)
{
    if (const Rezultat<> usunieto = JednostkiWBazie::Usun(dm_, id); !usunieto)
        return Rezultat<>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się usunąć świadczeniodawcy."), usunieto.blad()));
    return {};
}
