#include "platform/widgets/HtmlLabel.h"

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

QString HtmlLabel::escape(const QString &plain)
{
    return plain.toHtmlEscaped();
}
