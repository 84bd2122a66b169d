#pragma once

#include "common/Rezultat.h"
#include "data/SL_Item.h"

#include <QString>
#include <QStringList>

#include <functional>

// The dictionary item editor's rules: the caption for the row, the text as the memo shows it
// (LF line ends) and the row after "Zapisz" (CR LF line ends, the group as typed, no type).
class SlownikEdycja
{
public:
    // Stores the row where the caller keeps it; the failure is the message to show. The editor
    // closes only after it succeeded.
    using ZapisPozycji = std::function<Rezultat<>(const SL_Item &)>;

    static QString Tytul(const SL_Item &pozycja);
    static QString TekstDoEdycji(const SL_Item &pozycja);
    static void Zapisz(SL_Item &pozycja, const QString &tekst, const QString &grupa);
};
