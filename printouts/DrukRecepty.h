#pragma once

#include "data/Konfiguracja.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaParamSet.h"
#include "printouts/FormularzRecepty.h"

class QPainter;

// Draws one paper prescription by the profile's layout set (the set "Domyślny" when it is
// missing) or, for a profile of type 1, in the fixed layout; the fixed layout draws placeholder
// bars outside a print run.
void DrukujRecepte(const _ReceptaInfo &recepta, const Konfiguracja &ustawienia, QPainter &p, const RysunekRecepty &r);

// The kind is "Rp" or empty.
bool IsRp(const _ReceptaInfo &recepta);
// "Rpw" for an Rpw prescription, else "Rp".
QString TypDoWydruku(const _ReceptaInfo &recepta);
// uprawnienia before its first "-", trimmed.
QString KodUprawnien(const _ReceptaInfo &recepta);
// The drug lines by the set's items from the top y0 down; drug i starts no higher than y0 + i P.
void RysujLekiZestawu(const _ReceptaInfo &recepta, const Konfiguracja::SekcjaUstawienia &opcje,
                      const _ReceptaParamSet &zestaw, QPainter &p, double L, double y0, double W, double P, double Wo,
                      double u);
