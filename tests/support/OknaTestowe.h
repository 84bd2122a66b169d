#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The window globals of one window test: each window is created into its global pointer under
// one hidden owner; Zamknij deletes them all and sets every pointer named here back to null, so
// no window outlives its test.
class OknaTestowe
{
public:
    ~OknaTestowe() { Zamknij(); }

    template<class T>
    T *Utworz(T *&globalny)
    {
        globalny = new T(Wlasciciel());
        Zeruj(globalny);
        return globalny;
    }

    // A global that the windows under test set themselves.
    template<class T>
    void Zeruj(T *&globalny)
    {
        zerowania_.push_back([&globalny] { globalny = nullptr; });
    }

    // The hidden owner of the test's windows.
    QWidget *Wlasciciel()
    {
        if (!wlasciciel_)
            wlasciciel_ = std::make_unique<QWidget>();
        return wlasciciel_.get();
    }

    void Zamknij()
    {
        wlasciciel_.reset();
        for (const auto &zeruj : zerowania_)
            zeruj();
        zerowania_.clear();
    }

private:
    std::unique_ptr<QWidget> wlasciciel_;
    std::vector<std::function<void()>> zerowania_;
};
