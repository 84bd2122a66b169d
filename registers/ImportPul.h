#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;
class _Wniosek;

// Turning the booklets of a number file into number pools of a profile.
class ImportPul
{
public:
    // What the summary dialog shows.
    struct Podsumowanie {
        QString nazwa;
        QString regon;
        int liczbaBloczkow = 0;
        int liczbaRecept = 0;
        struct Linia {
            QString zakres; // given names and surname of the booklet
            int nr;
            int liczba;
            QString opis;
        };
        QList<Linia> linie;
    };
    static Podsumowanie Opisz(const _Wniosek &wniosek);

    // Messages for the ticked booklets whose numbers stand in blank-form sets; the reason when
    // the sets cannot be read.
    static Rezultat<QStringList> NumeryWZestawach(TDataModuleFak &dm, const _Wniosek &wniosek,
                                                  const std::function<bool(int)> &zaznaczony);

    struct Wynik {
        int zapisane = 0;
        QStringList komunikaty; // duplicates, then the reason of a database failure that ended it
    };
    // Writes every ticked booklet (n from 1) as a pool of the profile, in one transaction begun
    // before the first (nothing is written without it): formats 2 and 3 as lists, 1 and 4 as
    // ranges; numbers get their check digit recomputed. A booklet without numbers is skipped; a
    // database failure ends the import, keeping the pools before it, unless it is one of the file
    // (in use, full, I/O): then nothing is written. zapisane counts the pools committed. The
    // stored pools are read once, so the import takes time in proportion to the booklets.
    [[nodiscard]] static Wynik Importuj(TDataModuleFak &dm, int idProfilu, const _Wniosek &wniosek,
                                        const std::function<bool(int)> &zaznaczony);
};
