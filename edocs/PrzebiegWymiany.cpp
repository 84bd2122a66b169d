#include "edocs/PrzebiegWymiany.h"

#include "common/Clock.h"
#include "common/ZPowodem.h"
#include "data/KomunikatBazy.h"
#include "edocs/PlikiPrzebiegu.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kWynikOK = QStringLiteral("OK");

// The document the row holds now, when another run claimed or stored it: its number once sent, the
// numbers of its uncertain sends, or why there is none.
QString dokumentDrugiejWysylki(const ZajecieWierszy::StanWiersza &w)
{
    return w.numer.isEmpty() || w.status.isEmpty()
               ? PrzebiegWymiany::kDrugaWysylkaTrwa
                     + (w.numer.isEmpty() ? QString() : QStringLiteral(" (") + w.numer + QLatin1Char(')'))
               : w.numer;
}

// Documents a send issued, with what finds them in P1: the patient, each document's number and key.
QString dokumenty(const ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik, const QList<int> &ktore)
{
    QString tekst;
    if (!zajecie.Pacjent().isEmpty())
        tekst += QStringLiteral("Pacjent: ") + zajecie.Pacjent() + QStringLiteral("\r\n\r\n");
    for (const int i : ktore)
        tekst += zajecie.wiersze()[i].opis + QStringLiteral("\r\nNumer: ") + zajecie.NumerDokumentu(wynik, i)
                 + QStringLiteral("\r\nKlucz: ") + zajecie.KluczDokumentu(wynik, i) + QStringLiteral("\r\n\r\n");
    return tekst;
}

// The documents a send issued whose rows were deleted meanwhile, and the access code that cancels them.
QString usunieteZListy(const ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik, const QList<int> &ktore)
{
    return PrzebiegWymiany::kUsunietyZListy + QStringLiteral("\r\n\r\n") + dokumenty(zajecie, wynik, ktore)
           + PrzebiegWymiany::KodyWysylki(zajecie, wynik);
}

// Keys kept nowhere else, with all that the send's own message asks the user to write down: a package of
// prescriptions has a key of its own beside its documents' (a referral's key is its document's).
QString kluczeDoZapisania(const ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik)
{
    QString tekst = dokumenty(zajecie, wynik, zajecie.Wszystkie());
    if (zajecie.rodzaj() == ZajecieWierszy::Rodzaj::WysylkaLinii)
        tekst += QStringLiteral("Kod pakietu: ") + wynik.KluczPakietuRecept + QStringLiteral("\r\n");
    return tekst + QStringLiteral("Kod dostępu: ") + wynik.KodPakietuRecept;
}

// The claim goes last, once the run's files are gone: a clean-up that failed leaves it for the pickup.
Rezultat<> sprzatnij(ZajecieWierszy &zajecie, const Rezultat<> &sprzatane)
{
    return sprzatane ? zajecie.Usun() : sprzatane;
}

// A claim the run could not remove stays for the pickup, which settles it again. Its rows are marked told once the
// run's message is shown, so the pickup tells none of them again; that message names the rows it leaves possibly
// taken, each with the number to check in P1 (tekst). Without the rows the data file cannot tell, nothing is
// marked: the pickup names them.
struct PozostajaceNiepewne {
    QString tekst;
    bool oznaczZgloszone = false;
};

PozostajaceNiepewne pozostajaceNiepewne(const ZajecieWierszy &zajecie)
{
    if (!PlikiPrzebiegu::JestPodNazwa(zajecie.PlikZajecia()))
        return {};
    const Rezultat<QList<int>> trzymane = zajecie.Trzymane();
    if (!trzymane)
        return {};
    if (trzymane->isEmpty())
        return {QString(), true};
    return {PrzebiegWymiany::kPozostajaNiepewne + QStringLiteral("\r\n\r\n")
                + PrzebiegWymiany::Niepewne(zajecie, *trzymane),
            true};
}

// The run's message, with the rows a claim that stays leaves possibly taken under it.
QString zPozostajacymi(const QString &tekst, const PozostajaceNiepewne &pozostajace)
{
    if (pozostajace.tekst.isEmpty())
        return tekst;
    return tekst.isEmpty() ? pozostajace.tekst : tekst + QStringLiteral("\r\n\r\n") + pozostajace.tekst;
}

