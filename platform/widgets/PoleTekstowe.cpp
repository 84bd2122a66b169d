/*
 * Decides by control class whether typed text reaches it: line edits, spin boxes and both text
 * edit kinds count unless read-only, a combo only when editable, and anything else, a null pointer
 * included, gives false.
 */
#include "platform/widgets/PoleTekstowe.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool PrzyjmujeTekst(const QWidget *w)
{
    if (const auto *pole = qobject_cast<const QLineEdit *>(w))
        return !pole->isReadOnly();
    if (const auto *liczba = qobject_cast<const QAbstractSpinBox *>(w))
        return !liczba->isReadOnly();
    if (const auto *tekst = qobject_cast<const QTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *lista = qobject_cast<const QComboBox *>(w))
        return lista->isEditable();
    return false;
}
