#pragma once

#include <QString>

// Template texts compiled in as resources under ":/templates/". A template is read like a memo's text:
// its lines, each followed by CR LF.
class Szablony
{
public:
    static QString tekst(const QString &name);
};
