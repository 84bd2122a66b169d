/*
 * Decides whether two sets of numbers share a number. rozloz splits each number into a prefix, a
 * series and a serial. A set is the listed numbers when lista_ is non-empty, and otherwise the
 * range from pierwszy_ to ostatni_. NakladaSie picks a comparison for each pairing of list and
 * range, with zawiera and tenSam doing the tests on single numbers.
 */
#include "data/ZbiorNumerow.h"

#include <QHash>

#include <algorithm>

ZbiorNumerow::ZbiorNumerow(const QString &pierwszy, const QString &ostatni, const QStringList &lista)
    : pierwszy_(rozloz(pierwszy))
    , ostatni_(rozloz(ostatni))
{
    for (const QString &n : lista)
        lista_ << rozloz(n);
}

// A 22-character text gives its first two characters as prefiks and the next 19 as the body,
// dropping the last character; a 20-character text drops its 20th. In the body, characters 7 to 18
// are the serial, and characters 1 to 6 plus 19 are the series.
ZbiorNumerow::Numer ZbiorNumerow::rozloz(const QString &numer)
{
    Numer n;
    n.tekst = numer.trimmed();
    QString cialo;
    if (n.tekst.size() == 22) {
        n.prefiks = n.tekst.left(2);
        cialo = n.tekst.mid(2, 19);
    } else if (n.tekst.size() == 19 || n.tekst.size() == 20) {
        cialo = n.tekst.left(19);
    }
    bool ok = false;
    const qint64 seryjny = cialo.mid(6, 12).toLongLong(&ok);
    // Any other length, or a serial that does not convert, leaves seria empty, and the number is
    // then matched by its text alone.
    if (ok && cialo.size() == 19) {
        n.seria = cialo.left(6) + cialo.mid(18, 1);
        n.seryjny = seryjny;
    }
    return n;
}

// An empty series never matches, not even another empty one. A prefix missing on either side is
// not compared.
bool ZbiorNumerow::zgodnaSeria(const Numer &a, const Numer &b)
{
    return !a.seria.isEmpty() && a.seria == b.seria
           && (a.prefiks.isEmpty() || b.prefiks.isEmpty() || a.prefiks == b.prefiks);
}

bool ZbiorNumerow::tenSam(const Numer &a, const Numer &b)
{
    if (a.seria.isEmpty() || b.seria.isEmpty())
        return !a.tekst.isEmpty() && a.tekst == b.tekst;
    return zgodnaSeria(a, b) && a.seryjny == b.seryjny;
}

bool ZbiorNumerow::zawiera(const Numer &n) const
{
    if (!zakres())
        return std::any_of(lista_.begin(), lista_.end(), [&n](const Numer &m) { return tenSam(m, n); });
    // A range whose ends do not make one series holds just its two ends.
    if (!zgodnaSeria(pierwszy_, ostatni_))
        return tenSam(pierwszy_, n) || tenSam(ostatni_, n);
    // With both ends in one series, membership is the closed interval of serials, ends included.
    return zgodnaSeria(pierwszy_, n) && n.seryjny >= pierwszy_.seryjny && n.seryjny <= ostatni_.seryjny;
}

bool ZbiorNumerow::NakladaSie(const ZbiorNumerow &inny) const
{
    if (!zakres() && !inny.zakres()) {
        // Bucketing the other list by series plus serial (or by text when unreadable) avoids
        // comparing every pair. tenSam still decides within a bucket, because equal keys may
        // differ in prefix.
        QHash<QString, QList<const Numer *>> wgKlucza;
        for (const Numer &n : inny.lista_)
            wgKlucza[n.seria.isEmpty() ? n.tekst : n.seria + QString::number(n.seryjny)] << &n;
        for (const Numer &n : lista_) {
            const auto kandydaci = wgKlucza.value(n.seria.isEmpty() ? n.tekst : n.seria + QString::number(n.seryjny));
            if (std::any_of(kandydaci.begin(), kandydaci.end(), [&n](const Numer *m) { return tenSam(*m, n); }))
                return true;
        }
        return false;
    }
    if (!zakres())
        return inny.NakladaSie(*this);
    if (!inny.zakres())
        return std::any_of(inny.lista_.begin(), inny.lista_.end(), [this](const Numer &n) { return zawiera(n); });
    if (!zgodnaSeria(pierwszy_, ostatni_) || !zgodnaSeria(inny.pierwszy_, inny.ostatni_))
        return inny.zawiera(pierwszy_) || inny.zawiera(ostatni_) || zawiera(inny.pierwszy_) || zawiera(inny.ostatni_);
    // Two ranges in one series overlap when each starts no later than the other ends; for example,
    // serials 10–20 and 20–30 share 20.
    return zgodnaSeria(pierwszy_, inny.pierwszy_) && pierwszy_.seryjny <= inny.ostatni_.seryjny
           && inny.pierwszy_.seryjny <= ostatni_.seryjny;
}
