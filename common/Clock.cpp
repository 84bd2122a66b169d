/*
 * Keeps a process-wide clock pointer that is never null and falls back to the system clock.
 */
#include "common/Clock.h"

namespace {
Clock systemClock;
Clock *current = &systemClock;
} // namespace

Clock &Clock::instance()
{
    return *current;
}

void Clock::setInstance(Clock *clock)
{
    current = clock ? clock : &systemClock;
}
