#include "registers/RejestrFiltrowany.h"

void RejestrFiltrowany::UstawTrybWyboru(bool tryb)
{
    BlokujFiltr = false;
    TrybWyboru = tryb;
}

bool RejestrFiltrowany::ZmianaFiltru()
{
    if (BlokujFiltr)
        return true;
    return wczytaj(blad_);
}

bool RejestrFiltrowany::UsunFiltr()
{
    BlokujFiltr = true;
    wyczyscFiltry();
    BlokujFiltr = false;
    return ZmianaFiltru();
}

bool RejestrFiltrowany::Sortuj(int kolumna, bool malejaco)
{
    const QString pole = PoleSortowania(kolumna);
    if (pole.isEmpty())
        return true;
    poleSortowania_ = pole;
    malejaco_ = malejaco;
    return ZmianaFiltru();
}

QString RejestrFiltrowany::Sortowanie() const
{
    if (poleSortowania_.isEmpty())
        return {};
    return QStringLiteral(" order by ") + poleSortowania_
           + (malejaco_ ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

int RejestrFiltrowany::IdWiersza(int w) const
{
    return wiersz(w) ? idRekordu(w) : -1;
}

bool RejestrFiltrowany::Usun(int w, QString &komunikat)
{
    if (!wiersz(w))
        return false;
    if (!usunRekord(idRekordu(w), komunikat))
        return false;
    ZmianaFiltru();
    return true;
}
