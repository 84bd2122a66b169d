#pragma once

#include <QString>

// Markup of the rich-text grid cells (RichTextDelegate): every stored value passes here before it
// joins the tags, so a value never turns into markup itself.
namespace ZnacznikiKomorek {

// The value HTML-escaped, its line breaks (CR LF or LF) as "<br>".
QString Tekst(const QString &wartosc);
QString Pogrubiony(const QString &wartosc);
QString Kursywa(const QString &wartosc);

inline const QString NowaLinia = QStringLiteral("<br>");

// A cell's text as the user reads it, for a plain message: "<br>" as CR LF, the tags of bold and italic
// dropped, the escaped characters back.
QString ZwyklyTekst(const QString &komorka);

} // namespace ZnacznikiKomorek
