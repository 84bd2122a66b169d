#pragma once

#include "common/Rezultat.h"

#include <QString>

#include <optional>

// A lock the system holds for as long as its process lives (flock), on a lock file beside what it guards in the
// exchange folder: a run's claim, and a request while Kardelo writes it and reads its result (the locks beside the
// data file are BlokadaPrzyBazie). Whether it is held is the system's word, never the file's content, so whatever a
// killed program leaves under the name (an empty file, or a lock file of an earlier version) is taken like any free
// lock, on this computer and on every other one that shares the folder. The holder removes the file as it lets go;
// one a killed holder left is taken and removed by the next pickup.
class BlokadaPliku
{
public:
    enum class Stan {
        Nasza, // held by this object
        Cudza  // a live process holds it
    };

    // The folder lies on a network filesystem whose locks do not reach the other computers (%1: the folder).
    static const QString kUdzialBezBlokad;

    BlokadaPliku() = default;
    // Removes the file as it lets go (usun): the file stands for nothing past its holder's life. BlokadaPrzyBazie's
    // destructor keeps its file instead, as that file stands for what its owner has not settled.
    ~BlokadaPliku();
    BlokadaPliku(BlokadaPliku &&inna) noexcept;
    BlokadaPliku &operator=(BlokadaPliku &&inna) noexcept;
    BlokadaPliku(const BlokadaPliku &) = delete;
    BlokadaPliku &operator=(const BlokadaPliku &) = delete;

    // Takes the lock without waiting, making its file when it is not there. Fails, with the reason, when the
    // file cannot be made or locked (a link or no regular file under the name, no rights) or when its folder lies
    // where a lock does not reach every computer that uses it (kUdzialBezBlokad).
    Rezultat<Stan> sprobuj(const QString &sciezka);
    // Removes the file while still holding it, then lets go: nobody takes a lock on a file that is going.
    void usun();
    bool trzymana() const { return m_plik >= 0; }

    // Whether the locks of a filesystem of this type (statfs's f_type) reach every computer that mounts it:
    // not those of SMB/CIFS, FUSE (sshfs and the desktop's shares), 9P, AFS, Coda and NCP mounts.
    static bool ObejmujeWszystkieKomputery(unsigned long typ);

    // Tests: the filesystem type every lock's folder is taken to lie on, in place of statfs's answer; none: statfs.
    static std::optional<unsigned long> TypSystemuPlikow;

private:
    QString m_sciezka;
    int m_plik = -1;
};
