/*
 * Steps a prescription-number pool through its numbers and counts what it holds. A range pool
 * moves by the 12-digit serial at positions 8 to 19, rebuilding each number from numerP's
 * 8-character prefix and its kind character at position 20, with a freshly computed check digit. A
 * list pool moves by position in REC_LISTA. numerB marks the last number given out and is empty
 * before the first, so NastepnyNumer and PoprzedniNumer are inverse steps on it, and both counts
 * are read from it.
 */
#include "data/PulaNumerow.h"

#include "data/NumeryRecept.h"
#include "data/Walidatory.h"

// The largest serial that fits the 12 digits ZbudujNumer pads to.
static constexpr qint64 kNajwiekszySeryjny = 999999999999LL;

// A range is only stepped or counted between numbers that pass SprawdzNumerRecepty.
static bool Poprawny(const QString &numer)
{
    return SprawdzNumerRecepty(numer).ok();
}

_PulaNumerow::_PulaNumerow(const QString &pierwszy, const QString &ostatni, const QString &ostatniWydany,
                           const QString &listaRecept)
    : numerP(pierwszy)
    , numerO(ostatni)
    , numerB(ostatniWydany)
{
    // An empty stored list means a range pool; splitting "" would give one empty entry and make
    // JestLista true.
    if (!listaRecept.isEmpty())
        REC_LISTA = listaRecept.split(QLatin1Char(','));
}

// The serial is the 12 characters from position 8. It is 0 when the number is shorter than 20 or
// those characters are not all digits; "000000000123" there gives 123.
qint64 _PulaNumerow::NumerSeryjny(const QString &numer)
{
    if (numer.size() < 20)
        return 0;
    const QString seryjny = numer.mid(8, 12);
    return SameCyfry(seryjny) ? seryjny.toLongLong() : 0;
}

QString _PulaNumerow::ZbudujNumer(qint64 seryjny) const
{
    // Nothing can be built from a first number too short to carry the prefix and kind.
    if (numerP.size() < 21 || seryjny < 0 || seryjny > kNajwiekszySeryjny)
        return QString();
    // 8-character prefix, serial padded to 12, and kind make 21 characters; the check digit
    // computed over them makes 22. For example, serial 124 becomes "000000000124" between prefix
    // and kind.
    const QString bez = numerP.left(8) + QString::number(seryjny).rightJustified(12, QLatin1Char('0')) + numerP.at(20);
    return bez + CyfraKontrolnaNumeruRecepty(bez);
}

bool _PulaNumerow::PasujeTyp(const QString &typ) const
{
    // Only a full 22-character first number carries a kind; an empty type is taken as "Rp".
    if (numerP.size() != 22)
        return false;
    const QChar rodzaj = numerP.at(20);
    if ((typ.isEmpty() || typ == QLatin1String("Rp")) && rodzaj == QLatin1Char('8'))
        return true;
    return typ == QLatin1String("Rpw") && rodzaj == QLatin1Char('9');
}

bool _PulaNumerow::NastepnyNumer()
{
    // The first call on an unused pool gives out numerP itself.
    if (numerB.isEmpty()) {
        numerB = numerP;
        return true;
    }
    if (numerB == numerO)
        return false;
    if (JestLista()) {
        const qsizetype i = REC_LISTA.indexOf(numerB);
        // A numerB that is not in the list, or stands on its last entry, leaves nothing to give.
        if (i < 0 || i + 1 >= REC_LISTA.size())
            return false;
        numerB = REC_LISTA.at(i + 1);
        return true;
    }
    if (!Poprawny(numerB) || !Poprawny(numerO))
        return false;
    const qint64 b = NumerSeryjny(numerB);
    // Equal serials also count as the end, even when numerB and numerO differ in their other
    // characters.
    if (NumerSeryjny(numerO) <= b)
        return false;
    const QString nastepny = ZbudujNumer(b + 1);
    if (nastepny.isEmpty())
        return false;
    numerB = nastepny;
    return true;
}

bool _PulaNumerow::PoprzedniNumer()
{
    // Stepping back from the first number returns the pool to unused, with an empty numerB.
    if (numerB == numerP) {
        numerB.clear();
        return true;
    }
    if (JestLista()) {
        const qsizetype i = REC_LISTA.indexOf(numerB);
        if (i == 0) {
            numerB.clear();
            return true;
        }
        if (i > 0) {
            numerB = REC_LISTA.at(i - 1);
            return true;
        }
    }
    if (!Poprawny(numerB) || !Poprawny(numerP))
        return false;
    const qint64 b = NumerSeryjny(numerB);
    // A range never steps below numerP's serial.
    if (b <= NumerSeryjny(numerP))
        return false;
    const QString poprzedni = ZbudujNumer(b - 1);
    if (poprzedni.isEmpty())
        return false;
    numerB = poprzedni;
    return true;
}

QString _PulaNumerow::LiczbaRecept() const
{
    if (JestLista())
        return QString::number(REC_LISTA.size());
    // The count is inclusive: serials 100 to 149 give 50; failing or reversed ends give "?".
    if (!Poprawny(numerP) || !Poprawny(numerO))
        return QStringLiteral("?");
    const qint64 s = NumerSeryjny(numerP);
    const qint64 e = NumerSeryjny(numerO);
    if (e < s)
        return QStringLiteral("?");
    return QString::number(e - s + 1);
}

QString _PulaNumerow::LiczbaWolnych() const
{
    if (numerB.isEmpty())
        return LiczbaRecept();
    if (JestLista()) {
        const qsizetype i = REC_LISTA.indexOf(numerB);
        // The count is the entries after numerB; a numerB not in the list counts 0.
        return QString::number(i < 0 ? 0 : REC_LISTA.size() - i - 1);
    }
    if (!Poprawny(numerB) || !Poprawny(numerO))
        return QStringLiteral("?");
    const qint64 b = NumerSeryjny(numerB);
    const qint64 e = NumerSeryjny(numerO);
    if (e < b)
        return QStringLiteral("?");
    // The count excludes numerB: numerB 120 and numerO 149 leave 29.
    return QString::number(e - b);
}

QString _PulaNumerow::Opis() const
{
    // Both ends, a 17-space gap, then "free z total".
    return numerP + QLatin1Char(' ') + numerO + QString(17, QLatin1Char(' ')) + LiczbaWolnych() + QStringLiteral(" z ")
           + LiczbaRecept();
}
