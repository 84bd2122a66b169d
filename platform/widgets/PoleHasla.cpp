/*
 * Puts an edit into password echo, its mask character set by style sheet.
 */
#include "platform/widgets/PoleHasla.h"

#include <QLineEdit>

void PoleHasla::Ustaw(QLineEdit *pole)
{
    pole->setEchoMode(QLineEdit::Password);
    pole->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}
