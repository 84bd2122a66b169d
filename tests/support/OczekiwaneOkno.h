#pragma once

#include "support/AplikacjaTestowa.h"

#include <QMetaObject>

// A modal window the test closes itself, though not at once: after a delay, once a process or a
// server has answered, from a step that waits for the window to show. While this object lives,
// windows of the class (or of a class derived from it) may wait; any other modal window still fails
// the test (AplikacjaTestowa).
class OczekiwaneOkno
{
public:
    explicit OczekiwaneOkno(const QMetaObject &klasa)
        : klasa_(klasa)
    {
        AplikacjaTestowa::Dopusc(klasa_);
    }
    ~OczekiwaneOkno() { AplikacjaTestowa::Wycofaj(klasa_); }
    OczekiwaneOkno(const OczekiwaneOkno &) = delete;
    OczekiwaneOkno &operator=(const OczekiwaneOkno &) = delete;

private:
    const QMetaObject &klasa_;
};
