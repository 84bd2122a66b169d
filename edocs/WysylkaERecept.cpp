/*
 * Sends e-prescriptions to the platform through the sender program, verifies them, and cancels
 * sent ones. ButtonSendEReceptaClick runs a fixed sequence: it checks the patient, the grid and
 * the sender; finishes pending results; builds the request from block A, the patient block and the
 * profile checks; re-reads the lines and compares them with the grid; and drops held and uncertain
 * lines. Each remaining line is then rewritten by ZmienLinie under its number prefix, the rows are
 * claimed, and PrzebiegWymiany runs the exchange. ZapiszWyslanie reports its outcome.
 * ButtonAnulujRecepteClick follows the same pattern for one sent row, calling DoAnulowania before
 * and after its question.
 */
#include "edocs/WysylkaERecept.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/PodzialOpakowania.h"
#include "data/ProfilDokumentu.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "edocs/OpisyLekow.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/SiatkaEDokumentow.h"
#include "edocs/WynikiZdalne.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/DaneLeku.h"
#include "issuing/RekordLeku.h"

#include <algorithm>
#include <iterator>

namespace {

namespace D = PlikiWymiany::Dokument;
namespace Z = PlikiWymiany::Zapytanie;

// The grid status of a sent prescription; only such a row, or one whose cancellation is uncertain,
// may be cancelled.
const QString kOK = QStringLiteral("OK");

// The request's eight-digit year-month-day form, the same one ustawDaty parses back with
// QDate::fromString.
QString dataZapytania(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Empty when the line passes. Only a line whose payment is not "100%" is checked. The profile's
// payer code is checked first, then the patient's NFZ branch, and the first failure's message is
// returned.
QString sprawdzRefundacje(const NameValueList &linia, const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent)
{
    if (linia.value(D::lek_odplatnosc) == QLatin1String("100%"))
        return {};
    if (profil.BrakKoduPlatnika())
        return QStringLiteral("Recepta ma odpłatność inną niż 100% a w ustawieniach profilu nie określono Oddziału NFZ "
                              "z którym podpisano umowę na wystawianie recep refundowanych.\r\nPopraw dane w "
                              "ustawieniach profilu!");
    if (!SprawdzKodNFZ(pacjent.oddzialNFZ))
        return QStringLiteral("Recepta ma odpłatność inną niż 100% a nie określono prawidłowego Oddziału NFZ "
                              "pacjenta.\r\nPopraw dane pacjenta i wskaż prawidłowy numer Oddziału NFZ!");
    return {};
}

// A stored line whose package size is no positive whole number is corrected in the editor before
// it is issued.
QString sprawdzWielkosc(const NameValueList &linia)
{
    // A compounded line (kind "R") has no package size to check; any other line passes only when
    // its size reads as a size.
    if (linia.value(D::receptaRodzaj) == QLatin1String("R")
        || PodzialOpakowania::JestWielkoscia(linia.value(D::lek_opakowanieWielkosc)))
        return {};
    return ZPowodem(
        QStringLiteral("Nie można wysłać leku [%1].").arg(linia.value(D::lek_nazwa)),
        QStringLiteral("Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!"));
}

// A stored line whose number of packages (of a compounded drug: of containers) is no number greater
// than zero is corrected in the editor before it is issued.
QString sprawdzLiczbe(const NameValueList &linia)
{
    // A compounded line counts its containers in a field of its own, so both the field read and
    // the message differ by kind.
    const bool receptura = linia.value(D::receptaRodzaj) == QLatin1String("R");
    if (RekordLeku::JestLiczbaOpakowan(linia.value(receptura ? D::lek_receptura_opakowanie_ilosc : D::lek_liczba)))
        return {};
    return ZPowodem(QStringLiteral("Nie można wysłać leku [%1].").arg(linia.value(D::lek_nazwa)),
                    receptura ? DaneLeku::kLiczbaOpakowanReceptury : DaneLeku::kLiczbaOpakowan);
}

QString sprawdzAdresWystawcy(const NameValueList &linia, const _ReceptaWystawcaInfo &profil)
{
    // Only the modes "1" and "2" need the issuer's home address; any other value, empty included,
    // passes.
    const QString tryb = linia.value(D::receptaZWPAPF);
    if (tryb != QLatin1String("1") && tryb != QLatin1String("2"))
        return {};
    const NameValueList ustawienia(profil.ereceptadane);
    for (const QLatin1String k : {Z::miasto_zamieszkania_wystawcy,
                                  Z::kod_pocztowy_zamieszkania_wystawcy,
                                  Z::ulica_zamieszkania_wystawcy,
                                  Z::numerDomu_zamieszkania_wystawcy,
                                  Z::numerTelefonu_zamieszkania_wystawcy}) {
        // Every one of the five address and phone settings must be filled; the first empty one
        // gives the message.
        if (ustawienia.value(k).isEmpty())
            return QStringLiteral("Dla recept [pro auctore | pro familiae] wymagane jest podanie adresu zamieszkania "
                                  "wystawcy recepty oraz numeru telefonu.\r\n\r\nWypełnij sekcje [Adres zamieszkania "
                                  "wystawcy recept] w ustawieniach profilu!");
    }
    return {};
}

// Sets the issue and validity dates; the message when the realisation date is not after today.
QString ustawDaty(NameValueList &linia, const QDate &dzis)
{
    // The issue date is always today, and it is set even when the realisation check below fails.
    linia.setValue(D::data_wystawienia, dataZapytania(dzis));
    const bool dni365 = linia.value(D::recepta365) == QLatin1String("T");
    // The default end is a year from today; it changes only for a 365-day line that has a
    // realisation date.
    QDate koniec = dzis.addDays(365);
    const QString realizacja = linia.value(D::data_realizacji);
    if (!realizacja.isEmpty()) {
        const QDate data = QDate::fromString(realizacja, QStringLiteral("yyyyMMdd"));
        // An unparsable realisation date counts as invalid, and so does today itself: the date
        // must be at least tomorrow.
        if (!data.isValid() || data <= dzis)
            return QStringLiteral("Recepta na lek: [") + linia.value(D::lek_nazwa)
                   + QStringLiteral(
                       "] ma nieprawidłową datę realizacji (data realizacji musi być późniejsza niż dziś)!");
        if (dni365)
            koniec = data.addDays(365);
    }
    // Only a 365-day line carries the end date to the sender, but the display text is always set.
    // Example: a non-365 line with a realisation date a week ahead shows today plus 365 days; a
    // 365-day line shows that realisation date plus 365 days.
    linia.setValue(D::data_realizacji_do, dni365 ? dataZapytania(koniec) : QString());
    linia.setValue(D::data_realizacji_do_display, DataSlownie(koniec));
    return {};
}

// Whether a line the grid shows unsent (the chosen one, or every one for wiersz -1) reads otherwise
// now: another program sent, claimed, changed or deleted it since the list was filled.
bool zmienioneWMiedzyczasie(const SiatkaEDokumentow &siatka, int wiersz, const QList<WierszERecepty> &wiersze)
{
    for (int i = 0; i < siatka.LiczbaWierszy(); ++i) {
        // Rows with a status were never offered for sending. With a chosen row, only that row is
        // compared.
        if ((wiersz >= 0 && i != wiersz) || !siatka.Status(i).isEmpty())
            continue;
        const auto w = std::find_if(
            wiersze.cbegin(), wiersze.cend(), [&siatka, i](const WierszERecepty &w) { return w.ider == siatka.Id(i); });
        // The row counts as changed when it is gone from the data, now has a status, or has
        // another package key than the grid shows.
        if (w == wiersze.cend() || !w->status.isEmpty() || w->kluczPakiet != siatka.Klucz(i))
            return true;
    }
    return false;
}

// Takes the lines that meet warunek out of doWyslania and gives them, in their order.
template <typename Warunek>
QList<WierszERecepty> wytnij(QList<WierszERecepty> &doWyslania, Warunek warunek)
{
    QList<WierszERecepty> wyciete;
    // Copying before removing keeps the taken lines in their original order. The condition is
    // evaluated twice for each line, so it must give the same answer both times.
    std::copy_if(doWyslania.cbegin(), doWyslania.cend(), std::back_inserter(wyciete), warunek);
    doWyslania.removeIf(warunek);
    return wyciete;
}

// A line as the messages about left-out lines name it.
QString opisLinii(const WierszERecepty &w)
{
    // The stored content is trimmed before it is parsed into lines for the description.
    return OpisyLekow::OpisLeku(NameValueList(Teksty::Przytnij(w.tresc)), true, false, false);
}

// Takes the lines that meet wstrzymana out of a send: a send of one line is refused with odmowa, a send of
// every line goes on without them and names them under naglowek. False when nothing is left to send.
template <typename Warunek>
// Lines refused for one reason: a send of one tells odmowa of it; "Wyślij wszystkie" sends the others and names them
// under naglowek, and under them what dopisek gives of them.
bool pomin(QList<WierszERecepty> &doWyslania, bool wszystkie, Warunek wstrzymana,
           const std::function<QString(const WierszERecepty &)> &odmowa, const QString &naglowek,
           const std::function<void(const QString &)> &komunikat,
           const std::function<QString(const QList<WierszERecepty> &)> &dopisek = {})
{
    // Nothing meets the condition, so the send goes on untouched.
    const auto pierwsza = std::find_if(doWyslania.cbegin(), doWyslania.cend(), wstrzymana);
    if (pierwsza == doWyslania.cend())
        return true;
    // A send of one line is stopped by the first held line's refusal, and nothing is taken out.
    if (!wszystkie) {
        komunikat(odmowa(*pierwsza));
        return false;
    }
    const QList<WierszERecepty> wyciete = wytnij(doWyslania, wstrzymana);
    QString pominiete;
    for (const WierszERecepty &w : wyciete)
        pominiete += opisLinii(w) + QStringLiteral("\r\n");
    const QString dalej = dopisek ? dopisek(wyciete) : QString();
    komunikat(naglowek + QStringLiteral("\r\n\r\n") + pominiete.trimmed()
              + (dalej.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + dalej));
    // The message is shown even when no lines remain; false then stops the send.
    return !doWyslania.isEmpty();
}

// The lines a send reads: every line of the profile and patient, oldest first, or the chosen one.
Rezultat<QList<WierszERecepty>> linieDoWyslania(TDataModuleFak &dm, const KontekstEDokumentow &kontekst, bool wszystkie,
                                                int idWybranego)
{
    if (wszystkie)
        return LinieEReceptWBazie::Wiersze(dm, kontekst.Profil.ids, kontekst.Pacjent.idp, false);
    // A database failure is passed on. A chosen row that no longer exists gives an empty list,
    // which a send then reports as changed elsewhere and a verification reports as nothing to
    // send.
    const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(dm, idWybranego);
    if (!w)
        return Rezultat<QList<WierszERecepty>>::Blad(w.blad());
    return w->has_value() ? QList<WierszERecepty>{**w} : QList<WierszERecepty>();
}

} // namespace

const QString WysylkaERecept::kWyslana =
    QStringLiteral("Nie można ponownie wysłać recepty już wysłanej lub recepty anulowanej!");
const QString WysylkaERecept::kPonadPiec = QStringLiteral(
    "Do wysłania jest więcej niż 5 leków. Zostanie wysłanych tylko 5.\r\n\r\nAby wysłać pozostałe leki po "
    "zakończonej operacji pownownie wybierz funkcję Wyślij e-recepty!");
const QString WysylkaERecept::kZweryfikowana = QStringLiteral("Recepta została prawidłowo zweryfikowana!");
const QString WysylkaERecept::kTylkoWyslana =
    QStringLiteral("Anulować można tylko receptę, która została wysłana do systemu P1!");
const QString WysylkaERecept::kPytanieAnulowania =
    QStringLiteral("Czy chcesz anulować receptę, która została wysłana już do systemu P1?");
const QString WysylkaERecept::kNieWyslano = QStringLiteral("Nie wysłano recept.");
// Built from kNieWyslano, which is defined above it in this file, so that constant is already
// initialised when this one is made; the message opens with the failure.
const QString WysylkaERecept::kWysylkaWInnymProgramie =
    ZPowodem(kNieWyslano, QStringLiteral("Inny program korzystający z tej samej bazy danych wysłał lub właśnie "
                                         "wysyła receptę z tej wysyłki (albo ją zmienił lub usunął). Lista recept "
                                         "zostanie odświeżona."));
const QString WysylkaERecept::kBezKluczaRecepty = QStringLiteral("Wynik wysyłki nie zawiera klucza recepty:");
const QString WysylkaERecept::kSprawdzBezKlucza =
    QStringLiteral("Recepta mogła zostać wystawiona - sprawdź ją w systemie P1. Na liście ma status [Wysyłka "
                   "niepewna].");
const QString WysylkaERecept::kNieAnulowano = QStringLiteral("Nie anulowano recepty.");
// Built in the same way from kNieAnulowano, which is defined above it.
const QString WysylkaERecept::kAnulowanieWInnymProgramie =
    ZPowodem(kNieAnulowano, QStringLiteral("Inny program korzystający z tej samej bazy danych anulował lub właśnie "
                                           "anuluje tę receptę (albo ją zmienił lub usunął). Lista recept zostanie "
                                           "odświeżona."));
const QString WysylkaERecept::kPytanieNiepewnegoAnulowania =
    QStringLiteral("Poprzednie anulowanie mogło zostać przyjęte przez platformę. Czy mimo to anulować ponownie?");
// %1 takes the paragraphs that PominNiepewne puts together.
const QString WysylkaERecept::kPytanieNiepewnych =
    QStringLiteral("Poprzednia wysyłka mogła zostać przyjęta przez platformę:\r\n\r\n%1\r\n\r\nCzy mimo to "
                   "wysłać ponownie?");
const QString WysylkaERecept::kPominieteNiepewne =
    QStringLiteral("Recepty, których poprzednia wysyłka mogła zostać przyjęta przez platformę, nie zostaną wysłane "
                   "ponownie. Pominięto:");
const QString WysylkaERecept::kPominieteCzekajace =
    QStringLiteral("Recepty, których wynik poprzedniej wysyłki do systemu P1 jest zachowany w pliku, ale nie został "
                   "jeszcze zapisany w bazie danych, nie zostaną wysłane ponownie. Pominięto:");
const QString WysylkaERecept::kPominieteTrwajace =
    QStringLiteral("Recepty, które inny program korzystający z tej samej bazy danych właśnie wysyła do systemu P1, nie "
                   "zostaną teraz wysłane - poczekaj na wynik tamtej wysyłki. Pominięto:");
const QString WysylkaERecept::kPominieteNiesprawdzone =
    QStringLiteral("Recepty, o których nie wiadomo, czy inny program korzystający z tej samej bazy danych nie wysyła "
                   "ich właśnie do systemu P1 (nie można sprawdzić blokady jego wysyłki), nie zostaną teraz wysłane. "
                   "Pominięto:");
const QString WysylkaERecept::kBrakKluczaRecepty =
    QStringLiteral("Nie można anulować recepty - w programie nie zapisano jej klucza z systemu P1 (wynik wysyłki go "
                   "nie zawierał).\r\nSprawdź receptę w systemie P1.");

WysylkaERecept::WysylkaERecept(const KontekstEDokumentow &kontekst, TDataModuleFak &dm, ZalegleWyniki &zalegle)
    : kontekst_(kontekst)
    , dm_(dm)
    , zalegle_(zalegle)
{}

void WysylkaERecept::PodzielOpakowanie(NameValueList &linia)
{
    const QString opakowanie = linia.value(D::lek_opakowanie);
    // Only a combined package text is split. A line that already has a unit, or has no package
    // text, stays as it is.
    if (opakowanie.isEmpty() || !linia.value(D::lek_opakowanieWielkoscJednostka).isEmpty())
        return;
    const PodzialOpakowania podzial = PodzialOpakowania::Podziel(opakowanie);
    // The combined field is cleared so that the sender gets only the unit and the size.
    linia.setValue(D::lek_opakowanie, QString());
    linia.setValue(D::lek_opakowanieWielkoscJednostka, podzial.jednostka);
    linia.setValue(D::lek_opakowanieWielkosc, podzial.wielkosc);
}

QString WysylkaERecept::ZmienLinie(NameValueList &linia, int ider, const QString &idrl,
                                   const _ReceptaWystawcaInfo &profil, const _PacjentInfo &pacjent, const QDate &dzis)
{
    // The row id goes with the line, so the document can be traced back to its database row.
    linia.append(D::dbid, QString::number(ider));
    // A line without an EAN gets thirteen zeros and no drug id. The drug id is added only when
    // there is a real EAN and the lookup found one.
    if (linia.value(D::lek_ean).isEmpty())
        linia.setValue(D::lek_ean, QStringLiteral("0000000000000"));
    else if (!idrl.isEmpty())
        linia.append(D::lek_idrl, idrl);
    // The checks run in a fixed order and the first failure wins. The dates are set only when the
    // refund and address checks pass.
    QString komunikat = sprawdzRefundacje(linia, profil, pacjent);
    if (komunikat.isEmpty())
        komunikat = sprawdzAdresWystawcy(linia, profil);
    if (komunikat.isEmpty())
        komunikat = ustawDaty(linia, dzis);
    if (!komunikat.isEmpty())
        return komunikat;
    // A line that names no package is left to the sender as it was.
    const bool zOpakowaniem = !linia.value(D::lek_opakowanie).isEmpty()
                              || !linia.value(D::lek_opakowanieWielkosc).isEmpty();
    PodzielOpakowanie(linia);
    komunikat = zOpakowaniem ? sprawdzWielkosc(linia) : QString();
    // The package count is checked on every line; the size only when the line names a package.
    return komunikat.isEmpty() ? sprawdzLiczbe(linia) : komunikat;
}

void WysylkaERecept::ButtonSendEReceptaClick(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz,
                                             const Interakcja &interakcja)
{
    if (!kontekst_.JestPacjent()) {
        interakcja.komunikat(QStringLiteral("Wybierz pacjenta z bazy!"));
        interakcja.wybierzPacjenta();
        return;
    }
    if (siatka.LiczbaWierszy() == 0) {
        interakcja.komunikat(
            QStringLiteral("Wybierz recepte/lek do wysłania. Aby dodać nowy lek kliknj na przycisk +Rp "
                           "lub +Rpw)!"));
        return;
    }
    // A row index outside the grid counts as no chosen row. "Send all" ignores the chosen row's
    // status, because it sends only unsent rows.
    const bool wybrany = wiersz >= 0 && wiersz < siatka.LiczbaWierszy();
    if (tryb != Tryb::WyslijWszystkie && wybrany && !siatka.Status(wiersz).isEmpty()) {
        interakcja.komunikat(kWyslana);
        return;
    }
    // The sender is checked before pending results are finished or the request is built.
    if (const Rezultat<> nadawca = WymianaZNadawca::JestNadawca(kontekst_.Ustawienia.Foldery); !nadawca) {
        interakcja.komunikat(nadawca.blad());
        return;
    }
    // Pending results may change rows. When they do, the list has been refreshed and the send
    // stops, so the user acts on the new list.
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle =
        DokonczZalegle(wybrany ? siatka.Id(wiersz) : -1, interakcja);
    if (!zalegle)
        return;
    WymianaZNadawca wymiana(kontekst_.Pacjent, kontekst_.Profil, kontekst_.Ustawienia.Foldery);
    NameValueList zapytanie = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    // Every message of the failed patient check is shown, one after another.
    if (!wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) {
        for (const QString &k : std::as_const(komunikaty))
            interakcja.komunikat(k);
        return;
    }
    QString komunikat;
    // true asks for both profile checks, because a send or verification needs the full profile.
    if (!WymianaZNadawca::SprawdzProfil(zapytanie, true, &komunikat)) {
        interakcja.komunikat(komunikat);
        return;
    }
    const int idWybranego = wybrany ? siatka.Id(wiersz) : -1;
    const Rezultat<QList<WierszERecepty>> wiersze =
        linieDoWyslania(dm_, kontekst_, tryb == Tryb::WyslijWszystkie, idWybranego);
    if (!wiersze) {
        interakcja.komunikat(KomunikatBleduBazy(wiersze.blad()));
        return;
    }
    const bool wysylka = tryb != Tryb::Weryfikuj;
    // A verification issues nothing, so it does not compare the grid with the data.
    if (wysylka && zmienioneWMiedzyczasie(siatka, tryb == Tryb::WyslijWszystkie ? -1 : wiersz, *wiersze)) {
        interakcja.komunikat(kWysylkaWInnymProgramie);
        interakcja.odswiezListe(idWybranego);
        return;
    }
    const QDate dzis = Clock::today();
    QList<WierszERecepty> doWyslania;
    // Only rows without a status go forward; rows already sent or cancelled are dropped without a
    // message.
    for (const WierszERecepty &w : *wiersze) {
        if (w.status.isEmpty())
            doWyslania << w;
    }
    // The held lines are dropped first and the uncertain ones after. Thanks to the short-circuit,
    // PominNiepewne runs only when lines remain, and either returning false ends the send.
    if (wysylka
        && (!PominWstrzymane(doWyslania, tryb == Tryb::WyslijWszystkie, *zalegle, interakcja)
            || !PominNiepewne(doWyslania, tryb == Tryb::WyslijWszystkie, idWybranego, zalegle->obce, interakcja)))
        return;
    QList<Linia> linie;
    for (const WierszERecepty &w : std::as_const(doWyslania)) {
        // Lines beyond kMaksLinii are left out. The message is shown once, and the lines taken so
        // far are sent.
        if (linie.size() == kMaksLinii) {
            interakcja.komunikat(kPonadPiec);
            break;
        }
        NameValueList linia(Teksty::Przytnij(w.tresc));
        // The second description, with the line flag, is what messages and the claim name the line
        // by.
        linie.append({w.ider,
                      OpisyLekow::OpisLeku(linia, false, false, false),
                      OpisyLekow::OpisLeku(linia, true, false, false),
                      w.kluczPakiet});
        // A failed drug-id lookup stops the whole send before anything is claimed or written.
        const Rezultat<std::optional<QString>> idrl = dm_.IdLekuPoEAN(linia.value(D::lek_ean));
        if (!idrl) {
            interakcja.komunikat(KomunikatBleduBazy(idrl.blad()));
            return;
        }
        // One faulty line stops the whole send, even under "send all", and its message names the
        // line.
        komunikat = ZmienLinie(linia, w.ider, idrl->value_or(QString()), kontekst_.Profil, kontekst_.Pacjent, dzis);
        if (!komunikat.isEmpty()) {
            interakcja.komunikat(komunikat);
            return;
        }
        // The prefix is the line's number counted from 1, taken after the append. The first line's
        // keys read "1_…" and the third's "3_…", so the answers map back in order.
        const QString prefiks = QString::number(linie.size()) + QLatin1Char('_');
        for (const QString &l : linia.lines())
            zapytanie.appendLine(prefiks + l);
    }
    // Every line was dropped, or the list was empty from the start.
    if (linie.isEmpty()) {
        interakcja.komunikat(QStringLiteral("Brak recept do wysłania lub weryfikacji!"));
        return;
    }
    // The count and the verification flag follow the numbered lines.
    zapytanie.append(Z::recepty_ilosc, QString::number(linie.size()));
    zapytanie.append(Z::weryfikacja, tryb == Tryb::Weryfikuj ? QStringLiteral("Tak") : QStringLiteral("Nie"));

    // A verification issues nothing, so it claims nothing.
    std::optional<ZajecieWierszy> zajecie;
    // Each claimed row keeps its package key, which the claim checks against the data, and its
    // description.
    if (wysylka) {
        zajecie.emplace(dm_, ZajecieWierszy::Rodzaj::WysylkaLinii);
        zajecie->UstawPacjenta(kontekst_.Pacjent);
        for (const Linia &l : std::as_const(linie))
            zajecie->Dodaj(l.ider, l.klucz, l.opisLinia);
    }
    const PrzebiegWymiany::Operacja operacja{
        .nieZrobiono = kNieWyslano,
        .wInnymProgramie = kWysylkaWInnymProgramie,
        .profilUsuniety = ProfilDokumentu::KomunikatUsuniecia(kNieWyslano, kontekst_.Profil.PROFIL_NAZWA),
        .etykietaParametrow = WymianaZNadawca::kEtykietaParametrowWysylki,
        .liczbaDokumentow = int(linie.size()),
        .idOdswiezenia = idWybranego};
    // The callback captures linie and interakcja by reference, so it is used only during this
    // call. With no store result (a verification, which has no claim) it shows the verification
    // message; otherwise ZapiszWyslanie reports the send.
    PrzebiegWymiany(wymiana)
        .Wykonaj(std::move(zajecie),
                 zapytanie,
                 operacja,
                 Przebieg(interakcja),
                 [&](const WymianaZNadawca::Wynik &wynik,
                     const QString &uwaga,
                     const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis) {
                     // A StatusInfo beside success says what the result could not keep.
                     if (!zapis)
                         interakcja.komunikat(kZweryfikowana
                                              + (uwaga.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + uwaga));
                     else
                         ZapiszWyslanie(linie, wynik, interakcja, uwaga, *zapis);
                 });
}

bool WysylkaERecept::PominNiepewne(QList<WierszERecepty> &doWyslania, bool wszystkie, int idWybranego,
                                   const QSet<QString> &obce, const Interakcja &interakcja)
{
    const auto niepewna = [](const WierszERecepty &w) { return NiepewneWysylkiWBazie::Niepewna(w); };
    // No line's last send is uncertain, so there is nothing to ask.
    if (std::none_of(doWyslania.cbegin(), doWyslania.cend(), niepewna))
        return true;
    // The lines asked about, each with the number of the document it last went out as, each once: those whose result
    // another exchange folder picks up under why.
    QString niepewne;
    QString tutaj;
    QString wInnymFolderze;
    for (const WierszERecepty &w : std::as_const(doWyslania)) {
        // The descriptions go into two groups: lines whose package key another exchange folder
        // holds, and the rest.
        if (!niepewna(w))
            continue;
        // The document number is added only when the row has one.
        const QString opis = opisLinii(w)
                             + (w.idrecepty.isEmpty() ? QString() : QStringLiteral("Numer recepty: ") + w.idrecepty)
                             + QStringLiteral("\r\n");
        niepewne += opis;
        (obce.contains(w.kluczPakiet) ? wInnymFolderze : tutaj) += opis;
    }
    niepewne = niepewne.trimmed();
    QStringList akapity;
    if (!tutaj.isEmpty())
        akapity << tutaj.trimmed();
    if (!wInnymFolderze.isEmpty())
        akapity << OznaczoneDokumenty::kOdbiorWInnymFolderze + QStringLiteral("\r\n\r\n") + wInnymFolderze.trimmed();
    // The question shows the local lines first, then the other folder's under their heading, with
    // a blank line between them.
    const QString pytanie = kPytanieNiepewnych.arg(akapity.join(QStringLiteral("\r\n\r\n")));
    if (!interakcja.pytanie(pytanie)) {
        // A single-line send ends on "Nie".
        if (!wszystkie)
            return false;
        // "Nie" keeps the lines whose last send may have been taken; the others go, and the user is told which stay.
        doWyslania.removeIf(niepewna);
        // "Send all" with only uncertain lines has nothing left, so it ends without the
        // skipped-lines message.
        if (doWyslania.isEmpty())
            return false;
        interakcja.komunikat(kPominieteNiepewne + QStringLiteral("\r\n\r\n") + niepewne);
    }
    // While the question stood open another program may have begun to send a line: it is looked at again.
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczZalegle(idWybranego, interakcja);
    return zalegle && PominWstrzymane(doWyslania, wszystkie, *zalegle, interakcja);
}

bool WysylkaERecept::PominWstrzymane(QList<WierszERecepty> &doWyslania, bool wszystkie,
                                     const ZalegleWyniki::Dokonczenie &zalegle, const Interakcja &interakcja)
{
    // A row waits when its id has a result kept in a file but not yet stored; the other two tests
    // go by package key.
    const auto czeka = [&zalegle](const WierszERecepty &w) { return zalegle.linie.contains(w.ider); };
    const auto niesprawdzona = [&zalegle](const WierszERecepty &w) {
        return zalegle.niesprawdzone.contains(w.kluczPakiet);
    };
    const auto trwa = [&zalegle](const WierszERecepty &w) { return zalegle.trwajace.contains(w.kluczPakiet); };
    // The refusal text of an unchecked or running line comes from the pending results, for that
    // package key.
    const auto wstrzymanie = [&zalegle](const WierszERecepty &w) { return zalegle.Wstrzymanie(w.kluczPakiet); };
    // Why each lock could not be tested, each once.
    const auto powody = [&zalegle](const QList<WierszERecepty> &linie) {
        QStringList teksty;
        for (const WierszERecepty &w : linie) {
            // Lines that share a reason give it once. For example, two lines whose lock could not
            // be tested for one reason give one paragraph.
            if (const QString powod = zalegle.niesprawdzone.value(w.kluczPakiet); !teksty.contains(powod))
                teksty << powod;
        }
        return teksty.join(QStringLiteral("\r\n\r\n"));
    };
    // The three passes run in this order, each over what the one before left. A line in several
    // groups is named only under the first, and an empty remainder stops the later passes.
    return pomin(
               doWyslania,
               wszystkie,
               czeka,
               [](const WierszERecepty &) { return ZalegleWyniki::kCzekaNaZapis; },
               kPominieteCzekajace,
               interakcja.komunikat)
           && pomin(
               doWyslania, wszystkie, niesprawdzona, wstrzymanie, kPominieteNiesprawdzone, interakcja.komunikat, powody)
           && pomin(doWyslania, wszystkie, trwa, wstrzymanie, kPominieteTrwajace, interakcja.komunikat);
}

std::optional<ZalegleWyniki::Dokonczenie> WysylkaERecept::DokonczZalegle(int idWybranego, const Interakcja &interakcja)
{
    ZalegleWyniki::Dokonczenie dokonczenie = zalegle_.Dokoncz(dm_, kontekst_.Ustawienia.Foldery, interakcja.komunikat);
    // With nothing changed, the pending results go back to the caller for its own tests.
    if (!dokonczenie.zmiana)
        return dokonczenie;
    // The list is refreshed around the chosen row, and nullopt tells the caller to stop.
    interakcja.odswiezListe(idWybranego);
    return std::nullopt;
}

bool WysylkaERecept::DoAnulowania(int ider, const QString &status, const Interakcja &interakcja, bool *wInnymFolderze)
{
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczZalegle(ider, interakcja);
    if (!zalegle)
        return false;
    // For a cancellation, the row's status stands where a send uses the package key, both here and
    // in Wstrzymanie below.
    if (wInnymFolderze)
        *wInnymFolderze = zalegle->obce.contains(status);
    // The row's earlier result waits in a file to be stored, so it cannot be cancelled yet.
    if (zalegle->linie.contains(ider)) {
        interakcja.komunikat(ZalegleWyniki::kCzekaNaZapis);
        return false;
    }
    // The status as the list read it: the cancellation checks that it reads so still.
    if (const QString wstrzymanie = zalegle->Wstrzymanie(status); !wstrzymanie.isEmpty()) {
        interakcja.komunikat(wstrzymanie);
        return false;
    }
    return true;
}

// Passes the message, failure-display and refresh callbacks through, in the order the exchange
// takes them.
PrzebiegWymiany::Interakcja WysylkaERecept::Przebieg(const Interakcja &interakcja)
{
    return {interakcja.komunikat, interakcja.pokazBlad, interakcja.odswiezListe};
}

void WysylkaERecept::ZapiszWyslanie(const QList<Linia> &linie, const WymianaZNadawca::Wynik &wynik,
                                    const Interakcja &interakcja, const QString &uwaga,
                                    const Rezultat<ZajecieWierszy::Zapis> &zapis)
{
    // In remote mode only the rows the claim actually stored go to the remote results, with the
    // package's access code; zapisane holds indices into linie.
    if (zapis && kontekst_.TrybZdalny) {
        for (const int i : zapis->zapisane)
            DodajDaneLek(kontekst_.WynikiZdalne, linie[i].ider, linie[i].opis, linie[i].opisLinia,
                         wynik.KodPakietuRecept);
    }
    // The package key and access code are always shown, even when storing them failed, so they are
    // not lost.
    interakcja.komunikat(QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: ") + wynik.KluczPakietuRecept
                         + QStringLiteral("\r\nKod dostępu: ") + wynik.KodPakietuRecept
                         + (uwaga.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + uwaga));
    // A line whose key the answer lacks is not stored as issued: it stays marked as uncertain.
    QString bezKlucza;
    QString niezapisane;
    // Lines and Answer sections match by position. value(i) gives an empty document for a missing
    // section, so that line counts as one without a key.
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const WymianaZNadawca::WynikDokumentu &d = wynik.Dokumenty.value(i);
        // A key made only of blanks counts as missing.
        if (Teksty::Przytnij(d.KluczRecepty).isEmpty())
            bezKlucza +=
                linie[i].opisLinia + QStringLiteral("Numer recepty: ") + d.NumerRecepty + QStringLiteral("\r\n\r\n");
        else if (!zapis)
            niezapisane += linie[i].opisLinia + QStringLiteral("Numer recepty: ") + d.NumerRecepty
                           + QStringLiteral("\r\nKlucz recepty: ") + d.KluczRecepty + QStringLiteral("\r\n\r\n");
    }
    if (!bezKlucza.isEmpty())
        interakcja.komunikat(kBezKluczaRecepty + QStringLiteral("\r\n\r\n") + bezKlucza + kSprawdzBezKlucza);
    // Rows another run claimed or stored meanwhile are told by the sequence; a failed write here.
    if (niezapisane.isEmpty())
        return;
    interakcja.komunikat(
        KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych wyników wysłanych recept:\r\n\r\n")
                              + niezapisane + QStringLiteral("Kod pakietu: ") + wynik.KluczPakietuRecept
                              + QStringLiteral("\r\nKod dostępu: ") + wynik.KodPakietuRecept
                              + QStringLiteral("\r\n\r\nZapisz te dane - recepty zostały wystawione w systemie P1."),
                          zapis.blad()));
}

