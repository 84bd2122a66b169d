#pragma once

#include "issuing/DaneLek.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The clipboard answer of a start by another program, built when the prescription window closes.
namespace OdpowiedzZdalna {

// "Name:<Tekst1> File:<Tekst2> Pin:<Pin>" and CR LF per entry in id order.
QString TekstWynikowSkierowan(const MyIntWithStrList &wyniki);
// Block A (jednaLinia false) or block B (true) of the prescription results.
QString TekstWynikowRecept(const MyIntWithStrList &wyniki, bool jednaLinia);
// Appends the results to the printed prescriptions' summary S: the referral block, or block A,
// "ZALECENIA", the drugs L and block B.
void Zbuduj(QStringList &podsumowanieRecept, const QStringList &podsumowanieLekow, const MyIntWithStrList &wyniki,
            bool tylkoSkierowania);
// Every item followed by CR LF.
QString Tekst(const QStringList &podsumowanieRecept);

} // namespace OdpowiedzZdalna
