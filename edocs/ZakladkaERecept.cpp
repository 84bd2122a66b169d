/*
 * Turns the e-prescription tab's actions into database calls and user-facing messages: button
 * states for the selected grid row, adding, editing, copying, deleting and printing lines, and the
 * compounded-drug history. Writes go through LinieEReceptWBazie or ESkierowaniaWBazie, and a
 * failed or refused one becomes a message naming its cause: a deleted patient, a deleted profile,
 * or a row sent or changed by another program. Edits and deletes are gated both by the row's
 * status in the grid and by the key column as the database reads it now, checked against zalegle's
 * holds. State shared between calls lives in kontekst_: DataDoPowielenia, set by
 * UstawPrzyciskiERecept and read by PowielDzien, plus LiczbaNiewyslanych and HistoriaReceptur. The
 * editor's store callbacks capture a copy of the tab and the caller's ider by reference, so that
 * variable must stay alive while the callback can run.
 */
#include "edocs/ZakladkaERecept.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/Konfiguracja.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/PacjentIstniejeWBazie.h"
#include "data/ProfilDokumentu.h"
#include "data/eReceptyLista.h"
#include "edocs/OpisyLekow.h"
#include "edocs/PoZapisieEDokumentu.h"
#include "edocs/SiatkaEDokumentow.h"
#include "edocs/ZalegleWyniki.h"
#include "platform/ZnacznikiKomorek.h"

namespace {

namespace D = PlikiWymiany::Dokument;

// Status text of a sent row; an empty status marks an unsent row, and any other text is neither
// sent nor editable.
const QString kStatusWyslanej = QStringLiteral("OK");
// Grid columns read as text: the number shown in the delete question, the issue date as dd-MM-yyyy
// (the same text DataDoPowielenia holds), the package key, and the referral's name.
constexpr int kKolumnaLiczby = 3;
constexpr int kKolumnaDaty = 8;
constexpr int kKolumnaPakietu = 9;
constexpr int kKolumnaNazwySkierowania = 1;
const QString kNieZapisanoLinii = QStringLiteral("Nie udało się zapisać pozycji e-recepty.");

// The row a delete works on: the only data row when there is one, else the given row.
int wierszDoUsuniecia(const SiatkaEDokumentow &siatka, int wiersz)
{
    // With exactly one data row, any given row (say 5) becomes 0, so a stale selection still
    // deletes that row.
    return siatka.LiczbaWierszy() == 1 ? 0 : wiersz;
}

// "Czy chcesz usunąć " and what; a row whose last send may have been taken names that risk first.
QString pytanieUsuniecia(bool niepewny, const QString &ryzyko, const QString &co)
{
    // The risk text is separated from the question by a blank line, and the question itself then
    // reads "Czy mimo to" instead of plain "Czy".
    return niepewny ? ryzyko + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć ") + co
                    : QStringLiteral("Czy chcesz usunąć ") + co;
}

// The key column of the unsent line or referral as it reads now; empty when the row is gone.
Rezultat<QString> kluczTeraz(TDataModuleFak &dm, KomorkiEDokumentow::Siatka siatka, int id)
{
    // Reads the row fresh from the database instead of trusting the grid, which may have been
    // filled before another program claimed the row.
    if (siatka == KomorkiEDokumentow::Siatka::Recepty) {
        const Rezultat<std::optional<WierszERecepty>> linia = LinieEReceptWBazie::Wczytaj(dm, id);
        if (!linia)
            return linia.niepowodzenie();
        return linia->has_value() ? (*linia)->kluczPakiet : QString();
    }
    const Rezultat<std::optional<WierszSkierowania>> skierowanie = ESkierowaniaWBazie::Wczytaj(dm, id);
    if (!skierowanie)
        return skierowanie.niepowodzenie();
    return skierowanie->has_value() ? (*skierowanie)->klucz : QString();
}

// Whether the patient's row is gone, so the database refuses a new row of it by its key; a read that fails
// leaves the database's own reason to be told.
bool pacjentUsuniety(TDataModuleFak &dm, int idp)
{
    // A failed existence check gives false here, so callers fall back to reporting the database's
    // own error rather than claiming the patient is gone.
    const Rezultat<bool> jest = PacjentIstniejeWBazie::Sprawdz(dm, idp);
    return jest && !*jest;
}

} // namespace