// Once the message is shown: its rows are marked told, where it could tell them.
void oznaczPozostajaceZgloszone(ZajecieWierszy &zajecie, const PozostajaceNiepewne &pozostajace,
                                const PrzebiegWymiany::Interakcja &interakcja)
{
    if (!pozostajace.oznaczZgloszone)
        return;
    if (const Rezultat<> oznaczono = zajecie.OznaczZgloszone(zajecie.Wszystkie()); !oznaczono)
        interakcja.komunikat(oznaczono.blad());
}

} // namespace

const QString PrzebiegWymiany::kZapiszePozniej =
    QStringLiteral("Wynik zachowano w pliku:\r\n%1\r\nProgram zapisze go w bazie danych przy najbliższym "
                   "odświeżeniu listy lub przed ponowną wysyłką.");
const QString PrzebiegWymiany::kDwukrotnie =
    QStringLiteral("Dokument mógł zostać wystawiony dwukrotnie - w czasie tej wysyłki inny program korzystający z "
                   "tej samej bazy danych wysłał go ponownie albo właśnie go wysyła, dlatego wyniku tej wysyłki nie "
                   "zapisano w bazie danych. Sprawdź oba dokumenty w systemie P1:");
const QString PrzebiegWymiany::kDokumentTejWysylki = QStringLiteral("Dokument tej wysyłki: numer %1, klucz %2");
const QString PrzebiegWymiany::kDokumentDrugiejWysylki = QStringLiteral("Dokument drugiej wysyłki: %1");
const QString PrzebiegWymiany::kDrugaWysylkaTrwa =
    QStringLiteral("numer jeszcze nieznany - wysyłka trwa lub jej wynik nie jest znany");
const QString PrzebiegWymiany::kUsunietyZListy =
    QStringLiteral("Platforma P1 wystawiła dokument, którego pozycję w czasie wysyłki usunięto z listy (usunięto ją "
                   "albo pacjenta w programie korzystającym z tej samej bazy danych), dlatego jego wyniku nie "
                   "zapisano w bazie danych. Dokument został wystawiony jeden raz, ale program nie ma go już na "
                   "liście - jeśli nie jest potrzebny, anuluj go w systemie P1. Zapisz jego dane:");
const QString PrzebiegWymiany::kKluczeNiezachowane =
    QStringLiteral("Platforma P1 wystawiła dokumenty, ale ich kluczy i kodu dostępu nie udało się zachować w pliku "
                   "zapisu wysyłki - są tylko w tym komunikacie, dopóki program nie zapisze ich w bazie danych. "
                   "Zapisz je teraz: jeśli program zostanie zamknięty przed tym zapisem, nie będzie ich nigdzie "
                   "indziej.");
const QString PrzebiegWymiany::kAnulowanieNiezapisane =
    QStringLiteral("Platforma P1 anulowała dokument, ale anulowania nie zapisano w bazie danych - w czasie "
                   "anulowania inny program korzystający z tej samej bazy danych zmienił ten dokument:");
const QString PrzebiegWymiany::kWynikWPliku = QStringLiteral("Wynik zachowano w pliku:\r\n%1");
const QString PrzebiegWymiany::kPozostajaNiepewne =
    QStringLiteral("Na liście pozostają oznaczone jako niepewne - sprawdź je w systemie P1:");
const QString PrzebiegWymiany::kNiezgodnyWynik =
    QStringLiteral("Plik wyniku wysyłki do systemu P1 [%1] nie odpowiada jej zapytaniu - nic z niego nie zapisano, a "
                   "dokumenty tej wysyłki pozostają na liście oznaczone jako niepewne. Plik zachowano.");

PrzebiegWymiany::PrzebiegWymiany(WymianaZNadawca &wymiana)
    : wymiana_(wymiana)
{}

QString PrzebiegWymiany::Niepewne(const ZajecieWierszy &zajecie, const QList<int> &ktore)
{
    QString tekst;
    for (const int i : ktore) {
        const ZajecieWierszy::Wiersz &w = zajecie.wiersze()[i];
        tekst += w.opis + QStringLiteral("\r\n");
        const Rezultat<std::optional<ZajecieWierszy::StanWiersza>> stan = zajecie.Stan(w.zajety.ider);
        if (stan && stan->has_value() && !(*stan)->numer.isEmpty())
            tekst += QStringLiteral("Numer: ") + (*stan)->numer + QStringLiteral("\r\n");
    }
    return tekst.trimmed();
}

