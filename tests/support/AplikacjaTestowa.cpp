#include "support/AplikacjaTestowa.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStringList>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// Windows that the work they show closes, never a person: the busy windows of a transfer and of the
// sender, and progress windows.
constexpr const char *kOknaPracy[] = {"OknoZajetosci", "OknoKomunikacjiP1", "QProgressDialog"};

// While a step of the test runs inside a window's loop, the window is looked at again this often.
constexpr int kPonownieMs = 10;

// A long text (a request dump) is quoted up to this many characters.
constexpr qsizetype kDlugoscCytatu = 2000;

QString TekstKontrolki(const QWidget *kontrolka)
{
    if (const auto *etykieta = qobject_cast<const QLabel *>(kontrolka))
        return etykieta->text();
    if (const auto *edytor = qobject_cast<const QTextEdit *>(kontrolka))
        return edytor->toPlainText();
    if (const auto *edytor = qobject_cast<const QPlainTextEdit *>(kontrolka))
        return edytor->toPlainText();
    return {};
}

std::string Cytat(const QString &tekst)
{
    const QString krotki = tekst.size() > kDlugoscCytatu ? tekst.left(kDlugoscCytatu) + QStringLiteral("…") : tekst;
    std::string cytat(1, '"');
    cytat += krotki.toStdString();
    cytat += '"';
    return cytat;
}

// The window's class, title and name, then the texts of its visible labels and text fields, or a
// menu's entries.
std::string OpisOkna(const QWidget *okno)
{
    std::string opis = std::string(okno->metaObject()->className()) + " " + Cytat(okno->windowTitle())
                       + " (objectName " + Cytat(okno->objectName()) + ")";
    QStringList teksty;
    for (const QWidget *kontrolka : okno->findChildren<QWidget *>()) {
        if (kontrolka->isVisibleTo(okno))
            teksty << TekstKontrolki(kontrolka).trimmed();
    }
    if (const auto *menu = qobject_cast<const QMenu *>(okno)) {
        for (const QAction *pozycja : menu->actions())
            teksty << pozycja->text();
    }
    for (const QString &tekst : std::as_const(teksty)) {
        if (!tekst.isEmpty())
            opis += "\n  " + Cytat(tekst);
    }
    return opis;
}

// As a person would with Esc; a window that refuses (it asks first or ignores the close) is hidden,
// which ends a dialog's loop too.
void Zamknij(QWidget *okno)
{
    if (auto *dialog = qobject_cast<QDialog *>(okno))
        dialog->reject();
    else
        okno->close();
    if (okno->isVisible())
        okno->hide();
}

QList<const QMetaObject *> gDopuszczone;

// A wait window, or one the test said it closes itself.
bool MozeCzekac(const QWidget *okno)
{
    for (const char *klasa : kOknaPracy) {
        if (okno->inherits(klasa))
            return true;
    }
    for (const QMetaObject *klasa : gDopuszczone) {
        if (okno->metaObject()->inherits(klasa))
            return true;
    }
    return false;
}

} // namespace

AplikacjaTestowa::AplikacjaTestowa(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool AplikacjaTestowa::notify(QObject *odbiorca, QEvent *zdarzenie)
{
    ++dostarczenia_;
    const auto koniec = qScopeGuard([this] { --dostarczenia_; });
    if (zdarzenie->type() == QEvent::Show && odbiorca->isWidgetType())
        Pokazane(static_cast<QWidget *>(odbiorca));
    return QApplication::notify(odbiorca, zdarzenie);
}

void AplikacjaTestowa::Dopusc(const QMetaObject &klasa)
{
    gDopuszczone.append(&klasa);
}

void AplikacjaTestowa::Wycofaj(const QMetaObject &klasa)
{
    gDopuszczone.removeOne(&klasa);
}

// The look is queued behind whatever the test queued before the call that shows the window, so the
// test's own steps in the window run first.
void AplikacjaTestowa::Pokazane(QWidget *okno)
{
    if (!okno->isWindow() || !(okno->isModal() || okno->windowType() == Qt::Popup))
        return;
    // The delivery of this Show event is not counted: it is over when the window's loop runs.
    const Pokazanie p{okno, dostarczenia_ - 1, QThread::currentThread()->loopLevel()};
    QMetaObject::invokeMethod(okno, [this, p] { Sprawdz(p); }, Qt::QueuedConnection);
}

void AplikacjaTestowa::Sprawdz(const Pokazanie &p)
{
    if (!p.okno || !p.okno->isVisible())
        return;
    const int petle = QThread::currentThread()->loopLevel();
    // Shown without a loop of its own (show(), open(), a menu's popup()): nothing waits for it.
    if (petle <= p.petle)
        return;
    // A step of the test is still under way inside the window's loop (it clicks, it waits for a
    // process): the window is looked at again once the step may have ended.
    if (petle > p.petle + 1 || dostarczenia_ > p.dostarczenia + 1) {
        QTimer::singleShot(kPonownieMs, p.okno, [this, p] { Sprawdz(p); });
        return;
    }
    if (MozeCzekac(p.okno))
        return;
    ADD_FAILURE() << "A modal window waits for a person; the test did not arrange to close it: "
                  << OpisOkna(p.okno) << "\nIt is closed now.";
    Zamknij(p.okno);
}

