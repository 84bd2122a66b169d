#include "blanks/PrzelewDane.h"

#include "common/Clock.h"

_PrzelewDane::_PrzelewDane()
    : deklaracja(Clock::today().addMonths(-1).toString(QStringLiteral("MMyyyy")))
{}
