/*
 * Defines the run's one blank-options instance and turns stored 0x00BBGGRR colour values into
 * QColor.
 */
#include "blanks/OpcjeDrukuBlankietow.h"

OpcjeDrukuBlankietow gOpcjeDrukuBlankietow;

QColor OpcjeDrukuBlankietow::KolorZWartosci(quint32 wartosc)
{
    return QColor(int(wartosc & 0xFF), int((wartosc >> 8) & 0xFF), int((wartosc >> 16) & 0xFF));
}
