#pragma once

#include "sender/RequestFields.h"

#include "common/Rezultat.h"

#include <QString>
#include <QStringList>

// The sender's referral holder: the referral templates and the values of the referral being sent.
// It builds the referral body; the prescription filler completes the shared placeholders afterwards.
// Kardelo's referral editor bears the same name; this one lives in the sender's namespace.
namespace Vesperin {

class TFormSkierowanie
{
public:
    explicit TFormSkierowanie(const ReferralFields &pola);

    // The referral document, or with `anulowanie` the cancellation template as stored. An unknown
    // referral type fails ("Brak obsługi dla skierowania typu: <kod>").
    Rezultat<QString> BudujSkierowanie(bool anulowanie);

    // Caption of the "LabelListaBadan" label, used as text in the referral narrative.
    static QString LabelListaBadan() { return QStringLiteral("Lista badań"); }
    static QString EtykietaSpecjalnosci() { return QStringLiteral("Specjalność: "); }

    QString OdbiorcaSkierowania() const;
    QString SekcjaRozpoznania() const;
    QString SekcjaWynikiBadan() const;
    QString SekcjaZalaczniki() const;
    QString ListaProcedur();
    QString TekstSkierowania() const;
    QString SekcjaInformacjeDodatkowe() const;
    QString SekcjaSzkola() const;
    QString SekcjaWywiad() const;
    QString SekcjaBadaniePrzedmiotowe() const;
    QString SekcjaDotychczasoweLeczenie() const;
    QString SekcjaOcenaBarthel() const;
    QString SekcjaWywiadSpoleczny() const;
    QString SekcjaPowodSzpitalPsych() const;

private:
    bool typ(const char *code) const { return m_pola.szablonSkierowania == QLatin1String(code); }

    ReferralFields m_pola;
    QString m_nazwaJednostki;
    QStringList m_procedury;
};

} // namespace Vesperin
