#pragma once

#include "common/FlockPliku.h"
#include "common/Rezultat.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;

// A lock beside the data file, which every program on that file tests: a run's that claims rows to send, or a print
// job's that takes prescriptions. It lies beside the data file itself, its links resolved, so a program finds it
// whatever link it opened the file by, and it is a record lock (of its open file description), the data file's own
// kind, so it reaches every computer the data file's locks reach. Its file takes the data file's read and write bits
// and group, so every account that opens the data file can test it, and every account that may write the data file
// takes it over as its owner does, seen by every test and excluding every other take.
//
// The file stands for what its owner has not settled, and only its owner makes it (Utworz), locked from the instant it
// bears its name: the owner removes it at its end (Usun), while still holding the lock, and a lock let go otherwise
// (Pusc, the destructor, a kill) leaves it. So another program reads it as held (a live owner, or a program that took
// an ended owner's file over to settle it), free (an owner that ended without settling) or missing (settled). Only a
// hold reads as held: a test takes no lock, and a sweep takes only the file's removal byte, for the instant it removes
// it (FlockPliku), so neither is ever read as a live owner by a third program. A test or a sweep opens a file that
// stands, never makes one. A lock that cannot be tested holds: nothing it stands for is ever taken as ended.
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
    // What a take of a file that stands finds.
    enum class Zastana {
        Wzieta,   // nobody held it: this object holds it now
        Trzymana, // a live process holds it
        Brak      // no file under the name (or no data file)
    };
    struct Sprawdzenie {
        Stan stan = Stan::Brak;
        QString powod; // Nieznany: the file, the reason and what to do (kCoSprawdzic or kSprobujPonownie)
    };

    // What to do after a lock that cannot be tested (kCoSprawdzic) or taken over (kCoSprawdzicPrzejecie): check this
    // account's rights or what stands under the name, where the reason is one of those; try again, where another
    // program kept changing or removing the name or the system refused or interrupted the call.
    static const QString kCoSprawdzic;
    static const QString kCoSprawdzicPrzejecie;
    static const QString kSprobujPonownie;

    // Said when the lock's file cannot take the data file's group (%1: the lock's file, %2: the group).
    static const QString kBezGrupy;

    explicit BlokadaPrzyBazie(const TDataModuleFak &dm);
    // Lets go and leaves the file (Pusc): what it stands for is settled only by Usun. BlokadaPliku's destructor removes
    // its file instead, as that file stands for nothing past its holder's life.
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

    // The owner's take of the lock named nazwa: makes its file, already locked (FlockPliku::Utworz), so a program that
    // tests or sweeps the name at that very instant finds it held and never makes this take fail. True when taken
    // (also without a data file, where there is nothing to take), false when a file stands under the name already
    // (another owner's). A failure says why: the file cannot be made or locked, and nothing the attempt made stays.
    Rezultat<bool> Utworz(const QString &nazwa);
    // Takes the lock of the file that stands under the name, without waiting and making none (FlockPliku::Zajmij): a
    // take over of an ended owner's lock, to settle what it stands for. Brak only once nothing stands under the name: a
    // file a sweep removes at this instant is looked at again until it is gone or stays. A failure names the file, why
    // it cannot be opened or locked (also where this account may only read it), and what to do
    // (kCoSprawdzicPrzejecie or kSprobujPonownie).
    Rezultat<Zastana> Zajmij(const QString &nazwa);
    // Takes the lock of the file that stands under the name, or, where its owner removed it, of one made again (as
    // Utworz makes it): a print job's question about an ended job's take is asked only under the lock. False when a
    // live process holds it. A failure says what Zajmij's says.
    Rezultat<bool> ZajmijLubUtworz(const QString &nazwa);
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

    // Whether a live process holds the lock named nazwa, taking no lock, making no file and removing none.
    static Sprawdzenie Sprawdz(const TDataModuleFak &dm, const QString &nazwa);
    // Removes the lock files beside the data file whose names begin with poczatek, that nobody holds and that no row
    // names any more: each found free is asked about (porzucona, given the rest of its name; a run or a job marks its
    // rows only while it holds its lock, so no mark of it comes once it is free), then taken for its removal alone
    // (FlockPliku::ZajmijDoUsuniecia), which a holder that took it over meanwhile refuses. A name that went since the
    // folder was read is passed over, never made again. The temporary names a killed Utworz left go too, once free. A
    // file this account may only read is left to an account that may write it. What could not be removed, each named with the system's reason; a failure of porzucona stops it.
    static Rezultat<QStringList> UsunPorzucone(const TDataModuleFak &dm, const QString &poczatek,
                                               const std::function<Rezultat<bool>(const QString &reszta)> &porzucona);

private:
    // Utworz's take, with the reason of a failure as FlockPliku gives it.
    Rezultat<FlockPliku::Zajecie> UtworzPlik(const QString &nazwa);
    // The file this account made takes the data file's read and write bits and group. Why accounts of that group may
    // not be able to test it, or empty.
    QString UstawDostep(int plik, const QString &sciezka) const;

    const TDataModuleFak *m_dm;
    QString m_sciezka;
    int m_plik = -1;
    QString m_uwaga;
};
