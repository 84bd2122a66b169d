/*
 * Asks the user whether to go on when entered numbers overlap the other register.
 */
#include "registers/forms/NakladkiNumerow.h"

#include "data/RejestryNumerowWBazie.h"
#include "platform/widgets/DialogService.h"

bool NakladkiNumerow::Zgoda(QWidget *rodzic, const QStringList &nakladki)
{
    // With no overlap no dialog is shown; otherwise the question lists the overlaps from
    // RejestryNumerowWBazie, with "Nie" as the default answer.
    return nakladki.isEmpty()
           || DialogService::askYesNo(rodzic,
                                      QStringLiteral("Uwaga"),
                                      RejestryNumerowWBazie::Pytanie(nakladki),
                                      DialogService::No,
                                      DialogService::Icon::Warning);
}
