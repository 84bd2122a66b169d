#include "registers/BazaSwiadczeniodawcow.h"

BazaSwiadczeniodawcow::BazaSwiadczeniodawcow(TDataModuleFak &dm)
    : dm_(dm)
{}

void BazaSwiadczeniodawcow::UstawTrybWyboru(bool tryb)
{
    BlokujFiltr = false;
    TrybWyboru = tryb;
}

bool BazaSwiadczeniodawcow::ZmianaFiltru()
{
    if (BlokujFiltr)
        return true;
    JednostkiWBazie::Filtr filtr{FiltrRegon, FiltrNazwa, FiltrSkrot, poleSortowania_, malejaco_};
    QList<_Swiadczeniodawca> wiersze;
    ++liczbaZapytan_;
    const bool ok = JednostkiWBazie::Lista(dm_, filtr, wiersze, blad_);
    model_.ustawWiersze(wiersze);
    return ok;
}

bool BazaSwiadczeniodawcow::UsunFiltr()
{
    BlokujFiltr = true;
    FiltrRegon.clear();
    FiltrSkrot.clear();
    FiltrNazwa.clear();
    BlokujFiltr = false;
    return ZmianaFiltru();
}

bool BazaSwiadczeniodawcow::Sortuj(int kolumna, bool malejaco)
{
    const QString pole = SwiadczeniodawcyModel::poleKolumny(kolumna);
    if (pole.isEmpty())
        return true;
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return ZmianaFiltru();
}

QString BazaSwiadczeniodawcow::Sortowanie() const
{
    if (poleSortowania_.isEmpty())
        return {};
    return QStringLiteral(" order by ") + poleSortowania_
           + (malejaco_ ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

int BazaSwiadczeniodawcow::IdWiersza(int w) const
{
    return wiersz(w) ? model_.wiersz(w).idj : -1;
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

bool BazaSwiadczeniodawcow::Usun(int w, QString &komunikat)
{
    if (!wiersz(w))
        return false;
    if (!JednostkiWBazie::Usun(dm_, model_.wiersz(w).idj, komunikat))
        return false;
    ZmianaFiltru();
    return true;
}
