#pragma once

#include "data/ReceptaInfo.h"
#include "printouts/FormularzRecepty.h"

class QPainter;

// The patient's information sheet of one group of sent e-prescriptions (gEReceptyLista, group
// grupa): title, package key barcode, access code, patient, issue date and prescriber, one block
// per prescription with its key barcode and realisation dates, and the statement to sign. A group
// index beyond the list draws nothing.
void DrukujInformacjeERecept(const _ReceptaInfo &info, QPainter &p, const RysunekInformacji &r);
