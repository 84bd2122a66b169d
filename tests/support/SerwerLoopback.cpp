/*
 * Helpers that start the loopback HTTPS fakes. zrobCertyfikat runs openssl to make a throw-away
 * certificate, and uruchom starts a fake script under python3 and takes its port from the first
 * line it prints.
 */
#include "support/SerwerLoopback.h"

#include "support/TestSupport.h"

bool SerwerLoopback::zrobCertyfikat(const QString &cert, const QString &klucz)
{
    // execute blocks until openssl exits. It gives -2 when openssl cannot start and -1 when it
    // crashes, so only exit code 0 counts as success.
    return QProcess::execute(QStringLiteral("openssl"),
                             {QStringLiteral("req"),
                              QStringLiteral("-x509"),
                              QStringLiteral("-newkey"),
                              QStringLiteral("ec"),
                              QStringLiteral("-pkeyopt"),
                              QStringLiteral("ec_paramgen_curve:prime256v1"),
                              QStringLiteral("-nodes"),
                              QStringLiteral("-keyout"),
                              klucz,
                              QStringLiteral("-out"),
                              cert,
                              QStringLiteral("-days"),
                              QStringLiteral("1"),
                              QStringLiteral("-subj"),
                              QStringLiteral("/CN=127.0.0.1"),
                              QStringLiteral("-addext"),
                              QStringLiteral("subjectAltName=IP:127.0.0.1")})
           == 0;
}

int SerwerLoopback::uruchom(QProcess &proces, const QString &skrypt, const QStringList &argumenty)
{
    // stderr goes straight to the test's own stderr, so only stdout is read for the port.
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.start(QStringLiteral("python3"), QStringList{TestSupport::fakesPath(skrypt)} + argumenty);
    if (!proces.waitForStarted(TestSupport::kCzekanieMs)) {
        return 0;
    }
    // This waits for a whole line, or stops when waitForReadyRead fails because of a timeout or
    // the end of the process. toInt then gives 0 for a partial or non-numeric line, just as for a
    // script that failed to start.
    while (!proces.canReadLine() && proces.waitForReadyRead(TestSupport::kCzekanieMs)) {
    }
    return proces.readLine().trimmed().toInt();
}
