/*
 * Both functions ignore every argument and always return false, so nothing is downloaded or found.
 */
#include "edocs/PobierzPlik.h"

bool PobierzPlik(QWidget *, QProgressBar *, const QString &, const QString &, const QString &, const QString &,
                 const SprawdzeniePobranegoPliku &)
{
    return false;
}

bool JestBazaZTabela(const QString &, const QString &) { return false; }
