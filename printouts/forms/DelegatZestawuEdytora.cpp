/*
 * Supplies the editors and the painting for cells of the layout-set editor's grid. Pozycje picks a
 * drop-down's items by column. createEditor builds an editable combo box when there are items and
 * a plain line edit when there are none. setEditorData and setModelData move the cell's EditRole
 * text into whichever editor it is and back. paint draws the colour column as a swatch followed by
 * an underlined "..." only when the model gives a valid colour under RolaKoloru.
 */
#include "printouts/forms/DelegatZestawuEdytora.h"

#include "printouts/ModelZestawuEdytora.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>

namespace {

QStringList Pozycje(int kolumna)
{
    switch (kolumna) {
    case ModelZestawuEdytora::KolCzcionka:
        // Every installed font family, as QFontDatabase reports them.
        return QFontDatabase::families();
    case ModelZestawuEdytora::KolBold:
    case ModelZestawuEdytora::KolItalic:
        // Bold and italic cells are offered "T" or an empty entry.
        return {QStringLiteral("T"), QString()};
    case ModelZestawuEdytora::KolWyr:
        return {QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("P")};
    default:
        // Columns with no list get an empty result, which makes createEditor fall back to a line
        // edit.
        return {};
    }
}

} // namespace

QWidget *DelegatZestawuEdytora::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
    const QStringList pozycje = Pozycje(index.column());
    if (pozycje.isEmpty())
        return new QLineEdit(parent);
    auto *lista = new QComboBox(parent);
    lista->setEditable(true);
    // With NoInsert, text typed into the editable box still reaches the model through setModelData
    // but is never added to the list.
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->addItems(pozycje);
    return lista;
}

void DelegatZestawuEdytora::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString tekst = index.data(Qt::EditRole).toString();
    if (auto *lista = qobject_cast<QComboBox *>(editor))
        lista->setEditText(tekst);
    else if (auto *linia = qobject_cast<QLineEdit *>(editor))
        linia->setText(tekst);
}

void DelegatZestawuEdytora::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *lista = qobject_cast<QComboBox *>(editor))
        model->setData(index, lista->currentText());
    else if (auto *linia = qobject_cast<QLineEdit *>(editor))
        model->setData(index, linia->text());
}

void DelegatZestawuEdytora::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QColor kolor = index.data(ModelZestawuEdytora::RolaKoloru).value<QColor>();
    // Every other column, and the colour column without a valid colour, is drawn by the standard
    // delegate.
    if (index.column() != ModelZestawuEdytora::KolKolor || !kolor.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Saving and restoring keeps the grey pen and the underlined font from carrying over into
    // later cells painted with the same painter.
    painter->save();
    const QRect r = option.rect.adjusted(3, 3, -3, -3);
    // Example: a 100×20 cell gives r of 94×14 and a 76-wide swatch, and the 16-wide "..." box
    // starts two pixels past the swatch's right edge. qMax keeps the swatch at least 4 wide in a
    // narrow cell.
    const QRect probka(r.left(), r.top(), qMax(4, r.width() - 18), r.height());
    painter->fillRect(probka, kolor);
    painter->setPen(Qt::darkGray);
    // Shrunk by one so that the one-pixel outline falls on the swatch's own edge pixels.
    painter->drawRect(probka.adjusted(0, 0, -1, -1));
    QFont f = option.font;
    f.setUnderline(true);
    painter->setFont(f);
    painter->setPen(option.palette.color(QPalette::Link));
    painter->drawText(QRect(probka.right() + 2, r.top(), 16, r.height()), Qt::AlignCenter, QStringLiteral("..."));
    painter->restore();
}
