/*
 * Implements the e-referral tab's logic, turning grid rows and editor saves into database rows,
 * printouts and exchanges with the sender. Buttons, the kind menu and the ICD-9 download checks
 * come from the row status and static lists. Editing reads a row with its state and writes back
 * only if that state still holds. A send, cancellation or preview runs in this order: it clears
 * the old preview, picks up stored results through Wolny, rechecks the row, builds the query with
 * Zapytanie, claims the row and hands the run to PrzebiegWymiany, which calls Sukces.
 */
#include "edocs/ZakladkaSkierowan.h"

#include "edocs/ZakladkaERecept.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "data/ICD9List.h"
#include "data/KomunikatBazy.h"
#include "data/Konfiguracja.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/ProfilDokumentu.h"
#include "data/WyborZeSlownika.h"
#include "data/eReceptyLista.h"
#include "edocs/EdytorSkierowania.h"
#include "edocs/PoZapisieEDokumentu.h"
#include "edocs/PodgladSkierowania.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/SiatkaEDokumentow.h"
#include "edocs/WynikiZdalne.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"

#include <QFile>

namespace {

namespace D = PlikiWymiany::Dokument;
namespace Z = PlikiWymiany::Zapytanie;

// The status a row gets once the platform accepted it; send, edit and delete need an empty status
// instead.
const QString kStatusOK = QStringLiteral("OK");
const QString kTakSkierowania = QStringLiteral("Tak");
const QString kNieZapisanoSkierowania = QStringLiteral("Nie udało się zapisać skierowania.");

// Year, month and day with no separators: the form the query's date fields take.
QString dataZapytaniaSkierowan(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Day-month-year with dashes, the form shown to the user in cancellation data.
QString dataWyswietlana(const QDate &d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// The number, key and access code on separate CRLF lines plus a blank line, so the caller's
// closing sentence stands apart.
QString daneSkierowania(const QString &numer, const QString &klucz, const QString &kodDostepu)
{
    return QStringLiteral("Numer skierowania: ") + numer + QStringLiteral("\r\nKlucz skierowania: ") + klucz
           + QStringLiteral("\r\nKod dostępu: ") + kodDostepu + QStringLiteral("\r\n\r\n");
}

// What the user must note when the platform took a send or a cancellation that the database did
// not store.
QString NiezapisaneWyslanie(const QString &numer, const QString &klucz, const QString &kodDostepu, const QString &blad)
{
    // The referral exists on the platform, so the message hands the user its identifiers to keep
    // by hand.
    return KomunikatZPowodem(
        QStringLiteral("Nie udało się zapisać w bazie danych wyniku wysłanego skierowania:\r\n\r\n")
            + daneSkierowania(numer, klucz, kodDostepu)
            + QStringLiteral("Zapisz te dane - skierowanie zostało wystawione w systemie P1."),
        blad);
}

// Built like NiezapisaneWyslanie; the caller passes the row's pin as the access code.
QString NiezapisaneAnulowanie(const QString &numer, const QString &klucz, const QString &kodDostepu,
                              const QString &blad)
{
    return KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych anulowania skierowania:\r\n\r\n")
                                 + daneSkierowania(numer, klucz, kodDostepu)
                                 + QStringLiteral("Zapisz te dane - skierowanie zostało anulowane w systemie P1."),
                             blad);
}

} // namespace

const QString ZakladkaSkierowan::kPytanieAnulowania =
    QStringLiteral("Czy chcesz anulować skierowanie, które zostało już wysłane do systemu P1?");
const QString ZakladkaSkierowan::kBrakUmowy =
    QStringLiteral("Dla skierowania z refundacją należy podać Numer umowy z NFZ. Podaj numer umowy w ustawieniach "
                   "profilu!");
const QString ZakladkaSkierowan::kBrakDoWydruku = QStringLiteral("Brak skierowań do wydruku!");
const QString ZakladkaSkierowan::kBrakKluczaSkierowania =
    QStringLiteral("Nie można anulować skierowania - w programie nie zapisano jego klucza z systemu P1 (wynik "
                   "wysyłki go nie zawierał).\r\nSprawdź skierowanie w systemie P1.");
const QString ZakladkaSkierowan::kNieWyslano = QStringLiteral("Nie wysłano skierowania.");
// Built from kNieWyslano, which is defined above it: static members of one file are initialised in
// order of definition.
const QString ZakladkaSkierowan::kWysylkaWInnymProgramie =
    ZPowodem(kNieWyslano, QStringLiteral("Inny program korzystający z tej samej bazy danych wysłał lub właśnie wysyła "
                                         "to skierowanie (albo je zmienił lub usunął). Lista skierowań zostanie "
                                         "odświeżona."));
const QString ZakladkaSkierowan::kNieAnulowano = QStringLiteral("Nie anulowano skierowania.");
// Built from kNieAnulowano the same way, so it must stay below that definition.
const QString ZakladkaSkierowan::kAnulowanieWInnymProgramie =
    ZPowodem(kNieAnulowano, QStringLiteral("Inny program korzystający z tej samej bazy danych anulował lub właśnie "
                                           "anuluje to skierowanie (albo je zmienił lub usunął). Lista skierowań "
                                           "zostanie odświeżona."));
const QString ZakladkaSkierowan::kPytanieNiepewnegoAnulowania =
    QStringLiteral("Poprzednie anulowanie mogło zostać przyjęte przez platformę. Czy mimo to anulować ponownie?");
const QString ZakladkaSkierowan::kBezKluczaSkierowania =
    QStringLiteral("Wynik wysyłki nie zawiera klucza skierowania (numer skierowania: %1).\r\n\r\nSkierowanie mogło "
                   "zostać wystawione - sprawdź je w systemie P1. Na liście ma status [Wysyłka niepewna].");
const QString ZakladkaSkierowan::kPytanieICD9 = QStringLiteral(
    "Brak wszystkich komponentów programu [Słownik kodów ICD-9].\r\n\r\nCzy chcesz pobrać plik [ICD-9]?");
const QString ZakladkaSkierowan::kNazwaICD9 = QStringLiteral("Słownik kodów ICD-9");

// The context is copied, while the data module and pickup are held by reference and must outlive
// this tab and every store it hands out.
ZakladkaSkierowan::ZakladkaSkierowan(const KontekstEDokumentow &kontekst, TDataModuleFak &dm, ZalegleWyniki &zalegle)
    : kontekst_(kontekst)
    , dm_(dm)
    , zalegle_(zalegle)
{}

ZakladkaSkierowan::StanPrzyciskow ZakladkaSkierowan::UstawPrzyciskiSkierowan(const SiatkaEDokumentow &siatka,
                                                                             int wiersz) const
{
    StanPrzyciskow s;
    // With no current row every row action is off.
    if (!kontekst_.JestPacjent() || wiersz < 0 || wiersz >= siatka.LiczbaWierszy())
        return s;
    const QString status = siatka.Status(wiersz);
    // Only a row never sent (empty status) can be sent, edited or deleted.
    s.wyslij = s.edytuj = s.usun = status.isEmpty();
    // A cancel is offered for an accepted row, or again for one whose earlier cancellation ended
    // with no definite result.
    s.anuluj = status == kStatusOK || NiepewneWysylkiWBazie::AnulowanieNiepewne(status);
    s.drukuj = status == kStatusOK;
    // Copying needs only a valid row, whatever its status.
    s.kopiuj = true;
    return s;
}

QList<ZakladkaSkierowan::PozycjaRodzaju> ZakladkaSkierowan::RodzajeSkierowan()
{
    QList<PozycjaRodzaju> pozycje;
    // Each line starts with a two-digit kind and one separator character, so "12 Poradnia" gives
    // kind 12 and caption "Poradnia".
    for (const QString &linia : EdytorSkierowania::ListaRodzajow()) {
        PozycjaRodzaju p;
        // The caption is taken from the fourth character on; the 1000 only caps its length.
        p.podpis = linia.mid(3, 1000);
        p.rodzaj = linia.left(2).toInt();
        // Kinds below 50 are enabled, and of the rest only 52 and 53; a "00" separator or any line
        // whose prefix is not a number parses as 0 and is enabled as well.
        p.wlaczona = p.rodzaj < 50 || p.rodzaj == 52 || p.rodzaj == 53;
        pozycje << p;
    }
    return pozycje;
}

QString ZakladkaSkierowan::AdresICD9(const Konfiguracja::SekcjaAktualizacja &aktualizacja)
{
    return aktualizacja.Serwer + QStringLiteral("/opisy/pliki/Leki/icd9_2020_12.xml");
}

bool ZakladkaSkierowan::JestSlownikiemICD9(const QString &plik)
{
    // A refused file is no dictionary either: the download keeps the old one and offers a retry.
    ICD9List lista;
    // The file counts only if it loads without error and yields at least one code, so an empty but
    // well-formed file is refused too.
    return WyborZeSlownika::WczytajICD9(plik, lista).ok() && lista.Liczba() > 0;
}

Rezultat<int> ZakladkaSkierowan::DodajSkierowanie(int rodzaj, const QString &tytul, const QString &refundacja,
                                                  const QString &rekord)
{
    WierszSkierowania w;
    w.id_profil = kontekst_.Profil.ids;
    w.id_pacjent = kontekst_.Pacjent.idp;
    // A new row is dated on the day it is saved, not on the day the editor was opened.
    w.data = Clock::today();
    w.typ = rodzaj;
    w.nazwa = tytul.trimmed();
    w.nfz = refundacja;
    w.tresc = rekord;
    // Dodaj reports a database error as a failure, and reports false when the row was not written
    // because the profile is gone; w.ider is returned as Dodaj left it.
    const Rezultat<bool> dodano = ESkierowaniaWBazie::Dodaj(dm_, w);
    if (!dodano)
        return Rezultat<int>::Blad(
            ZakladkaERecept::NieZapisanoDlaPacjenta(dm_, w.id_pacjent, kNieZapisanoSkierowania, dodano.blad()));
    // A false result sends the user to the deleted-profile message, which names the profile from
    // the context.
    if (!*dodano)
        return Rezultat<int>::Blad(
            ProfilDokumentu::KomunikatUsuniecia(kNieZapisanoSkierowania, kontekst_.Profil.PROFIL_NAZWA));
    return w.ider;
}

Rezultat<std::optional<WierszSkierowania>> ZakladkaSkierowan::Wiersz(int ider) const
{
    Rezultat<std::optional<WierszSkierowania>> wiersz = ESkierowaniaWBazie::Wczytaj(dm_, ider);
    // A read error is rewrapped as a database message; a missing row passes through as an empty
    // optional, not an error.
    if (!wiersz)
        return Rezultat<std::optional<WierszSkierowania>>::Blad(KomunikatBleduBazy(wiersz.blad()));
    return wiersz;
}

Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>>
ZakladkaSkierowan::WierszDoEdycji(const SiatkaEDokumentow &siatka, int wiersz,
                                  const ZalegleWyniki::Dokonczenie &zalegle) const
{
    using Wynik = Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>>;
    // A row outside the grid or one already carrying a status gives success with no value, so the
    // caller simply opens nothing.
    if (wiersz < 0 || wiersz >= siatka.LiczbaWierszy() || !siatka.Status(wiersz).isEmpty())
        return std::optional<WczytanyWiersz<WierszSkierowania>>();
    // The row is read with its state, which ZmienSkierowanie later compares to refuse a write if
    // another program changed the row meanwhile.
    Wynik w = ESkierowaniaWBazie::WczytajZeStanem(dm_, siatka.Id(wiersz));
    if (!w)
        return Wynik::Blad(KomunikatBleduBazy(w.blad()));
    // A referral being sent, or whose last send may have been taken, is not edited.
    if (w->has_value() && NiepewneWysylkiWBazie::Niepewna((*w)->rekord)) {
        // A hold reason from the pickup wins; without one the generic uncertain-send message
        // naming the number is given.
        const QString wstrzymanie = zalegle.Wstrzymanie((*w)->rekord.klucz);
        return Wynik::Blad(wstrzymanie.isEmpty() ? ZakladkaERecept::NiepewnyNieDoEdycji((*w)->rekord.numer)
                                                 : wstrzymanie);
    }
    return w;
}

EdytorSkierowania::ZapisSkierowania ZakladkaSkierowan::ZapisNowegoSkierowania(int rodzaj, int &ider) const
{
    // The lambda holds a copy of this tab (shared data module and pickup, own context) and a
    // reference to ider, which must outlive the returned store.
    return EdytorSkierowania::ZapisSkierowania(
        [zakladka = *this, rodzaj, &ider](EdytorSkierowania::Zapis &zapis, SposobZapisu) mutable {
            return zakladka.DodajNoweSkierowanie(rodzaj, zapis, ider);
        },
        kNieZapisanoSkierowania);
}

EdytorSkierowania::ZapisSkierowania
ZakladkaSkierowan::ZapisEdycjiSkierowania(const WczytanyWiersz<WierszSkierowania> &skierowanie, int &ider) const
{
    // ider gets the edited row's id up front, so after an in-place save the caller already has it;
    // a save as new overwrites it.
    ider = skierowanie.rekord.ider;
    return EdytorSkierowania::ZapisSkierowania(
        [zakladka = *this, wczytany = skierowanie, &ider](EdytorSkierowania::Zapis &zapis,
                                                          SposobZapisu sposob) mutable {
            // JakoNowy re-adds the content under the loaded kind; otherwise the guarded in-place
            // write runs.
            return sposob == SposobZapisu::JakoNowy ? zakladka.DodajNoweSkierowanie(wczytany.rekord.typ, zapis, ider)
                                                    : zakladka.ZmienSkierowanie(wczytany, zapis);
        },
        kNieZapisanoSkierowania,
        true);
}

Rezultat<ZmianaWiersza> ZakladkaSkierowan::DodajNoweSkierowanie(int rodzaj, const EdytorSkierowania::Zapis &zapis,
                                                               int &ider)
{
    const Rezultat<int> dodano = DodajSkierowanie(rodzaj, zapis.tytul, zapis.refundacja, zapis.rekord);
    if (!dodano)
        return dodano.niepowodzenie();
    // ider is set only on success, so a failed add leaves the caller's value as it was.
    ider = *dodano;
    return ZmianaWiersza::Zapisana;
}

Rezultat<ZmianaWiersza> ZakladkaSkierowan::ZmienSkierowanie(WczytanyWiersz<WierszSkierowania> &wczytany,
                                                            EdytorSkierowania::Zapis &zapis)
{
    WierszSkierowania skierowanie = wczytany.rekord;
    skierowanie.id_profil = kontekst_.Profil.ids;
    skierowanie.id_pacjent = kontekst_.Pacjent.idp;
    // An edited referral is redated to today and its status and pin cleared, so it reads as a
    // fresh unsent row.
    skierowanie.data = Clock::today();
    skierowanie.nazwa = zapis.tytul.trimmed();
    skierowanie.tresc = zapis.rekord;
    skierowanie.nfz = zapis.refundacja;
    skierowanie.status.clear();
    skierowanie.pin.clear();
    StanWiersza zapisane;
    // The write goes through only if the row still matches wczytany.stan; zapisane receives the
    // state actually written.
    const Rezultat<ZmianaWiersza> zapisano =
        ESkierowaniaWBazie::ZapiszEdycjeJesliNiezmieniona(dm_, skierowanie, wczytany.stan, &zapisane);
    // A failed write is first blamed on a deleted profile if that is the case, before any other
    // explanation.
    if (!zapisano && ProfilDokumentu::Usuniety(dm_, skierowanie.id_profil))
        return Rezultat<ZmianaWiersza>::Blad(
            ProfilDokumentu::KomunikatUsuniecia(kNieZapisanoSkierowania, kontekst_.Profil.PROFIL_NAZWA));
    // The generic resolver decides between saved, changed meanwhile and refused, using the row's
    // key to tell a send made in the meantime and rereading the row for comparison.
    const Rezultat<ZmianaWiersza> zmiana = PoZapisieEDokumentu(
        zapisano,
        wczytany,
        {skierowanie, zapisane},
        &WierszSkierowania::klucz,
        [&] { return ESkierowaniaWBazie::WczytajZeStanem(dm_, skierowanie.ider); },
        kNieZapisanoSkierowania,
        ZPowodem(kNieZapisanoSkierowania, ZakladkaERecept::kWyslanyWMiedzyczasie));
    // When another program changed the row, the editor's content is replaced by wczytany's title,
    // refund and content, so the user sees that version before choosing to overwrite.
    if (zmiana && *zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie)
        zapis = EdytorSkierowania::Zapis{wczytany.rekord.nazwa, wczytany.rekord.nfz, wczytany.rekord.tresc};
    return zmiana;
}

Rezultat<bool> ZakladkaSkierowan::SkierowanieDrukuj(int ider)
{
    const Rezultat<std::optional<WierszSkierowania>> wiersz = Wiersz(ider);
    if (!wiersz)
        return Rezultat<bool>::Blad(wiersz.blad());
    if (!wiersz->has_value())
        return Rezultat<bool>(false);
    const WierszSkierowania &w = **wiersz;
    // The list is cleared before the status test, so a row that is not accepted leaves it empty.
    gEReceptyLista.Wyczysc();
    if (w.status != kStatusOK)
        return Rezultat<bool>(false);
    gEReceptyLista.Dodaj(w.klucz,
                         w.pin,
                         dataZapytaniaSkierowan(w.data),
                         dataWyswietlana(w.data),
                         QString(),
                         false,
                         QString(),
                         w.tresc,
                         w.klucz,
                         QString::number(w.typ));
    return Rezultat<bool>(true);
}

QString ZakladkaSkierowan::StronaSkierowania(const Konfiguracja::SekcjaFoldery &foldery, const QString &numerDokumentu)
{
    QString nazwa = numerDokumentu;
    // Anything but ASCII letters, digits, "-" and "_" becomes "_": "AB/12 3" gives
    // "skierowanie_AB_12_3.html", and an empty number gives "skierowanie_.html".
    for (QChar &z : nazwa) {
        const bool dozwolony =
            (z >= QLatin1Char('0') && z <= QLatin1Char('9')) || (z >= QLatin1Char('A') && z <= QLatin1Char('Z'))
            || (z >= QLatin1Char('a') && z <= QLatin1Char('z')) || z == QLatin1Char('-') || z == QLatin1Char('_');
        if (!dozwolony)
            z = QLatin1Char('_');
    }
    return WymianaZNadawca::FolderZapytan(foldery) + QStringLiteral("skierowanie_") + nazwa + QStringLiteral(".html");
}

void ZakladkaSkierowan::PodgladSkierowania(const Konfiguracja::SekcjaFoldery &foldery, bool otworz,
                                           const QString &strona, const Interakcja &interakcja)
{
    const Rezultat<bool> wyrenderowano = PodgladSkierowania::Renderuj(foldery, strona);
    // A render error is shown; a render that reports false opens nothing and says nothing.
    if (!wyrenderowano)
        interakcja.komunikat(wyrenderowano.blad());
    else if (otworz && *wyrenderowano)
        interakcja.otworzStrone(PodgladSkierowania::Strona(foldery, strona));
}

NameValueList ZakladkaSkierowan::Zapytanie(Tryb tryb, const WierszSkierowania &w, const NameValueList &poczatek) const
{
    // The query starts from the caller's header with patient and profile data, then gets the
    // referral fields.
    NameValueList z = poczatek;
    // In remote mode the result is also to be stored by the sender.
    if (kontekst_.TrybZdalny)
        z.setValue(Z::zapiszRecepte, kTakSkierowania);
    z.append(Z::skierowanie, kTakSkierowania);
    z.append(Z::recepty_ilosc, QStringLiteral("1"));
    z.append(D::klucz(1, D::data_wystawienia),
             dataZapytaniaSkierowan(tryb == Tryb::Podglad ? w.data : Clock::today()));
    z.append(Z::szablonSkierowania, QString::number(w.typ));
    if (tryb == Tryb::Podglad) {
        z.append(Z::GenerowaniePodglad, kTakSkierowania);
        z.append(Z::numerDokumentu, w.numer);
    }
    // A cancellation carries only the referral's identifiers and dates, never its content.
    if (tryb == Tryb::Anuluj) {
        z.append(Z::skierowanieAnulowanie, kTakSkierowania);
        z.append(Z::anulowanaReceptaKlucz, w.klucz);
        z.append(Z::anulowanaReceptaDataDisplay, dataWyswietlana(w.data));
        z.append(Z::anulowanaReceptaData, dataZapytaniaSkierowan(w.data));
        z.append(Z::anulowanaReceptaNumer, w.numer);
    } else {
        // A send or preview appends each line of the trimmed stored content after the fields
        // above.
        const NameValueList rekord(Teksty::Przytnij(w.tresc));
        for (const QString &linia : rekord.lines())
            z.appendLine(linia);
    }
    return z;
}

void ZakladkaSkierowan::SkierowanieWyslij(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz,
                                          const Interakcja &interakcja)
{
    // An old preview document is removed first, so Sukces opens a preview only if this run built a
    // new one.
    QFile::remove(WymianaZNadawca::FolderZapytan(kontekst_.Ustawienia.Foldery) + PodgladSkierowania::kDokument);
    bool wInnymFolderze = false;
    // A preview claims nothing, so it skips the pickup and hold check.
    if (tryb != Tryb::Podglad && !Wolny(tryb, siatka, wiersz, interakcja, &wInnymFolderze))
        return;
    const QString status = siatka.Status(wiersz);
    // A cancellation that left no definite result may be repeated, after its own question.
    if (tryb == Tryb::Anuluj
        && !interakcja.pytanie(NiepewneWysylkiWBazie::AnulowanieNiepewne(status)
                                   ? ZalegleWyniki::Pytanie(kPytanieNiepewnegoAnulowania, wInnymFolderze)
                                   : kPytanieAnulowania))
        return;
    const Rezultat<std::optional<WierszSkierowania>> wczytany = Wiersz(siatka.Id(wiersz));
    if (!wczytany) {
        interakcja.komunikat(wczytany.blad());
        return;
    }
    if (!wczytany->has_value())
        return;
    const WierszSkierowania &w = **wczytany;
    // The database row is compared with what the grid showed: if the grid showed an empty status
    // but the row now reads "OK", or (for a send) its key differs, another program acted and the
    // run stops.
    const bool zmiana =
        tryb != Tryb::Podglad && (w.status != status || (tryb == Tryb::Wyslij && w.klucz != siatka.Klucz(wiersz)));
    if (zmiana) {
        interakcja.komunikat(tryb == Tryb::Wyslij ? kWysylkaWInnymProgramie : kAnulowanieWInnymProgramie);
        // The list is refilled and kept on the same row id.
        interakcja.odswiezListe(w.ider);
        return;
    }
    // An empty key would go out as the cancelled referral's key.
    if (tryb == Tryb::Anuluj && Teksty::Przytnij(w.klucz).isEmpty()) {
        interakcja.komunikat(kBrakKluczaSkierowania);
        return;
    }
    // Only a send checks for an uncertain earlier send; a cancellation handled its uncertain case
    // in its question.
    const bool niepewna = tryb == Tryb::Wyslij && NiepewneWysylkiWBazie::Niepewna(w);
    if (niepewna && !interakcja.pytanie(ZalegleWyniki::Pytanie(WymianaZNadawca::kPytanieNiepewnej, wInnymFolderze)))
        return;
    // While a question stood open another program may have begun to send or cancel it: it is looked at again.
    if ((tryb == Tryb::Anuluj || niepewna) && !Wolny(tryb, siatka, wiersz, interakcja))
        return;
    WymianaZNadawca wymiana(kontekst_.Pacjent, kontekst_.Profil, kontekst_.Ustawienia.Foldery);
    NameValueList poczatek = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    // Each message about missing patient data is shown before the run stops.
    if (!wymiana.DodajDanePacjenta(poczatek, &komunikaty)) {
        for (const QString &k : std::as_const(komunikaty))
            interakcja.komunikat(k);
        return;
    }
    QString komunikat;
    if (!WymianaZNadawca::SprawdzProfil(poczatek, false, &komunikat)) {
        interakcja.komunikat(komunikat);
        return;
    }
    const NameValueList z = Zapytanie(tryb, w, poczatek);
    const QString szablon = z.value(Z::szablonSkierowania);
    // A refunded referral needs a contract number, except for templates 31 and 32.
    if (z.value(Z::refundacja) == kTakSkierowania && z.value(Z::refundacja_umowa_skierowanie).isEmpty()
        && szablon != QLatin1String("31") && szablon != QLatin1String("32")) {
        interakcja.komunikat(kBrakUmowy);
        return;
    }
    // A preview issues nothing, so it claims nothing.
    std::optional<ZajecieWierszy> zajecie;
    if (tryb != Tryb::Podglad) {
        // A send claims the row by its key and a cancellation by its status, the same columns
        // Wolny checked, so the claim fails if the row no longer reads that way.
        zajecie.emplace(dm_,
                        tryb == Tryb::Wyslij ? ZajecieWierszy::Rodzaj::WysylkaSkierowania
                                             : ZajecieWierszy::Rodzaj::AnulowanieSkierowania);
        zajecie->UstawPacjenta(kontekst_.Pacjent);
        zajecie->Dodaj(w.ider,
                       tryb == Tryb::Wyslij ? w.klucz : w.status,
                       w.nazwa + (w.numer.isEmpty() ? QString() : QStringLiteral(" (numer skierowania: ") + w.numer + QLatin1Char(')')));
    }
    const PrzebiegWymiany::Operacja operacja{
        .nieZrobiono = tryb == Tryb::Wyslij ? kNieWyslano : kNieAnulowano,
        .wInnymProgramie = tryb == Tryb::Wyslij ? kWysylkaWInnymProgramie : kAnulowanieWInnymProgramie,
        .profilUsuniety = ProfilDokumentu::KomunikatUsuniecia(tryb == Tryb::Wyslij ? kNieWyslano : kNieAnulowano,
                                                              kontekst_.Profil.PROFIL_NAZWA),
        .etykietaParametrow = WymianaZNadawca::kEtykietaParametrowAnulowania,
        .idOdswiezenia = -1};
    PrzebiegWymiany(wymiana)
        .Wykonaj(std::move(zajecie),
                 z,
                 operacja,
                 {interakcja.komunikat, interakcja.pokazBlad, interakcja.odswiezListe},
                 [&](const WymianaZNadawca::Wynik &wynik,
                     const QString &uwaga,
                     const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis) {
                     // When the keys came without a result file, they are shown so the user can
                     // note the key and access code.
                     if (uwaga == WymianaZNadawca::kKluczeBezPlikuWyniku)
                         interakcja.komunikat(uwaga + QStringLiteral("\r\n\r\nKlucz skierowania: ")
                                              + wynik.KluczPakietuRecept + QStringLiteral("\r\nKod dostępu: ")
                                              + wynik.KodPakietuRecept);
                     // A StatusInfo beside success says what the result could not keep.
                     else if (!uwaga.isEmpty())
                         interakcja.komunikat(uwaga);
                     // Sukces runs after any note, inside the exchange sequence.
                     Sukces(tryb, w, wynik, zapis, interakcja);
                 });
}

bool ZakladkaSkierowan::Wolny(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja,
                              bool *wInnymFolderze)
{
    // What earlier runs left unstored is stored before anything is asked or sent.
    const ZalegleWyniki::Dokonczenie zalegle =
        zalegle_.Dokoncz(dm_, kontekst_.Ustawienia.Foldery, interakcja.komunikat);
    // If the pickup changed anything, the grid is stale: the list is refilled on this row and the
    // action stops, to be started again.
    if (zalegle.zmiana) {
        interakcja.odswiezListe(siatka.Id(wiersz));
        return false;
    }
    // A row whose own result still waits to be stored is blocked until that store succeeds.
    if (zalegle.skierowania.contains(siatka.Id(wiersz))) {
        interakcja.komunikat(ZalegleWyniki::kCzekaNaZapis);
        return false;
    }
    // The column its claim marks, as the list read it: the send checks it reads so still.
    const QString oznaczenie = tryb == Tryb::Wyslij ? siatka.Klucz(wiersz) : siatka.Status(wiersz);
    if (wInnymFolderze)
        *wInnymFolderze = zalegle.obce.contains(oznaczenie);
    // A non-empty hold reason from a live run in another program blocks the action and is shown.
    if (const QString wstrzymanie = zalegle.Wstrzymanie(oznaczenie); !wstrzymanie.isEmpty()) {
        interakcja.komunikat(wstrzymanie);
        return false;
    }
    return true;
}

void ZakladkaSkierowan::Sukces(Tryb tryb, const WierszSkierowania &w, const WymianaZNadawca::Wynik &wynik,
                               const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis,
                               const Interakcja &interakcja)
{
    const QString folder = WymianaZNadawca::FolderZapytan(kontekst_.Ustawienia.Foldery);
    if (tryb == Tryb::Podglad) {
        // Only a document built by this run exists, since the old one was removed at the start; it
        // opens as the default page.
        if (QFile::exists(folder + PodgladSkierowania::kDokument))
            PodgladSkierowania(kontekst_.Ustawienia.Foldery, true, QString(), interakcja);
        return;
    }
    // It reads zapis's value without a check, so for a send or cancellation the caller must pass
    // one; it counts as stored only if the store succeeded and listed at least one row.
    const bool zapisane = *zapis && !(*zapis)->zapisane.isEmpty();
    if (tryb == Tryb::Anuluj) {
        // A failed store after an accepted cancellation gives the user the number, key and pin to
        // keep.
        if (!*zapis)
            interakcja.komunikat(NiezapisaneAnulowanie(w.numer, w.klucz, w.pin, zapis->blad()));
        else if (zapisane && kontekst_.TrybZdalny)
            UsunDaneLek(kontekst_.WynikiZdalne, w.ider);
        return;
    }
    const QString strona = StronaSkierowania(kontekst_.Ustawienia.Foldery, wynik.DocumentNumer);
    // The built document is rendered into its per-number page without opening it, so the page
    // stays for later viewing.
    PodgladSkierowania(kontekst_.Ustawienia.Foldery, false, strona, interakcja);
    // A referral whose key the answer lacks is not stored as issued: it stays uncertain.
    if (Teksty::Przytnij(wynik.KluczPakietuRecept).isEmpty())
        interakcja.komunikat(kBezKluczaSkierowania.arg(wynik.DocumentNumer));
    else if (!*zapis)
        interakcja.komunikat(NiezapisaneWyslanie(
            wynik.DocumentNumer, wynik.KluczPakietuRecept, wynik.KodPakietuRecept, zapis->blad()));
    else if (zapisane && kontekst_.TrybZdalny)
        DodajDaneLek(kontekst_.WynikiZdalne, w.ider, w.nazwa, strona, wynik.KodPakietuRecept);
}
