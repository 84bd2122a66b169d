#pragma once

#include "data/DaneSwiadczeniodawcy.h"

// The provider last looked up by short name while a number file is turned into sets; the short
// name (trimmed) is its key.
struct PamiecSwiadczeniodawcy {
    bool wazna = false;
    DaneSwiadczeniodawcy dane;
};
