#include "platform/widgets/PierwszePole.h"

#include "platform/widgets/PoleTekstowe.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A field the first keys typed go to: one that takes typing, or a drop-down, whose keys choose.
bool JestPolem(const QWidget *w)
{
    return PrzyjmujeTekst(w) || qobject_cast<const QComboBox *>(w) != nullptr;
}

// Qt's own dialogs, which place their focus themselves.
constexpr const char *kOknaQt[] = {"QMessageBox",
                                   "QFileDialog",
                                   "QInputDialog",
                                   "QProgressDialog",
                                   "QColorDialog",
                                   "QFontDialog",
                                   "QErrorMessage",
                                   "QWizard",
                                   "QAbstractPrintDialog",
                                   "QPageSetupDialog",
                                   "QPrintPreviewDialog"};

// The program's own dialogs and main windows; not Qt's dialogs, menus, lists that drop down or tips.
bool OknoProgramu(const QWidget *okno)
{
    const Qt::WindowType typ = okno->windowType();
    if (!okno->isWindow() || (typ != Qt::Window && typ != Qt::Dialog))
        return false;
    for (const char *klasa : kOknaQt) {
        if (okno->inherits(klasa))
            return false;
    }
    return true;
}

// The window's first field that can take the focus now; none when it has no such field.
QWidget *Pierwsze(QWidget *okno)
{
    for (QWidget *w = okno->nextInFocusChain(); w && w != okno; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(okno)
            && JestPolem(w))
            return w;
    }
    return nullptr;
}

void ZainstalujPierwszePole()
{
    QCoreApplication *aplikacja = QCoreApplication::instance();
    aplikacja->installEventFilter(new PierwszePole(aplikacja));
}

} // namespace

// Run as the application is made, before any window is.
Q_COREAPP_STARTUP_FUNCTION(ZainstalujPierwszePole)

bool PierwszePole::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The window's Show comes before its own showing (showEvent), where its design may move the
    // focus on.
    if (zdarzenie->type() != QEvent::Show || zdarzenie->spontaneous() || !obiekt->isWidgetType())
        return false;
    auto *okno = static_cast<QWidget *>(obiekt);
    if (!OknoProgramu(okno))
        return false;
    if (QWidget *pole = Pierwsze(okno))
        pole->setFocus(Qt::OtherFocusReason);
    return false;
}
