#include "platform/widgets/EdycjaWToku.h"

#include "platform/widgets/PoleDaty.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMetaObject>

namespace {

// The cell editor that has the focus within the window, with its grid: a grid's editors lie directly
// on its viewport.
void ZatwierdzKomorke(QWidget *okno)
{
    for (QWidget *w = QApplication::focusWidget(); w && w != okno && okno->isAncestorOf(w); w = w->parentWidget()) {
        QWidget *rodzic = w->parentWidget();
        auto *siatka = rodzic ? qobject_cast<QAbstractItemView *>(rodzic->parentWidget()) : nullptr;
        if (!siatka || siatka->viewport() != rodzic || siatka->indexWidget(siatka->currentIndex()) != w)
            continue;
        // Written and closed as a click elsewhere would: the grid's own slots, which its delegate's
        // signals reach.
        QMetaObject::invokeMethod(siatka, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, w));
        QMetaObject::invokeMethod(siatka,
                                  "closeEditor",
                                  Qt::DirectConnection,
                                  Q_ARG(QWidget *, w),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        return;
    }
}

} // namespace

bool EdycjaWToku::Zatwierdz(QWidget *okno)
{
    ZatwierdzKomorke(okno);
    for (PoleDaty *pole : okno->findChildren<PoleDaty *>()) {
        if (!pole->Zatwierdz())
            return false;
    }
    return true;
}
