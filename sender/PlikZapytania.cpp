#include "sender/PlikZapytania.h"

#include "sender/PlikBezpieczny.h"

#include "common/Cp1250.h"

namespace {

const QByteArray kZnacznikUtf8("\xEF\xBB\xBF");

} // namespace

bool PlikZapytania::wczytaj(const QString &sciezka)
{
    m_lista.clear();
    m_utf8 = false;
    QByteArray dane;
    if (PlikBezpieczny::czytaj(sciezka, kMaksRozmiar, dane) != PlikBezpieczny::Odczyt::Ok) {
        return false;
    }
    m_utf8 = dane.startsWith(kZnacznikUtf8);
    m_lista.setText(m_utf8 ? QString::fromUtf8(dane.mid(kZnacznikUtf8.size())) : Cp1250::decode(dane));
    return true;
}

QByteArray PlikZapytania::zakoduj(const NameValueList &lista, bool utf8)
{
    return utf8 ? kZnacznikUtf8 + lista.text().toUtf8() : Cp1250::encode(lista.text());
}
