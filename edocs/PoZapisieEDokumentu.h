#pragma once

#include "common/Rezultat.h"
#include "data/KomunikatBazy.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"

#include <QString>

#include <optional>
#include <utility>

// What a line's or referral's editor keeps after its store, which wrote the row only while it was
// as the editor loaded it (zmiana). A row written becomes the editor's (zapisany). A row another
// program changed meanwhile is read again through wczytaj: one it deleted is told as deleted; one
// whose status or key (the member klucz) it wrote was sent or claimed by it, and is refused with
// odmowa, since an issued document must not differ from its row; any other change goes into the
// editor, to be asked about. A failure is put under nieZapisano.
template <typename Wiersz, typename Wczytaj>
[[nodiscard]] Rezultat<ZmianaWiersza>
PoZapisieEDokumentu(const Rezultat<ZmianaWiersza> &zmiana, WczytanyWiersz<Wiersz> &wczytany,
                    WczytanyWiersz<Wiersz> zapisany, QString Wiersz::*klucz, Wczytaj wczytaj,
                    const QString &nieZapisano, const QString &odmowa)
{
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(nieZapisano, zmiana.blad()));
    if (*zmiana == ZmianaWiersza::Zapisana)
        wczytany = std::move(zapisany);
    if (*zmiana != ZmianaWiersza::ZmienionaWMiedzyczasie)
        return zmiana;
    const Rezultat<std::optional<WczytanyWiersz<Wiersz>>> teraz = wczytaj();
    if (!teraz)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(nieZapisano, teraz.blad()));
    if (!teraz->has_value())
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    const Wiersz &zapisanyTeraz = (*teraz)->rekord;
    if (zapisanyTeraz.status != wczytany.rekord.status || zapisanyTeraz.*klucz != wczytany.rekord.*klucz)
        return Rezultat<ZmianaWiersza>::Blad(odmowa);
    wczytany = **teraz;
    return zmiana;
}