ZakladkaERecept::ZakladkaERecept(const KontekstEDokumentow &kontekst, TDataModuleFak &dm)
    : kontekst_(kontekst)
    , dm_(dm)
{}

ZakladkaERecept::StanPrzyciskow ZakladkaERecept::UstawPrzyciskiERecept(const SiatkaEDokumentow &siatka, int wiersz)
{
    StanPrzyciskow s;
    // Cleared first so that moving to an unsent row or off the grid hides the copy-day item; it is
    // set again only for a sent row.
    kontekst_.DataDoPowielenia.clear();
    // With no current row every row action is off.
    if (kontekst_.JestPacjent() && wiersz >= 0 && wiersz < siatka.LiczbaWierszy()) {
        const QString status = siatka.Status(wiersz);
        // Example: an empty status enables send, verify, edit and delete; "OK" enables cancel and
        // both prints; any other status enables cancel only when AnulowanieNiepewne accepts it.
        // Copy is on for every valid row.
        const bool niewyslana = status.isEmpty();
        const bool wyslana = status == kStatusWyslanej;
        s.wyslijJedna = s.weryfikacja = s.edytuj = s.usun = niewyslana;
        s.anuluj = wyslana || NiepewneWysylkiWBazie::AnulowanieNiepewne(status);
        s.drukuj = s.drukujPakiet = wyslana;
        s.powiel = true;
        if (wyslana)
            kontekst_.DataDoPowielenia = siatka.Tekst(wiersz, kKolumnaDaty);
    }
    // "Send all" is offered only with more than one unsent line, but its label is always built;
    // e.g. 3 unsent gives "Wyślij [3]".
    s.wszystkie = kontekst_.LiczbaNiewyslanych > 1;
    s.podpisWszystkie = QStringLiteral("Wyślij [") + QString::number(kontekst_.LiczbaNiewyslanych) + QLatin1Char(']');
    s.dzien = !kontekst_.DataDoPowielenia.isEmpty();
    if (s.dzien)
        s.podpisDnia = QStringLiteral("Powiel wszystkie recepty z dnia: ") + kontekst_.DataDoPowielenia;
    return s;
}

void ZakladkaERecept::ZapiszFiltr(Konfiguracja &ustawienia, int indeks) const
{
    // insert replaces any earlier choice for this profile; it is written to the settings file at
    // once only when ZapiszKluczOdRazu is set, under the key "Profil_" plus the profile id, e.g.
    // Profil_7.
    ustawienia.ReceptyFiltr.Profil.insert(kontekst_.IdProfilu, indeks);
    if (!Konfiguracja::ZapiszKluczOdRazu)
        return;
    // Not told: the choice holds for this run, and a settings file that cannot be read or written
    // is told at start or at close.
    static_cast<void>(Konfiguracja::ZapiszKluczOdRazu(
        ustawienia, QStringLiteral("ReceptyFiltr"), QStringLiteral("Profil_") + QString::number(kontekst_.IdProfilu)));
}

QString ZakladkaERecept::AdresPomocy(const Konfiguracja::SekcjaAktualizacja &aktualizacja)
{
    return aktualizacja.Serwer + QStringLiteral("/pomoc/e-recepta.html");
}

int ZakladkaERecept::RodzajWyboru(QChar rodzaj)
{
    if (rodzaj == QLatin1Char('W'))
        return 1;
    if (rodzaj == QLatin1Char('S'))
        return 2;
    return 0;
}

const QString ZakladkaERecept::kWyslanyWMiedzyczasie =
    QStringLiteral("Inny program wysłał ten dokument do systemu P1 lub właśnie go wysyła, odkąd otwarto to okno. "
                   "Wysyłanego ani wysłanego dokumentu nie można zmienić.");
const QString ZakladkaERecept::kNiepewnyNieDoEdycji =
    QStringLiteral("Tego dokumentu nie można teraz zmienić - jest właśnie wysyłany do systemu P1 albo jego "
                   "poprzednia wysyłka mogła zostać przyjęta przez platformę (status [Wysyłka niepewna]). Zmiana "
                   "sprawiłaby, że zapisany dokument różniłby się od wystawionego.\r\n\r\nSprawdź dokument w "
                   "systemie P1%1.");
