#include "common/WatkiPuliQt.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Every logic test executable runs inside one QGuiApplication (fonts, painting, PDF), headless
// unless a display is asked for; it links no widgets.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    // Ends after the application object: no thread of Qt's pool outlives the run.
    const WatkiPuliQt watkiPuli;
    QGuiApplication app(argc, argv);
    // Parts of one executable run side by side as separate ctest entries: each keeps its own data folders.
    const QString czesc = qEnvironmentVariable("KARDELO_TEST_CZESC");
    if (!czesc.isEmpty()) {
        QCoreApplication::setApplicationName(QCoreApplication::applicationName() + QLatin1Char('-') + czesc);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
