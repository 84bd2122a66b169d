/*
 * Gives the SQL conditions and messages for checking that a document's profile still has its
 * D_SWIAD row, and checks that row directly. Istnieje runs the lookup. Usuniety narrows it to a
 * definite "gone" and treats a failed read as unknown.
 */
#include "data/ProfilDokumentu.h"

#include "common/ZPowodem.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

const QString ProfilDokumentu::kIstnieje = QStringLiteral("exists (select 1 from D_SWIAD where ids = ?)");

const QString ProfilDokumentu::kUsunietyZBazy = QStringLiteral("Profil tego dokumentu został usunięty z bazy danych.");

QString ProfilDokumentu::IstniejeProfilWiersza(const QString &tabela)
{
    // The row is matched by the named table's own id_profil column. For example, "erecepty3" gives
    // "exists (select 1 from D_SWIAD where ids = erecepty3.id_profil)".
    return QStringLiteral("exists (select 1 from D_SWIAD where ids = %1.id_profil)").arg(tabela);
}

Rezultat<bool> ProfilDokumentu::Istnieje(TDataModuleFak &dm, int idProfilu)
{
    Zapytanie q(&dm.ADOBaza);
    if (Rezultat<> r = q.wykonaj(QStringLiteral("select ids from D_SWIAD where ids = ?"), {idProfilu}); !r)
        return r.niepowodzenie();
    return Rezultat<bool>(!q.eof());
}

bool ProfilDokumentu::Usuniety(TDataModuleFak &dm, int idProfilu)
{
    const Rezultat<bool> jest = Istnieje(dm, idProfilu);
    // A failed read gives false, so only a read that found no row reports the profile as deleted.
    return jest && !*jest;
}

QString ProfilDokumentu::KomunikatUsuniecia(const QString &coNieZrobiono, const QString &nazwa)
{
    return ZPowodem(
        coNieZrobiono,
        QStringLiteral("Profil [%1] został usunięty w innym programie korzystającym z tej samej bazy danych, "
                       "odkąd otwarto to okno. W usuniętym profilu nie można zapisywać, wysyłać ani anulować "
                       "dokumentów. Zamknij okno i wybierz inny profil.")
            .arg(nazwa));
}