const QString ZakladkaERecept::kPacjentUsuniety =
    QStringLiteral("Pacjent, dla którego zapisywano dokument, został usunięty z bazy danych - w tym czasie usunął go "
                   "inny program korzystający z tej samej bazy danych. Wybierz pacjenta ponownie albo dodaj go do "
                   "bazy.");
const QString ZakladkaERecept::kBrakDoPowielenia = QStringLiteral("Brak recept do powielenia!");
const QString ZakladkaERecept::kUsuniecieWInnymProgramie =
    ZPowodem(QStringLiteral("Nie usunięto pozycji."),
             QStringLiteral("Inny program korzystający z tej samej bazy danych wysłał lub właśnie wysyła tę pozycję "
                            "(albo ją zmienił lub usunął). Lista zostanie odświeżona."));
const QString ZakladkaERecept::kRyzykoUsunieciaRecepty = QStringLiteral(
    "Poprzednia wysyłka tej recepty mogła zostać przyjęta przez platformę - recepta może być wystawiona w systemie "
    "P1, a po usunięciu z listy program nie będzie o niej wiedział. Przed usunięciem sprawdź ją w systemie P1.");
const QString ZakladkaERecept::kRyzykoUsunieciaSkierowania = QStringLiteral(
    "Poprzednia wysyłka tego skierowania mogła zostać przyjęta przez platformę - skierowanie może być wystawione w "
    "systemie P1, a po usunięciu z listy program nie będzie o nim wiedział. Przed usunięciem sprawdź je w systemie "
    "P1.");

Rezultat<int> ZakladkaERecept::DodajLinie(const QString &rodzaj, const NameValueList &rekord, const QString &typ)
{
    // The new line belongs to the current profile and patient and is dated today; the id returned
    // is w.ider as it stands after Dodaj.
    WierszERecepty w;
    w.id_profil = kontekst_.Profil.ids;
    w.id_pacjent = kontekst_.Pacjent.idp;
    w.data = Clock::today();
    w.typ = typ;
    w.rodzaj = rodzaj;
    w.nazwa = rekord.value(D::lek_nazwa).trimmed();
    w.tresc = rekord.text();
    const Rezultat<bool> dodano = LinieEReceptWBazie::Dodaj(dm_, w);
    // An error result means the write failed (reported as the patient being gone or the database's
    // reason), while false means the insert was refused, which is reported as the profile having
    // been deleted.
    if (!dodano)
        return Rezultat<int>::Blad(NieZapisanoDlaPacjenta(dm_, w.id_pacjent, kNieZapisanoLinii, dodano.blad()));
    if (!*dodano)
        return Rezultat<int>::Blad(
            ProfilDokumentu::KomunikatUsuniecia(kNieZapisanoLinii, kontekst_.Profil.PROFIL_NAZWA));
    // Only kind "R" (compounded) lines feed the history, so only they make the cached history
    // stale.
    if (rodzaj == QLatin1String("R"))
        kontekst_.HistoriaReceptur.Clear();
    return w.ider;
}

Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>>
ZakladkaERecept::LiniaDoEdycji(const SiatkaEDokumentow &siatka, int wiersz,
                               const ZalegleWyniki::Dokonczenie &zalegle) const
{
    using Wynik = Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>>;
    // The header, an out-of-range row or a row with any status gives an empty optional rather than
    // an error, so the editor simply does not open.
    if (wiersz < 0 || wiersz >= siatka.LiczbaWierszy() || !siatka.Status(wiersz).isEmpty())
        return std::optional<WczytanyWiersz<WierszERecepty>>();
    Wynik linia = LinieEReceptWBazie::WczytajZeStanem(dm_, siatka.Id(wiersz));
    if (!linia)
        return Wynik::Blad(KomunikatBleduBazy(linia.blad()));
    // A row that is gone comes back as an empty optional unchanged; for a line whose send is
    // uncertain, zalegle's hold message takes precedence over the generic one, which lists the
    // line's document numbers.
    if (linia->has_value() && NiepewneWysylkiWBazie::Niepewna((*linia)->rekord)) {
        const QString wstrzymanie = zalegle.Wstrzymanie((*linia)->rekord.kluczPakiet);
        return Wynik::Blad(wstrzymanie.isEmpty() ? NiepewnyNieDoEdycji((*linia)->rekord.idrecepty) : wstrzymanie);
    }
    return linia;
}

