/*
 * Shows a status cell's full text as a tooltip, but only in rows the model flags with RolaNiepewny
 * in column 0. Zastosuj creates the filter as a child of the grid and installs it on the grid's
 * viewport, where tooltip events arrive.
 */
#include "edocs/forms/PodpowiedzStatusu.h"

#include "issuing/SiatkaEDokumentowModel.h"

#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

PodpowiedzStatusu::PodpowiedzStatusu(QTableView *siatka, int kolumnaStatusu)
    : QObject(siatka)
    , siatka_(siatka)
    , kolumna_(kolumnaStatusu)
{}

void PodpowiedzStatusu::Zastosuj(QTableView *siatka, int kolumnaStatusu)
{
    siatka->viewport()->installEventFilter(new PodpowiedzStatusu(siatka, kolumnaStatusu));
}

bool PodpowiedzStatusu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() != QEvent::ToolTip)
        return QObject::eventFilter(obiekt, zdarzenie);
    const auto *pomoc = static_cast<QHelpEvent *>(zdarzenie);
    const QModelIndex komorka = siatka_->indexAt(pomoc->pos());
    // Any other column, a point outside the cells, or a row not flagged falls through to the
    // default handling.
    if (!komorka.isValid() || komorka.column() != kolumna_
        || !komorka.siblingAtColumn(0).data(SiatkaEDokumentowModel::RolaNiepewny).toBool())
        return QObject::eventFilter(obiekt, zdarzenie);
    // The cell's markup (its values escaped, its lines broken) reads as rich text in the tooltip too.
    QToolTip::showText(
        pomoc->globalPos(), komorka.data().toString(), siatka_->viewport(), siatka_->visualRect(komorka));
    // Returning true consumes the event, so the view's own tooltip does not replace this one.
    return true;
}
