#include "platform/UstawieniaHttps.h"

#include "common/PolaczenieHttps.h"

QString gSerwerProducenta = QStringLiteral("https://aktualizacje.kardelo.invalid");

QString UstawieniaHttps::PlikCA;

void UstawieniaHttps::Przygotuj(PolaczenieHttps &polaczenie)
{
    polaczenie.ustawPlikCA(PlikCA);
}