QString ZakladkaERecept::NieZapisanoDlaPacjenta(TDataModuleFak &dm, int idp, const QString &co, const QString &blad)
{
    return pacjentUsuniety(dm, idp) ? ZPowodem(co, kPacjentUsuniety) : KomunikatZPowodem(co, blad);
}

QString ZakladkaERecept::NiepewnyNieDoEdycji(const QString &numery)
{
    return kNiepewnyNieDoEdycji.arg(numery.isEmpty() ? QString() : QStringLiteral(" (numer: ") + numery + QLatin1Char(')'));
}

DaneLeku::ZapisLinii ZakladkaERecept::ZapisNowejLinii(const QString &rodzaj, int &ider) const
{
    // The lambda holds its own copy of the tab because this method is const while DodajNowaLinie
    // is not; mutable lets it call that method. The save mode is ignored for a new line.
    return DaneLeku::ZapisLinii(
        [zakladka = *this, rodzaj, &ider](DaneLeku::Linia &linia, SposobZapisu) mutable {
            return zakladka.DodajNowaLinie(rodzaj, linia, ider);
        },
        kNieZapisanoLinii);
}

DaneLeku::ZapisLinii ZakladkaERecept::ZapisEdycjiLinii(const WczytanyWiersz<WierszERecepty> &linia, int &ider) const
{
    // ider starts as the loaded row's id, so the caller has it after an in-place save; it changes
    // only when the line is saved as new.
    ider = linia.rekord.ider;
    return DaneLeku::ZapisLinii(
        [zakladka = *this, wczytany = linia, &ider](DaneLeku::Linia &l, SposobZapisu sposob) mutable {
            // JakoNowy re-adds the edited content with the loaded line's kind, for example after
            // the row was deleted meanwhile.
            return sposob == SposobZapisu::JakoNowy ? zakladka.DodajNowaLinie(wczytany.rekord.rodzaj, l, ider)
                                                    : zakladka.ZmienLinie(wczytany, l);
        },
        kNieZapisanoLinii,
        true);
}

Rezultat<ZmianaWiersza> ZakladkaERecept::DodajNowaLinie(const QString &rodzaj, const DaneLeku::Linia &linia, int &ider)
{
    const Rezultat<int> dodano = DodajLinie(rodzaj, linia.rekord, linia.typ);
    if (!dodano)
        return dodano.niepowodzenie();
    // ider is written only after a successful insert, so a failure leaves the caller's value as it
    // was.
    ider = *dodano;
    return ZmianaWiersza::Zapisana;
}

Rezultat<ZmianaWiersza> ZakladkaERecept::ZmienLinie(WczytanyWiersz<WierszERecepty> &wczytany, DaneLeku::Linia &linia)
{
    // The history is dropped before the write is tried, so it is dropped even when the write
    // fails.
    if (wczytany.rekord.rodzaj == QLatin1String("R"))
        kontekst_.HistoriaReceptur.Clear();
    WierszERecepty zmieniona = wczytany.rekord;
    zmieniona.nazwa = linia.rekord.value(D::lek_nazwa).trimmed();
    zmieniona.tresc = linia.rekord.text();
    zmieniona.typ = linia.typ;
    // Status and pin are emptied in the copy passed on as the saved row, since a changed line is
    // unsent again.
    zmieniona.status.clear();
    zmieniona.pin.clear();
    StanWiersza zapisana;
    // The update applies only while the row still matches the state loaded with it; zapisana
    // receives the row's state after the write.
    const Rezultat<ZmianaWiersza> zapisano = LinieEReceptWBazie::ZmienTrescJesliNiezmieniona(
        dm_, zmieniona.ider, zmieniona.nazwa, zmieniona.tresc, zmieniona.typ, wczytany.stan, &zapisana);
    // When the write fails and the profile is gone, that cause is reported instead of letting
    // PoZapisieEDokumentu read the row again.
    if (!zapisano && ProfilDokumentu::Usuniety(dm_, zmieniona.id_profil))
        return Rezultat<ZmianaWiersza>::Blad(
            ProfilDokumentu::KomunikatUsuniecia(kNieZapisanoLinii, kontekst_.Profil.PROFIL_NAZWA));
    // PoZapisieEDokumentu gets the write outcome, the loaded row, the saved row, the key field to
    // compare, a re-reader of the row, the generic failure message and the sent-meanwhile refusal,
    // and decides what the editor is told.
    const Rezultat<ZmianaWiersza> zmiana = PoZapisieEDokumentu(
        zapisano,
        wczytany,
        {zmieniona, zapisana},
        &WierszERecepty::kluczPakiet,
        [&] { return LinieEReceptWBazie::WczytajZeStanem(dm_, zmieniona.ider); },
        kNieZapisanoLinii,
        ZPowodem(kNieZapisanoLinii, kWyslanyWMiedzyczasie));
    // When another program changed the row, the editor's line is reset from wczytany as it stands
    // after PoZapisieEDokumentu, so the editor shows that content to load or overwrite.
    if (zmiana && *zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie)
        linia = DaneLeku::Linia{NameValueList(wczytany.rekord.tresc), wczytany.rekord.typ};
    return zmiana;
}

