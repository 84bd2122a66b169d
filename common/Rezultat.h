#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <type_traits>
#include <utility>

// The reason of a failed result on its way to a caller that gives another result type: any
// `Rezultat<U>` is built from it as a failure with the same reason, so a failure passes up without
// being re-wrapped by hand:
//
//   Rezultat<QString> r = Czytaj();
//   if (!r) return r.niepowodzenie(); // in a function giving Rezultat<int> or Rezultat<>
struct Niepowodzenie
{
    QString powod;
};

namespace rezultat_szczegoly {
// The reason of a failure, refused when there is none to tell.
inline QString powod(QString tekst)
{
    if (tekst.trimmed().isEmpty())
        qFatal("A failed result without a reason");
    return tekst;
}

// Passing on the failure of a result that succeeded is a fault of the caller.
inline Niepowodzenie niepowodzenie(bool udany, const QString &blad)
{
    if (udany)
        qFatal("Passing on the failure of a successful result");
    return {blad};
}
} // namespace rezultat_szczegoly

// What a call that can fail gives back: its value, or the Polish text that says why there is
// none. The type is [[nodiscard]], so a dropped result fails the build (-Werror=unused-result)
// just as a dropped write does, and a failed read can never pass for an empty one.
//
//   Rezultat<QList<Wiersz>> r = WczytajWiersze(dm);
//   if (!r) { pokazBlad(r.blad()); return; }
//   for (const Wiersz &w : *r) ...
//
// A yes/no answer is built by name only (`return Rezultat<bool>(false);`): a bare `return false;` would
// pass a failure off as a success that says "no". A failure always carries its reason: one built without
// it is a fault in the caller, and the program stops at once, as it does on reading a failed value.
template <typename T = void>
class [[nodiscard]] Rezultat
{
public:
    explicit(std::is_same_v<T, bool>) Rezultat(T wartosc) : wartosc_(std::move(wartosc)) {}
    Rezultat(Niepowodzenie n) : blad_(rezultat_szczegoly::powod(std::move(n.powod))) {}
    static Rezultat Blad(QString tekst)
    {
        Rezultat r;
        r.blad_ = rezultat_szczegoly::powod(std::move(tekst));
        return r;
    }

    bool ok() const { return wartosc_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The Polish reason of a failure; empty on success.
    const QString &blad() const { return blad_; }
    // The failure, to be given back as another result type; only on failure.
    Niepowodzenie niepowodzenie() const { return rezultat_szczegoly::niepowodzenie(ok(), blad_); }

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
    Rezultat(Niepowodzenie n) : udany_(false), blad_(rezultat_szczegoly::powod(std::move(n.powod))) {}
    static Rezultat Blad(QString tekst)
    {
        Rezultat r;
        r.udany_ = false;
        r.blad_ = rezultat_szczegoly::powod(std::move(tekst));
        return r;
    }

    bool ok() const { return udany_; }
    explicit operator bool() const { return ok(); }
    const QString &blad() const { return blad_; }
    Niepowodzenie niepowodzenie() const { return rezultat_szczegoly::niepowodzenie(ok(), blad_); }

private:
    bool udany_ = true;
    QString blad_;
};
