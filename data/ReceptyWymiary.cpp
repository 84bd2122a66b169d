/*
 * Builds a program-wide dimension set named after its number.
 */
#include "data/ReceptyWymiary.h"

_ReceptyWymiary::_ReceptyWymiary(int n)
    : cNazwa(QStringLiteral("zestaw ") + QString::number(n))
    , cWysRamkaDataW(17)
    , cWysRamkaDataR(17)
{}
