/*
 * Deletes a practice profile in steps that keep its e-documents from being lost during another
 * program's send or cancel. It first picks up the profile's marked documents and refuses when
 * Odmowa returns text. It then counts the issued e-documents, asks the question built by
 * pytanieUsuniecia, and deletes with the marks of the unsure documents. Each failed Rezultat is
 * returned unchanged. A refusal, a "no" or a claim made meanwhile returns false; any other outcome
 * of UsunProfil returns true.
 */
#include "registers/UsuwanieProfilu.h"

#include "common/ZPowodem.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/ProfilePuleWBazie.h"
#include "registers/OznaczoneDokumenty.h"

#include <QStringList>

namespace {

const QString kNieUsunietoProfilu = QStringLiteral("Nie usunięto profilu.");
const QString kAkapitProfilu = QStringLiteral("\r\n\r\n");
const QString kLiniaProfilu = QStringLiteral("\r\n");

// The question: the counts of the documents no list will show, when there are any, then the question itself.
QString pytanieUsuniecia(int wystawione, int niepewne)
{
    // With nothing to report, the bare question is asked.
    if (wystawione == 0 && niepewne == 0)
        return UsuwanieProfilu::kPytanieUsuniecia;
    QStringList liczby;
    if (wystawione > 0)
        liczby << QStringLiteral("- wystawione w systemie P1: %1").arg(wystawione);
    if (niepewne > 0)
        liczby << QStringLiteral("- takie, których wysyłka lub anulowanie mogły zostać przyjęte przez platformę: %1")
                      .arg(niepewne);
    // Lines are joined with CR LF and a blank line comes before the question. For example, 3
    // issued and 0 unsure gives the preface, one count line, the gap, and the question.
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
    // The lambda reads this profile's marked documents; PoOdbiorze runs it and reports through
    // komunikat.
    const Rezultat<OznaczoneDokumenty::Podzial> oznaczone = OznaczoneDokumenty::PoOdbiorze(
        dm, [&dm, idProfilu] { return NiepewneWysylkiWBazie::OznaczoneProfilu(dm, idProfilu); }, komunikat);
    if (!oznaczone)
        return oznaczone.niepowodzenie();
    // Any text from Odmowa means the delete is refused; the message opens with
    // kNieUsunietoProfilu.
    if (const QString odmowa = OznaczoneDokumenty::Odmowa(*oznaczone, kDokumentyWysylane, true); !odmowa.isEmpty()) {
        komunikat(ZPowodem(kNieUsunietoProfilu, odmowa));
        return Rezultat<bool>(false);
    }
    // The count is read only after a refusal has been ruled out.
    const Rezultat<int> wystawione = ProfilePuleWBazie::LiczbaWystawionychEDokumentow(dm, idProfilu);
    if (!wystawione)
        return wystawione.niepowodzenie();
    // A "no" answer returns false without any message.
    if (!pytanie(pytanieUsuniecia(*wystawione, int(oznaczone->niepewne.size()))))
        return Rezultat<bool>(false);
    // Only the marks of runs that ended, which the question counted: the delete takes nothing a live run holds.
    const Rezultat<ProfilePuleWBazie::UsuniecieProfilu> usuniecie =
        ProfilePuleWBazie::UsunProfil(dm, idProfilu, oznaczone->OznaczeniaNiepewnych());
    if (!usuniecie)
        return usuniecie.niepowodzenie();
    // The delete found that another run claimed a document after the question was asked.
    if (*usuniecie == ProfilePuleWBazie::UsuniecieProfilu::WysylkaWMiedzyczasie) {
        komunikat(kWysylkaWMiedzyczasie);
        return Rezultat<bool>(false);
    }
    return Rezultat<bool>(true);
}
