#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The prescription numbers one register entry holds: a range from its first to its last number,
// or an explicit list. Numbers come as 22 digits or in the 19/20-digit form without the prefix;
// two numbers are the same when their carried digits, kind digit and serial agree and, where both
// carry one, their prefixes too. The check digit plays no part.
class ZbiorNumerow
{
public:
    ZbiorNumerow(const QString &pierwszy, const QString &ostatni, const QStringList &lista = {});

    // Whether some number belongs to both.
    bool NakladaSie(const ZbiorNumerow &inny) const;

private:
    struct Numer {
        QString tekst;
        QString prefiks; // characters 1-2 of a 22-digit number; empty in the short form
        QString seria;   // the six carried digits and the kind digit; empty when unreadable
        qint64 seryjny = 0;
    };
    static Numer rozloz(const QString &numer);
    static bool tenSam(const Numer &a, const Numer &b);
    static bool zgodnaSeria(const Numer &a, const Numer &b);
    bool zawiera(const Numer &n) const;
    bool zakres() const { return lista_.isEmpty(); }

    Numer pierwszy_;
    Numer ostatni_;
    QList<Numer> lista_;
};
