#include "data/ReceptyWymiary.h"

#include "data/Konfiguracja.h"

_ReceptyWymiary::_ReceptyWymiary(int n)
    : cNazwa(QStringLiteral("zestaw ") + QString::number(n))
    , cWysRamkaDataW(17)
    , cWysRamkaDataR(17)
{}

_ReceptyWymiary &gReceptyWymiary1 = gKonfiguracja.ReceptyWymiary1;
_ReceptyWymiary &gReceptyWymiary2 = gKonfiguracja.ReceptyWymiary2;
_ReceptyWymiary &gReceptyWymiary3 = gKonfiguracja.ReceptyWymiary3;
