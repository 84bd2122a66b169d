#pragma once

#include "common/Rezultat.h"
#include "common/ZPowodem.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

#include <QString>

// An e-prescription line or a referral is created, saved or claimed only under a profile that still exists, checked
// in the write itself: one another program deleted shows on no list, so a document stored under it could be neither
// printed nor cancelled. (A numbered paper prescription gets no number once the profile's pools went with it.)
// Profile ids are never used again, so a profile read as gone stays gone, and a write refused may be told so
// afterwards.
namespace ProfilDokumentu {

// The condition a write puts in its WHERE: the profile whose id is bound in its place is stored.
inline const QString kIstnieje = QStringLiteral("exists (select 1 from D_SWIAD where ids = ?)");
// The same for the row of the table being written, by its own id_profil.
inline QString IstniejeProfilWiersza(const QString &tabela)
{
    return QStringLiteral("exists (select 1 from D_SWIAD where ids = %1.id_profil)").arg(tabela);
}

// The reason a save of an existing document under a profile that is gone fails with (nothing written).
inline const QString kUsunietyZBazy = QStringLiteral("Profil tego dokumentu został usunięty z bazy danych.");

// Whether D_SWIAD holds the profile; fails when the query did.
[[nodiscard]] inline Rezultat<bool> Istnieje(TDataModuleFak &dm, int idProfilu)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select ids from D_SWIAD where ids = ?"), {idProfilu}); !r)
        return r.niepowodzenie();
    return Rezultat<bool>(!q.eof());
}
// Whether the profile is known to be gone: a read that fails leaves the caller's own reason to be told.
inline bool Usuniety(TDataModuleFak &dm, int idProfilu)
{
    const Rezultat<bool> jest = Istnieje(dm, idProfilu);
    return jest && !*jest;
}

// What the window says when the profile it was opened on (named) is gone: what was not done, then why.
inline QString KomunikatUsuniecia(const QString &coNieZrobiono, const QString &nazwa)
{
    return ZPowodem(
        coNieZrobiono,
        QStringLiteral("Profil [%1] został usunięty w innym programie korzystającym z tej samej bazy danych, "
                       "odkąd otwarto to okno. W usuniętym profilu nie można zapisywać, wysyłać ani anulować "
                       "dokumentów. Zamknij okno i wybierz inny profil.")
            .arg(nazwa));
}

} // namespace ProfilDokumentu
