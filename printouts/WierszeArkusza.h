#pragma once

#include "data/ReceptaParamItem.h"

#include <QString>

class QPainter;

// Values of the information sheets that may run long (names, addresses, practices, drugs): drawn
// wrapped as RysujElementZestawu wraps them below Y in [X, X + W], a word too wide for a line first
// broken between its characters, so that nothing is cut at the sheet's edge or passes it into the
// neighbouring sheet.

// Returns the bottom of the last line.
double RysujZawinietyArkusza(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &styl, double K,
                             const QString &tekst);
// A row of a fixed step: returns Y + krok for a value of one line, each further line lower by its
// height.
double RysujWierszArkusza(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &styl, double K,
                          const QString &tekst, double krok);
