#include "platform/widgets/PoleTekstowe.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool PrzyjmujeTekst(const QWidget *w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        return combo->isEditable();
    }
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}
