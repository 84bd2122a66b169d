/*
 * Holds the settings window's rules as mostly stateless helpers: only UstawStrone changes the
 * object, while the others forward to the low-pool functions or derive values from a Konfiguracja,
 * its ustawienia section or a dimension set. Domyslny builds a default set and then runs
 * PrzeliczRamkeOddzialu, so a fresh set's branch frame already matches its widths.
 */
#include "app/UstawieniaProgramu.h"

#include "data/Globals.h"
#include "data/PulaNumerowLista.h"
#include "data/ReceptyWymiary.h"

#include <algorithm>

void UstawieniaProgramu::UstawStrone(int strona)
{
    // Choosing a page always resets the set index, so page 2 opens on set 0 unless the index is
    // set again afterwards.
    Strona = strona;
    IndeksZestawu = 0;
}

const QStringList &UstawieniaProgramu::Progi()
{
    return ProgiWolnychNumerow();
}

bool UstawieniaProgramu::SprawdzProgWolnychNumerow(int komunikat, int wolne, int &prog)
{
    // The global-scope qualifier is needed: without it the call would resolve to this member and
    // recurse without end.
    return ::SprawdzProgWolnychNumerow(komunikat, wolne, prog);
}

bool UstawieniaProgramu::TypIIdentyfikatorWidoczne(const QString &oddzial)
{
    // Branches whose eWUŚ log-in needs neither the contractor type nor the provider identifier.
    static const QStringList bezTypu = {QString(),
                                        QStringLiteral("02"),
                                        QStringLiteral("03"),
                                        QStringLiteral("07"),
                                        QStringLiteral("10"),
                                        QStringLiteral("13"),
                                        QStringLiteral("14"),
                                        QStringLiteral("15"),
                                        QStringLiteral("16")};
    // The empty code is in the list, so a branch not yet chosen hides both fields too.
    return !bezTypu.contains(oddzial);
}

int UstawieniaProgramu::SkalaDoZapisu(int wpisana)
{
    // Example: 40 saves as 50, 200 as 150, 120 stays 120.
    return std::clamp(wpisana, 50, 150);
}

_ReceptyWymiary &UstawieniaProgramu::Zestaw(Konfiguracja &ustawienia, int indeks)
{
    return ustawienia.Zestaw(indeks);
}

_ReceptyWymiary UstawieniaProgramu::Domyslny(const QString &nazwa)
{
    _ReceptyWymiary domyslny;
    domyslny.cNazwa = nazwa;
    PrzeliczRamkeOddzialu(domyslny);
    return domyslny;
}

void UstawieniaProgramu::PrzeliczRamkeOddzialu(_ReceptyWymiary &zestaw)
{
    // Example: width 200 with patient frame 120 gives a branch frame of 80; a patient frame wider
    // than the width gives a negative value.
    zestaw.cSzerRamkaOddzial = zestaw.cRecSzerokosc - zestaw.cSzerRamkaPacjent;
}

std::tuple<QString, QString, QString, QString, QString, bool>
UstawieniaProgramu::LogowanieEwus(const Konfiguracja::SekcjaUstawienia &u)
{
    // Callers compare whole tuples, so a change of any of the six values, the password included,
    // counts as a changed log-in.
    return std::make_tuple(u.EwusUser, u.EwusDomain, u.EwusType, u.EwusidWSD, u.EwusHaslo, u.EwusWersja3);
}

bool UstawieniaProgramu::EwusTestowy(const Konfiguracja::SekcjaUstawienia &u)
{
    // A plain QString comparison, so only an exact match selects the test service.
    return u.EwusUser == QLatin1String(kEwusLoginTestowy);
}

QString UstawieniaProgramu::TylkoDoZamkniecia(const QString &plik)
{
    return QStringLiteral("Zmienione ustawienia będą obowiązywać tylko do zamknięcia programu: pliku ustawień [") + plik
           + QStringLiteral("] nie udało się odczytać przy uruchomieniu, dlatego program go nie zmienia.");
}
