#pragma once

#include "platform/OknoNaZadanie.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The window globals of one window test. Utworz makes a window under one hidden owner, Osobne a
// top-level one as the program makes it; Zamknij deletes them all (the top-level ones last made
// first) and sets every pointer named here back to null, so no window outlives its test.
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

    template<class T>
    T *Osobne(T *&globalny)
    {
        globalny = new T;
        osobne_.push_back(globalny);
        Zeruj(globalny);
        return globalny;
    }

    // A global that the windows under test set themselves.
    template<class T>
    void Zeruj(T *&globalny)
    {
        zerowania_.push_back([&globalny] { globalny = nullptr; });
    }

    // The same for the program's window globals, which are made on first use.
    template<class T>
    T *Utworz(OknoNaZadanie<T> &globalny)
    {
        T *okno = new T(Wlasciciel());
        globalny = okno;
        Zeruj(globalny);
        return okno;
    }

    template<class T>
    T *Osobne(OknoNaZadanie<T> &globalny)
    {
        T *okno = new T;
        globalny = okno;
        osobne_.push_back(okno);
        Zeruj(globalny);
        return okno;
    }

    template<class T>
    void Zeruj(OknoNaZadanie<T> &globalny)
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
        for (auto okno = osobne_.rbegin(); okno != osobne_.rend(); ++okno)
            delete okno->data();
        osobne_.clear();
        wlasciciel_.reset();
        for (const auto &zeruj : zerowania_)
            zeruj();
        zerowania_.clear();
    }

private:
    std::unique_ptr<QWidget> wlasciciel_;
    std::vector<QPointer<QWidget>> osobne_;
    std::vector<std::function<void()>> zerowania_;
};
