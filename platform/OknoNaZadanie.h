#pragma once

#include <functional>
#include <utility>

// The one program-wide instance of a window, held in a global named after it. The start-up gives
// the global a builder, and the window is made the first time anything asks for it (a call
// through it, a test of it, a copy of the pointer), so the program starts without building the
// windows it does not show yet. Without a builder (tests that make their own window) it is a
// plain pointer. Freeing stays with its owner.
template <typename T>
class OknoNaZadanie
{
public:
    using Budowa = std::function<T *()>;

    OknoNaZadanie() = default;
    OknoNaZadanie(const OknoNaZadanie &) = delete;
    OknoNaZadanie &operator=(const OknoNaZadanie &) = delete;

    // The window, made now when it does not exist yet and a builder is set.
    T *get() const
    {
        if (!okno_ && budowa_ && !wBudowie_) {
            wBudowie_ = true;
            T *nowe = budowa_();
            wBudowie_ = false;
            if (!okno_)
                okno_ = nowe;
        }
        return okno_;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }

    OknoNaZadanie &operator=(T *okno)
    {
        okno_ = okno;
        return *this;
    }

    // What exists now, without building it.
    T *Istniejace() const { return okno_; }
    // The start-up's builder; an empty one leaves the global a plain pointer again.
    void UstawBudowe(Budowa budowa) { budowa_ = std::move(budowa); }

private:
    mutable T *okno_ = nullptr;
    Budowa budowa_;
    // A window whose construction asks for its own global gets null, not a second instance.
    mutable bool wBudowie_ = false;
};
