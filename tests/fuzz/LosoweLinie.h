#pragma once

#include <QByteArray>

#include <iterator>
#include <random>
#include <span>

// How a random "key=value" file is made: a UTF-8 byte-order mark first one time in 1 + bom, up to linie lines,
// each a key, then '=' but one time in 1 + bezRownasia, then up to wartosci values, then a line end.
struct ProporcjeLinii {
    int bom;
    int linie;
    int bezRownasia;
    int wartosci;
};

// A random file of lines made of the keys, values and line ends given (an empty value stands for a NUL byte).
inline QByteArray LosoweLinie(std::mt19937 &gen, std::span<const QByteArray> klucze,
                              std::span<const QByteArray> wartosci, std::span<const QByteArray> konce,
                              const ProporcjeLinii &p)
{
    auto liczba = [&gen](int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(gen); };
    QByteArray plik = liczba(0, p.bom) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (int i = liczba(0, p.linie); i > 0; --i) {
        plik += klucze[liczba(0, int(std::size(klucze)) - 1)];
        if (liczba(0, p.bezRownasia) != 0) {
            plik += '=';
        }
        for (int k = liczba(0, p.wartosci); k > 0; --k) {
            const QByteArray &w = wartosci[liczba(0, int(std::size(wartosci)) - 1)];
            plik += w.isEmpty() ? QByteArray(1, '\0') : w;
        }
        plik += konce[liczba(0, int(std::size(konce)) - 1)];
    }
    return plik;
}
