#pragma once

#include <QString>

// The check of a typed profile password against the stored PASS value.
class LogowanieDoProfilu
{
public:
    struct Wynik {
        bool zgodne = false;
        // A stored value still held in clear, proven by a matching log-in, becomes this salted
        // hash; "" when nothing is to be stored.
        QString nowySkrot;
    };
    static Wynik Sprawdz(const QString &wpisane, const QString &zapisane);
};
