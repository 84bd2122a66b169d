#pragma once

#include "data/Polaczenie.h"

// While it lives, a statement on the connection that another program's lock keeps waiting fails at once
// as the database in use, for work nobody waits for and that is tried again later; the connection's own
// wait comes back when it goes.
class BezCzekaniaNaBlokade
{
public:
    explicit BezCzekaniaNaBlokade(Polaczenie &polaczenie)
        : polaczenie_(polaczenie)
        , czekanieMs_(polaczenie.czekanie())
    {
        polaczenie_.ustawCzekanie(0);
    }
    ~BezCzekaniaNaBlokade() { polaczenie_.ustawCzekanie(czekanieMs_); }
    BezCzekaniaNaBlokade(const BezCzekaniaNaBlokade &) = delete;
    BezCzekaniaNaBlokade &operator=(const BezCzekaniaNaBlokade &) = delete;

private:
    Polaczenie &polaczenie_;
    int czekanieMs_;
};