void WysylkaERecept::ButtonAnulujRecepteClick(const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja)
{
    const bool wybrany = wiersz >= 0 && wiersz < siatka.LiczbaWierszy();
    // No chosen row means an empty status. That skips the refusal below, and the return after it
    // stops the call without a message.
    const QString status = wybrany ? siatka.Status(wiersz) : QString();
    // A cancellation that left no definite result may be repeated, after its own question.
    const bool niepewne = NiepewneWysylkiWBazie::AnulowanieNiepewne(status);
    if (wybrany && status != kOK && !niepewne) {
        interakcja.komunikat(kTylkoWyslana);
        return;
    }
    if (!wybrany)
        return;
    const int ider = siatka.Id(wiersz);
    bool wInnymFolderze = false;
    // DoAnulowania is called before the question and again after it. Only the first call asks
    // whether the row's result is held in another folder.
    if (!DoAnulowania(ider, status, interakcja, &wInnymFolderze))
        return;
    // While the question stood open another program may have begun to cancel it: it is looked at again.
    if (!interakcja.pytanie(niepewne ? ZalegleWyniki::Pytanie(kPytanieNiepewnegoAnulowania, wInnymFolderze)
                                     : kPytanieAnulowania)
        || !DoAnulowania(ider, status, interakcja))
        return;
    WymianaZNadawca wymiana(kontekst_.Pacjent, kontekst_.Profil, kontekst_.Ustawienia.Foldery);
    NameValueList zapytanie = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    if (!wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) {
        for (const QString &k : std::as_const(komunikaty))
            interakcja.komunikat(k);
        return;
    }
    // The row is read again from the data; a row that has gone gives its own message.
    const Rezultat<std::optional<WierszERecepty>> wczytana = LinieEReceptWBazie::Wczytaj(dm_, ider);
    if (!wczytana) {
        interakcja.komunikat(KomunikatBleduBazy(wczytana.blad()));
        return;
    }
    if (!wczytana->has_value()) {
        interakcja.komunikat(QStringLiteral("Błąd odczytu danych recepty!"));
        return;
    }
    const WierszERecepty &w = **wczytana;
    // A status different from the grid's means another program cancelled, sent or changed the row,
    // so the list is refreshed.
    if (w.status != status) {
        interakcja.komunikat(kAnulowanieWInnymProgramie);
        interakcja.odswiezListe(ider);
        return;
    }
    // An empty key would go out as the cancelled prescription's key.
    if (Teksty::Przytnij(w.KluczRecepty).isEmpty()) {
        interakcja.komunikat(kBrakKluczaRecepty);
        return;
    }
    QString komunikat;
    // Here the profile is checked only after the row has been read, unlike in the send.
    if (!WymianaZNadawca::SprawdzProfil(zapytanie, true, &komunikat)) {
        interakcja.komunikat(komunikat);
        return;
    }
    const NameValueList linia(w.tresc);
    // The cancellation goes out as document 1: today's issue date and the stored line's mode are
    // the only line values it carries.
    zapytanie.append(D::klucz(1, D::data_wystawienia), dataZapytania(Clock::today()));
    zapytanie.append(D::klucz(1, D::receptaZWPAPF), linia.value(D::receptaZWPAPF));
    zapytanie.append(Z::recepty_ilosc, QStringLiteral("1"));
    zapytanie.append(Z::anulowanieRecepty, QStringLiteral("Tak"));
    zapytanie.append(Z::anulowanaReceptaKlucz, w.KluczRecepty);
    // The cancelled prescription's date is sent twice: as display text, and in the request's date
    // form.
    zapytanie.append(Z::anulowanaReceptaDataDisplay, w.data.toString(QStringLiteral("dd-MM-yyyy")));
    zapytanie.append(Z::anulowanaReceptaData, dataZapytania(w.data));
    zapytanie.append(Z::anulowanaReceptaNumer, w.idrecepty);
    // A cancellation always claims its row, keyed by the row's status, and names it with its
    // document number.
    std::optional<ZajecieWierszy> zajecie(std::in_place, dm_, ZajecieWierszy::Rodzaj::AnulowanieLinii);
    zajecie->Dodaj(ider, w.status, w.nazwa + QStringLiteral(" (numer recepty: ") + w.idrecepty + QLatin1Char(')'));
    const PrzebiegWymiany::Operacja operacja{
        .nieZrobiono = kNieAnulowano,
        .wInnymProgramie = kAnulowanieWInnymProgramie,
        .profilUsuniety = ProfilDokumentu::KomunikatUsuniecia(kNieAnulowano, kontekst_.Profil.PROFIL_NAZWA),
        .etykietaParametrow = WymianaZNadawca::kEtykietaParametrowAnulowania,
        .pustaLiniaPrzedParametrami = true,
        .idOdswiezenia = ider};
    PrzebiegWymiany(wymiana)
        .Wykonaj(std::move(zajecie),
                 zapytanie,
                 operacja,
                 Przebieg(interakcja),
                 [&](const WymianaZNadawca::Wynik &,
                     const QString &uwaga,
                     const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis) {
                     // A StatusInfo remark is shown before the store outcome.
                     if (!uwaga.isEmpty())
                         interakcja.komunikat(uwaga);
                     // A failed store is reported as a database error. In remote mode, the row's
                     // entry is removed only when the claim stored the cancellation.
                     if (!*zapis)
                         interakcja.komunikat(KomunikatBleduBazy(zapis->blad()));
                     else if (kontekst_.TrybZdalny && !(*zapis)->zapisane.isEmpty())
                         UsunDaneLek(kontekst_.WynikiZdalne, ider);
                 });
}
