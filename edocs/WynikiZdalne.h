#pragma once

#include "issuing/DaneLek.h"

#include <QString>

// The results a start by another program hands back: one entry per sent e-document, by row id.

// Inserts the entry when the id has none; an existing entry stays unchanged. Only the first
// four characters of the access code are kept.
void DodajDaneLek(MyIntWithStrList &wyniki, int id, const QString &tekst1, const QString &tekst2, const QString &pin);
// Removes the entry of the id; true when there was one.
bool UsunDaneLek(MyIntWithStrList &wyniki, int id);
