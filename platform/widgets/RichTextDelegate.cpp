/*
 * Renders a cell's display text as HTML through a QTextDocument that Przygotuj sets up identically
 * for painting and for sizing, so the size hint measures the same layout that paint draws. paint
 * has the style draw the cell's background, focus and selection with the text removed, then lays
 * the document into the style's text rectangle. Zastosuj installs a delegate parented to the grid
 * and fixes its row and header heights.
 */
#include "platform/widgets/RichTextDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>

namespace {

void Przygotuj(QTextDocument &dokument, const QStyleOptionViewItem &opcje)
{
    dokument.setDefaultFont(opcje.font);
    dokument.setDocumentMargin(2);
    // The model's horizontal alignment applies to every paragraph of the cell.
    QTextOption tekst = dokument.defaultTextOption();
    tekst.setAlignment(opcje.displayAlignment & Qt::AlignHorizontal_Mask);
    dokument.setDefaultTextOption(tekst);
    dokument.setHtml(opcje.text);
    // The width wraps the text to the cell rectangle; paint later narrows it to the style's text
    // area.
    dokument.setTextWidth(opcje.rect.width());
}

} // namespace

void RichTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opcje = option;
    initStyleOption(&opcje, index);
    QTextDocument dokument;
    Przygotuj(dokument, opcje);

    // The cell's frame and selection without its text, then the rich text over it.
    opcje.text.clear();
    QStyle *styl = opcje.widget ? opcje.widget->style() : QApplication::style();
    styl->drawControl(QStyle::CE_ItemViewItem, &opcje, painter, opcje.widget);

    QAbstractTextDocumentLayout::PaintContext kontekst;
    const bool zaznaczona = opcje.state & QStyle::State_Selected;
    // Selected cells draw in the palette's highlighted text colour, others in its plain text
    // colour.
    kontekst.palette.setColor(QPalette::Text,
                              opcje.palette.color(zaznaczona ? QPalette::HighlightedText : QPalette::Text));
    const QRect obszar = styl->subElementRect(QStyle::SE_ItemViewItemText, &opcje, opcje.widget);
    painter->save();
    painter->translate(obszar.topLeft());
    // After the translate, coordinates are relative to the text area, so the clip is that area
    // moved to the origin; text taller than the row is cut off there.
    painter->setClipRect(obszar.translated(-obszar.topLeft()));
    dokument.setTextWidth(obszar.width());
    dokument.documentLayout()->draw(painter, kontekst);
    painter->restore();
}

QSize RichTextDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opcje = option;
    initStyleOption(&opcje, index);
    QTextDocument dokument;
    Przygotuj(dokument, opcje);
    // The height includes the 2 px document margin on each side; grids set up by Zastosuj keep
    // their fixed row height whatever this returns.
    return QSize(int(dokument.idealWidth()), int(dokument.size().height()));
}

void RichTextDelegate::Zastosuj(QTableView *siatka, int wysokoscWiersza, int wysokoscNaglowka)
{
    siatka->setItemDelegate(new RichTextDelegate(siatka));
    siatka->horizontalHeader()->setFixedHeight(wysokoscNaglowka);
    siatka->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    siatka->verticalHeader()->setDefaultSectionSize(wysokoscWiersza);
}
