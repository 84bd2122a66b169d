/*
 * Function-local static printer, built at the first call and kept until the program ends.
 */
#include "platform/widgets/DrukarkaProgramu.h"

#include <QPrinter>

QPrinter &DrukarkaProgramu()
{
    static QPrinter drukarka(QPrinter::HighResolution);
    return drukarka;
}
