#include "platform/widgets/ListaPola.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>

namespace {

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
    if (pole) {
        blokadaPola.emplace(pole);
        kursor = pole->cursorPosition();
    }
    lista->setCurrentIndex(wpis);
    if (pole) {
        if (pole->text() != tekst)
            pole->setText(tekst);
        pole->setCursorPosition(kursor);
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

bool ListaPola::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if (typ == QEvent::KeyPress || typ == QEvent::InputMethod)
        BezUzupelniania(obiekt);
    if (typ != QEvent::KeyPress && typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick
        && typ != QEvent::Wheel)
        return false;
    auto *lista = qobject_cast<QComboBox *>(obiekt);
    if (!lista || !lista->isEditable() || (typ == QEvent::KeyPress && !KlawiszListy(zdarzenie)))
        return false;
    Uzgodnij(lista);
    return false;
}
