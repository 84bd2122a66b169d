#include "registers/UsuwanieProfilu.h"

#include "common/ZPowodem.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/ProfilePuleWBazie.h"

#include <QList>
#include <QStringList>

namespace {

using OznaczonyWiersz = NiepewneWysylkiWBazie::OznaczonyWiersz;

const QString kNieUsunietoProfilu = QStringLiteral("Nie usunięto profilu.");
const QString kAkapitProfilu = QStringLiteral("\r\n\r\n");
const QString kLiniaProfilu = QStringLiteral("\r\n");

// One document of the profile as the delete names it: its kind, name and number, a cancellation marked so, and
// its patient, as a profile's documents are those of many.
QString dokument(const OznaczonyWiersz &w)
{
    return (w.skierowanie ? QStringLiteral("E-skierowanie: ") : QStringLiteral("E-recepta: ")) + w.nazwa
           + (w.numer.isEmpty() ? QString() : QStringLiteral(" (numer: ") + w.numer + QLatin1Char(')'))
           + (w.anulowanie ? QStringLiteral(" - anulowanie") : QString())
           + (w.pacjent.isEmpty() ? QString() : QStringLiteral(", pacjent: ") + w.pacjent);
}

QString dokumenty(const QList<OznaczonyWiersz> &wiersze)
{
    QStringList linie;
    for (const OznaczonyWiersz &w : wiersze)
        linie << dokument(w);
    return linie.join(kLiniaProfilu);
}

// The marks the profile's lines and referrals carry now.
Rezultat<QSet<QString>> oznaczeniaProfilu(TDataModuleFak &dm, int idProfilu)
{
    const Rezultat<QList<OznaczonyWiersz>> oznaczone = NiepewneWysylkiWBazie::OznaczoneProfilu(dm, idProfilu);
    if (!oznaczone)
        return oznaczone.niepowodzenie();
    QSet<QString> oznaczenia;
    for (const OznaczonyWiersz &w : *oznaczone)
        oznaczenia << w.oznaczenie;
    return oznaczenia;
}

// The profile's marked rows split by whether the run that marked them ended.
struct Oznaczone {
    QList<OznaczonyWiersz> wysylane;
    QList<OznaczonyWiersz> niepewne;
};

// The marks are read before the pickup and after it. A run names itself on disk before it marks a row, so the
// pickup sees every run whose mark the first read found, live or ended, or names its claim as one it could not
// judge, which is taken as live; a mark only the second read finds belongs to a run that began meanwhile, which the
// pickup did not see end: it is taken as live too.
Rezultat<Oznaczone> oznaczonePoOdbiorze(TDataModuleFak &dm, int idProfilu, const UsuwanieProfilu::Komunikat &komunikat)
{
    const Rezultat<QSet<QString>> przedOdbiorem = oznaczeniaProfilu(dm, idProfilu);
    if (!przedOdbiorem)
        return przedOdbiorem.niepowodzenie();
    const QSet<QString> trwajace =
        UsuwanieProfilu::TrwajaceWysylki ? UsuwanieProfilu::TrwajaceWysylki(dm, komunikat) : QSet<QString>();
    const Rezultat<QList<OznaczonyWiersz>> oznaczone = NiepewneWysylkiWBazie::OznaczoneProfilu(dm, idProfilu);
    if (!oznaczone)
        return oznaczone.niepowodzenie();
    Oznaczone podzial;
    for (const OznaczonyWiersz &w : *oznaczone) {
        const bool zakonczona = przedOdbiorem->contains(w.oznaczenie) && !trwajace.contains(w.oznaczenie);
        (zakonczona ? podzial.niepewne : podzial.wysylane) << w;
    }
    return podzial;
}

// The question: the counts of the documents no list will show, when there are any, then the question itself.
QString pytanieUsuniecia(int wystawione, int niepewne)
{
    if (wystawione == 0 && niepewne == 0)
        return UsuwanieProfilu::kPytanieUsuniecia;
    QStringList liczby;
    if (wystawione > 0)
        liczby << QStringLiteral("- wystawione w systemie P1: %1").arg(wystawione);
    if (niepewne > 0)
        liczby << QStringLiteral("- takie, których wysyłka lub anulowanie mogły zostać przyjęte przez platformę: %1")
                      .arg(niepewne);
    return UsuwanieProfilu::kEDokumentyPoUsunieciu + kLiniaProfilu + liczby.join(kLiniaProfilu) + kAkapitProfilu
           + QStringLiteral("Czy mimo to chcesz usunąć ten profil?");
}

} // namespace

const QString UsuwanieProfilu::kPytanieUsuniecia = QStringLiteral("Czy chcesz usunąć ten profil?");
const QString UsuwanieProfilu::kDokumentyWysylane =
    QStringLiteral("Dokumenty tego profilu wymienione poniżej są właśnie wysyłane do systemu P1 albo anulowane przez "
                   "inny program korzystający z tej samej bazy danych (na tym lub innym komputerze). Profilu nie "
                   "można teraz usunąć - razem z nim zniknęłyby z każdej listy dokumenty, które platforma może "
                   "właśnie wystawić lub anulować. Poczekaj na wynik tamtej wysyłki:");
const QString UsuwanieProfilu::kEDokumentyPoUsunieciu =
    QStringLiteral("E-recepty i e-skierowania tego profilu pozostaną w pliku danych, ale po usunięciu profilu nie "
                   "pokaże ich żadna lista - nie będzie można ich wydrukować ani anulować. Wśród nich są:");
const QString UsuwanieProfilu::kWysylkaWMiedzyczasie =
    ZPowodem(kNieUsunietoProfilu,
             QStringLiteral("W czasie pytania o usunięcie inny program korzystający z tej samej bazy danych zaczął "
                            "wysyłać do systemu P1 albo anulować dokument tego profilu. Spróbuj ponownie, gdy "
                            "skończy."));

Rezultat<bool> UsuwanieProfilu::Usun(TDataModuleFak &dm, int idProfilu, const Pytanie &pytanie,
                                     const Komunikat &komunikat)
{
    const Rezultat<Oznaczone> oznaczone = oznaczonePoOdbiorze(dm, idProfilu, komunikat);
    if (!oznaczone)
        return oznaczone.niepowodzenie();
    if (!oznaczone->wysylane.isEmpty()) {
        komunikat(ZPowodem(kNieUsunietoProfilu, kDokumentyWysylane + kAkapitProfilu + dokumenty(oznaczone->wysylane)));
        return Rezultat<bool>(false);
    }
    const Rezultat<int> wystawione = ProfilePuleWBazie::LiczbaWystawionychEDokumentow(dm, idProfilu);
    if (!wystawione)
        return wystawione.niepowodzenie();
    if (!pytanie(pytanieUsuniecia(*wystawione, int(oznaczone->niepewne.size()))))
        return Rezultat<bool>(false);
    // Only the marks of runs that ended, which the question counted: the delete takes nothing a live run holds.
    QSet<QString> oznaczenia;
    for (const OznaczonyWiersz &w : oznaczone->niepewne)
        oznaczenia << w.oznaczenie;
    const Rezultat<ProfilePuleWBazie::UsuniecieProfilu> usuniecie =
        ProfilePuleWBazie::UsunProfil(dm, idProfilu, oznaczenia);
    if (!usuniecie)
        return usuniecie.niepowodzenie();
    if (*usuniecie == ProfilePuleWBazie::UsuniecieProfilu::WysylkaWMiedzyczasie) {
        komunikat(kWysylkaWMiedzyczasie);
        return Rezultat<bool>(false);
    }
    return Rezultat<bool>(true);
}
