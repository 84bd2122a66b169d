#include "platform/widgets/HtmlLabel.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A link label after a field, as the profile list follows its panel's controls.
class HtmlLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *uklad = new QVBoxLayout(&okno);
        pole->setObjectName(QStringLiteral("pole"));
        etykieta->setObjectName(QStringLiteral("etykieta"));
        etykieta->setHtml(QStringLiteral("<a href=\"7\">Gabinet Żółć</a><br><a href=\"9\">Poradnia</a>"));
        uklad->addWidget(pole);
        uklad->addWidget(etykieta);
        okno.show();
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno, TestSupport::kCzekanieMs));
        pole->setFocus();
    }

    // A key where the user's keys go.
    static void Klawisz(Qt::Key klawisz)
    {
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, klawisz);
    }

    QWidget okno;
    QLineEdit *pole = new QLineEdit;
    HtmlLabel *etykieta = new HtmlLabel;
};

// A user who reaches the label with Tab goes from link to link with Tab, and Enter (either key) opens the link the
// keyboard focus is on, as a click on it would.
TEST_F(HtmlLabelTest, EnterOpensTheLinkTheKeyboardFocusIsOn)
{
    QSignalSpy klikniete(etykieta, &HtmlLabel::anchorClicked);
    Klawisz(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), etykieta) << "Tab did not reach the links";
    const struct {
        Qt::Key enter;
        const char *link;
    } linki[] = {{Qt::Key_Return, "7"}, {Qt::Key_Enter, "9"}};
    for (const auto &l : linki) {
        SCOPED_TRACE(l.link);
        Klawisz(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), etykieta);
        Klawisz(l.enter);
        ASSERT_EQ(klikniete.size(), 1);
        EXPECT_EQ(klikniete.takeFirst().at(0).toString().toStdString(), l.link);
    }
}

} // namespace
