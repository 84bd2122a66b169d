#include "data/Transakcja.h"

#include "data/Polaczenie.h"

#include <sqlcipher/sqlite3.h>

Transakcja::Transakcja(Polaczenie &polaczenie)
    : polaczenie_(polaczenie)
{
    if (!polaczenie_.polaczona())
        return;
    zagniezdzona_ = sqlite3_get_autocommit(polaczenie_.uchwyt()) == 0;
    if (zagniezdzona_) {
        static int licznik = 0;
        nazwa_ = "t" + QByteArray::number(++licznik);
        rozpoczeta_ = polaczenie_.wykonajTekst(("SAVEPOINT " + nazwa_).constData());
    } else {
        rozpoczeta_ = polaczenie_.wykonajTekst("BEGIN IMMEDIATE");
    }
}

Transakcja::~Transakcja()
{
    wycofaj();
}

bool Transakcja::zatwierdz()
{
    if (!rozpoczeta_)
        return false;
    const bool ok = zagniezdzona_ ? polaczenie_.wykonajTekst(("RELEASE " + nazwa_).constData())
                                  : polaczenie_.wykonajTekst("COMMIT");
    if (!ok) {
        wycofaj();
        return false;
    }
    rozpoczeta_ = false;
    return true;
}

void Transakcja::wycofaj()
{
    if (!rozpoczeta_)
        return;
    rozpoczeta_ = false;
    // The caller reports the failure that led here; a rollback failing as well leaves it nothing
    // more to tell or do.
    if (zagniezdzona_) {
        static_cast<void>(polaczenie_.wykonajTekst(("ROLLBACK TO " + nazwa_).constData()));
        static_cast<void>(polaczenie_.wykonajTekst(("RELEASE " + nazwa_).constData()));
    } else if (sqlite3_get_autocommit(polaczenie_.uchwyt()) == 0) {
        static_cast<void>(polaczenie_.wykonajTekst("ROLLBACK"));
    }
}
