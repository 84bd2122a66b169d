/*
 * Gives an HTTPS connection the CA file these settings hold.
 */
#include "platform/UstawieniaHttps.h"

#include "common/PolaczenieHttps.h"

void UstawieniaHttps::Przygotuj(PolaczenieHttps &polaczenie)
{
    polaczenie.ustawPlikCA(PlikCA);
}
