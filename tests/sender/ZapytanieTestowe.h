/*
 * Builds one request for tests: n ready-made documents, the document count, and TLS, WSS and user
 * certificates from the test PKI, all sharing one password; caller changes apply last.
 */
#pragma once

#include "DokumentyFixture.h"
#include "support/TestowePki.h"

#include "common/NameValueList.h"

#include <QStringList>

// A complete request whose certificates are those of the test PKI, with `n` ready-made drug lines.
namespace ZapytanieTestowe {

inline NameValueList recepty(int n, const DokumentyFixture::Zmiany &zmiany = {})
{
    QStringList dokumenty;
    for (int i = 1; i <= n; ++i) {
        // Each document gets its number as a prefix: for n = 3 the prefixes are "1_", "2_" and
        // "3_".
        dokumenty += DokumentyFixture::lekGotowy(QStringLiteral("%1_").arg(i));
    }
    NameValueList z = DokumentyFixture::zapytanie({}, dokumenty);
    z.setValue(QStringLiteral("recepty_ilosc"), QString::number(n));
    const QString haslo = TestowePki::haslo();
    const DokumentyFixture::Zmiany certyfikaty{
        {QStringLiteral("_CertTLS"), TestowePki::plik(QStringLiteral("tls.p12"))},
        {QStringLiteral("_CertWSS"), TestowePki::plik(QStringLiteral("wss.p12"))},
        {QStringLiteral("_CertUser"), TestowePki::plik(QStringLiteral("user.p12"))},
        {QStringLiteral("_CertTLSPass"), haslo},
        {QStringLiteral("_CertWSSPass"), haslo},
        {QStringLiteral("_CertUserPass"), haslo}};
    for (const auto &[k, v] : certyfikaty) {
        z.setValue(k, v);
    }
    // Applied after the count and certificates, so a caller's entry replaces any of them with the
    // same key.
    for (const auto &[k, v] : zmiany) {
        z.setValue(k, v);
    }
    return z;
}

} // namespace ZapytanieTestowe
