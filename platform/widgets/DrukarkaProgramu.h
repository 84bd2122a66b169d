#pragma once

class QPrinter;

// The program's printer for the whole run: the main window's printer set-up changes it, and the
// printouts start from it.
QPrinter &DrukarkaProgramu();
