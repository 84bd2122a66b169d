/*
 * Forwards to the backend's lazily built program printer, shared by reference.
 */
#include "platform/DrukarkaProgramu.h"

#include "platform/DrukarkiBackend.h"

UstawieniaDrukarki &DrukarkaProgramu()
{
    return DrukarkiBackend::DrukarkaProgramu();
}
