#pragma once

#include <QString>

#include <map>

// A text-to-text map kept in the order of the keys' cp1250 bytes (as the program's 8-bit texts
// compare), with a flag telling whether it was filled.
class MyStrStrList
{
public:
    bool Wczytano = false;

    // Adds the pair unless the key is present: the first value wins.
    void Add(const QString &klucz, const QString &wartosc);
    int Count() const { return static_cast<int>(pary_.size()); }
    // The key or value of the i-th pair in key order; empty past the end.
    QString KeyAt(int i) const;
    QString ValueAt(int i) const;
    // Empties the map and clears Wczytano.
    void Clear();

private:
    struct Cp1250Mniejszy {
        bool operator()(const QString &a, const QString &b) const;
    };
    using Pary = std::map<QString, QString, Cp1250Mniejszy>;
    Pary::const_iterator pozycja(int i) const;

    Pary pary_;
};