QString PrzebiegWymiany::KodyWysylki(const ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik)
{
    QString tekst = QStringLiteral("Kod dostępu: ") + wynik.KodPakietuRecept;
    if (zajecie.rodzaj() == ZajecieWierszy::Rodzaj::WysylkaLinii)
        tekst += QStringLiteral("\r\nKod pakietu: ") + wynik.KluczPakietuRecept;
    return tekst;
}

PrzebiegWymiany::DoZgloszenia PrzebiegWymiany::PoZapisie(ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik,
                                                         const Rezultat<ZajecieWierszy::Zapis> &zapis,
                                                         const std::function<Rezultat<>()> &sprzataj)
{
    const QString plik = QDir::toNativeSeparators(zajecie.PlikZajecia());
    // What the operation's own message told once the store was done: every row but those another run holds.
    QList<int> powiedziane;
    if (zapis) {
        for (const int i : zajecie.Wszystkie()) {
            if (!zapis->cudze.contains(i))
                powiedziane << i;
        }
    }
    if (!zapis || !zapis->cudze.isEmpty()) {
        // Until the claim holds it, the result file is the only copy: it stays. Only the rows another run holds are
        // left to be told again.
        if (const Rezultat<> zachowano = zajecie.ZachowajWynik(wynik); !zachowano)
            return {zachowano.blad(), powiedziane};
    }
    // What the result files carry is in the data file or in the claim now.
    const Rezultat<> sprzatane = sprzataj();
    const QString bladSprzatania = sprzatane ? QString() : sprzatane.blad();
    if (!zapis)
        return {ZPowodem(kZapiszePozniej.arg(plik), bladSprzatania), {}};
    QList<int> nowe;
    for (const int i : zapis->cudze) {
        if (!zajecie.Zgloszony(i))
            nowe << i;
    }
    if (zapis->cudze.isEmpty()) {
        // The claim goes last, once its request and result are gone; one that stays is settled again by the pickup,
        // which tells none of its rows again.
        if (!sprzatane)
            return {bladSprzatania, zajecie.Wszystkie()};
        if (const Rezultat<> usunieto = zajecie.Usun(); !usunieto)
            return {usunieto.blad(), zajecie.Wszystkie()};
        return {};
    }
    if (nowe.isEmpty()) {
        // Every row another run holds was told before: none is told again, and the claim goes once none can take
        // the result (ZalegleWyniki).
        const Rezultat<> oznaczono = zajecie.OznaczZgloszone(zajecie.Wszystkie());
        return {ZPowodem(oznaczono ? QString() : oznaczono.blad(), bladSprzatania).trimmed(), {}};
    }
    // A send's row that is gone was issued once: only its row was deleted meanwhile. The others are held by
    // another run now, each named with the document it holds.
    QList<int> usuniete;
    QList<QPair<int, QString>> drugie;
    for (const int i : std::as_const(nowe)) {
        if (!zajecie.wysylka()) {
            drugie.append({i, QString()});
            continue;
        }
        const Rezultat<std::optional<ZajecieWierszy::StanWiersza>> stan =
            zajecie.Stan(zajecie.wiersze()[i].zajety.ider);
        if (!stan)
            drugie.append({i, KomunikatBleduBazy(stan.blad())});
        else if (!stan->has_value())
            usuniete << i;
        else
            drugie.append({i, dokumentDrugiejWysylki(**stan)});
    }
    QStringList czesci;
    if (!usuniete.isEmpty())
        czesci << usunieteZListy(zajecie, wynik, usuniete);
    if (!drugie.isEmpty()) {
        QString tekst = zajecie.wysylka() ? kDwukrotnie : kAnulowanieNiezapisane;
        tekst += QStringLiteral("\r\n\r\n");
        for (const auto &[i, drugi] : std::as_const(drugie)) {
            tekst += zajecie.wiersze()[i].opis + QStringLiteral("\r\n");
            if (zajecie.wysylka())
                tekst += kDokumentTejWysylki.arg(zajecie.NumerDokumentu(wynik, i), zajecie.KluczDokumentu(wynik, i))
                         + QStringLiteral("\r\n") + kDokumentDrugiejWysylki.arg(drugi) + QStringLiteral("\r\n");
            tekst += QStringLiteral("\r\n");
        }
        if (zajecie.wysylka())
            tekst += KodyWysylki(zajecie, wynik);
        czesci << tekst.trimmed();
    }
    const QString tekst = czesci.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\n");
    // What this message tells is kept for good in a file of its own before it is shown, as the claim goes once no row
    // can take it (ZalegleWyniki). Until that file is written, the claim keeps it: the rows it names are not marked
    // told, so the claim stays and the next pickup writes the file and tells them again. The others were told.
    if (const Rezultat<> zachowany = zajecie.ZachowajNiezapisany(); !zachowany)
        return {ZPowodem(ZPowodem(tekst + kWynikWPliku.arg(plik), zachowany.blad()), bladSprzatania), powiedziane};
    // Every row is told once this is (stored, without its key, or here): OznaczZgloszone marks them then.
    return {ZPowodem(tekst + kWynikWPliku.arg(QDir::toNativeSeparators(zajecie.PlikNiezapisanego())), bladSprzatania),
            zajecie.Wszystkie()};
}

