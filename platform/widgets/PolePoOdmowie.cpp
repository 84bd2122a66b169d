#include "platform/widgets/PolePoOdmowie.h"

#include <QScrollArea>
#include <QString>
#include <QTabWidget>
#include <QWidget>

namespace {

void PokazZakladki(QWidget *pole)
{
    for (QWidget *rodzic = pole->parentWidget(); rodzic; rodzic = rodzic->parentWidget()) {
        auto *zakladki = qobject_cast<QTabWidget *>(rodzic);
        for (int i = 0; zakladki && i < zakladki->count(); ++i) {
            if (zakladki->isTabVisible(i) && zakladki->widget(i)->isAncestorOf(pole))
                zakladki->setCurrentIndex(i);
        }
    }
}

// A field its page has scrolled out of view is scrolled back in, or the caret goes where nobody
// sees it (the OID at the top of a page filled in downwards).
void PrzewinDo(QWidget *pole)
{
    for (QWidget *rodzic = pole->parentWidget(); rodzic; rodzic = rodzic->parentWidget()) {
        if (auto *obszar = qobject_cast<QScrollArea *>(rodzic))
            obszar->ensureWidgetVisible(pole);
    }
}

} // namespace

void PolePoOdmowie::Pokaz(QWidget *okno, const QString &nazwa)
{
    if (QWidget *pole = nazwa.isEmpty() ? nullptr : okno->findChild<QWidget *>(nazwa))
        Pokaz(pole);
}

void PolePoOdmowie::Pokaz(QWidget *pole)
{
    PokazZakladki(pole);
    if (!pole->isVisible() || !pole->isEnabled())
        return;
    pole->setFocus();
    PrzewinDo(pole);
}
