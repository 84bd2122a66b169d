#pragma once

#include <QString>

namespace Teksty {

// The text without the blanks and control characters (code points up to U+0020) at its ends: the
// trimming the drug bases, stored texts and layout files were written with, which unlike
// QString::trimmed() also cuts control characters and never cuts a non-breaking space.
QString Przytnij(const QString &tekst);

} // namespace Teksty
