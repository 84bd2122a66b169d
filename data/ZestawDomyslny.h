#pragma once

#include "data/ReceptaParamZestawy.h"

// The factory layout set under the given name.
_ReceptaParamSet ZestawFabryczny(const QString &nazwa);
// With no target appends the factory set named nazwa to the list; with a target overwrites it
// with the factory values (its place in the list is kept).
void ZestawDomyslny(_ReceptaParamZestawy &lista, const QString &nazwa, _ReceptaParamSet *cel);
