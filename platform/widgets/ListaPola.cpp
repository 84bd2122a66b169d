#include "platform/widgets/ListaPola.h"

#include "platform/widgets/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>

namespace {

// The name of the field a drop-down that takes only its entries is marked with.
constexpr const char *kPoleListy = "ListaPola_pole";

// An empty field holds no entry, not even an empty one the list offers.
int Wpis(const QComboBox *lista, const QString &tekst)
{
    return tekst.isEmpty() ? -1 : lista->findText(tekst, Qt::MatchFixedString);
}

// The keys with which a drop-down opens its list or moves from its current entry.
bool KlawiszListy(const QEvent *zdarzenie)
{
    switch (static_cast<const QKeyEvent *>(zdarzenie)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

// The editable drop-down whose field the event goes to: the drop-down itself, which hands its keys on
// to its field, or the field when a key is sent to it directly.
QComboBox *PolePisania(QObject *obiekt)
{
    if (auto *lista = qobject_cast<QComboBox *>(obiekt))
        return lista->isEditable() ? lista : nullptr;
    auto *pole = qobject_cast<QLineEdit *>(obiekt);
    auto *lista = pole ? qobject_cast<QComboBox *>(pole->parent()) : nullptr;
    return lista && lista->lineEdit() == pole ? lista : nullptr;
}

// Text typed or composed into an editable drop-down's field is completed by nothing.
void BezUzupelniania(QObject *obiekt)
{
    QComboBox *lista = PolePisania(obiekt);
    if (lista && lista->completer())
        lista->setCompleter(nullptr);
}

// The list-only drop-down whose field the event goes to, while it holds a text the user typed that
// is not settled yet; none for any other drop-down, an empty field or a text set by the program.
QComboBox *WpisanaTylkoZListy(QObject *obiekt)
{
    QComboBox *lista = PolePisania(obiekt);
    if (!lista || !lista->property(kPoleListy).isValid())
        return nullptr;
    const QLineEdit *pole = lista->lineEdit();
    return pole->isModified() && !pole->text().isEmpty() ? lista : nullptr;
}

struct Dopasowanie {
    int wpis = -1;      // the entry the text picks
    bool kilka = false; // with none picked: the text begins more than one entry
};

// The entry equal to the text, letter case aside, else the only entry it begins; an entry the list
// holds twice is one entry.
Dopasowanie Dopasuj(const QComboBox *lista, const QString &tekst)
{
    const int rowny = lista->findText(tekst, Qt::MatchFixedString);
    if (rowny >= 0)
        return {rowny, false};
    Dopasowanie d;
    for (int i = 0; i < lista->count(); ++i) {
        const QString wpis = lista->itemText(i);
        if (!wpis.startsWith(tekst, Qt::CaseInsensitive))
            continue;
        if (d.wpis >= 0 && wpis.compare(lista->itemText(d.wpis), Qt::CaseInsensitive) != 0)
            return {-1, true};
        if (d.wpis < 0)
            d.wpis = i;
    }
    return d;
}

// Settles the typed text of a list-only drop-down the user leaves: the entry it picks replaces it.
// Gives what to tell the user when it picks none, else nothing. Either way the text counts as settled
// until the user types again, so it is told once.
QString Rozstrzygnij(QComboBox *lista)
{
    QLineEdit *pole = lista->lineEdit();
    const QString tekst = pole->text();
    const Dopasowanie d = Dopasuj(lista, tekst);
    pole->setModified(false);
    if (d.wpis >= 0) {
        if (lista->currentIndex() != d.wpis)
            lista->setCurrentIndex(d.wpis);
        // Qt may have kept that entry current while the text was typed anew.
        if (pole->text() != lista->itemText(d.wpis))
            lista->setEditText(lista->itemText(d.wpis));
        return {};
    }
    const QString powod = d.kilka ? QStringLiteral("od „%2” zaczyna się więcej niż jedna z nich.")
                                  : QStringLiteral("żadna z nich nie zaczyna się od „%2”.");
    return (QStringLiteral("Dla pola [%1] należy wybrać wartość z listy: ") + powod)
        .arg(lista->property(kPoleListy).toString(), tekst);
}

// Told once the focus has moved on, outside the focus change: a message box opened inside it would
// take the mouse button's release from the click that moved the focus. Nothing is told in a window
// closed meanwhile, nor where a refusal has already taken the user back to the field.
void PowiedzPoWyjsciu(QComboBox *lista, const QString &komunikat)
{
    QTimer::singleShot(0, lista, [lista, komunikat] {
        if (lista->isVisible() && lista->window()->focusWidget() != lista)
            DialogService::information(lista->window(), komunikat);
    });
}

// The focus leaves the field at the user's hand, not for the field's own list, a menu or another window.
bool Opuszczone(const QEvent *zdarzenie)
{
    switch (static_cast<const QFocusEvent *>(zdarzenie)->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

// The list-only drop-down holding a typed text that a key would act on: Enter in its field, or any
// shortcut (a save key) while it has the focus.
QComboBox *KlawiszPoWpisaniu(QObject *obiekt, const QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Shortcut)
        return WpisanaTylkoZListy(QApplication::focusWidget());
    if (zdarzenie->type() != QEvent::KeyPress)
        return nullptr;
    const int klawisz = static_cast<const QKeyEvent *>(zdarzenie)->key();
    return klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter ? WpisanaTylkoZListy(obiekt) : nullptr;
}

// A list-only drop-down left with a typed text gets its entry. Enter or a shortcut would act on the
// field's value (a save), so with no entry picked the user is told at once and the key does nothing
// more. True when the event is used up.
bool Wyjscie(QObject *obiekt, const QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::FocusOut) {
        QComboBox *lista = WpisanaTylkoZListy(obiekt);
        if (lista && Opuszczone(zdarzenie)) {
            if (const QString komunikat = Rozstrzygnij(lista); !komunikat.isEmpty())
                PowiedzPoWyjsciu(lista, komunikat);
        }
        return false;
    }
    QComboBox *lista = KlawiszPoWpisaniu(obiekt, zdarzenie);
    if (!lista)
        return false;
    const QString komunikat = Rozstrzygnij(lista);
    if (komunikat.isEmpty())
        return false;
    DialogService::information(lista->window(), komunikat);
    return true;
}

void ZainstalujListePola()
{
    QCoreApplication *aplikacja = QCoreApplication::instance();
    aplikacja->installEventFilter(new ListaPola(aplikacja));
}

} // namespace

// Run as the application is made, before any window is.
Q_COREAPP_STARTUP_FUNCTION(ZainstalujListePola)

void ListaPola::Uzgodnij(QComboBox *lista)
{
    const QString tekst = lista->currentText();
    const int wpis = Wpis(lista, tekst);
    if (wpis == lista->currentIndex())
        return;
    // The field's value is its text, which stays: nobody is told of a change.
    QLineEdit *pole = lista->lineEdit();
    const QSignalBlocker blokadaListy(lista);
    std::optional<QSignalBlocker> blokadaPola;
    int kursor = 0;
    bool wpisany = false;
    if (pole) {
        blokadaPola.emplace(pole);
        kursor = pole->cursorPosition();
        wpisany = pole->isModified();
    }
    lista->setCurrentIndex(wpis);
    if (pole) {
        if (pole->text() != tekst)
            pole->setText(tekst);
        pole->setCursorPosition(kursor);
        // What the user typed is still theirs, to be settled as they leave the field.
        pole->setModified(wpisany);
    }
}

void ListaPola::Ustaw(QComboBox *lista, const QString &tekst)
{
    if (lista->isEditable()) {
        lista->setEditText(tekst);
        Uzgodnij(lista);
    } else {
        lista->setCurrentIndex(Wpis(lista, tekst));
    }
}

QString ListaPola::Wartosc(const QComboBox *lista, const QString &ustawiona)
{
    if (!lista->isEditable() && lista->currentIndex() < 0)
        return ustawiona;
    return lista->currentText();
}

void ListaPola::TylkoZListy(QComboBox *lista, const QString &pole)
{
    lista->setProperty(kPoleListy, pole);
}

bool ListaPola::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ == QEvent::KeyPress || typ == QEvent::InputMethod)
        BezUzupelniania(obiekt);
    if (Wyjscie(obiekt, zdarzenie))
        return true;
    if (typ != QEvent::KeyPress && typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick
        && typ != QEvent::Wheel)
        return false;
    auto *lista = qobject_cast<QComboBox *>(obiekt);
    if (!lista || !lista->isEditable() || (typ == QEvent::KeyPress && !KlawiszListy(zdarzenie)))
        return false;
    Uzgodnij(lista);
    return false;
}
