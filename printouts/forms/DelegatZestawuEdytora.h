#pragma once

#include <QStyledItemDelegate>

// Cell editors of the layout-set editor's grid (editable lists of fonts, "T", "L"/"S"/"P", plain
// text elsewhere) and the "Kolor" cell drawn as a swatch with a "..." link.
class DelegatZestawuEdytora final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
