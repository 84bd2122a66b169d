/*
 * A line edit with a trailing arrow action and F4 that open OknoKalkulatora on the current text,
 * replacing the text with the result when the calculator is accepted.
 */
#include "platform/widgets/PoleKalkulatora.h"

#include "platform/widgets/OknoKalkulatora.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

PoleKalkulatora::PoleKalkulatora(QWidget *parent)
    : QLineEdit(parent)
    , przycisk_(addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition))
{
    przycisk_->setObjectName(QStringLiteral("PrzyciskKalkulatora"));
    przycisk_->setToolTip(QStringLiteral("Kalkulator [F4]"));
    connect(przycisk_, &QAction::triggered, this, &PoleKalkulatora::PokazKalkulator);
}

bool PoleKalkulatora::PokazKalkulator()
{
    // A read-only or disabled edit opens nothing and reports false.
    if (isReadOnly() || !isEnabled())
        return false;
    const std::optional<QString> wynik = OknoKalkulatora::Oblicz(this, text());
    if (!wynik)
        return false;
    setText(*wynik);
    return true;
}

void PoleKalkulatora::keyPressEvent(QKeyEvent *zdarzenie)
{
    if (zdarzenie->key() == Qt::Key_F4 && zdarzenie->modifiers() == Qt::NoModifier) {
        PokazKalkulator();
        // F4 is consumed here and never reaches QLineEdit.
        return;
    }
    QLineEdit::keyPressEvent(zdarzenie);
}
