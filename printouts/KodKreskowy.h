#pragma once

#include "data/ReceptaParamItem.h"

#include <QColor>
#include <QString>

#include <vector>

class QPainter;

// Barcode blocks: the bars placed by a bar item above the reference line Y, the caption hanging
// under them by the caption item. Modules are whole pixels, at least one.

// Code 128 subset C, module trunc(0.3 K): the keys of the information sheets.
void RysujKodKreskowy(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &pasy,
                      const _ReceptaParamItem &opis, double K, const QString &dane, const QString &podpis);
// Interleaved 2 of 5, module trunc(0.5 K): the codes of the paper prescription.
void RysujKodKreskowy2z5(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &pasy,
                         const _ReceptaParamItem &opis, double K, const QString &dane, const QString &podpis);

// Fills the runs (bar, space, bar, ...) from lewa at whole-pixel modules, bars in kolor and spaces
// white; returns the symbol's width in pixels.
int RysujPasy(QPainter &p, const std::vector<int> &przebiegi, int lewa, int gora, int wysokosc, int modul,
              const QColor &kolor);
