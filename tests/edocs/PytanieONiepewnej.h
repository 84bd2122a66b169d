#pragma once

#include "common/NameValueList.h"
#include "data/LinieEReceptWBazie.h"
#include "edocs/OpisyLekow.h"
#include "edocs/WysylkaERecept.h"

#include <QString>

// The question asked before a line whose last send may have been taken goes again: it names the line and the
// number of the document it went out as.
inline QString PytanieONiepewnej(const WierszERecepty &w)
{
    return WysylkaERecept::kPytanieNiepewnych.arg(
        (OpisyLekow::OpisLeku(NameValueList(w.tresc.trimmed()), true, false, false)
         + (w.idrecepty.isEmpty() ? QString() : QStringLiteral("Numer recepty: ") + w.idrecepty))
            .trimmed());
}
