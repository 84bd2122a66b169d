/*
 * Tests the busy window that czekaj shows while work runs. In the first test the work spins on an
 * atomic flag until a zero-delay timer has tried Esc and close and set the flag. The bar passed in
 * takes the reported progress. The second test installs the window as the wait of PolaczenieHttps
 * and checks it is modal during a failing request.
 */
#include "platform/widgets/OknoZajetosci.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(OknoZajetosci, ModalWhileWorkRunsIgnoresEscAndCloseBoxAndMovesTheBars)
{
    QProgressBar pasek;
    std::atomic<bool> zwolnij = false;
    bool modalne = false;
    bool widocznePoEsc = false;
    bool widocznePoZamknieciu = false;
    QTimer::singleShot(0, [&] {
        QWidget *okno = QApplication::activeModalWidget();
        modalne = qobject_cast<OknoZajetosci *>(okno) != nullptr;
        if (okno) {
            QTest::keyClick(okno, Qt::Key_Escape);
            widocznePoEsc = okno->isVisible();
            okno->close();
            widocznePoZamknieciu = okno->isVisible();
        }
        zwolnij = true;
    });
    OknoZajetosci::czekaj(
        [&](const PolaczenieHttps::Postep &raport) {
            raport(5, 10);
            const QDeadlineTimer koniec(TestSupport::kCzekanieMs);
            // The deadline ends the spin if the timer never runs.
            while (!zwolnij && !koniec.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            raport(10, 10);
        },
        &pasek);
    EXPECT_TRUE(modalne);
    EXPECT_TRUE(widocznePoEsc);
    EXPECT_TRUE(widocznePoZamknieciu);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(pasek.maximum(), 10);
    EXPECT_EQ(pasek.value(), 10);
}

TEST(OknoZajetosci, InstalledItIsWhereConnectionsWait)
{
    OknoZajetosci::zainstaluj();
    bool modalne = false;
    QTimer::singleShot(0,
                       [&] { modalne = qobject_cast<OknoZajetosci *>(QApplication::activeModalWidget()) != nullptr; });
    PolaczenieHttps p;
    ZadanieHttps z;
    // A request to port 1 on the loopback address, which the test expects to fail.
    z.url = "https://127.0.0.1:1/";
    const OdpowiedzHttps w = p.wykonajZPetla(z);
    // Empties the connection's wait again for the tests after this one.
    PolaczenieHttps::ustawOczekiwanie({});
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(modalne);
}

} // namespace
