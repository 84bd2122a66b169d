#pragma once

#include "common/NameValueList.h"
#include "issuing/PozycjaLeku.h"

#include <QString>

// The logic of the drug-line editor: the caller's protocol members, the loading of a stored
// record and the save with its checks. The window copies PozycjaLeku to and from its controls.
class DaneLeku
{
public:
    // The control that gets the focus after a failed check.
    enum class Pole {
        Brak,
        IloscSubChemT,
        Jednostka,
        Nazwa,
        RecepturaIlosc,
        RecepturaJednostka,
        RecepturaOpakowanie,
        RecepturaOpakowanieLiczba,
        RecepturaPodsumowanie,
        Powod,
        NumerDokumentu,
        Dawkowanie,
        OpakWielkosc,
        OpakJedWielkosc,
    };

    struct WynikZapisu {
        bool zapisano = false;
        int kontrola = 0; // number of the failed check; 19 for an ingredient row
        QString komunikat;
        Pole pole = Pole::Brak;
    };

    struct WynikWczytania {
        PozycjaLeku pozycja;
        QString ostrzezenie; // empty unless a stored value was malformed
    };

    NameValueList Rekord; // the drug-line record ("DaneLeku" of the editor)
    QString ReceptaTyp = QStringLiteral("Rp");
    QString ReceptaRodzaj = QStringLiteral("G");
    bool JestKodPlatnika = false;
    int NumerSlownikaDawkowania = 0;
    bool Zapisano = false;
    bool TrybEdycji = false;
    bool DoPrzygotowania = false;

    bool RpwMozliwa() const { return ReceptaRodzaj != QLatin1String("W"); }

    void NowaPozycja(const QString &typ, const QString &rodzaj);
    void EdytujPozycje();

    // The stored record as the editor's values (today from the program clock).
    WynikWczytania WczytajDaneLeku() const;

    // Runs the checks on the editor's values and, when all pass, rebuilds Rekord, sets
    // ReceptaTyp and Zapisano.
    WynikZapisu ButtonZapiszClick(const PozycjaLeku &pozycja);

    static WynikZapisu Sprawdz(const PozycjaLeku &pozycja, bool jestKodPlatnika);
};
