#include "data/ReceptyWymiary.h"

_ReceptyWymiary::_ReceptyWymiary(int n)
    : cNazwa(QStringLiteral("zestaw ") + QString::number(n))
    , cWysRamkaDataW(17)
    , cWysRamkaDataR(17)
{}

_ReceptyWymiary gReceptyWymiary1(1);
_ReceptyWymiary gReceptyWymiary2(2);
_ReceptyWymiary gReceptyWymiary3(3);