QString PrzebiegWymiany::OznaczZgloszone(ZajecieWierszy &zajecie, const DoZgloszenia &doZgloszenia)
{
    if (doZgloszenia.wiersze.isEmpty())
        return QString();
    const Rezultat<> oznaczono = zajecie.OznaczZgloszone(doZgloszenia.wiersze);
    return oznaczono ? QString() : oznaczono.blad();
}

PrzebiegWymiany::DoZgloszenia PrzebiegWymiany::Odrzuc(ZajecieWierszy &zajecie, const QString &sciezkaZapytania,
                                                      const QString &tekst)
{
    QString wszystko = tekst;
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(sciezkaZapytania);
    // Where the raw answer is kept follows as a paragraph of its own: it is no reason of the refusal.
    if (QFileInfo::exists(odpowiedz))
        wszystko +=
            QStringLiteral("\r\n\r\n") + WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz));
    // The claim last, once its request is gone: the rows stay marked, the result stays named.
    if (const Rezultat<> sprzatane = PlikiPrzebiegu::SprzatajZostawiajacWynik(sciezkaZapytania); !sprzatane)
        return {ZPowodem(wszystko, sprzatane.blad()), zajecie.Wszystkie()};
    if (const Rezultat<> usunieto = zajecie.Usun(); !usunieto)
        return {ZPowodem(wszystko, usunieto.blad()), zajecie.Wszystkie()};
    return {wszystko, {}};
}

PrzebiegWymiany::DoZgloszenia PrzebiegWymiany::OdrzucNiezgodny(ZajecieWierszy &zajecie, const QString &sciezkaZapytania,
                                                               const WymianaZNadawca::Wynik &wynik)
{
    return Odrzuc(
        zajecie,
        sciezkaZapytania,
        ZPowodem(kNiezgodnyWynik.arg(QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaWyniku(sciezkaZapytania))),
                 wynik.Niezgodnosc));
}

