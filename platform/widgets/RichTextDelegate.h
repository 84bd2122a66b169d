#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Draws a cell's display text as rich text (bold, italic, line breaks), as the string grids
// with tagged cells show them. The model is responsible for escaping its values.
class RichTextDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Puts the delegate on a grid with rows of a fixed height and a header of its own height.
    static void Zastosuj(QTableView *siatka, int wysokoscWiersza, int wysokoscNaglowka);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
