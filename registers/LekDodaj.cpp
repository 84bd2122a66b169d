/*
 * Holds one own-drug entry being edited and supplies the hooks the EdycjaWiersza base calls on
 * save. Przygotuj or Przepisz must run first: both reset through wyczysc, which also clears the
 * loaded-row state, so a new entry is inserted while a loaded one is written against the state
 * wczytaj recorded. On save, doZapisu builds the row from Dane and the text of its kind, dodaj or
 * zmien stores it, and zapisano copies the stored id back.
 */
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
    // The order matters: IndeksOdplatnosci falls back to index 4, which is "100%".
    static const QStringList pozycje = {
        QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("30%"), QStringLiteral("50%"), QStringLiteral("100%")};
    return pozycje;
}

int LekDodaj::IndeksOdplatnosci(const QString &odplatnosc)
{
    const QString tekst = odplatnosc.trimmed();
    // An empty text never matches; "r" gives 1 and "25%" gives 4.
    for (int i = 0; i < Odplatnosci().size(); ++i)
        if (!tekst.isEmpty() && Odplatnosci().at(i).compare(odplatnosc, Qt::CaseInsensitive) == 0)
            return i;
    return 4;
}

QString LekDodaj::OdplatnoscZRejestru(const QString &poziom)
{
    // Only the first character counts and the test is case-sensitive: "ryczałt" gives "R", "50%"
    // gives "50%", an empty or unmatched level gives "100%".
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
    // Clearing the loaded state makes the next save insert rather than update.
    Wczytany(std::nullopt);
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
    // A row that no longer exists gives false, not an error message.
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    Wczytany((*wczytany)->stan);
    const SzablonLeku &lek = (*wczytany)->rekord;
    Dane = lek;
    // Puts the stored level into its list spelling: "r" becomes "R", an unknown text "100%".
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
    // Set after wyczysc, which clears it.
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

Rezultat<SzablonLeku> LekDodaj::doZapisu()
{
    if (Dane.nazwa.isEmpty())
        return Odmowa(QStringLiteral("Wypełnij pole [Nazwa leku]"), QStringLiteral("AdvEditNazwa"));
    // Works on a copy, so a refused or failed save leaves the fields as typed.
    SzablonLeku lek = Dane;
    if (Nowy)
        lek.idbl = -1;
    // A recipe stores quantity 1 and drops the ready-drug columns.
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
    return lek;
}

// Both stores write the EAN of a ready drug only: a recipe keeps the EAN the row has.
Rezultat<ZmianaWiersza> LekDodaj::dodaj(SzablonLeku &lek, StanWiersza &stan)
{
    const Rezultat<> dodano = LekiWlasneWBazie::Dodaj(dm_, lek, !lek.receptura);
    // The row key is taken after Dodaj has run, from whatever idbl lek then holds.
    return Dodany(NieZapisano(), dodano, dm_.ADOBaza, LekiWlasneWBazie::Wiersz(lek.idbl), stan);
}

Rezultat<ZmianaWiersza> LekDodaj::zmien(SzablonLeku &lek, const std::optional<StanWiersza> &jakWczytany,
                                        StanWiersza &stan)
{
    return OpiszNiepowodzenie(NieZapisano(),
                              LekiWlasneWBazie::ZapiszZmiany(dm_, lek, !lek.receptura, jakWczytany, &stan));
}

void LekDodaj::zapisano(const SzablonLeku &lek)
{
    Dane.idbl = lek.idbl;
    IdLeku = lek.idbl;
    Zapisano = true;
}
