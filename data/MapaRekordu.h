#pragma once

#include "data/Zapytanie.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <type_traits>
#include <variant>

// How one record moves to and from its table: one entry per column names the member it fills
// and the statements it takes part in, and drives the record's read, INSERT and UPDATE. The
// kind of a column follows from the member's type (text, integer, yes/no, date, date and time);
// NULL reads as the member type's empty value.
template <class R>
class MapaRekordu
{
public:
    using Pole = std::variant<QString R::*, int R::*, bool R::*, QDate R::*, QDateTime R::*>;

    // Statements a column takes part in; records may add bits of their own above these.
    enum Uzycie : unsigned {
        Odczyt = 1u,
        Dodanie = 2u,
        Zmiana = 4u,
        Wszedzie = Odczyt | Dodanie | Zmiana,
        PierwszyWlasny = 8u,
    };
    // Yes/no columns read as true for any non-zero value, or only for 1.
    enum class Rodzaj { Zwykla, TakGdyJeden };

    struct Kolumna {
        const char *nazwa;
        Pole pole;
        unsigned uzycie = Wszedzie;
        Rodzaj rodzaj = Rodzaj::Zwykla;

        QString kolumna() const { return QString::fromLatin1(nazwa); }
        bool w(unsigned maska) const { return (uzycie & maska) != 0; }
    };

    MapaRekordu(std::initializer_list<Kolumna> kolumny)
        : kolumny_(kolumny)
    {}

    const QList<Kolumna> &kolumny() const { return kolumny_; }

    QList<Kolumna> wybrane(unsigned maska) const
    {
        QList<Kolumna> wynik;
        for (const Kolumna &k : kolumny_)
            if (k.w(maska))
                wynik << k;
        return wynik;
    }

    // Fills every member whose column is read.
    void czytaj(const Zapytanie &q, R &r) const
    {
        for (const Kolumna &k : kolumny_)
            if (k.w(Odczyt))
                czytajKolumne(q, k, r);
    }

    static void czytajKolumne(const Zapytanie &q, const Kolumna &k, R &r)
    {
        const QString c = k.kolumna();
        std::visit(
            [&](auto pole) {
                using T = std::remove_reference_t<decltype(r.*pole)>;
                if constexpr (std::is_same_v<T, QString>)
                    r.*pole = q.tekst(c);
                else if constexpr (std::is_same_v<T, int>)
                    r.*pole = q.liczba(c);
                else if constexpr (std::is_same_v<T, bool>)
                    r.*pole = k.rodzaj == Rodzaj::TakGdyJeden ? q.liczba(c) == 1 : q.logiczna(c);
                else if constexpr (std::is_same_v<T, QDate>)
                    r.*pole = q.data(c);
                else
                    r.*pole = q.dataCzas(c);
            },
            k.pole);
    }

    // The member's value as it is bound (yes/no as 1/0, an invalid date as NULL).
    static QVariant wartosc(const R &r, const Kolumna &k)
    {
        return std::visit([&](auto pole) { return QVariant::fromValue(r.*pole); }, k.pole);
    }

    QVariantList wartosci(const R &r, unsigned maska) const
    {
        QVariantList wynik;
        for (const Kolumna &k : kolumny_)
            if (k.w(maska))
                wynik << wartosc(r, k);
        return wynik;
    }

    // Copies every non-empty value of the given columns from one record to the other where they
    // differ: an empty text, 0, false or an invalid date never replaces a value. True when a
    // value changed.
    bool uzupelnij(const R &z, R &na, unsigned maska) const
    {
        bool zmiana = false;
        for (const Kolumna &k : kolumny_) {
            if (!k.w(maska))
                continue;
            std::visit(
                [&](auto pole) {
                    using T = std::remove_reference_t<decltype(z.*pole)>;
                    if (z.*pole == T{} || z.*pole == na.*pole)
                        return;
                    na.*pole = z.*pole;
                    zmiana = true;
                },
                k.pole);
        }
        return zmiana;
    }

    // "insert into T (a, b, extra) values (?,?,?)": the extra columns' values follow the record's.
    QString insert(const QString &tabela, unsigned maska = Dodanie, const QStringList &dodatkowe = {}) const
    {
        QStringList nazwy;
        for (const Kolumna &k : kolumny_)
            if (k.w(maska))
                nazwy << k.kolumna();
        nazwy << dodatkowe;
        QStringList znaki;
        for (qsizetype i = 0; i < nazwy.size(); ++i)
            znaki << QStringLiteral("?");
        return QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(tabela, nazwy.join(QStringLiteral(", ")), znaki.join(QLatin1Char(',')));
    }

    // "update T set a=?, b=?, extra=? where <warunek>": the extra columns' values follow the
    // record's, the condition's values follow those.
    QString update(const QString &tabela, const QString &warunek, unsigned maska = Zmiana,
                   const QStringList &dodatkowe = {}) const
    {
        QStringList przypisania;
        for (const Kolumna &k : kolumny_)
            if (k.w(maska))
                przypisania << k.kolumna() + QStringLiteral("=?");
        for (const QString &d : dodatkowe)
            przypisania << d + QStringLiteral("=?");
        return QStringLiteral("update %1 set %2 where %3").arg(tabela, przypisania.join(QStringLiteral(", ")), warunek);
    }

private:
    QList<Kolumna> kolumny_;
};
