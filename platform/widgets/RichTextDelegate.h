#pragma once

#include <QStyledItemDelegate>

// Draws a cell's display text as rich text (bold, italic, line breaks), as the string grids
// with tagged cells show them. The model is responsible for escaping its values.
class RichTextDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
