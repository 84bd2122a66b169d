/*
 * Binds the CA file setting to the configuration entry by reference and applies it to each
 * prepared connection.
 */
#include "edocs/UstawieniaHttps.h"

#include "common/PolaczenieHttps.h"
#include "data/Konfiguracja.h"

QString &UstawieniaHttps::PlikCA = gKonfiguracja.Aktualizacja.PlikCA;

void UstawieniaHttps::Przygotuj(PolaczenieHttps &polaczenie)
{
    polaczenie.ustawPlikCA(PlikCA);
}
