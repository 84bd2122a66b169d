#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

// File access of the sender for paths that come from outside (the request and its folder, certificates).
// Reads never take more than their cap, whatever size the file claims (files under /proc say 0). Writes
// never go through a link: the file is written as a new regular file beside its name and renamed over
// it, so a planted link is replaced, not followed.
class PlikBezpieczny
{
public:
    enum class Odczyt { Brak, ZaDuzy, Blad };

    // The content of a regular file of at most `limit` bytes. On failure `powod` tells why.
    static Rezultat<QByteArray> czytaj(const QString &sciezka, qint64 limit, Odczyt *powod = nullptr);

    enum class Trwalosc { NaDysku, Zastepczy };

    // Writes `dane` as a new regular file with mode 0600, on disk before it takes the name and its name on
    // disk with the folder synced after the rename (NaDysku), or without waiting for the disk (Zastepczy: a
    // placeholder that a later write replaces). A short write fails and leaves the old file untouched.
    static Rezultat<> zapisz(const QString &sciezka, const QByteArray &dane, Trwalosc trwalosc = Trwalosc::NaDysku);

    // A regular file that is not a link.
    static bool jestZwyklymPlikiem(const QString &sciezka);

    // Creates `nazwa` (relative to the folder descriptor `folder`, or a path with AT_FDCWD) as a new file of
    // mode 0600 that is never a link, locked for as long as the descriptor stays open, so that a later run
    // can tell it from a file a killed run left. -1 with errno on failure, also when it cannot be locked (the
    // file made goes again).
    static int utworzZablokowany(int folder, const QByteArray &nazwa);
    // Removes what stands under `nazwa` unless a live run holds it locked (a link goes, never its target;
    // anything but a regular file or a link stays). True when nothing stands there any more.
    static bool usunPorzucony(int folder, const QByteArray &nazwa);
    // Removes from `folder` the room reserves (.<stem>.out.rezerwa) and the temporaries of these writes
    // (.<name>.<random>.tmp) that runs which have ended left behind; a result's temporary whose run's claim
    // (<stem>.zajecie) still stands stays for that run's pickup.
    static void usunPorzucone(const QString &folder);
};
