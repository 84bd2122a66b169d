/*
 * Implements the cp1250-ordered map. Keys compare by their cp1250 bytes, and index access walks
 * the map in that order.
 */
#include "issuing/MyStrStrList.h"

#include "common/Cp1250.h"

#include <algorithm>
#include <iterator>

bool MyStrStrList::Cp1250Mniejszy::operator()(const QString &a, const QString &b) const
{
    const QByteArray ba = Cp1250::encode(a);
    const QByteArray bb = Cp1250::encode(b);
    if (ba != bb) {
        // Bytes compare as unsigned, so bytes above 127 sort after ASCII instead of before it.
        return std::lexicographical_compare(ba.begin(), ba.end(), bb.begin(), bb.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    }
    // Keys that cp1250 cannot tell apart still stay distinct.
    return a < b;
}

void MyStrStrList::Add(const QString &klucz, const QString &wartosc)
{
    // emplace does nothing when the comparer finds an equal key already present.
    pary_.emplace(klucz, wartosc);
}

MyStrStrList::Pary::const_iterator MyStrStrList::pozycja(int i) const
{
    if (i < 0 || i >= Count()) {
        return pary_.end();
    }
    // Each lookup walks i steps from the start, so reading every index in turn costs quadratic
    // time.
    return std::next(pary_.begin(), i);
}

QString MyStrStrList::KeyAt(int i) const
{
    const auto it = pozycja(i);
    return it == pary_.end() ? QString() : it->first;
}

QString MyStrStrList::ValueAt(int i) const
{
    const auto it = pozycja(i);
    return it == pary_.end() ? QString() : it->second;
}

void MyStrStrList::Clear()
{
    pary_.clear();
    // Clearing also resets the flag, so the list reads as not filled.
    Wczytano = false;
}
