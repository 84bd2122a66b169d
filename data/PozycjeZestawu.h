#pragma once

#include "data/ReceptaParamSet.h"

#include <QString>

// What one position of a layout set is: its INI section suffix and the group and caption under
// which the layout-set editor shows it. One table for the INI file, the factory set and the editor.
struct OpisPozycjiZestawu {
    const char *sufiks; // "_LabelRecepta"
    const char *grupa;  // UTF-8
    const char *etykieta;
};

const OpisPozycjiZestawu &OpisPozycji(int pozycja);
QString SufiksPozycji(int pozycja);
QString GrupaPozycji(int pozycja);
QString EtykietaPozycji(int pozycja);
