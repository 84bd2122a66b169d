/*
 * Each call draws a fresh random UUID; no state is kept between calls.
 */
#include "sender/NumerDokumentu.h"

#include <QUuid>

QString NumerDokumentu::nowy()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper().left(22);
}
