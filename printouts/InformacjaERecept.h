#pragma once

#include "data/ReceptaInfo.h"

class QPainter;

// The patient's information sheet of one group of sent e-prescriptions (gEReceptyLista, group
// grupa): title, package key barcode, access code, patient, issue date and prescriber, one block
// per prescription with its key barcode and realisation dates, and the statement to sign. A group
// index beyond the list draws nothing. pelnyKod prints the access code beyond its fourth character.
void DrukujInformacjeERecept(const _ReceptaInfo &info, QPainter &p, double szerokoscStrony, double wysokoscStrony,
                             double pikseliNaMm, double skala, int alignH, int alignV, double offsetX, double offsetY,
                             int grupa, int slot, int naStronie, int ramka, bool pelnyKod);