QString ZakladkaERecept::SzablonReceptury(const QString &tresc)
{
    // A history template is made to be paid in full: 100% payment, no refund reason, entitlement
    // or document, and document type "0".
    NameValueList rekord(tresc);
    rekord.setValue(D::lek_odplatnosc, QStringLiteral("100%"));
    rekord.setValue(D::lek_refundacja_powod, QString());
    rekord.setValue(D::lek_refundacja_uprawnienia, QString());
    rekord.setValue(D::lek_refundacja_dokument, QString());
    rekord.setValue(D::lek_refundacja_dokument_typ, QStringLiteral("0"));
    return rekord.text();
}

Rezultat<> ZakladkaERecept::WczytajHistorieReceptur(bool wszystkieProfile)
{
    MyStrStrList &historia = kontekst_.HistoriaReceptur;
    // Once loaded, the history is not read again, even when wszystkieProfile differs from the call
    // that loaded it.
    if (historia.Wczytano)
        return {};
    const Rezultat<QList<QPair<QString, QString>>> linie =
        LinieEReceptWBazie::LinieRecepturowe(dm_, wszystkieProfile, kontekst_.Profil.ids);
    if (!linie)
        return Rezultat<>::Blad(KomunikatBleduBazy(linie.blad()));
    for (const auto &[nazwa, tresc] : *linie)
        historia.Add(nazwa, SzablonReceptury(tresc));
    // Marked loaded only after the loop; a failed read returns before this point, so the next call
    // tries again.
    historia.Wczytano = true;
    return {};
}

