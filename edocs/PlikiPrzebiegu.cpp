/*
 * Derives each exchange file's path from the request path, tests whether a name exists and deletes
 * files. The clean-ups all go through sprzataj, which removes the request first and then tries the
 * raw answer and the result. It gathers the failures of those two into one message.
 */
#include "edocs/PlikiPrzebiegu.h"

#include "common/BladSystemu.h"
#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Chooses whether a clean-up also removes the raw answer.
enum class Odpowiedz { Usun, Zostaw };

// The request, then the raw answer, then the result: nothing the sender wrote goes while the request stands.
Rezultat<> sprzataj(const QString &zapytanie, Odpowiedz odpowiedz)
{
    // A request that stays stops the clean-up before any other file is touched.
    if (const Rezultat<> usuniete = PlikiPrzebiegu::UsunPlik(zapytanie); !usuniete)
        return usuniete;
    QStringList bledy;
    // Each failure is gathered rather than returned, so the result is still tried after the raw
    // answer fails.
    const auto usun = [&bledy](const QString &sciezka) {
        if (const Rezultat<> usuniety = PlikiPrzebiegu::UsunPlik(sciezka); !usuniety)
            bledy << usuniety.blad();
    };
    if (odpowiedz == Odpowiedz::Usun)
        usun(PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie));
    usun(PlikiPrzebiegu::SciezkaWyniku(zapytanie));
    if (bledy.isEmpty())
        return {};
    // Two failures give both messages, one per line.
    return Rezultat<>::Blad(bledy.join(QStringLiteral("\r\n")));
}

} // namespace

const QString PlikiPrzebiegu::kNieUsunietoPliku =
    QStringLiteral("Nie usunięto pliku wymiany z programem Vesperin [%1]! Plik zawiera dane pacjenta - usuń go "
                   "ręcznie.");

bool PlikiPrzebiegu::NicNieWyslano(const QString &sciezkaZapytania, bool przedNadawca)
{
    // For example, with przedNadawca set, a request already gone and no result or raw answer, this
    // gives true. Without it, the request must still stand.
    return (przedNadawca || JestPodNazwa(sciezkaZapytania)) && !JestPodNazwa(SciezkaWyniku(sciezkaZapytania))
           && !JestPodNazwa(SciezkaOdpowiedzi(sciezkaZapytania));
}

Rezultat<> PlikiPrzebiegu::Sprzataj(const QString &sciezkaZapytania)
{
    return sprzataj(sciezkaZapytania, Odpowiedz::Usun);
}

Rezultat<> PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(const QString &sciezkaZapytania)
{
    return sprzataj(sciezkaZapytania, Odpowiedz::Zostaw);
}

Rezultat<> PlikiPrzebiegu::SprzatajZostawiajacWynik(const QString &sciezkaZapytania)
{
    return UsunPlik(sciezkaZapytania);
}

QString PlikiPrzebiegu::SciezkaBlokadyZajecia(const QString &plikZajecia)
{
    return plikZajecia + QStringLiteral(".lock");
}

QString PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::rdzen(sciezkaZapytania) + QStringLiteral("_wynikP1.txt");
}

QString PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::rdzen(sciezkaZapytania) + QStringLiteral("_wynikNiezapisany.txt");
}

QString PlikiPrzebiegu::SciezkaWyniku(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::wyniku(sciezkaZapytania);
}

QString PlikiPrzebiegu::SciezkaOdpowiedzi(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::odpowiedzi(sciezkaZapytania);
}

QString PlikiPrzebiegu::SciezkaBlokadyZapytania(const QString &sciezkaZapytania)
{
    return sciezkaZapytania + QStringLiteral(".lock");
}

Rezultat<> PlikiPrzebiegu::UsunPlik(const QString &sciezka)
{
    // unlink removes the name itself; a link is removed, not what it leads to.
    if (::unlink(QFile::encodeName(sciezka).constData()) == 0)
        return {};
    // errno is copied at once, before other calls can change it.
    const int blad = errno;
    // A file that is already absent counts as removed.
    if (blad == ENOENT)
        return {};
    return Rezultat<>::Blad(
        ZPowodem(kNieUsunietoPliku.arg(QDir::toNativeSeparators(sciezka)), BladSystemu::opis(blad)));
}

bool PlikiPrzebiegu::JestPodNazwa(const QString &sciezka)
{
    struct stat st {};
    // lstat does not follow links, so a link that leads nowhere still counts as present.
    return ::lstat(QFile::encodeName(sciezka).constData(), &st) == 0;
}
