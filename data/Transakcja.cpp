#include "data/Transakcja.h"

#include "data/Polaczenie.h"

#include <sqlcipher/sqlite3.h>

Transakcja::Transakcja(Polaczenie &polaczenie)
    : polaczenie_(polaczenie)
{
    if (!polaczenie_.polaczona()) {
        rozpoczecie_ = Rezultat<>::Blad(QStringLiteral("brak połączenia z bazą"));
        return;
    }
    zagniezdzona_ = sqlite3_get_autocommit(polaczenie_.uchwyt()) == 0;
    if (zagniezdzona_) {
        static int licznik = 0;
        nazwa_ = "t" + QByteArray::number(++licznik);
        rozpoczecie_ = polaczenie_.wykonajTekst(("SAVEPOINT " + nazwa_).constData());
    } else {
        rozpoczecie_ = polaczenie_.wykonajTekst("BEGIN IMMEDIATE");
    }
    rozpoczeta_ = rozpoczecie_.ok();
}

Transakcja::~Transakcja()
{
    wycofaj();
}

Rezultat<> Transakcja::zatwierdz()
{
    if (!rozpoczeta_)
        return rozpoczecie_.ok() ? Rezultat<>::Blad(QStringLiteral("transakcja nie jest otwarta")) : rozpoczecie_;
    Rezultat<> wynik = zagniezdzona_ ? polaczenie_.wykonajTekst(("RELEASE " + nazwa_).constData())
                                     : polaczenie_.wykonajTekst("COMMIT");
    if (!wynik) {
        wycofaj();
        return wynik;
    }
    rozpoczeta_ = false;
    return {};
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
