#pragma once

#include <QChar>
#include <QString>

namespace Teksty {

// A blank or control character (code points up to U+0020): what Przytnij cuts, and what separates
// the words of a search text or the size and unit of a package.
inline bool Odstep(QChar znak)
{
    return znak.unicode() <= 0x20;
}

// The text without the blanks and control characters (code points up to U+0020) at its ends: the
// trimming the drug bases, stored texts and layout files were written with, which unlike
// QString::trimmed() also cuts control characters and never cuts a non-breaking space.
QString Przytnij(const QString &tekst);

} // namespace Teksty
