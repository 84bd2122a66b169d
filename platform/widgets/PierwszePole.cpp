#include "platform/widgets/PierwszePole.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// A control that takes what the user types: a field that is not read-only, or a drop-down.
bool JestPolem(const QWidget *w)
{
    if (const auto *pole = qobject_cast<const QLineEdit *>(w))
        return !pole->isReadOnly();
    if (const auto *liczba = qobject_cast<const QAbstractSpinBox *>(w))
        return !liczba->isReadOnly();
    if (const auto *tekst = qobject_cast<const QTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(w))
        return !tekst->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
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
