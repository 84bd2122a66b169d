#include "registers/BazaSwiadczeniodawcow.h"

BazaSwiadczeniodawcow::BazaSwiadczeniodawcow(TDataModuleFak &dm)
    : dm_(dm)
{}

bool BazaSwiadczeniodawcow::wczytaj(QString &blad)
{
    JednostkiWBazie::Filtr filtr{FiltrRegon, FiltrNazwa, FiltrSkrot, poleSortowania(), malejaco()};
    QList<DaneSwiadczeniodawcy> wiersze;
    ++liczbaZapytan_;
    const bool ok = JednostkiWBazie::Lista(dm_, filtr, wiersze, blad);
    model_.ustawWiersze(wiersze);
    return ok;
}

void BazaSwiadczeniodawcow::wyczyscFiltry()
{
    FiltrRegon.clear();
    FiltrSkrot.clear();
    FiltrNazwa.clear();
}

QString BazaSwiadczeniodawcow::KomunikatDomyslny(int w) const
{
    if (!wiersz(w) || model_.wiersz(w).kod == 100)
        return QStringLiteral("Wskaż świadczeniodawcę, który ma być domyślnym.");
    return {};
}

QString BazaSwiadczeniodawcow::PytanieDomyslny(int w) const
{
    return QStringLiteral("Czy chcesz zmienić domyślnego świadczeniodawce na [")
           + (wiersz(w) ? model_.wiersz(w).nazwa_skrot : QString()) + QStringLiteral("]?");
}

bool BazaSwiadczeniodawcow::UstawDomyslny(int w, QString &komunikat)
{
    if (!wiersz(w))
        return false;
    if (!JednostkiWBazie::UstawDomyslny(dm_, model_.wiersz(w).idj, komunikat))
        return false;
    ZmianaFiltru();
    komunikat = QStringLiteral("Zmieniono domyślnego świadczeniodawcę.");
    return true;
}

QString BazaSwiadczeniodawcow::PytanieUsun()
{
    return QStringLiteral("Czy chcesz usunąć wybranego świadczeniodawce?");
}

bool BazaSwiadczeniodawcow::usunRekord(int id, QString &komunikat)
{
    return JednostkiWBazie::Usun(dm_, id, komunikat);
}
