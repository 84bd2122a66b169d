#pragma once

#include "data/Konfiguracja.h"
#include "data/ReceptaInfo.h"
#include "printouts/FormularzRecepty.h"

class QPainter;

// Draws one paper prescription in the fixed layout (profiles without refund annotations): fixed
// "Tahoma" fonts and captions; the outline from the prescription's blank dimensions. Outside a
// print run the barcodes are placeholder bars under the real captions.
void DrukujRecepteStala(const _ReceptaInfo &recepta, const Konfiguracja &ustawienia, QPainter &p,
                        const RysunekRecepty &r);
// The six stamp lines centred on x = srodek from gora; lines 1-2 in the data style, 3-6 regular.
void RysujDaneSwiadczeniodawcy(const _ReceptaInfo &recepta, bool bold, QPainter &p, double gora, double srodek,
                               double wysokosc);
// The drug lines in the column [lewa, lewa + szerokosc] from gora; drug i starts no higher than
// gora + i x odstep. komorka is the cell height of the drug font in pixels, milimetr whole pixels
// in one millimetre.
void RysujLeki(const _ReceptaInfo &recepta, const Konfiguracja::SekcjaUstawienia &opcje, bool bold, QPainter &p,
               double lewa, double gora, double szerokosc, double odstep, int milimetr, double komorka);
