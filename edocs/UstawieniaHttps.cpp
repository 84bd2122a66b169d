#include "edocs/UstawieniaHttps.h"

#include "common/PolaczenieHttps.h"

QString UstawieniaHttps::PlikCA;

void UstawieniaHttps::Przygotuj(PolaczenieHttps &polaczenie)
{
    polaczenie.ustawPlikCA(PlikCA);
}
