/*
 * Keeps numbers as __int128 fixed-point values scaled by 100000 and drives a left-to-right
 * calculator one key at a time. Klawisz builds the typed number as text in wpis_. On an operator
 * or '=', Czytaj parses that text and Wykonaj folds it into akumulator_ with the pending
 * operation. pokazana_ is what the display shows when nothing is being typed, and an error stays
 * in stan_ until a digit, a comma or C clears everything.
 */
#include "platform/Kalkulator.h"

#include <QRegularExpression>

namespace {

constexpr __int128 kSkala = 100000;                             // 10^MiejscaPoPrzecinku
// A result is refused once its whole part reaches 10^12, which is 10^17 in scaled units.
constexpr __int128 kGranica = __int128(1000000000000) * kSkala; // 10^CyfryCalkowite

// n / d rounded half away from zero.
__int128 podziel(__int128 n, __int128 d)
{
    // Example: 7 / 2 truncates to 3 with remainder 1, and twice 1 reaches 2, so the result is 4.
    // For -7 / 2 the truncated -3 moves away from zero to -4.
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 podwojonaReszta = (r < 0 ? -r : r) * 2;
    if (podwojonaReszta >= (d < 0 ? -d : d))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

} // namespace

Kalkulator::Kalkulator(const QString &poczatek)
{
    pokazana_ = Czytaj(poczatek.trimmed()).value_or(0);
}

std::optional<Kalkulator::Wartosc> Kalkulator::Czytaj(const QString &tekst)
{
    // Accepts 1 to 12 whole digits and up to 5 digits after a comma or point. A sign, spaces or
    // extra digits do not match, and the constructor then falls back to 0.
    static const QRegularExpression liczba(QStringLiteral("^([0-9]{1,12})(?:[,.]([0-9]{0,5}))?$"));
    const QRegularExpressionMatch m = liczba.match(tekst);
    if (!m.hasMatch())
        return std::nullopt;
    // The fraction is padded on the right: "12,5" gives 50000, so the value is 12 * 100000 + 50000
    // = 1250000. A trailing comma, as in "12,", gives 1200000.
    const QString ulamek = m.captured(2).leftJustified(MiejscaPoPrzecinku, QLatin1Char('0'));
    return Wartosc(m.captured(1).toLongLong()) * kSkala + ulamek.toLongLong();
}

QString Kalkulator::Tekst(Wartosc wartosc)
{
    const bool ujemna = wartosc < 0;
    const Wartosc modul = ujemna ? -wartosc : wartosc;
    QString tekst = QString::number(qint64(modul / kSkala));
    QString ulamek = QString::number(qint64(modul % kSkala)).rightJustified(MiejscaPoPrzecinku, QLatin1Char('0'));
    // Trailing zeros are dropped: 1250000 shows as "12,5", and 1200000 as "12" with no comma.
    while (ulamek.endsWith(QLatin1Char('0')))
        ulamek.chop(1);
    if (!ulamek.isEmpty())
        tekst += QLatin1Char(',') + ulamek;
    return ujemna ? QLatin1Char('-') + tekst : tekst;
}

Kalkulator::Wartosc Kalkulator::Biezaca() const
{
    return wpis_.isEmpty() ? pokazana_ : Czytaj(wpis_).value_or(0);
}

void Kalkulator::Wyczysc()
{
    akumulator_ = 0;
    pokazana_ = 0;
    dzialanie_ = QChar();
    wpis_.clear();
    stan_ = Stan::Dobry;
}

void Kalkulator::Wykonaj(Wartosc argument)
{
    Wartosc wynik = 0;
    switch (dzialanie_.unicode()) {
    case u'+':
        wynik = akumulator_ + argument;
        break;
    case u'-':
        wynik = akumulator_ - argument;
        break;
    case u'*':
        // Both factors carry the scale, so the product is divided by it once. Example: 1,5 * 2,5
        // gives 150000 * 250000 = 37500000000, and 37500000000 / 100000 = 375000, which is 3,75.
        // Even the largest operands stay well inside __int128.
        wynik = podziel(akumulator_ * argument, kSkala);
        break;
    // Only '/' arrives here, because Wykonaj runs only while dzialanie_ holds one of the four
    // operators.
    default:
        if (argument == 0) {
            stan_ = Stan::DzieleniePrzezZero;
            return;
        }
        // Example: 1 / 3 is 100000 * 100000 / 300000, rounded to 33333 and shown as 0,33333.
        wynik = podziel(akumulator_ * kSkala, argument);
        break;
    }
    // On an error the accumulator and the display keep their old values; only stan_ changes.
    if (wynik >= kGranica || wynik <= -kGranica) {
        stan_ = Stan::ZaDuzo;
        return;
    }
    akumulator_ = wynik;
    pokazana_ = wynik;
}

bool Kalkulator::Klawisz(QChar k)
{
    if (k == QLatin1Char('C')) {
        Wyczysc();
        return true;
    }
    const bool cyfra = k >= QLatin1Char('0') && k <= QLatin1Char('9');
    const bool przecinek = k == QLatin1Char(',') || k == QLatin1Char('.');
    // In an error state only a digit or a comma starts afresh; operators, '=' and backspace are
    // refused.
    if (Blad()) {
        if (!cyfra && !przecinek)
            return false;
        Wyczysc();
    }
    if (cyfra) {
        // A lone 0 is replaced, so leading zeros never build up.
        if (wpis_.isEmpty() || wpis_ == QLatin1String("0")) {
            wpis_ = k;
            return true;
        }
        const qsizetype przecinekW = wpis_.indexOf(QLatin1Char(','));
        // Example: with no comma, up to 12 digits are taken; after "12,34567" a sixth decimal is
        // refused and false is returned.
        const bool miesciSie =
            przecinekW < 0 ? wpis_.size() < CyfryCalkowite : wpis_.size() - przecinekW - 1 < MiejscaPoPrzecinku;
        if (miesciSie)
            wpis_ += k;
        return miesciSie;
    }
    if (przecinek) {
        if (wpis_.contains(QLatin1Char(',')))
            return false;
        wpis_ = (wpis_.isEmpty() ? QStringLiteral("0") : wpis_) + QLatin1Char(',');
        return true;
    }
    if (k == QLatin1Char('\b')) {
        if (wpis_.isEmpty())
            return false;
        wpis_.chop(1);
        // Backspacing away the last character leaves "0", not the earlier result.
        if (wpis_.isEmpty())
            wpis_ = QStringLiteral("0");
        return true;
    }
    // Operations are worked out in the order they are keyed, without precedence: 2+3*4= gives 20.
    if (k == QLatin1Char('+') || k == QLatin1Char('-') || k == QLatin1Char('*') || k == QLatin1Char('/')) {
        // With no new number typed after an operator, the new operator replaces the old one: 5+-3=
        // gives 2.
        if (dzialanie_.isNull())
            akumulator_ = pokazana_ = Biezaca();
        else if (!wpis_.isEmpty())
            Wykonaj(Biezaca());
        wpis_.clear();
        // An operator that caused an error is not kept as the pending operation.
        dzialanie_ = Blad() ? QChar() : k;
        return true;
    }
    if (k == QLatin1Char('=')) {
        // An operation keyed with nothing after it is dropped.
        if (!dzialanie_.isNull() && !wpis_.isEmpty())
            Wykonaj(Biezaca());
        else if (dzialanie_.isNull())
            pokazana_ = Biezaca();
        // Whichever branch ran, '=' ends with no pending operation and no entry, so the next digit
        // starts a new number.
        dzialanie_ = QChar();
        wpis_.clear();
        return true;
    }
    return false;
}

void Kalkulator::Klawisze(const QString &klawisze)
{
    for (const QChar k : klawisze)
        Klawisz(k);
}

QString Kalkulator::Wyswietlacz() const
{
    switch (stan_) {
    case Stan::DzieleniePrzezZero:
        return QStringLiteral("Nie można dzielić przez zero");
    case Stan::ZaDuzo:
        return QStringLiteral("Za duża liczba");
    case Stan::Dobry:
        break;
    }
    return wpis_.isEmpty() ? Tekst(pokazana_) : wpis_;
}

std::optional<QString> Kalkulator::Wynik() const
{
    Kalkulator koniec = *this;
    koniec.Klawisz(QLatin1Char('='));
    // Works on a copy, so asking for the result leaves this calculator as it was.
    if (koniec.Blad() || koniec.pokazana_ < 0)
        return std::nullopt;
    return Tekst(koniec.pokazana_);
}
