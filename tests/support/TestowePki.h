#pragma once

#include <QString>

// The throw-away PKI of tests/fakes/make_test_pki.sh, made once per test process in a temporary folder.
namespace TestowePki {

QString folder();                   // empty when the script failed
QString plik(const QString &nazwa); // folder()/nazwa
QString haslo();                    // password of every PKCS#12 file

} // namespace TestowePki
