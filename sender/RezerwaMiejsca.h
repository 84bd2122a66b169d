#pragma once

#include "common/Rezultat.h"

#include <QString>

// Room of a folder held by a file of allocated blocks, so that a later write of what cannot be had again
// finds it free whatever other writes took meanwhile. The room is held in equal parts that are given back
// one by one; whatever is still held goes with the object. The file is new, mode 0600, hidden, never
// written through a link, and locked while it holds the room, so that one a killed run left can be told.
class RezerwaMiejsca
{
public:
    RezerwaMiejsca() = default;
    ~RezerwaMiejsca();
    RezerwaMiejsca(const RezerwaMiejsca &) = delete;
    RezerwaMiejsca &operator=(const RezerwaMiejsca &) = delete;

    // Holds `czesci` parts, each `bajty` rounded up to whole blocks of the folder's filesystem, under the
    // file `sciezka` (a file of that name is replaced unless a live run holds it). Fails, holding nothing,
    // when the room is not there. A per-file size limit (EFBIG) takes nobody's room: nothing is held then,
    // and that is no failure.
    Rezultat<> zajmij(const QString &sciezka, qint64 bajty, int czesci);
    // Gives back one part; the last one removes the file.
    void oddajCzesc();
    // Gives back everything.
    void zwolnij();

    int czesci() const { return m_czesci; }

private:
    QString m_sciezka;
    int m_plik = -1;
    qint64 m_czesc = 0;
    int m_czesci = 0;
};