bool PrzebiegWymiany::Zajmij(ZajecieWierszy &zajecie, const Operacja &operacja, const Interakcja &interakcja)
{
    wymiana_.Przebieg(zajecie.Przebieg());
    // The run names itself on disk before it marks a row: a pickup of another program sees it as live from the
    // first mark on, and one that finds it killed before its sender started gives the rows back.
    const Rezultat<QString> sciezka = wymiana_.SciezkaZapytaniaPrzebiegu();
    const Rezultat<> zgloszone = sciezka ? zajecie.Zglos(*sciezka) : sciezka.niepowodzenie();
    if (!zgloszone) {
        interakcja.komunikat(ZPowodem(operacja.nieZrobiono, zgloszone.blad()));
        return false;
    }
    if (!zajecie.UwagaBlokady().isEmpty())
        interakcja.komunikat(zajecie.UwagaBlokady());
    const Rezultat<bool> zajete = zajecie.Zajmij();
    if (zajete && *zajete)
        return true;
    if (!zajete) {
        // Whether the failed write marked a row is for the next pickup to settle: the claim it finds says that
        // nothing was sent, so it gives back every row that holds it.
        interakcja.komunikat(KomunikatZPowodem(operacja.nieZrobiono, zajete.blad()));
        return false;
    }
    // The refused claim's transaction was undone, so no row holds it. A claim file left behind names no row:
    // the next pickup removes it and tells its own failure.
    static_cast<void>(zajecie.Usun());
    // A profile that is gone stays gone: a refill would show the same rows, and every claim of them is refused.
    if (const Rezultat<bool> bezProfilu = zajecie.BezProfilu(); bezProfilu && *bezProfilu) {
        interakcja.komunikat(operacja.profilUsuniety);
        return false;
    }
    interakcja.komunikat(operacja.wInnymProgramie);
    interakcja.odswiezListe(operacja.idOdswiezenia);
    return false;
}

