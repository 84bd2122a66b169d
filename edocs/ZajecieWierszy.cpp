#include "edocs/ZajecieWierszy.h"

#include "data/KomunikatBazy.h"

const QString ZajecieWierszy::kNieZwolniono =
    QStringLiteral("Nie udało się zapisać w bazie danych, że dokumentów nie wysłano do systemu P1 - na liście "
                   "pozostają oznaczone jako niepewne.");

ZajecieWierszy::ZajecieWierszy(TDataModuleFak &dm, Rodzaj rodzaj)
    : dm_(dm)
    , rodzaj_(rodzaj)
{}

void ZajecieWierszy::Dodaj(int ider, const QString &odczytana)
{
    wiersze_.append({ider, odczytana, QString()});
}

Rezultat<bool> ZajecieWierszy::Zajmij()
{
    const Rezultat<QList<int>> niezajete = NiepewneWysylkiWBazie::Zajmij(dm_, rodzaj_, wiersze_);
    if (!niezajete)
        return niezajete.niepowodzenie();
    return Rezultat<bool>(niezajete->isEmpty());
}

bool ZajecieWierszy::NicNieWyslano(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana)
{
    if (!wynik)
        return !wymiana.MogloPrzyjac() && !wymiana.WynikZBledow();
    return wynik->Status != QLatin1String("OK") && !WymianaZNadawca::PrzerwanePoWyslaniu(*wynik);
}

QString ZajecieWierszy::PoWymianie(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana)
{
    if (!NicNieWyslano(wynik, wymiana))
        return QString();
    const Rezultat<> zwolniono = NiepewneWysylkiWBazie::Zwolnij(dm_, rodzaj_, wiersze_);
    return zwolniono ? QString() : KomunikatZPowodem(kNieZwolniono, zwolniono.blad());
}
