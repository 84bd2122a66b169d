#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// What a call that can fail gives back: its value, or the Polish text that says why there is
// none. The type is [[nodiscard]], so a dropped result fails the build (-Werror=unused-result)
// just as a dropped write does, and a failed read can never pass for an empty one.
//
//   Rezultat<QList<Wiersz>> r = WczytajWiersze(dm);
//   if (!r) { pokazBlad(r.blad()); return; }
//   for (const Wiersz &w : *r) ...
template <typename T = void>
class [[nodiscard]] Rezultat
{
public:
    Rezultat(T wartosc) : wartosc_(std::move(wartosc)) {}
    static Rezultat Blad(QString tekst)
    {
        Rezultat r;
        r.blad_ = std::move(tekst);
        return r;
    }

    bool ok() const { return wartosc_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The Polish reason of a failure; empty on success.
    const QString &blad() const { return blad_; }

    // The value; only on success. Reading the value of a failure is a fault in the caller: the
    // program stops at once and names the reason, rather than going on with a value never read.
    const T &wartosc() const & { return sprawdzona(); }
    T &wartosc() & { return sprawdzona(); }
    T &&wartosc() && { return std::move(sprawdzona()); }
    const T &operator*() const & { return sprawdzona(); }
    T &operator*() & { return sprawdzona(); }
    const T *operator->() const { return &sprawdzona(); }
    T *operator->() { return &sprawdzona(); }

private:
    Rezultat() = default;
    const T &sprawdzona() const
    {
        if (!wartosc_)
            qFatal("Reading the value of a failed result: %s", qUtf8Printable(blad_));
        return *wartosc_;
    }
    T &sprawdzona() { return const_cast<T &>(std::as_const(*this).sprawdzona()); }
    std::optional<T> wartosc_;
    QString blad_;
};

// A call that can fail and gives nothing back on success: `return {};` succeeds.
template <>
class [[nodiscard]] Rezultat<void>
{
public:
    Rezultat() = default;
    static Rezultat Blad(QString tekst)
    {
        Rezultat r;
        r.udany_ = false;
        r.blad_ = std::move(tekst);
        return r;
    }

    bool ok() const { return udany_; }
    explicit operator bool() const { return ok(); }
    const QString &blad() const { return blad_; }

private:
    bool udany_ = true;
    QString blad_;
};
