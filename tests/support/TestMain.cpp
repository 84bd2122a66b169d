#include "support/AplikacjaTestowa.h"

#include "common/WatkiPuliQt.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

// Every window test executable runs inside one application, headless unless a display is asked for,
// where a modal window the test did not arrange to close fails the test at once.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    // Ends after the application object: no thread of Qt's pool outlives the run.
    const WatkiPuliQt watkiPuli;
    AplikacjaTestowa app(argc, argv);
    // Parts of one executable run side by side as separate ctest entries: each keeps its own data folders.
    const QString czesc = qEnvironmentVariable("KARDELO_TEST_CZESC");
    if (!czesc.isEmpty()) {
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QLatin1Char('-') + czesc);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
