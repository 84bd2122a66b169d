#pragma once

#include "data/ReceptaInfo.h"
#include "printouts/FormularzRecepty.h"

class QPainter;

// The patient's information sheet of one sent e-referral (gEReceptyLista, group grupa): title,
// the referral key as Code 128, receiving unit, priority, access code, patient, issuer, the
// referral's content, the issuing person and a framed declaration. A group index beyond the list
// draws nothing; pokazPesel prints the PESEL (or birth date and sex) line.
void DrukujInformacjeESkierowania(const _ReceptaInfo &info, QPainter &p, const RysunekInformacji &r);
