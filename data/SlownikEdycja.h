#pragma once

#include "common/Rezultat.h"
#include "data/SL_Item.h"
#include "data/ZapisPrzedZamknieciem.h"

#include <QString>
#include <QStringList>

#include <optional>

// The dictionary item editor's rules: the caption for the row, the text as the memo shows it
// (LF line ends) and the row after "Zapisz" (CR LF line ends, the group as typed, no type), stored
// through the caller's store before the editor closes.
class SlownikEdycja
{
public:
    // Stores the row where the caller keeps it. The editor closes only after it succeeded.
    using ZapisPozycji = ZapisPrzedZamknieciem<SL_Item>;

    static QString Tytul(const SL_Item &pozycja);
    static QString TekstDoEdycji(const SL_Item &pozycja);
    static void Zapisz(SL_Item &pozycja, const QString &tekst, const QString &grupa);

    // The caller's row, edited in place once stored through zapis.
    void Przygotuj(SL_Item &pozycja, ZapisPozycji zapis);
    // "Zapisz": the row as typed through the store; the caller's row takes it once stored.
    [[nodiscard]] Rezultat<ZmianaWiersza> Zapisz(const QString &tekst, const QString &grupa);
    // The store of this opening, for what its outcome asks.
    ZapisPozycji &ZapisOkna() { return *zapis_; }
    // The row as stored once the store succeeded.
    void Zapisana() { *pozycja_ = zapis_->Zapisany(); }

private:
    SL_Item *pozycja_ = nullptr;
    std::optional<ZapisPozycji> zapis_;
};
