#include "registers/LekDodaj.h"

#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/LekiWlasneWBazie.h"
#include "data/TDataModuleFak.h"

LekDodaj::LekDodaj(TDataModuleFak &dm, const Konfiguracja &ustawienia)
    : dm_(dm)
    , ustawienia_(ustawienia)
{}

const QStringList &LekDodaj::Odplatnosci()
{
    static const QStringList pozycje = {
        QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("30%"), QStringLiteral("50%"), QStringLiteral("100%")};
    return pozycje;
}

int LekDodaj::IndeksOdplatnosci(const QString &odplatnosc)
{
    const QString tekst = odplatnosc.trimmed();
    for (int i = 0; i < Odplatnosci().size(); ++i)
        if (!tekst.isEmpty() && Odplatnosci().at(i).compare(odplatnosc, Qt::CaseInsensitive) == 0)
            return i;
    return 4;
}

QString LekDodaj::OdplatnoscZRejestru(const QString &poziom)
{
    const QChar pierwszy = poziom.isEmpty() ? QChar() : poziom.at(0);
    if (pierwszy == QLatin1Char('b'))
        return QStringLiteral("B");
    if (pierwszy == QLatin1Char('r'))
        return QStringLiteral("R");
    if (pierwszy == QLatin1Char('3'))
        return QStringLiteral("30%");
    if (pierwszy == QLatin1Char('5'))
        return QStringLiteral("50%");
    return QStringLiteral("100%");
}

void LekDodaj::wyczysc(bool nowy)
{
    Nowy = nowy;
    przepisany_ = false;
    Zapisano = false;
    Dane = SzablonLeku();
    Dane.odplatnosc = QStringLiteral("100%");
    Dane.JednostkaMiary = ustawienia_.Ustawienia.DomyslnyJM;
    Dane.Ilosc = QStringLiteral("1");
    Receptura.clear();
    Uwagi.clear();
    wczytany_.reset();
}

Rezultat<bool> LekDodaj::Przygotuj(int idbl)
{
    wyczysc(idbl < 0);
    if (Nowy)
        return Rezultat<bool>(true);
    return wczytaj(idbl);
}

Rezultat<bool> LekDodaj::wczytaj(int idbl)
{
    const auto wczytany = LekiWlasneWBazie::WczytajZeStanem(dm_, idbl);
    if (!wczytany)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wczytany.blad()));
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    wczytany_ = (*wczytany)->stan;
    const SzablonLeku &lek = (*wczytany)->rekord;
    Dane = lek;
    Dane.odplatnosc = Odplatnosci().at(IndeksOdplatnosci(lek.odplatnosc));
    Receptura.clear();
    Uwagi.clear();
    (lek.receptura ? Receptura : Uwagi) = lek.Tresc;
    return Rezultat<bool>(true);
}

void LekDodaj::Przepisz(const QString &nazwa, const QString &postac, const QString &dawka, const QString &opakowanie,
                        const QString &ean, const QString &odplatnosc)
{
    wyczysc(true);
    przepisany_ = true;
    Dane.nazwa = nazwa;
    Dane.Postac = postac;
    Dane.Dawka = dawka;
    Dane.IloscWOpakowaniu = opakowanie;
    Dane.ean = ean;
    Dane.odplatnosc = OdplatnoscZRejestru(odplatnosc);
}

QString LekDodaj::Tytul() const
{
    if (przepisany_)
        return QStringLiteral("Przepisanie leku do własnej bazy");
    return Nowy ? QStringLiteral("Nowy lek") : QStringLiteral("Edycja leku");
}

Rezultat<QStringList> LekDodaj::ListaGrup() const
{
    return dm_.ListaGrupLekow();
}

Rezultat<ZmianaWiersza> LekDodaj::Zapisz()
{
    return zapisz(false);
}

Rezultat<ZmianaWiersza> LekDodaj::Nadpisz()
{
    return zapisz(true);
}

Rezultat<bool> LekDodaj::WczytajZapisany()
{
    return wczytaj(Dane.idbl);
}

Rezultat<ZmianaWiersza> LekDodaj::ZapiszJakoNowy()
{
    Nowy = true;
    return zapisz(false);
}

Rezultat<ZmianaWiersza> LekDodaj::zapisz(bool nadpisz)
{
    if (Dane.nazwa.isEmpty())
        return Rezultat<ZmianaWiersza>::Blad(QStringLiteral("Wypełnij pole [Nazwa leku]"));
    SzablonLeku lek = Dane;
    if (Nowy)
        lek.idbl = -1;
    if (lek.receptura) {
        lek.Ilosc = QStringLiteral("1");
        lek.Tresc = Receptura;
        lek.Dawakowanie.clear();
        lek.Postac.clear();
        lek.Dawka.clear();
        lek.IloscWOpakowaniu.clear();
        lek.JednostkaMiary.clear();
    } else {
        lek.Tresc = Uwagi;
    }
    // A recipe keeps the EAN the row has.
    const bool zapiszEan = !lek.receptura;
    StanWiersza zapisany;
    Rezultat<ZmianaWiersza> zmiana = ZmianaWiersza::Zapisana;
    if (Nowy) {
        if (const Rezultat<> dodano = LekiWlasneWBazie::Zapisz(dm_, lek, zapiszEan); !dodano)
            zmiana = dodano.niepowodzenie();
        else
            zmiana = StanNowego(dm_.ADOBaza, LekiWlasneWBazie::Wiersz(lek.idbl), zapisany);
    } else {
        zmiana = LekiWlasneWBazie::ZapiszZmiany(dm_, lek, zapiszEan, nadpisz ? std::nullopt : wczytany_, &zapisany);
    }
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(NieZapisano(), zmiana.blad()));
    if (*zmiana != ZmianaWiersza::Zapisana)
        return zmiana;
    wczytany_ = zapisany;
    Dane.idbl = lek.idbl;
    Nowy = false;
    IdLeku = lek.idbl;
    Zapisano = true;
    return zmiana;
}