void PrzebiegWymiany::Wykonaj(std::optional<ZajecieWierszy> zajecie, const NameValueList &zapytanie,
                              const Operacja &operacja, const Interakcja &interakcja, const Sukces &sukces)
{
    if (zajecie) {
        if (!Zajmij(*zajecie, operacja, interakcja)) {
            wymiana_.Przebieg(QString());
            return;
        }
        wymiana_.BlokadaPrzebiegu(zajecie->DeskryptorBlokadyBazy());
        // From here on the sender may run: the claim no longer says that nothing was sent. A claim that cannot be
        // written again still says so: the sender does not start, and the rows go back, as the message opens with.
        wymiana_.PrzedUruchomieniem([&zajecie, &operacja](const QString &sciezka) -> Rezultat<> {
            if (const Rezultat<> zachowano = zajecie->Zachowaj(sciezka); !zachowano)
                return Rezultat<>::Blad(ZPowodem(operacja.nieZrobiono, zachowano.blad()));
            return {};
        });
    }
    // A run that claims nothing holds its request's lock past its result window and its clean-up: a pickup leaves
    // its files alone while it lives, and removes them once it was killed. A run that claims rows lets go once
    // its result is read: its claim, which goes last, guards the rest, so no lock of its request outlives it.
    BlokadaPliku blokadaZapytania;
    QString sciezka;
    const Rezultat<WymianaZNadawca::Wynik> wynik =
        wymiana_.Wymien(zapytanie, &sciezka, operacja.liczbaDokumentow, zajecie ? nullptr : &blokadaZapytania);
    wymiana_.PrzedUruchomieniem(nullptr);
    wymiana_.Przebieg(QString());
    wymiana_.BlokadaPrzebiegu(-1);
    // A result that does not match its request is not stored, nor taken as nothing sent.
    if (zajecie && wynik && !wynik->Niezgodnosc.isEmpty()) {
        const DoZgloszenia odrzucony = OdrzucNiezgodny(*zajecie, sciezka, *wynik);
        interakcja.komunikat(odrzucony.tekst);
        if (const QString blad = OznaczZgloszone(*zajecie, odrzucony); !blad.isEmpty())
            interakcja.komunikat(blad);
        interakcja.odswiezListe(operacja.idOdswiezenia);
        return;
    }
    // Keys that came only on the sender's error output are in the claim before anything else is done: a kill
    // from here on leaves them to the pickup, which stores them. When they cannot be kept now, the store that
    // follows keeps them again where it fails, and tells that.
    const bool kluczeZBledow = zajecie && !wynik && zajecie->wysylka() && wymiana_.WynikZBledow();
    if (kluczeZBledow) {
        // Kept nowhere else until the store commits: the user has them before it is tried, so a kill meanwhile
        // loses nothing.
        if (const Rezultat<> zachowano = zajecie->ZachowajWynik(*wymiana_.WynikZBledow()); !zachowano)
            interakcja.komunikat(ZPowodem(kKluczeNiezachowane, zachowano.blad()) + QStringLiteral("\r\n\r\n")
                                 + kluczeDoZapisania(*zajecie, *wymiana_.WynikZBledow()));
    }
    // The exchange files go only once the rows hold what they carry, and the claim last; what is not
    // settled stays on disk for the next refill (ZalegleWyniki).
    const ZajecieWierszy::Ustalenie ustalenie =
        zajecie ? zajecie->PoWymianie(wynik, wymiana_) : ZajecieWierszy::Ustalenie{};
    const auto dopisz = [](QString &tekst, const Rezultat<> &r) {
        if (!r)
            tekst = ZPowodem(tekst, r.blad());
    };
    const auto zapisz =
        [&](const WymianaZNadawca::Wynik &w, const QString &uwaga, const std::function<Rezultat<>()> &sprzataj) {
            std::optional<Rezultat<ZajecieWierszy::Zapis>> zapis;
            DoZgloszenia dalej;
            if (zajecie) {
                zapis = zajecie->ZapiszWynik(w, Clock::today());
                dalej = PoZapisie(*zajecie, w, *zapis, sprzataj);
            } else if (const Rezultat<> sprzatane = sprzataj(); !sprzatane) {
                interakcja.komunikat(sprzatane.blad());
            }
            sukces(w, uwaga, zapis);
            if (!dalej.tekst.isEmpty())
                interakcja.komunikat(dalej.tekst);
            if (zajecie) {
                if (const QString blad = OznaczZgloszone(*zajecie, dalej); !blad.isEmpty())
                    interakcja.komunikat(blad);
                interakcja.odswiezListe(operacja.idOdswiezenia);
            }
        };
    if (kluczeZBledow) {
        zapisz(*wymiana_.WynikZBledow(), WymianaZNadawca::kKluczeBezPlikuWyniku, [this, &sciezka] {
            return wymiana_.SprzatajPozostawione(sciezka);
        });
        return;
    }
    const bool nieWyslano = zajecie && ZajecieWierszy::NicNieWyslano(wynik, wymiana_);
    if (!wynik) {
        QString tekst = wynik.blad();
        PozostajaceNiepewne pozostajace;
        if (zajecie && ustalenie.ustalone) {
            dopisz(tekst, sprzatnij(*zajecie, wymiana_.SprzatajPozostawione(sciezka)));
            pozostajace = pozostajaceNiepewne(*zajecie);
        }
        interakcja.komunikat(zPozostajacymi(tekst, pozostajace));
        if (!ustalenie.tekst.isEmpty())
            interakcja.komunikat(ustalenie.tekst);
        if (zajecie)
            oznaczPozostajaceZgloszone(*zajecie, pozostajace, interakcja);
        // The rows stay marked: the list shows them so, and the next send or cancellation asks.
        if (zajecie && (!nieWyslano || !ustalenie.tekst.isEmpty()))
            interakcja.odswiezListe(operacja.idOdswiezenia);
        return;
    }
    if (wynik->Status != kWynikOK) {
        if (!ustalenie.tekst.isEmpty())
            interakcja.komunikat(ustalenie.tekst);
        if (zajecie && (!nieWyslano || !ustalenie.tekst.isEmpty()))
            interakcja.odswiezListe(operacja.idOdswiezenia);
        interakcja.pokazBlad(
            wynik->Status,
            wymiana_.WierszeBledu(sciezka, *wynik, operacja.etykietaParametrow, operacja.pustaLiniaPrzedParametrami));
        if (!ustalenie.ustalone)
            return;
        QString tekst;
        const Rezultat<> sprzatane = WymianaZNadawca::SprzatajPoBledzie(sciezka, *wynik);
        dopisz(tekst, zajecie ? sprzatnij(*zajecie, sprzatane) : sprzatane);
        const PozostajaceNiepewne pozostajace = zajecie ? pozostajaceNiepewne(*zajecie) : PozostajaceNiepewne{};
        if (const QString wszystko = zPozostajacymi(tekst.trimmed(), pozostajace); !wszystko.isEmpty())
            interakcja.komunikat(wszystko);
        if (zajecie)
            oznaczPozostajaceZgloszone(*zajecie, pozostajace, interakcja);
        return;
    }
    zapisz(
        *wynik, wynik->StatusInfo, [&sciezka, &wynik] { return WymianaZNadawca::SprzatajPoSukcesie(sciezka, *wynik); });
}
