#pragma once

#include "data/wrLekDane.h"
#include "issuing/PozycjaLeku.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <optional>

// The rules of the drug-line editor's controls that depend on no widget: what each kind shows,
// the reset, the filling from the chosen drug, the refund panel, the Rpw and psychotropic ticks,
// the pack-count keys, the month menu and the calculator's text.
class EdytorLeku
{
public:
    // What the controls show for one kind letter.
    struct Widocznosc {
        QString tytul;
        bool slownik = true;
        bool zakladkaReceptury = false; // "Dane receptury" instead of "Dane"
        bool dawka = true;
        bool wazna365 = true;
        bool nieZamieniac = true;
        bool rpw = true;
        bool psychotrop = true;
        bool informacja = true;
    };
    static Widocznosc PoRodzaju(const QString &rodzaj);

    // Resets the data fields; dosage, the Rpw and psychotropic ticks, the realisation date and
    // the document type stay.
    static void WyczyscPola(PozycjaLeku &p);

    // The refund level offered for a drug's refund text: by its first character.
    static QString Odplatnosc(const QString &odplatnoscLeku);

    // Fills the line from the chosen drug after the reset. Returns the Rpw message when the
    // drug's availability turned the line into an Rpw one, else an empty text.
    static QString WczytajWybranyLek(PozycjaLeku &p, const std::optional<wrLekDane> &lek);

    // The refund panel for a level, payer and entitlement.
    struct PanelRefundacji {
        bool platnikWidoczny = false;
        int powod = -1;
        int uprawnienia = 0;
        bool uprawnieniaWidoczne = false;
        bool numerWidoczny = false;
        bool wyczyscNumer = false;
        bool typWidoczny = false;
        bool numerPodPlatnikiem = false; // aligned with the payer box, else with the entitlement box
    };
    static PanelRefundacji Refundacja(const QString &odplatnosc, bool platnikWidoczny, int powod, int uprawnienia);

    // The Rpw and psychotropic ticks after a click (or none) and the total-quantity group.
    enum class Klik { Brak, Rpw, Psychotrop };
    struct StanRpw {
        bool rpwWidoczny = true;
        bool psychotropWidoczny = true;
        bool rpw = false;
        bool psychotrop = false;
        bool grupaIlosci = false;
    };
    static StanRpw Rpw(const QString &rodzaj, bool rpw, bool psychotrop, Klik klik);

    // The pack count after the keypad plus (+1) or minus (-1), not below 1; none when the count
    // is not a whole number and the key passes on.
    static std::optional<QString> ZmienLiczbeOpakowan(const QString &liczba, int krok);

    // Today plus that many calendar months, clamped to the month's end.
    static QDate DataPlusMiesiace(const QDate &dzisiaj, int miesiace);

    // The calculator's value in its shortest form, a decimal comma and at most 5 decimals;
    // empty for a text that is no number.
    static QString TekstKalkulatora(const QString &tekst);

    // What the total-quantity box takes while typing: up to 12 digits and, after a decimal
    // comma, up to 5 more.
    static QRegularExpression WzorIlosciSubstancji();
};
