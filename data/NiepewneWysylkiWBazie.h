#pragma once

#include "common/Rezultat.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"

#include <QList>
#include <QString>

class TDataModuleFak;

// The mark of a send whose connection broke after the documents had gone out: the platform may
// have taken them, so sending the row again could issue it twice. The mark stands in the key
// column of the unsent row (erecepty3.kluczPakiet, eskierowania.klucz), which only a successful
// send fills and nothing reads while the row is unsent; edits keep it, copies start without it,
// and the send that succeeds writes the real key over it.
namespace NiepewneWysylkiWBazie {

inline const QString kZnacznik = QStringLiteral("WYSYLKA_NIEPEWNA");

// Marks the unsent e-prescription lines; rows sent or gone meanwhile are left as they are.
Rezultat<> OznaczLinie(TDataModuleFak &dm, const QList<int> &idery);
// Marks the unsent referral.
Rezultat<> OznaczSkierowanie(TDataModuleFak &dm, int ider);

// True for an unsent row whose last send was uncertain: its status and the content of its key column.
bool Niepewna(const QString &status, const QString &klucz);
bool Niepewna(const WierszERecepty &wiersz);
bool Niepewna(const WierszSkierowania &wiersz);

} // namespace NiepewneWysylkiWBazie
