#pragma once

#include <QString>
#include <QStringList>

// The country table of the patient editor: 249 rows "<T|N>;<code>#<name> " in a fixed order.
class TabelaPanstw
{
public:
    static const QStringList &Wiersze();
    // Names trimmed, in table order: all 249, or only the 33 "T" rows.
    static QStringList Nazwy(bool wszystkie);
    // Numeric ISO code of a country name (trimmed, compared case-blind); "" when not listed.
    static QString KodPanstwa(const QString &nazwa);
};
