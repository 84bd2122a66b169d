#pragma once

#include "data/ReceptaParamSet.h"

#include <QColor>
#include <QString>

class QPainter;

// Drawing primitives of layout items on any QPainter (image, PDF, printer). Positions and widths
// are device pixels as reals; K is pixels per millimetre.

// Draws text by the item's font, colour, style, alignment and offsets within the area [X, X + W]
// hanging MarginY below Y (ponizej) or standing MarginY above it. zawijaj wraps between words
// (only below). Returns the top of the text plus the height drawn, the next item's reference line.
double RysujElementZestawu(QPainter &p, double X, double Y, double W, bool ponizej, const _ReceptaParamItem &item,
                           double K, const QString &tekst, bool zawijaj);
// A frame line of kind 1 (solid, whole pixels), 2 (dashed, hidden by PrzerywanaUkryj) or 3
// (solid, antialiased); other kinds draw nothing.
void RysujLinieZestawu(QPainter &p, const _ReceptaParamSet &zestaw, double x1, double y1, double x2, double y2,
                       int rodzaj, double K);
// A stored platform colour: -1 white, other negatives system colours, else red in the low byte.
QColor KolorGdiPlus(int kolor);
// The picture at sciezka fitted into the rectangle, at its top; false when nothing was drawn.
bool RysujObraz(QPainter &p, const QString &sciezka, int lewa, int gora, double szerokosc, double wysokosc);
