/*
 * folder() runs make_test_pki.sh once per process into a static temporary folder, with haslo() as
 * its password. Later calls reuse that result. If the script failed, folder() is empty, and plik()
 * then gives "/nazwa".
 */
#include "support/TestowePki.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace TestowePki {

QString folder()
{
    static QTemporaryDir dir;
    // Static initialisation runs this once, and a failure is not retried.
    static const bool ok = [] {
        QProcess p;
        p.start(QStringLiteral("sh"),
                {TestSupport::fakesPath(QStringLiteral("make_test_pki.sh")), dir.path(), haslo()});
        return p.waitForFinished(TestSupport::kCzekanieMs) && p.exitStatus() == QProcess::NormalExit
               && p.exitCode() == 0;
    }();
    return ok ? dir.path() : QString();
}

QString plik(const QString &nazwa)
{
    return folder() + QLatin1Char('/') + nazwa;
}

QString haslo()
{
    return QStringLiteral("Test-haslo1");
}

} // namespace TestowePki
