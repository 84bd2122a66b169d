/*
 * Sets grid column widths no narrower than their headers, measures the width a cell needs for its
 * text, and shows a cut cell's whole text as a tooltip through a filter on the grid's viewport;
 * the filter compares that measured width with the cell's visible rectangle, so both follow one
 * margin rule.
 */
#include "platform/widgets/KolumnyTabeli.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

namespace {

// Answers the grid viewport's tooltip requests with the text of a cut cell.
class PodpowiedzUcietej final : public QObject
{
public:
    explicit PodpowiedzUcietej(QTableView &tabela)
        : QObject(&tabela)
        , tabela_(tabela)
    {
    }

    bool eventFilter(QObject *, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::ToolTip)
            return false;
        const auto *pomoc = static_cast<QHelpEvent *>(zdarzenie);
        const QModelIndex indeks = tabela_.indexAt(pomoc->pos());
        // A cell whose model supplies its own tooltip keeps it: the event goes on to the grid as
        // usual.
        if (!indeks.isValid() || indeks.data(Qt::ToolTipRole).isValid())
            return false;
        const QString tekst = indeks.data(Qt::DisplayRole).toString();
        if (KolumnyTabeli::SzerokoscTekstu(tabela_, tekst) > tabela_.visualRect(indeks).width())
            QToolTip::showText(pomoc->globalPos(), tekst, tabela_.viewport(), tabela_.visualRect(indeks));
        else
            QToolTip::hideText();
        // Used up even when nothing is shown, so the grid shows no tooltip of its own over such a
        // cell.
        return true;
    }

private:
    QTableView &tabela_;
};

} // namespace

namespace KolumnyTabeli {

void UstawSzerokosci(QTableView &tabela, const QList<int> &szerokosci)
{
    QHeaderView *naglowek = tabela.horizontalHeader();
    for (int k = 0; k < szerokosci.size(); ++k) {
        if (szerokosci.at(k) < 0)
            continue;
        // E.g. 60 asked with a header hint of 85 gives 85.
        tabela.setColumnWidth(k, qMax(szerokosci.at(k), naglowek->sectionSizeHint(k)));
    }
}

int SzerokoscTekstu(const QTableView &tabela, const QString &tekst)
{
    // With a style metric of 2, margines is 3 and 8 pixels are added to the text's advance.
    const int margines = tabela.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tabela) + 1;
    return tabela.fontMetrics().horizontalAdvance(tekst) + 2 * margines + 2;
}

void PodpowiedziUcietych(QTableView &tabela)
{
    // The filter's parent is the grid, so it is deleted with the grid.
    tabela.viewport()->installEventFilter(new PodpowiedzUcietej(tabela));
}

} // namespace KolumnyTabeli
