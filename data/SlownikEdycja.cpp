/*
 * Converts a dictionary row to and from the editor's memo text, with CR LF line ends in the row
 * and LF in the memo. The member Zapisz stores through the store that Przygotuj sets, so Przygotuj
 * must run first.
 */
#include "data/SlownikEdycja.h"

QString SlownikEdycja::Tytul(const SL_Item &pozycja)
{
    return pozycja.id == -1 ? QStringLiteral("Nowa pozycja") : QStringLiteral("Edycja pozycji");
}

QString SlownikEdycja::TekstDoEdycji(const SL_Item &pozycja)
{
    return QString(pozycja.nazwa).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void SlownikEdycja::Zapisz(SL_Item &pozycja, const QString &tekst, const QString &grupa)
{
    pozycja.nazwa = QString(tekst).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    pozycja.grupa = grupa;
    pozycja.typ.clear();
}

void SlownikEdycja::Przygotuj(SL_Item &pozycja, ZapisPozycji zapis)
{
    pozycja_ = &pozycja;
    zapis_.emplace(std::move(zapis));
}

Rezultat<ZmianaWiersza> SlownikEdycja::Zapisz(const QString &tekst, const QString &grupa)
{
    // A copy is stored, so the caller's row stays as it was unless the store reports Zapisana.
    SL_Item wiersz = *pozycja_;
    Zapisz(wiersz, tekst, grupa);
    Rezultat<ZmianaWiersza> wynik = zapis_->Zapisz(wiersz);
    if (wynik && *wynik == ZmianaWiersza::Zapisana)
        Zapisana();
    return wynik;
}
