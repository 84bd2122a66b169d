/*
 * Turns sets of blank numbers into the ordered page items of a print run. UlozBloczki walks each
 * set and starts a booklet every u numbers. Each booklet opens with one cover item per entry of
 * OkladkiBloczka, followed by its blank items; stacking mode 1 then adds empty items up to whole
 * booklets. Covers get liczba_bloczkow -1, and PrzypiszDoOznaczonych later fills in the last
 * number of their numbering run, at each restart and once at the end.
 */
#include "blanks/BloczkiWydruku.h"

#include "blanks/Blankiet.h"

#include <algorithm>

namespace {

// Blanks per booklet by the item index of "Liczba recept w bloczku"; 0: automatic.
int RozmiarBloczka(int indeks)
{
    static const int rozmiary[] = {0, 25, 50, 75, 100, 200, 300, 500};
    // Any index outside the table falls back to 0, the automatic size.
    return indeks >= 0 && indeks < int(std::size(rozmiary)) ? rozmiary[indeks] : 0;
}

_DaneRecepty Pozycja(const _DaneRecepty &zestaw, const QString &numer)
{
    // The copy keeps every field of the set except its number list and the cover and first-blank
    // flags, which each caller sets itself.
    _DaneRecepty d = zestaw;
    d.recepty_lista.clear();
    d.numer_blankietu = numer;
    d.okladka = false;
    d.pierwszy = false;
    return d;
}

// Numbering state across the sets of a run.
struct Numeracja {
    int c = 0;  // booklet counter
    int L = -1; // last booklet number given out
    QString pwz;
};

} // namespace

QList<bool> OkladkiBloczka(int indeks)
{
    switch (indeks) {
    case 1:
        return {false};
    case 2:
        return {true};
    case 3:
        return {true, true};
    case 4:
        return {true, false};
    case 5:
        return {true, true, false};
    default:
        return {};
    }
}

BloczkiWydruku UlozBloczki(const QList<_DaneRecepty> &zestawy, const WyborBloczkow &wybor)
{
    const QList<bool> okladki = OkladkiBloczka(wybor.OkladkaBloczka);
    // With r 0 no cover is made, so the booklet counter and numbering below never run.
    const int r = int(okladki.size());
    const int naKartce = std::max(wybor.ReceptNaKartce, 1);
    int u = RozmiarBloczka(wybor.LiczbaReceptWBloczku);
    Numeracja num;
    BloczkiWydruku wynik;
    QList<_DaneRecepty> &pozycje = wynik.Pozycje;

    for (const _DaneRecepty &zestaw : zestawy) {
        const QStringList &numery = zestaw.recepty_lista;
        const int n = int(numery.size());
        if (n == 0)
            continue;
        if (wybor.NumeracjaBloczkow == 2) {
            num.c = 0;
            PrzypiszDoOznaczonych(pozycje, num.L);
        }
        // The automatic size is ceil(n / naKartce), fixed by the first set with numbers because u
        // is no longer 0 afterwards: n 10 with 3 per sheet gives 3 + 1 = 4.
        if (u == 0)
            u = n / naKartce + (naKartce * (n / naKartce) < n ? 1 : 0);

        for (int H = 0; H < n; ++H) {
            // H restarts at 0 for each set, so every set opens a new booklet even after a short
            // one.
            if (r > 0 && H % u == 0) {
                ++num.c;
                if (wybor.NumeracjaBloczkow == 1) {
                    // Mode 1 keeps counting across sets while lek_pwz stays the same; a new PWZ
                    // number restarts at 1 and first closes the earlier covers with the last
                    // number.
                    if (zestaw.lek_pwz != num.pwz) {
                        num.c = 1;
                        PrzypiszDoOznaczonych(pozycje, num.L);
                    }
                    num.pwz = zestaw.lek_pwz;
                }
                const bool numerowane = wybor.NumeracjaBloczkow == 1 || wybor.NumeracjaBloczkow == 2;
                if (numerowane)
                    num.L = num.c;
                const int e = std::min(H + u - 1, n - 1);
                _DaneRecepty okladka = Pozycja(zestaw, numery.at(H));
                okladka.okladka = true;
                okladka.numer_ostatni = numery.at(e);
                okladka.liczba_w_bloczku = QString::number(e - H + 1);
                okladka.nr_bloczka = numerowane ? num.c : -1;
                // -1 marks the cover as still waiting for its total.
                okladka.liczba_bloczkow = -1;
                for (const bool pokwitowanie : okladki) {
                    okladka.pokwitowanie = pokwitowanie;
                    pozycje << okladka;
                }
            }
            _DaneRecepty blankiet = Pozycja(zestaw, numery.at(H));
            blankiet.pierwszy = H == 0;
            pozycje << blankiet;
        }

        if (wybor.TrybStosu == 1) {
            int b = n / u;
            if (b * u < n)
                ++b;
            // b is ceil(n / u), so puste fills out the last booklet: n 60 with u 25 gives b 3 and
            // 15 empty items.
            const int puste = b > 0 ? b * u - n : u - n;
            _DaneRecepty pusty;
            pusty.pusty = true;
            for (int i = 0; i < puste; ++i)
                pozycje << pusty;
        }
    }
    wynik.PozycjiWBloczku = r > 0 ? u + r : u;
    // The covers of the last run get their total here; in mode 0 num.L stays -1 and nothing
    // changes.
    PrzypiszDoOznaczonych(pozycje, num.L);
    return wynik;
}
