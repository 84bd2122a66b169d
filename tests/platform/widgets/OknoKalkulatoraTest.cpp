/*
 * Tests the calculator window and the edit that opens it. The first test drives the window by its
 * named buttons and by keys, reading the display and the OK button through findChild. The second
 * opens the window modally from a PoleKalkulatora. It acts inside the window from a zero-delay
 * timer, because the opening call blocks until the window closes.
 */
#include "platform/widgets/OknoKalkulatora.h"
#include "platform/widgets/PoleKalkulatora.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString wyswietlacz(const OknoKalkulatora &o)
{
    return o.findChild<QLineEdit *>(QStringLiteral("Wyswietlacz"))->text();
}

bool okWlaczone(const OknoKalkulatora &o)
{
    return o.findChild<QPushButton *>(QStringLiteral("ButtonOK"))->isEnabled();
}

TEST(OknoKalkulatora, ButtonsAndTypedKeysDriveTheDisplayAndOk)
{
    OknoKalkulatora o(QStringLiteral("2,5"));
    EXPECT_EQ(wyswietlacz(o), QStringLiteral("2,5"));
    for (const char *przycisk : {"PrzyciskMnoz", "Przycisk4", "PrzyciskRowna"})
        o.findChild<QToolButton *>(QString::fromLatin1(przycisk))->click();
    EXPECT_EQ(wyswietlacz(o), QStringLiteral("10"));
    // 10 / 0 puts an error text on the display, disables OK and leaves no result.
    QTest::keyClicks(&o, QStringLiteral("/0="));
    EXPECT_EQ(wyswietlacz(o), QStringLiteral("Nie można dzielić przez zero"));
    EXPECT_FALSE(okWlaczone(o));
    EXPECT_EQ(o.Wynik(), std::nullopt);
    QTest::keyClick(&o, Qt::Key_Delete);
    EXPECT_EQ(wyswietlacz(o), QStringLiteral("0"));
    // Delete resets to 0. The typed dot shows as a comma, and Backspace drops the last digit, so
    // 1,25 becomes 1,2.
    QTest::keyClicks(&o, QStringLiteral("1.25"));
    QTest::keyClick(&o, Qt::Key_Backspace);
    EXPECT_EQ(wyswietlacz(o), QStringLiteral("1,2"));
    EXPECT_TRUE(okWlaczone(o));
    EXPECT_EQ(o.Wynik(), QStringLiteral("1,2"));
}

TEST(OknoKalkulatora, EditTakesTheResultOnOkAndKeepsItsTextOnCancel)
{
    PoleKalkulatora pole;
    pole.setText(QStringLiteral("3"));
    QSignalSpy zmiany(&pole, &QLineEdit::textChanged);
    const auto wKalkulatorze = [](Qt::Key klawiszKonca) {
        // Queued before the window opens, this runs inside the window's own loop. If the end key
        // left the window open, reject closes it so the test cannot hang.
        QTimer::singleShot(0, [klawiszKonca] {
            auto *okno = qobject_cast<OknoKalkulatora *>(QApplication::activeModalWidget());
            ASSERT_NE(okno, nullptr);
            QTest::keyClicks(okno, QStringLiteral("+0,5"));
            QTest::keyClick(okno, klawiszKonca);
            if (okno->isVisible())
                okno->reject();
        });
    };
    wKalkulatorze(Qt::Key_Escape);
    EXPECT_FALSE(pole.PokazKalkulator());
    EXPECT_EQ(pole.text(), QStringLiteral("3"));
    EXPECT_EQ(zmiany.count(), 0);

    wKalkulatorze(Qt::Key_Return);
    // This time the button action opens the window. Return accepts 3 + 0,5, which puts 3,5 in the
    // edit with one textChanged.
    pole.PrzyciskKalkulatora()->trigger();
    EXPECT_EQ(pole.text(), QStringLiteral("3,5"));
    EXPECT_EQ(zmiany.count(), 1);

    pole.setReadOnly(true);
    EXPECT_FALSE(pole.PokazKalkulator()) << "a read-only edit opens nothing";
}

} // namespace
