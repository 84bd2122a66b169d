#pragma once

#include "platform/UstawieniaDrukarki.h"

// The program's printer for the whole run: the main window's printer set-up, the printouts'
// choice of printer, tray, paper and orientation change it, and every print job is drawn for it.
// At first use it is the printer backend's default printer with that printer's own settings.
UstawieniaDrukarki &DrukarkaProgramu();
