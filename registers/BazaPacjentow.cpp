/*
 * Turns the patients-list actions into calls on the shared PacjenciRejestr. Filter and sort
 * changes are stored in the register and re-read, rows map to patient ids, and picker mode records
 * the chosen id. Deletion fetches the patient's marked documents and refuses while a live run
 * holds any. It then collects the paper prescriptions held by a print job, asks one combined
 * question, and deletes with just the marks and prescriptions named. Questions and messages go out
 * through the caller's callbacks.
 */
#include "registers/BazaPacjentow.h"

#include "common/ZPowodem.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/TekstyWydrukuRecept.h"
#include "registers/OznaczoneDokumenty.h"

#include <QSet>
#include <QStringList>

namespace {

const QString kNieUsunietoPacjenta = QStringLiteral("Nie usunięto pacjenta.");
const QString kAkapit = QStringLiteral("\r\n\r\n");

} // namespace

const QString BazaPacjentow::kPytanieUsuniecia = QStringLiteral("Czy chcesz usunąć wybranego pacjenta?");
const QString BazaPacjentow::kDokumentyWysylane =
    QStringLiteral("Dokumenty tego pacjenta wymienione poniżej są właśnie wysyłane do systemu P1 albo anulowane przez "
                   "inny program korzystający z tej samej bazy danych (na tym lub innym komputerze). Pacjenta nie "
                   "można teraz usunąć - razem z nim zniknęłyby z listy dokumenty, które platforma może właśnie "
                   "wystawić lub anulować. Poczekaj na wynik tamtej wysyłki:");
const QString BazaPacjentow::kRyzykoUsunieciaPacjenta =
    QStringLiteral("Poprzednia wysyłka lub anulowanie dokumentów tego pacjenta wymienionych poniżej mogły zostać "
                   "przyjęte przez platformę - dokumenty mogą być wystawione lub anulowane w systemie P1, a po "
                   "usunięciu pacjenta program nie będzie o nich wiedział. Przed usunięciem sprawdź je w systemie "
                   "P1:");
const QString BazaPacjentow::kWysylkaWMiedzyczasie =
    ZPowodem(kNieUsunietoPacjenta,
             QStringLiteral("W czasie pytania o usunięcie inny program korzystający z tej samej bazy danych zaczął "
                            "wysyłać do systemu P1 albo anulować dokument tego pacjenta. Spróbuj ponownie, gdy "
                            "skończy."));
const QString BazaPacjentow::kWydrukWMiedzyczasie =
    ZPowodem(kNieUsunietoPacjenta,
             QStringLiteral("W czasie pytania o usunięcie inny program korzystający z tej samej bazy danych zaczął "
                            "drukować receptę tego pacjenta. Spróbuj ponownie."));

BazaPacjentow::BazaPacjentow(TDataModuleFak &dm, PacjenciRejestr &rejestr)
    : dm_(dm)
    , rejestr_(rejestr)
{
    // The boxes start from the register's current filter, so they match what the list is filtered
    // by.
    const PacjenciRejestr::Filtr &f = rejestr_.filtr();
    FiltrPesel = f.pesel;
    FiltrNazwisko = f.nazwisko;
    FiltrDataUr = f.dataUr;
}

void BazaPacjentow::UstawTrybWyboru(bool tryb)
{
    // Every mode switch forgets the last choice and releases BlokujFiltr.
    idWybranego_ = -1;
    BlokujFiltr = false;
    trybWyboru_ = tryb;
}

Rezultat<> BazaPacjentow::ZmianaFiltru()
{
    if (BlokujFiltr)
        return {};
    rejestr_.ustawFiltr({FiltrPesel, FiltrNazwisko, FiltrDataUr});
    return rejestr_.odswiez();
}

Rezultat<> BazaPacjentow::KlikNaglowka(int kolumna, bool malejaco)
{
    // Example: with five grid fields, a kolumna of 5 or -1 fails without touching the sort.
    if (kolumna < 0 || kolumna >= PacjenciRejestr::PolaSiatki().size())
        return Rezultat<>::Blad(QStringLiteral("lista nie ma kolumny %1").arg(kolumna));
    rejestr_.ustawSortowanie(PacjenciRejestr::PolaSiatki().at(kolumna), malejaco);
    return ZmianaFiltru();
}

Rezultat<> BazaPacjentow::UsunFiltr()
{
    BlokujFiltr = true;
    FiltrPesel.clear();
    FiltrNazwisko.clear();
    // BlokujFiltr must be released before the call, else ZmianaFiltru would return without
    // re-reading.
    BlokujFiltr = false;
    return ZmianaFiltru();
}

int BazaPacjentow::IdWiersza(int wiersz) const
{
    return rejestr_.idp(wiersz);
}

