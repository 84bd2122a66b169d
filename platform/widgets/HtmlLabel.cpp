#include "platform/widgets/HtmlLabel.h"

#include <QKeyEvent>

HtmlLabel::HtmlLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, &HtmlLabel::anchorClicked);
}

void HtmlLabel::setHtml(const QString &html)
{
    setText(html);
}

void HtmlLabel::keyPressEvent(QKeyEvent *event)
{
    // Only the links take input: Ctrl+A would select the whole text, and a click on a link inside
    // a selection only moves the selection.
    if (event->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return;
    }
    QLabel::keyPressEvent(event);
}

QString HtmlLabel::escape(const QString &plain)
{
    return plain.toHtmlEscaped();
}
