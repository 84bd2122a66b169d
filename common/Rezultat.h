#pragma once

#include <QString>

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

    // The value; only on success.
    const T &wartosc() const & { return *wartosc_; }
    T &wartosc() & { return *wartosc_; }
    T &&wartosc() && { return std::move(*wartosc_); }
    const T &operator*() const & { return *wartosc_; }
    T &operator*() & { return *wartosc_; }
    const T *operator->() const { return &*wartosc_; }
    T *operator->() { return &*wartosc_; }

private:
    Rezultat() = default;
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
