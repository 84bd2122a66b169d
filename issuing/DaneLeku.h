#pragma once

#include "common/NameValueList.h"
#include "common/Rezultat.h"
#include "data/ZapisPrzedZamknieciem.h"
#include "data/wrLekDane.h"
#include "issuing/PozycjaLeku.h"

#include <QString>

#include <optional>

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
        Ilosc,
        Sklad,
        Odplatnosc,
        DataRealizacji,
    };

    // The refusal of a number of packages that is no number greater than zero, and of a compounded drug's
    // number of containers that is none.
    static const QString kLiczbaOpakowan;
    static const QString kLiczbaOpakowanReceptury;

    struct WynikZapisu {
        bool zapisano = false;
        int kontrola = 0; // number of the failed check; 21 for an ingredient row
        QString komunikat;
        Pole pole = Pole::Brak;
        // Once every check passed: how the store ended.
        std::optional<Rezultat<ZmianaWiersza>> zapis = std::nullopt;
    };

    struct WynikWczytania {
        PozycjaLeku pozycja;
        QString ostrzezenie; // empty unless a stored value was malformed
    };

    // What a save hands back: the drug-line record and the prescription type it was saved as.
    struct Linia {
        NameValueList rekord;
        QString typ;
    };
    // Stores a checked line where the caller keeps it; the editor closes only once it is stored,
    // so a line that could not be stored stays on screen.
    using ZapisLinii = ZapisPrzedZamknieciem<Linia>;

    NameValueList Rekord; // the drug-line record ("DaneLeku" of the editor)
    QString ReceptaTyp = QStringLiteral("Rp");
    QString ReceptaRodzaj = QStringLiteral("G");
    bool JestKodPlatnika = false;
    int NumerSlownikaDawkowania = 0;
    bool Zapisano = false;
    bool TrybEdycji = false;
    bool DoPrzygotowania = false;
    std::optional<wrLekDane> WybranyLek; // the drug a new line is filled from
    QString RodzajPokazany;              // the kind the editor was last prepared on screen for

    bool RpwMozliwa() const { return ReceptaRodzaj != QLatin1String("W"); }
    // The Rpw tick a line starts with on screen.
    bool TypRpw() const { return ReceptaTyp == QLatin1String("Rpw"); }

    // A new line of that type and kind, filled from the chosen drug when there is one, stored
    // through zapis.
    void NowaPozycja(const QString &typ, const QString &rodzaj, ZapisLinii zapis,
                     const std::optional<wrLekDane> &lek = std::nullopt);
    // The stored line of Rekord, stored again through zapis.
    void EdytujPozycje(ZapisLinii zapis);
    // The line after a save; none before.
    std::optional<Linia> Wynik() const;
    // The store of this opening, for the questions after a row changed or deleted meanwhile.
    ZapisLinii &Zapis() { return *zapis_; }
    // The line as stored once the store succeeded.
    void Zapisana();
    // The line another program stored meanwhile, as the record to load.
    void WczytajZapisana(const Linia &linia);

    // The kind flags (R, W, G, S) of the kind last prepared on screen.
    bool JestRodzaj(QChar rodzaj) const;
    // The drug-base picker's type for that kind: medical devices (1), foods (2), else all (0).
    int TypWyboru() const;
    // The profile's dosage dictionary.
    QString SlownikDawkowania() const;

    // The stored record as the editor's values (today from the program clock).
    WynikWczytania WczytajDaneLeku() const;

    // Runs the checks on the editor's values and, when all pass, rebuilds Rekord, sets
    // ReceptaTyp and stores the line through the store; Zapisana() once stored.
    WynikZapisu ButtonZapiszClick(const PozycjaLeku &pozycja);

    static WynikZapisu Sprawdz(const PozycjaLeku &pozycja, bool jestKodPlatnika);

private:
    std::optional<ZapisLinii> zapis_;
};
