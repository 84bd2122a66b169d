#pragma once

#include "platform/widgets/DialogService.h"

// While it lives, the program's dialogs are recorded and answered from the test's script instead of
// shown; its end forgets what was recorded and gives back the mode it found, whatever the test did
// meanwhile. A fixture holds it, so a failed assertion cannot leave the mode on for the tests after.
class TrybTestowyDialogow
{
public:
    TrybTestowyDialogow()
        : poprzedni_(DialogService::testMode())
    {
        DialogService::setTestMode(true);
        DialogService::reset();
    }
    ~TrybTestowyDialogow()
    {
        DialogService::reset();
        DialogService::setTestMode(poprzedni_);
    }
    TrybTestowyDialogow(const TrybTestowyDialogow &) = delete;
    TrybTestowyDialogow &operator=(const TrybTestowyDialogow &) = delete;

private:
    const bool poprzedni_;
};
