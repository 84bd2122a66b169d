#pragma once

#include "data/ReceptaInfo.h"

#include <QString>
#include <QStringList>

// How the paper prescriptions are named in what their print, their delete and their patient's delete tell,
// and why those a print job took and nobody confirmed or gave back read as printed.
namespace TekstyWydrukuRecept {

// "<number>: <drugs>", "bez numeru" for a prescription without one.
QString Opis(const _ReceptaInfo &recepta);
// Why prescriptions whose print nobody confirmed read as printed: who may hold them.
QString WydrukNiepotwierdzony(qsizetype liczba);
// Prescriptions whose print nobody confirmed, their descriptions one a line under the heading and why they read
// as printed after them; the question that follows is the caller's.
QString Niepotwierdzone(const QStringList &opisy);

} // namespace TekstyWydrukuRecept