Rezultat<bool> ZakladkaERecept::UsunWybranaPozycje(Siatka siatka, SiatkaEDokumentow &wiersze, int wiersz, bool usun,
                                                   const ZalegleWyniki::Dokonczenie &zalegle, const Pytanie &pytanie)
{
    wiersz = wierszDoUsuniecia(wiersze, wiersz);
    // An empty grid gives -1, which ends the call with false before any question is asked.
    const int id = wiersze.LiczbaWierszy() > 0 ? wiersze.Id(wiersz) : -1;
    if (id == -1)
        return Rezultat<bool>(false);
    // The key column as the grid read it: the delete below takes the row only while it still reads so.
    if (const QString wstrzymanie = zalegle.Wstrzymanie(wiersze.Klucz(wiersz)); !wstrzymanie.isEmpty())
        return Rezultat<bool>::Blad(wstrzymanie);
    // A list filled before another program claimed the row shows it unclaimed: the row as it reads now tells
    // whether a live run holds it, before anything is asked.
    const Rezultat<QString> klucz = kluczTeraz(dm_, siatka, id);
    if (!klucz)
        return Rezultat<bool>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie można usunąć pozycji z bazy danych."), klucz.blad()));
    // Second hold check uses the key as the row reads now, which can differ when another program
    // claimed the row after the grid was filled.
    if (const QString wstrzymanie = zalegle.Wstrzymanie(*klucz); !wstrzymanie.isEmpty())
        return Rezultat<bool>::Blad(wstrzymanie);
    const bool niepewny = wiersze.Niepewny(wiersz);
    // The question mentions another exchange folder only when the current key is listed in
    // zalegle.obce.
    const bool wInnymFolderze = zalegle.obce.contains(*klucz);
    Rezultat<bool> usunieto(false);
    if (siatka == Siatka::Recepty) {
        if (!pytanie(ZalegleWyniki::Pytanie(pytanieUsuniecia(niepewny,
                                                             kRyzykoUsunieciaRecepty,
                                                             QStringLiteral("wybraną pozycję z listy [")
                                                                 + wiersze.Tekst(wiersz, kKolumnaLiczby)
                                                                 + QStringLiteral("]?")),
                                            wInnymFolderze)))
            return Rezultat<bool>(false);
        // The delete passes the grid's key, so it removes the row only if that key still matches;
        // the unsent counter drops by one, never below 0 (0 stays 0).
        usunieto = LinieEReceptWBazie::UsunNiewyslana(dm_, id, wiersze.Klucz(wiersz));
        if (usunieto && *usunieto)
            kontekst_.LiczbaNiewyslanych = qMax(0, kontekst_.LiczbaNiewyslanych - 1);
    } else {
        if (!pytanie(ZalegleWyniki::Pytanie(
                pytanieUsuniecia(niepewny,
                                 kRyzykoUsunieciaSkierowania,
                                 QStringLiteral("skierowanie?\r\n\r\n")
                                     + ZnacznikiKomorek::ZwyklyTekst(wiersze.Tekst(wiersz, kKolumnaNazwySkierowania))),
                wInnymFolderze)))
            return Rezultat<bool>(false);
        // Referrals are deleted the same way but do not touch the e-prescription unsent counter.
        usunieto = ESkierowaniaWBazie::UsunNiewyslane(dm_, id, wiersze.Klucz(wiersz));
    }
    if (!usunieto)
        return Rezultat<bool>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie można usunąć pozycji z bazy danych."), usunieto.blad()));
    // false from the delete means the row was sent, claimed, changed or removed meanwhile; the
    // caller is expected to refresh the list.
    if (!*usunieto)
        return Rezultat<bool>::Blad(kUsuniecieWInnymProgramie);
    // With usun false the grid is left as it is, and the caller decides how to redraw.
    if (usun)
        wiersze.UsunWiersz(wiersz);
    return Rezultat<bool>(true);
}

Rezultat<> ZakladkaERecept::UsunKlawiszem(Siatka siatka, SiatkaEDokumentow &wiersze, int wiersz,
                                          const ZalegleWyniki::Dokonczenie &zalegle, const Pytanie &pytanie)
{
    // Only an unsent in-range row reacts to the key; any other row is ignored without a message.
    if (wiersz < 0 || wiersz >= wiersze.LiczbaWierszy() || !wiersze.Status(wiersz).isEmpty())
        return {};
    // A declined question needs nothing more; a refused delete is the caller's to tell.
    if (const Rezultat<bool> usunieto = UsunWybranaPozycje(siatka, wiersze, wiersz, true, zalegle, pytanie); !usunieto)
        return Rezultat<>::Blad(usunieto.blad());
    return {};
}

Rezultat<> ZakladkaERecept::Powiel(int ider)
{
    const QString nieZrobiono = QStringLiteral("Nie powielono pozycji e-recepty.");
    // The copy is made for the current profile and patient and dated today, whichever profile or
    // patient the source line belongs to.
    const Rezultat<int> kopia =
        LinieEReceptWBazie::Powiel(dm_, ider, kontekst_.Profil.ids, kontekst_.Pacjent.idp, Clock::today());
    // A failed copy is blamed on the patient only when the patient row is confirmed gone;
    // otherwise the database's message is used.
    if (!kopia)
        return Rezultat<>::Blad(pacjentUsuniety(dm_, kontekst_.Pacjent.idp) ? ZPowodem(nieZrobiono, kPacjentUsuniety)
                                                                            : KomunikatBleduBazy(kopia.blad()));
    // A copy id of -1 is reported as a deleted profile only when the profile is actually gone;
    // otherwise the call returns success.
    if (*kopia == -1 && ProfilDokumentu::Usuniety(dm_, kontekst_.Profil.ids))
        return Rezultat<>::Blad(ProfilDokumentu::KomunikatUsuniecia(nieZrobiono, kontekst_.Profil.PROFIL_NAZWA));
    return {};
}

