/*
 * Builds the ribbon as a tab widget whose pages are horizontal rows of framed groups. addPage
 * creates a page whose layout ends in a stretch; addButton asks groupLayout for the group's button
 * row, found by the frame's object name "group:" plus the group name or created before that
 * stretch, and appends the button there. Because the group is looked up on each call, buttons
 * given the same group name on one page gather in one frame, in call order.
 */
#include "platform/widgets/RibbonPager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

RibbonPager::RibbonPager(QWidget *parent)
    : QTabWidget(parent)
{
    setDocumentMode(true);
    // The fixed vertical policy keeps the ribbon at its hint height instead of taking spare height
    // from the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Captions stay whole in a narrow window: tight padding and a smaller font.
    setStyleSheet(QStringLiteral("QToolButton { padding: 1px 1px; font-size: 8pt; }"));
}

int RibbonPager::addPage(const QString &title, const QString &objectName)
{
    auto *page = new QWidget(this);
    page->setObjectName(objectName);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    // The stretch is the page layout's last item; groupLayout inserts each new group just before
    // it, so groups stay packed at the left in creation order.
    layout->addStretch(1);
    return addTab(page, title);
}

QBoxLayout *RibbonPager::groupLayout(int page, const QString &group)
{
    QWidget *pageWidget = widget(page);
    auto *pageLayout = static_cast<QHBoxLayout *>(pageWidget->layout());
    const QString name = QStringLiteral("group:") + group;
    if (auto *frame = pageWidget->findChild<QFrame *>(name, Qt::FindDirectChildrenOnly)) {
        // Item 0 of the frame's vertical layout is the button row, added below ahead of the
        // caption; this lookup relies on that order.
        return static_cast<QBoxLayout *>(frame->layout()->itemAt(0)->layout());
    }
    auto *frame = new QFrame(pageWidget);
    frame->setObjectName(name);
    frame->setFrameShape(group.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    outer->addLayout(buttons);
    // Also an empty caption, so buttons outside groups line up with those inside.
    auto *caption = new QLabel(group, frame);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setEnabled(false);
    outer->addWidget(caption);
    // Groups go before the stretch that keeps them at the left.
    pageLayout->insertWidget(pageLayout->count() - 1, frame);
    return buttons;
}

QToolButton *RibbonPager::addButton(int page, const QString &group, const QString &objectName, const QString &text,
                                    const QIcon &icon)
{
    QBoxLayout *layout = groupLayout(page, group);
    auto *button = new QToolButton(widget(page));
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumHeight(48);
    layout->addWidget(button);
    return button;
}

void RibbonPager::showPage(const QString &title)
{
    // Titles must match exactly; the first matching tab wins, and an unknown title leaves the
    // current page as it is.
    for (int i = 0; i < count(); ++i) {
        if (tabText(i) == title) {
            setCurrentIndex(i);
            return;
        }
    }
}
