#pragma once

#include "common/Rezultat.h"

#include <QString>

#include <functional>

class TDataModuleFak;

// The delete of a profile from the main window's list ("Usuń profil"). Its e-prescription lines and referrals stay
// in the data file under its id, where no list shows them any more: none can be printed or cancelled then.
class UsuwanieProfilu
{
public:
    // A question; true for "Tak".
    using Pytanie = std::function<bool(const QString &tekst)>;
    using Komunikat = std::function<void(const QString &tekst)>;

    static const QString kPytanieUsuniecia;
    // A profile whose documents a live run sends or cancels now is not deleted: they follow.
    static const QString kDokumentyWysylane;
    // Put before the delete question of a profile with documents issued or possibly taken; their counts follow.
    static const QString kEDokumentyPoUsunieciu;
    // Another run claimed one of the profile's documents while the question was open.
    static const QString kWysylkaWMiedzyczasie;

    // Deletes the profile after pytanie; true when deleted. A profile whose line or referral a live run sends or
    // cancels now is neither asked about nor deleted: komunikat tells why and names them. So is one whose document
    // carries a mark the pickup did not see end (a run that claimed it while the pickup ran). The question says how
    // many of its documents are issued and how many a run that ended may have issued or cancelled, and the delete
    // takes it only while no other run claimed any of its documents since (else komunikat tells so). A refused read
    // or delete fails, and so does a profile gone meanwhile.
    [[nodiscard]] static Rezultat<bool> Usun(TDataModuleFak &dm, int idProfilu, const Pytanie &pytanie,
                                             const Komunikat &komunikat);
};