Rezultat<ZakladkaERecept::WynikPowielenia> ZakladkaERecept::PowielDzien(const Pytanie &pytanie)
{
    const Rezultat<QList<WierszERecepty>> wiersze =
        LinieEReceptWBazie::Wiersze(dm_, kontekst_.Profil.ids, kontekst_.Pacjent.idp, true);
    if (!wiersze)
        return Rezultat<WynikPowielenia>::Blad(KomunikatBleduBazy(wiersze.blad()));
    QList<int> doPowielenia;
    for (const WierszERecepty &w : *wiersze) {
        // Matches sent lines whose date, formatted as dd-MM-yyyy, equals DataDoPowielenia, the
        // text taken from the grid's date column.
        if (w.status == kStatusWyslanej && w.data.toString(QStringLiteral("dd-MM-yyyy")) == kontekst_.DataDoPowielenia)
            doPowielenia << w.ider;
    }
    if (doPowielenia.isEmpty())
        return WynikPowielenia::Brak;
    if (!pytanie(QStringLiteral("Czy chcesz powielić wszystkie recepty z dnia: [") + kontekst_.DataDoPowielenia
                 + QStringLiteral("]?\r\n\r\nLiczba recept do powielenia [") + QString::number(doPowielenia.size())
                 + QStringLiteral("]?")))
        return WynikPowielenia::Odmowa;
    // Copies are made one at a time; the first failure stops the run, and copies already made stay
    // in the database.
    for (int ider : std::as_const(doPowielenia)) {
        if (Rezultat<> kopia = Powiel(ider); !kopia)
            return Rezultat<WynikPowielenia>::Blad(kopia.blad());
    }
    return WynikPowielenia::Powielono;
}

Rezultat<QString> ZakladkaERecept::DrukujReceptyElektroniczne(bool poPakiecie, const SiatkaEDokumentow &siatka,
                                                              int wiersz)
{
    // With no valid row the day is empty, and the result is a success carrying the message asking
    // to select a prescription, not an error.
    const bool wybrany = wiersz >= 0 && wiersz < siatka.LiczbaWierszy();
    const QString dzien = wybrany ? siatka.Tekst(wiersz, kKolumnaDaty) : QString();
    const QString pakiet = wybrany ? siatka.Tekst(wiersz, kKolumnaPakietu) : QString();
    if (dzien.isEmpty()) {
        return poPakiecie ? QStringLiteral("Wskaż przynajmniej jedną receptę. Wydruk będzie zawierał wszystkie leki "
                                           "wystawione w ramach jednego pakietu [klucza].")
                          : QStringLiteral("Wskaż przynajmniej jedną receptę. Wydruk będzie zawierał wszystkie "
                                           "recepty wystawione tego dnia co zaznaczona recepta.");
    }
    // The shared print list is emptied before the read, so a failed read leaves it empty rather
    // than holding a previous selection.
    gEReceptyLista.Wyczysc();
    const Rezultat<QList<WierszERecepty>> wiersze =
        LinieEReceptWBazie::Wiersze(dm_, kontekst_.Profil.ids, kontekst_.Pacjent.idp, true);
    if (!wiersze)
        return Rezultat<QString>::Blad(KomunikatBleduBazy(wiersze.blad()));
    for (const WierszERecepty &w : *wiersze) {
        const QString data = w.data.toString(QStringLiteral("dd-MM-yyyy"));
        // Only sent lines are kept, matched by package key when printing by package, else by the
        // day text.
        if (w.status != kStatusWyslanej || (poPakiecie ? w.kluczPakiet != pakiet : data != dzien))
            continue;
        const NameValueList linia(Teksty::Przytnij(w.tresc));
        gEReceptyLista.Dodaj(w.kluczPakiet,
                             w.pin,
                             w.data.toString(QStringLiteral("yyyyMMdd")),
                             data,
                             Teksty::Przytnij(linia.value(D::data_realizacji)),
                             linia.value(D::recepta365) == QLatin1String("T"),
                             linia.value(D::receptaZWPAPF),
                             OpisyLekow::OpisLeku(linia, false, true, true),
                             w.KluczRecepty,
                             w.typ);
    }
    // Printing by package returns an empty message even when nothing matched, so the dialog is
    // shown; printing by day with no groups returns the day in the message.
    if (gEReceptyLista.LiczbaGrup() > 0 || poPakiecie)
        return QString();
    return QStringLiteral("Brak recept do wydruku z dnia: ") + dzien;
}
