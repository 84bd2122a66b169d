#pragma once

// Qt's global thread pool, whose threads Qt's painting and image code use. Qt stops them as the
// application object ends, but lets each one finish on its own, detached: a thread still ending as
// the program exits holds Qt's state of that thread, which the leak check of the sanitizer build then
// finds unfreed. Made before the application object, this names the pool's threads after it (so they
// are told apart from any other pool's), and, ending after the application object, waits until every
// one of them has ended: no thread of the pool outlives main. That wait has no bound, unlike every wait for a lock: each
// thread it waits for was stopped and joined by the pool (waitForDone), so only its own end is left to run, which waits
// for nothing of this program; a bound would only let such a thread outlive main.
class WatkiPuliQt
{
public:
    WatkiPuliQt();
    ~WatkiPuliQt();
    WatkiPuliQt(const WatkiPuliQt &) = delete;
    WatkiPuliQt &operator=(const WatkiPuliQt &) = delete;

    // The name the pool's threads bear (the system keeps 15 characters of a thread's name).
    static const char *const kNazwa;
    // How many threads of the process bear that name now.
    static int Liczba();
};
