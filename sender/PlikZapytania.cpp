/*
 * Reads a request file into a name-value list, as UTF-8 when it opens with the byte-order mark and
 * as cp1250 otherwise, and encodes lists back the same way.
 */
#include "sender/PlikZapytania.h"

#include "sender/PlikBezpieczny.h"

#include "common/Cp1250.h"

namespace {

const QByteArray kZnacznikUtf8("\xEF\xBB\xBF");

} // namespace

Rezultat<> PlikZapytania::wczytaj(const QString &sciezka)
{
    // Reset first, so a failed read leaves an empty list marked cp1250 rather than the previous
    // file's.
    m_lista.clear();
    m_utf8 = false;
    const Rezultat<QByteArray> odczyt = PlikBezpieczny::czytaj(sciezka, kMaksRozmiar);
    if (!odczyt) {
        return Rezultat<>::Blad(odczyt.blad());
    }
    const QByteArray &dane = *odczyt;
    m_utf8 = dane.startsWith(kZnacznikUtf8);
    m_lista.setText(m_utf8 ? QString::fromUtf8(dane.mid(kZnacznikUtf8.size())) : Cp1250::decode(dane));
    return {};
}

QByteArray PlikZapytania::zakoduj(const NameValueList &lista, bool utf8)
{
    return utf8 ? kZnacznikUtf8 + lista.text().toUtf8() : Cp1250::encode(lista.text());
}
