#include "edocs/forms/TFormaEmpty.h"

#include "platform/widgets/DialogService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TFormaEmptyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogService::setTestMode(true);
        DialogService::reset();
    }
    void TearDown() override { DialogService::reset(); }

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
    m_okno.DodajWiersz(QStringLiteral("Szczegóły"), QStringLiteral("linia 1\r\nlinia 2"));
    m_okno.DodajWiersz(QStringLiteral("Komunikat"), QString());
    m_okno.DodajWiersz(QStringLiteral("Parametry"), QStringLiteral("a=1\r\nb=2\r\n"));
    EXPECT_EQ(kontrolka<QLabel>("LabelStatus")->text(), QStringLiteral("ERROR"));
    EXPECT_EQ(kontrolka<QLabel>("LabelStatus")->font().pixelSize(), 19);
    EXPECT_EQ(kontrolka<QTabWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheetWynik"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Szczegóły:\nlinia 1\nlinia 2\n\nParametry:\na=1\nb=2\n"));

    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("dopisane"));
    QTest::mouseClick(kontrolka<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("dopisane")));
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList{QStringLiteral(
                  "Zawartość została skopiowana do schowka. W treści maila wybierz skrót klawiszowy [CTRL+V]")});

    m_okno.UstawStatus(QString());
    EXPECT_TRUE(kontrolka<QLabel>("LabelStatus")->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

} // namespace
