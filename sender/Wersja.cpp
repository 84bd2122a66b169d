/*
 * Returns the version text fixed at build time by the VESPERIN_VERSION macro.
 */
#include "sender/Wersja.h"

QString WersjaVesperin()
{
    return QStringLiteral(VESPERIN_VERSION);
}
