#pragma once

#include "edocs/ZalegleWyniki.h"
#include "issuing/forms/StronaEDokumentow.h"

#include <memory>
#include <optional>

// A page of the prescription window whose rows go to the platform through the sender (the e-prescriptions and
// the e-referrals): it stores what runs left unstored before its list shows rows and before a row is changed.
class StronaWymiany : public StronaEDokumentow
{
    Q_OBJECT

public:
    // zalegle: the program's pickup, which this page shares with the program's other places that run it.
    StronaWymiany(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent = nullptr);

protected:
    // Stores what runs left unstored and tells it; what is left, as ZalegleWyniki gives it.
    ZalegleWyniki::Dokonczenie DokonczZalegle();
    // Before a row is edited or deleted: what the pickup left (the claims of runs it did not see end among it); none
    // when it changed rows (the list is refilled to show them, and the command is not carried out).
    std::optional<ZalegleWyniki::Dokonczenie> DokonczeniePrzedZmiana();

    Okno okno_;
    std::shared_ptr<ZalegleWyniki> zalegle_;
};
