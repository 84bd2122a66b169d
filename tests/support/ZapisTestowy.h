#pragma once

#include "data/ZapisPrzedZamknieciem.h"

// The store of a window opened by a test that keeps nothing: every save succeeds.
template <typename Rekord>
ZapisPrzedZamknieciem<Rekord> ZapisBezBazy()
{
    return ZapisPrzedZamknieciem<Rekord>([](Rekord &, SposobZapisu) { return Rezultat<ZmianaWiersza>(ZmianaWiersza::Zapisana); });
}
