#pragma once

#include "blanks/TFormPrzelew.h"
#include "fakes/DrukarkiFake.h"
#include "printouts/PodgladStron.h"

#include <QFile>

// Prints every page of the composition as the preview's "Drukuj" does, on the scripted printer, and
// keeps the job's PDF in plik.
inline bool WydrukDoPliku(const TFormPrzelew &f, DrukarkiFake &fake, const QString &plik)
{
    PodgladStron podglad;
    podglad.PodlaczWydruk(&f.Strony());
    if (!podglad.Drukuj(1, 1, 1) || fake.zadania.isEmpty())
        return false;
    QFile wyjscie(plik);
    return wyjscie.open(QIODevice::WriteOnly) && wyjscie.write(fake.zadania.last().pdf) > 0;
}
