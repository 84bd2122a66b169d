/*
 * Loads and saves one provider row for the stamp editor, on top of EdycjaWiersza's save steps.
 * Przygotuj resets the fields, then for an existing idj reads the row together with its state and
 * hands that state to Wczytany. doZapisu builds the row from Dane and the stamp document. dodaj or
 * zmien then writes it, and zapisano copies the written row back into Dane.
 */
#include "registers/SwiadczeniodawcaDodaj.h"

#include "data/JednostkiWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "registers/TekstPieczatki.h"

SwiadczeniodawcaDodaj::SwiadczeniodawcaDodaj(TDataModuleFak &dm)
    : dm_(dm)
{}

Rezultat<bool> SwiadczeniodawcaDodaj::Przygotuj(int idj)
{
    // Any negative idj means a new provider. Wczytany(nullopt) drops the state of an earlier row,
    // so a new row is not checked against it.
    Nowy = idj < 0;
    Dane = DaneSwiadczeniodawcy();
    Pieczatka.clear();
    Wczytany(std::nullopt);
    if (Nowy)
        return Rezultat<bool>(true);
    return wczytaj(idj);
}

Rezultat<bool> SwiadczeniodawcaDodaj::wczytaj(int idj)
{
    const auto wczytany = JednostkiWBazie::WczytajZeStanem(dm_, idj);
    if (!wczytany)
        return Rezultat<bool>::Blad(KomunikatBleduBazy(wczytany.blad()));
    // When the row is missing, false is returned and Dane and Pieczatka stay reset.
    if (!wczytany->has_value())
        return Rezultat<bool>(false);
    Wczytany((*wczytany)->stan);
    const DaneSwiadczeniodawcy &s = (*wczytany)->rekord;
    Dane = s;
    // Dane holds the value limited to 1..3. For example, 0 becomes 1, 2 stays 2 and 7 becomes 3.
    Dane.sw_drukuj_kodnfz = IndeksOddzialu(s.sw_drukuj_kodnfz) + 1;
    if (!s.DANE_SW_RTF.isEmpty())
        TekstPieczatki::UstawRTF(Pieczatka, s.DANE_SW_RTF, true);
    else
        TekstPieczatki::UstawRTF(
            Pieczatka, QStringList(std::begin(s.nazwa), std::end(s.nazwa)).join(QStringLiteral("\r\n")), false);
    return Rezultat<bool>(true);
}

int SwiadczeniodawcaDodaj::IndeksOddzialu(int sw_drukuj_kodnfz)
{
    // The value is limited to 1..3, then moved to a 0-based item. For example, 0 gives 0, 2 gives
    // 1 and 9 gives 2.
    return qBound(1, sw_drukuj_kodnfz, 3) - 1;
}

bool SwiadczeniodawcaDodaj::RegonBledny(const QString &regon)
{
    // An empty REGON is allowed.
    return !regon.isEmpty() && !SprawdzRegon(regon);
}

Rezultat<DaneSwiadczeniodawcy> SwiadczeniodawcaDodaj::doZapisu()
{
    if (RegonBledny(Dane.umowa))
        return Odmowa(QStringLiteral("Wypełnij poprawnie pole REGON!"), QStringLiteral("AdvEdittNumerRegon"));
    DaneSwiadczeniodawcy s = Dane;
    if (Nowy)
        s.idj = -1;
    const QStringList linie = TekstPieczatki::Linie(Pieczatka);
    // The stamp lines fill nazwa1..nazwa7. Missing lines become empty, and lines past the seventh
    // are dropped.
    for (int i = 0; i < 7; ++i)
        s.nazwa[i] = linie.value(i);
    s.DANE_SW_RTF = TekstPieczatki::PobierzRTF(Pieczatka);
    return s;
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::dodaj(DaneSwiadczeniodawcy &s, StanWiersza &stan)
{
    const Rezultat<> dodano = JednostkiWBazie::Dodaj(dm_, s);
    return Dodany(NieZapisano(), dodano, dm_.ADOBaza, JednostkiWBazie::Wiersz(s.idj), stan);
}

Rezultat<ZmianaWiersza> SwiadczeniodawcaDodaj::zmien(DaneSwiadczeniodawcy &s,
                                                     const std::optional<StanWiersza> &jakWczytany, StanWiersza &stan)
{
    // jakWczytany goes to ZapiszZmiany for the change check. A failure is described under
    // NieZapisano.
    return OpiszNiepowodzenie(NieZapisano(), JednostkiWBazie::ZapiszZmiany(dm_, s, jakWczytany, &stan));
}
