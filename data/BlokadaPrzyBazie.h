#pragma once

#include "common/Rezultat.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;

// A lock beside the data file, which every program on that file tests: a run's that claims rows to send, or a print
// job's that takes prescriptions. It lies beside the data file itself, its links resolved, so a program finds it
// whatever link it opened the file by, and it is a record lock (of its open file description), the data file's own
// kind, so it reaches every computer the data file's locks reach. Its file takes the data file's read bits and group,
// so every account that opens the data file can test it.
//
// The file stands for what its owner has not settled: the owner removes it at its end (Usun), while still holding the
// lock, and a lock let go otherwise (Pusc, the destructor, a kill) leaves it. So another program reads it as held (a
// live owner), free (an owner that ended without settling) or missing (settled). A lock that cannot be tested holds:
// nothing it stands for is ever taken as ended.
class BlokadaPrzyBazie
{
public:
    // What a test of the lock finds.
    enum class Stan {
        Trzymana, // a live process holds it
        Wolna,    // its file stands and nobody holds it: its owner ended without settling
        Brak,     // no file under the name: its owner settled, or never took it
        Nieznany  // it cannot be told (the file cannot be opened or locked): it holds
    };
    struct Sprawdzenie {
        Stan stan = Stan::Brak;
        QString powod; // Nieznany: the file, the system's reason and what to check
    };

    // Said when the lock's file cannot take the data file's group (%1: the lock's file, %2: the group).
    static const QString kBezGrupy;

    explicit BlokadaPrzyBazie(const TDataModuleFak &dm);
    ~BlokadaPrzyBazie();
    BlokadaPrzyBazie(BlokadaPrzyBazie &&inna) noexcept;
    BlokadaPrzyBazie &operator=(BlokadaPrzyBazie &&inna) noexcept;
    BlokadaPrzyBazie(const BlokadaPrzyBazie &) = delete;
    BlokadaPrzyBazie &operator=(const BlokadaPrzyBazie &) = delete;

    // The data file the connection opened, its links resolved; a file gone since it was opened keeps the path it was
    // opened by. Empty without a data file.
    static QString PlikBazy(const TDataModuleFak &dm);
    // The lock file ".<data file name>.<nazwa>.lock" beside it; empty without a data file.
    static QString Sciezka(const TDataModuleFak &dm, const QString &nazwa);

    // Takes the lock named nazwa without waiting, making its file when it is missing. True when taken (also without a
    // data file, where there is nothing to take), false when a live process holds it. A failure says why: the file
    // cannot be made or locked, and nothing the attempt made stays.
    Rezultat<bool> Zajmij(const QString &nazwa);
    // Once taken: why accounts of the data file's group may not be able to test the lock, or empty.
    const QString &Uwaga() const { return m_uwaga; }
    // The owner's end: removes the file while still holding the lock, then lets go. A failure names the file with the
    // system's reason; the lock is let go all the same, and its file stays for the next attempt.
    Rezultat<> Usun();
    // Lets go and leaves the file: what the lock stands for is not settled.
    void Pusc();
    bool Trzymana() const { return m_plik >= 0; }
    // The descriptor that holds the lock, or -1: a program that inherits it holds the lock as long as it keeps it open.
    int Deskryptor() const { return m_plik; }

    // Whether a live process holds the lock named nazwa, making no file and removing none.
    static Sprawdzenie Sprawdz(const TDataModuleFak &dm, const QString &nazwa);
    // Removes the lock files beside the data file whose names begin with poczatek, that nobody holds and that no row
    // names any more: each is taken without waiting, and porzucona (given the rest of its name) is asked while it is
    // held, so its owner cannot take it meanwhile. A held file or one that cannot be taken stays. What could not be
    // removed, each named with the system's reason; a failure of porzucona stops it.
    static Rezultat<QStringList> UsunPorzucone(const TDataModuleFak &dm, const QString &poczatek,
                                               const std::function<Rezultat<bool>(const QString &reszta)> &porzucona);

private:
    // The file takes the data file's read bits and group, where this account made it.
    void UstawDostep();

    const TDataModuleFak *m_dm;
    QString m_sciezka;
    int m_plik = -1;
    QString m_uwaga;
};
