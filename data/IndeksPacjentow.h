#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class Polaczenie;

// The patients' surnames, held in memory in the list's default order (read straight from the
// surname index), so that a surname filter keystroke scans plain bytes instead of the encrypted
// file row by row. It is read again whenever the database has changed since.
class IndeksPacjentow
{
public:
    // Reads the fields anew when the file changed since they were read.
    [[nodiscard]] Rezultat<> aktualizuj(const Polaczenie &baza);
    // The idp of up to ile rows whose surname matches the LIKE pattern, scanning from position
    // od; od ends past the last row scanned, so the next call goes on from there.
    QList<qint64> szukaj(const QByteArray &wzorzecNazwiska, qsizetype &od, int ile) const;
    qsizetype rozmiar() const { return static_cast<qsizetype>(pozycje_.size()); }
    // Grows with each reading, so positions of an earlier reading are known to be void.
    int wersja() const { return wersja_; }
    void wyczysc();

private:
    // Offsets into tekst_; a negative length stands for NULL, which no pattern matches.
    struct Pole {
        quint32 od = 0;
        qint32 dlugosc = -1;
    };
    struct Pozycja {
        qint64 idp = 0;
        Pole nazwisko;
    };

    bool pasuje(const QByteArray &wzorzec, const Pole &pole) const;

    std::vector<Pozycja> pozycje_;
    QByteArray tekst_;
    bool wczytany_ = false;
    int wersja_ = 0;
    qint64 zmianyWlasne_ = -1;
    qint64 wersjaPliku_ = -1;
};
