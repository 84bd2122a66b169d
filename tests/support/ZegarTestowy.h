#pragma once

#include "common/Clock.h"

namespace TestSupport {

// While it lives, "now" is the moment given (it is Clock's instance); its end gives the system clock back,
// whatever the test did meanwhile (a failed assertion leaves the test through it).
class ZegarTestowy : public FixedClock
{
public:
    explicit ZegarTestowy(const QDateTime &chwila)
        : FixedClock(chwila)
    {
        Clock::setInstance(this);
    }
    ~ZegarTestowy() override { Clock::setInstance(nullptr); }
    ZegarTestowy(const ZegarTestowy &) = delete;
    ZegarTestowy &operator=(const ZegarTestowy &) = delete;
};

} // namespace TestSupport
