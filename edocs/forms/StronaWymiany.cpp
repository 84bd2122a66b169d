/*
 * Runs the program's shared pickup for this page. DokonczZalegle hands it the data module, the
 * context's exchange folders and an information box. DokonczeniePrzedZmiana uses that result to
 * decide whether an edit or deletion may go on.
 */
#include "edocs/forms/StronaWymiany.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/WystawRecepte.h"
#include "platform/widgets/DialogService.h"

#include <QDialog>

#include <utility>

StronaWymiany::StronaWymiany(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent)
    : StronaEDokumentow(parent)
    , okno_(okno)
    , zalegle_(std::move(zalegle))
{}

ZalegleWyniki::Dokonczenie StronaWymiany::DokonczZalegle()
{
    return zalegle_->Dokoncz(
        *DataModuleFak,
        okno_.logika.Kontekst().Ustawienia.Foldery,
        [this](const QString &t) { DialogService::information(okno_.okno, t); },
        ZalegleWyniki::Tryb::PrzyOdswiezeniu);
}

std::optional<ZalegleWyniki::Dokonczenie> StronaWymiany::DokonczeniePrzedZmiana()
{
    ZalegleWyniki::Dokonczenie zalegle = DokonczZalegle();
    // When the pickup changed rows, the user has not yet seen them. The list is refilled, and
    // nullopt tells the caller to drop the command.
    if (zalegle.zmiana) {
        Odswiez(-1);
        return std::nullopt;
    }
    return zalegle;
}
