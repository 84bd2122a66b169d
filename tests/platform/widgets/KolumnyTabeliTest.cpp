/*
 * Checks the static helpers of KolumnyTabeli on a table view. The fixture builds a three-column
 * model with one row, whose last cell holds a long text, and sets it on the view. The first test
 * checks that a requested width is raised to the header's size hint, that -1 leaves a column as it
 * was, and that a text's width is more than the font's advance. The second shows the view and
 * sends tooltip help events to cell centres.
 */
#include "platform/widgets/KolumnyTabeli.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

class KolumnyTabeliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Dostępność"), QStringLiteral("Nr"), QStringLiteral("Opis")});
        model.appendRow({new QStandardItem(QStringLiteral("Rp")),
                         new QStandardItem(QStringLiteral("1")),
                         new QStandardItem(QStringLiteral("Przychodnia Zdrowia Rodzinnej w Łodzi"))});
        tabela.setModel(&model);
    }
    QStandardItemModel model;
    QTableView tabela;
};

} // namespace

TEST_F(KolumnyTabeliTest, ColumnsAreNeverNarrowerThanTheirHeaders)
{
    tabela.setColumnWidth(1, 33);
    // 20 is below the header hint of "Dostępność", so column 0 ends at the hint. -1 keeps the 33
    // set above, and 200 is above the hint, so it stays.
    KolumnyTabeli::UstawSzerokosci(tabela, {20, -1, 200});
    EXPECT_EQ(tabela.columnWidth(0), tabela.horizontalHeader()->sectionSizeHint(0));
    EXPECT_GT(tabela.columnWidth(0), 20);
    EXPECT_EQ(tabela.columnWidth(1), 33) << "left as it was";
    EXPECT_EQ(tabela.columnWidth(2), 200);
    EXPECT_GT(KolumnyTabeli::SzerokoscTekstu(tabela, QStringLiteral("0123456789")),
              tabela.fontMetrics().horizontalAdvance(QStringLiteral("0123456789")));
}

TEST_F(KolumnyTabeliTest, ACutCellShowsItsWholeTextAsTooltip)
{
    KolumnyTabeli::PodpowiedziUcietych(tabela);
    KolumnyTabeli::UstawSzerokosci(tabela, {-1, -1, 60});
    tabela.resize(600, 200);
    tabela.show();
    QApplication::processEvents();

    const auto podpowiedz = [this](int kolumna) {
        const QPoint punkt = tabela.visualRect(model.index(0, kolumna)).center();
        QHelpEvent pomoc(QEvent::ToolTip, punkt, tabela.viewport()->mapToGlobal(punkt));
        QApplication::sendEvent(tabela.viewport(), &pomoc);
        // An empty string stands for no tooltip shown.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(podpowiedz(1), QString()) << "a whole text needs no tooltip";
    EXPECT_EQ(podpowiedz(2), QStringLiteral("Przychodnia Zdrowia Rodzinnej w Łodzi"));
    QToolTip::hideText();
}
