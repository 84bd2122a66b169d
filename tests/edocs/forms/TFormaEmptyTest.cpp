/*
 * Tests TFormaEmpty, a form whose status label is set by UstawStatus and whose MemoText editor
 * gathers the rows passed to DodajWiersz. Button1 copies whatever the editor holds at that moment
 * to the clipboard and reports it through DialogService. Clearing the status also empties the
 * editor, so a caller starts a new result by calling UstawStatus before adding rows.
 */
#include "edocs/forms/TFormaEmpty.h"

#include "platform/widgets/DialogService.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Gives every test a fresh form, so rows and status from one test never reach the next.
class TFormaEmptyTest : public ::testing::Test
{
protected:
    // Declared before m_okno, so it is constructed before the form and destroyed after it, by C++
    // member order.
    const TrybTestowyDialogow trybTestowy;

    // Looks the control up by object name and records a non-fatal failure that names it when
    // absent; the null pointer is still returned.
    template <typename T>
    T *kontrolka(const char *nazwa)
    {
        T *k = m_okno.findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(k, nullptr) << nazwa;
        return k;
    }

    TFormaEmpty m_okno;
};

TEST_F(TFormaEmptyTest, RowsAreShownAndTheEditedTextIsWhatGetsCopied)
{
    auto *memo = kontrolka<QPlainTextEdit>("MemoText");
    memo->setPlainText(QStringLiteral("stary tekst"));
    m_okno.UstawStatus(QStringLiteral("ERROR"));
    // The empty value of "Komunikat" is left out of the expected text, so a row with nothing to
    // show is not written at all.
    m_okno.DodajWiersz(QStringLiteral("Szczegóły"), QStringLiteral("linia 1\r\nlinia 2"));
    m_okno.DodajWiersz(QStringLiteral("Komunikat"), QString());
    m_okno.DodajWiersz(QStringLiteral("Parametry"), QStringLiteral("a=1\r\nb=2\r\n"));
    EXPECT_EQ(kontrolka<QLabel>("LabelStatus")->text(), QStringLiteral("ERROR"));
    EXPECT_EQ(kontrolka<QLabel>("LabelStatus")->font().pixelSize(), 19);
    EXPECT_EQ(kontrolka<QTabWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheetWynik"));
    // Each row becomes "name:" and its value with CRLF turned into LF, and rows are separated by
    // one blank line. For example, "linia 1\r\nlinia 2" is written as "Szczegóły:\nlinia 1\nlinia
    // 2\n".
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Szczegóły:\nlinia 1\nlinia 2\n\nParametry:\na=1\nb=2\n"));

    // Typing at the end shows that the copy takes the text as edited, not the rows as they were
    // added.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("dopisane"));
    QTest::mouseClick(kontrolka<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("dopisane")));
    // Exactly one message is expected, so the copy reports once and shows no other dialog.
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral(
                  "Zawartość została skopiowana do schowka. W treści maila wybierz skrót klawiszowy [CTRL+V]")});

    // An empty status clears both the label and the editor.
    m_okno.UstawStatus(QString());
    EXPECT_TRUE(kontrolka<QLabel>("LabelStatus")->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(TFormaEmptyTest, StatusLineIsTahomaOf19Pixels)
{
    const QFont czcionka = kontrolka<QLabel>("LabelStatus")->font();
    EXPECT_EQ(czcionka.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(czcionka.pixelSize(), 19);
}

// The 400 parameter lines make the text taller than the editor.
TEST_F(TFormaEmptyTest, LongResultOpensAtItsFirstRows)
{
    QStringList parametry;
    for (int i = 0; i < 400; ++i)
        parametry << QStringLiteral("klucz_%1=wartość").arg(i);
    m_okno.UstawStatus(QStringLiteral("ERROR"));
    m_okno.DodajWiersz(QStringLiteral("Szczegóły"), QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
    m_okno.DodajWiersz(QStringLiteral("Opis"), QStringLiteral("Połączenie zostało przerwane"));
    m_okno.DodajWiersz(QStringLiteral("Parametry wywołania"), parametry.join(QStringLiteral("\r\n")));
    m_okno.show();
    // The scroll position is only meaningful once the window is laid out and exposed, so the test
    // waits for that and then lets pending events run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_okno, TestSupport::kCzekanieMs));
    QCoreApplication::processEvents();

    auto *memo = kontrolka<QPlainTextEdit>("MemoText");
    // A maximum above zero proves the text overflows, so the zero value and cursor position below
    // are a real check rather than a trivial one.
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo->textCursor().position(), 0);
    // The block under the viewport's top-left pixel is the first visible line, which must be the
    // first row's header.
    EXPECT_EQ(memo->cursorForPosition(QPoint(1, 1)).block().text().toStdString(), "Szczegóły:");
    m_okno.close();
}

} // namespace