bool BazaPacjentow::Wybierz(int wiersz)
{
    const int id = IdWiersza(wiersz);
    // Outside picker mode, or on a row with no id (IdWiersza gives -1), the previous choice stays.
    if (!trybWyboru_ || id < 0)
        return false;
    idWybranego_ = id;
    return true;
}

Rezultat<bool> BazaPacjentow::Usun(int wiersz, const Pytanie &pytanie, const Komunikat &komunikat)
{
    const int id = IdWiersza(wiersz);
    if (id < 0)
        return Rezultat<bool>::Blad(QStringLiteral("brak wiersza %1 na liście").arg(wiersz));
    const Rezultat<OznaczoneDokumenty::Podzial> oznaczone = OznaczoneDokumenty::PoOdbiorze(
        dm_, [this, id] { return NiepewneWysylkiWBazie::OznaczonePacjenta(dm_, id); }, komunikat);
    if (!oznaczone)
        return oznaczone.niepowodzenie();
    // A non-empty refusal means a live run holds a document. The user gets the reason and no
    // question, and the result is a plain false, not a failure.
    if (const QString odmowa = OznaczoneDokumenty::Odmowa(*oznaczone, kDokumentyWysylane, false); !odmowa.isEmpty()) {
        komunikat(ZPowodem(kNieUsunietoPacjenta, odmowa));
        return Rezultat<bool>(false);
    }
    // Its paper prescriptions a print job holds go with it too: they are named as their own delete names them.
    const Rezultat<_ReceptyLista> drukowane = ReceptyWBazie::NiepotwierdzonePacjenta(dm_, id);
    if (!drukowane)
        return drukowane.niepowodzenie();
    QStringList opisyDrukowanych;
    QSet<int> idDrukowanych;
    // The descriptions go into the question, and the ids go to the delete, so it takes only these
    // prescriptions.
    for (const _ReceptaInfo &r : drukowane->recepty) {
        opisyDrukowanych << TekstyWydrukuRecept::Opis(r);
        idDrukowanych << r.idr;
    }
    // Each paragraph of the question on its own: the documents at risk, the prescriptions held, the question.
    QStringList tekst;
    // Example: one uncertain document and two held prescriptions give three paragraphs: the risk
    // warning with its list, the held-prescriptions text, and "Czy mimo to…". With neither, only
    // kPytanieUsuniecia is asked.
    if (!oznaczone->niepewne.isEmpty())
        tekst << kRyzykoUsunieciaPacjenta + kAkapit + OznaczoneDokumenty::Lista(oznaczone->niepewne, false);
    if (!opisyDrukowanych.isEmpty())
        tekst << TekstyWydrukuRecept::Niepotwierdzone(opisyDrukowanych);
    tekst << (oznaczone->niepewne.isEmpty() ? kPytanieUsuniecia
                                            : QStringLiteral("Czy mimo to chcesz usunąć wybranego pacjenta?"));
    // Declining gives false, not a failure.
    if (!pytanie(tekst.join(kAkapit)))
        return Rezultat<bool>(false);
    // Only the marks of runs that ended, which the question named: the delete takes nothing a live run holds.
    const Rezultat<PacjenciRejestrWBazie::Usuniecie> usuniecie =
        PacjenciRejestrWBazie::UsunPacjenta(dm_, id, oznaczone->OznaczeniaNiepewnych(), idDrukowanych);
    if (!usuniecie)
        return usuniecie.niepowodzenie();
    // Both "meanwhile" outcomes leave the patient in place, and the list is not re-read.
    switch (*usuniecie) {
    case PacjenciRejestrWBazie::Usuniecie::WysylkaWMiedzyczasie:
        komunikat(kWysylkaWMiedzyczasie);
        return Rezultat<bool>(false);
    case PacjenciRejestrWBazie::Usuniecie::WydrukWMiedzyczasie:
        komunikat(kWydrukWMiedzyczasie);
        return Rezultat<bool>(false);
    case PacjenciRejestrWBazie::Usuniecie::Usuniety:
        break;
    }
    // The patient is already deleted here, yet a failed re-read makes the whole result a failure.
    if (Rezultat<> odczyt = ZmianaFiltru(); !odczyt)
        return odczyt.niepowodzenie();
    return Rezultat<bool>(true);
}

Rezultat<int> BazaPacjentow::OdswiezNaPacjencie(int idp)
{
    if (const Rezultat<> odczyt = ZmianaFiltru(); !odczyt)
        return Rezultat<int>::Blad(odczyt.blad());
    // Reads further rows until the patient's row is reached and gives its index, or -1.
    return rejestr_.doczytajDoPacjenta(idp);
}
