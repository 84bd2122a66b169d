#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Starting the one-shot loopback HTTPS fakes of tests/fakes (fake_ewus.py, https_file_server.py).
namespace SerwerLoopback {

// A self-signed EC certificate and its key for 127.0.0.1, valid for a day; false when openssl failed.
bool zrobCertyfikat(const QString &cert, const QString &klucz);
// Starts tests/fakes/<skrypt> with the arguments and reads the port it prints first; 0 when it did not start.
int uruchom(QProcess &proces, const QString &skrypt, const QStringList &argumenty);

} // namespace SerwerLoopback
