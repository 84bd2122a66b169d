#pragma once

#include "data/ReceptaInfo.h"

#include <functional>

class QPainter;

// One form or information sheet to draw in one slot of a page, in device pixels.
struct RysunekSlotu {
    enum class Rodzaj { Recepta, ERecepta, ESkierowanie };
    Rodzaj rodzaj = Rodzaj::Recepta;
    _ReceptaInfo nosnik;
    double szerokosc = 0;
    double wysokosc = 0;
    double pikseleNaMm = 0;
    int alignH = 0;
    int alignV = 0;
    double offsetX = 0;
    int grupa = 0; // the sheet modes' group of gEReceptyLista
    int slot = 1;
    int naKartce = 1;
    int ramka = 0;
    bool pesel = false; // PESEL barcode (paper) or PESEL shown (sheets)
    bool drukowanie = false;
};

// Draws one slot: a renderer of paper prescriptions or of the information sheets.
using RysowanieSlotu = std::function<void(QPainter &, const RysunekSlotu &)>;
