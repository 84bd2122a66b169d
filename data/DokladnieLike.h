#pragma once

#include <QString>

// A value that LIKE ... ESCAPE '\' matches only as it stands (apart from letter case): the
// wildcards "%" and "_" and the escape character itself are escaped.
QString DokladnieLike(QString tekst);
