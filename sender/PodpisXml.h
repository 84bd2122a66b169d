#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <vector>

class Certyfikat;

// The two XML signatures the sender makes, over libxml2 + xmlsec1 (RSA-SHA1, SHA-1 digests; the platform
// expects exactly these).
class PodpisXml
{
public:
    // The signed UTF-8 text, or the signer's error text.
    // Enveloped XAdES-BES signature of a CDA document: ds:Signature as the last child of the root, two
    // references (the whole document with the enveloped transform, the SignedProperties with C14N),
    // KeyInfo with issuer/serial, subject and the certificate.
    static Rezultat<QByteArray> podpiszDokument(const QByteArray &dokument, const Certyfikat &cert,
                                                const QDateTime &czas);
    // The documents of one package signed side by side, one thread each; the results in the given order.
    static std::vector<Rezultat<QByteArray>> podpiszDokumenty(const QList<QByteArray> &dokumenty,
                                                              const Certyfikat &cert, const QDateTime &czas);

    // WS-Security signature of a SOAP envelope: the binary security token becomes the first child of
    // wsse:Security, the signature (exclusive C14N over the call context and the body) its last child.
    static Rezultat<QByteArray> podpiszKoperte(const QByteArray &koperta, const Certyfikat &cert);
};
