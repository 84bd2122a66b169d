#pragma once

#include "common/NameValueList.h"
#include "common/Rezultat.h"

#include <QString>

// The request file as Kardelo writes it: key=value lines in cp1250. A file that begins with the UTF-8
// byte-order mark is read as UTF-8 instead, and its result file is then written the same way.
class PlikZapytania
{
public:
    static constexpr qint64 kMaksRozmiar = 4 * 1024 * 1024;

    // Fails when the file is missing, no regular file, unreadable or larger than kMaksRozmiar.
    Rezultat<> wczytaj(const QString &sciezka);

    const NameValueList &lista() const { return m_lista; }
    bool utf8() const { return m_utf8; }

    // The text of a request file: cp1250, or UTF-8 with the mark when `utf8`.
    static QByteArray zakoduj(const NameValueList &lista, bool utf8 = false);

private:
    NameValueList m_lista;
    bool m_utf8 = false;
};
