#pragma once

#include "common/Rezultat.h"

#include <QString>

class TDataModuleFak;

// An e-prescription line or a referral is created, saved or claimed only under a profile that still exists, checked
// in the write itself: one another program deleted shows on no list, so a document stored under it could be neither
// printed nor cancelled. (A numbered paper prescription gets no number once the profile's pools went with it.)
// Profile ids are never used again, so a profile read as gone stays gone, and a write refused may be told so
// afterwards.
namespace ProfilDokumentu {

// The condition a write puts in its WHERE: the profile whose id is bound in its place is stored.
extern const QString kIstnieje;
// The same for the row of the table being written (a literal table name), by its own id_profil.
QString IstniejeProfilWiersza(const QString &tabela);

// The reason a save of an existing document under a profile that is gone fails with (nothing written).
extern const QString kUsunietyZBazy;

// Whether D_SWIAD holds the profile; fails when the query did.
[[nodiscard]] Rezultat<bool> Istnieje(TDataModuleFak &dm, int idProfilu);
// Whether the profile is known to be gone: a read that fails leaves the caller's own reason to be told.
bool Usuniety(TDataModuleFak &dm, int idProfilu);

// What the window says when the profile it was opened on (named) is gone: what was not done, then why.
QString KomunikatUsuniecia(const QString &coNieZrobiono, const QString &nazwa);

} // namespace ProfilDokumentu
