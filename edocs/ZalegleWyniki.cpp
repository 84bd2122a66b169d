#include "edocs/ZalegleWyniki.h"

#include "common/Clock.h"
#include "common/ZPowodem.h"
#include "data/BezCzekaniaNaBlokade.h"
#include "data/KomunikatBazy.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/TDataModuleFak.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace {

using Wynik = WymianaZNadawca::Wynik;

// The rows stored, each with the document it went out as.
QString zapisane(const ZajecieWierszy &z, const Wynik &wynik, const QList<int> &ktore)
{
    QString tekst;
    for (const int i : ktore) {
        tekst += z.wiersze()[i].opis + QStringLiteral("\r\n");
        if (z.wysylka())
            tekst += QStringLiteral("Numer: ") + z.NumerDokumentu(wynik, i) + QStringLiteral("\r\nKlucz: ")
                     + z.KluczDokumentu(wynik, i) + QStringLiteral("\r\n");
        tekst += QStringLiteral("\r\n");
    }
    if (z.wysylka())
        tekst += PrzebiegWymiany::KodyWysylki(z, wynik);
    return tekst.trimmed();
}

// Where the raw answer a run kept stays, or empty.
QString zachowanaOdpowiedz(const QString &zapytanie)
{
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie);
    return QFileInfo::exists(odpowiedz) ? WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz))
                                        : QString();
}

// The rows that stay possibly taken, each with the number it carries, to check in P1, then the raw answer the run
// kept, where there is one.
QString wymienione(const ZajecieWierszy &z, const QList<int> &ktore, const QString &zapytanie)
{
    return (PrzebiegWymiany::Niepewne(z, ktore) + QStringLiteral("\r\n\r\n") + zachowanaOdpowiedz(zapytanie)).trimmed();
}

// The places of the claim's rows that are gone (deleted meanwhile, alone or with their patient); a row the data file
// cannot tell of is not counted.
QList<int> usunieteWiersze(const ZajecieWierszy &z)
{
    QList<int> usuniete;
    for (int i = 0; i < z.wiersze().size(); ++i) {
        const Rezultat<std::optional<ZajecieWierszy::StanWiersza>> stan = z.Stan(z.wiersze()[i].zajety.ider);
        if (stan && !stan->has_value())
            usuniete << i;
    }
    return usuniete;
}

// Rows deleted meanwhile whose result is not known: on no list, so named with the patient and the numbers of the
// documents they went out as, to check in P1.
QString nieznaneUsuniete(const ZajecieWierszy &z, const Wynik &wynik, const QList<int> &ktore)
{
    QString tekst = ZalegleWyniki::kUsunieteNieznane + QStringLiteral("\r\n\r\n");
    if (!z.Pacjent().isEmpty())
        tekst += QStringLiteral("Pacjent: ") + z.Pacjent() + QStringLiteral("\r\n\r\n");
    for (const int i : ktore) {
        tekst += z.wiersze()[i].opis + QStringLiteral("\r\n");
        if (const QString numer = z.NumerDokumentu(wynik, i); !numer.isEmpty())
            tekst += QStringLiteral("Numer: ") + numer + QStringLiteral("\r\n");
    }
    return tekst.trimmed();
}

// What settling a claim did: whether a row changed, whether the claim may go now, and whether its message named its
// rows with their numbers to check in P1. It goes last, once its request is gone and every file of its run is removed
// or kept and named; until then the next pickup settles it again, and one whose rows were named has them marked told.
struct Koniec {
    bool zmiana = false;
    bool usun = false;
    bool nazwane = false;
};

// A clean-up of the run's files: what could not go is told, and the claim stays while it does.
bool sprzatnij(const Rezultat<> &sprzatane, const std::function<void(const QString &)> &komunikat)
{
    if (!sprzatane)
        komunikat(sprzatane.blad());
    return bool(sprzatane);
}

// Where a result some row did not take stays, and what it holds, for a claim that kept it without that file (an
// earlier version's named the claim itself): the file is written before the claim goes, and named. Empty when the file
// stands or every row holds the result; a failure when it cannot be written (the claim stays).
Rezultat<QString> zachowajNiezapisany(const ZajecieWierszy &z)
{
    if (PlikiPrzebiegu::JestPodNazwa(z.PlikNiezapisanego()))
        return QString();
    const Rezultat<QList<int>> niezapisane = z.Niezapisane();
    if (!niezapisane)
        return Rezultat<QString>::Blad(KomunikatBleduBazy(niezapisane.blad()));
    if (niezapisane->isEmpty())
        return QString();
    if (const Rezultat<> zachowany = z.ZachowajNiezapisany(); !zachowany)
        return zachowany.niepowodzenie();
    QString tekst = ZalegleWyniki::kWynikPrzeniesiony.arg(QDir::toNativeSeparators(z.PlikZajecia()),
                                                          QDir::toNativeSeparators(z.PlikNiezapisanego()))
                    + QStringLiteral("\r\n\r\n") + zapisane(z, *z.ZachowanyWynik(), *niezapisane);
    return tekst;
}

// A kept result no row can take any more: its exchange files go, and then its claim. What some row did not take stays
// in the file its message named. A raw answer stays: named by the message that kept it once a clean-up got past the
// request, and named here when none had (the request still stood, so nothing had decided whether it goes), as soon as
// the request is gone: no later clean-up can tell that any more.
Koniec usunWygasle(const ZajecieWierszy &z, const QString &zapytanie,
                   const std::function<void(const QString &)> &kazdyTekstRaz,
                   const std::function<void(const QString &)> &oPlikachRaz)
{
    const Rezultat<QString> przeniesiony = zachowajNiezapisany(z);
    if (!przeniesiony) {
        kazdyTekstRaz(przeniesiony.blad());
        return {};
    }
    QStringList tekst;
    if (!przeniesiony->isEmpty())
        tekst << *przeniesiony;
    const QString odpowiedz = PlikiPrzebiegu::SciezkaOdpowiedzi(zapytanie);
    const bool nierozstrzygnieta = PlikiPrzebiegu::JestPodNazwa(zapytanie) && PlikiPrzebiegu::JestPodNazwa(odpowiedz);
    const bool sprzatane = sprzatnij(PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(zapytanie), oPlikachRaz);
    if (nierozstrzygnieta && !PlikiPrzebiegu::JestPodNazwa(zapytanie)) {
        QStringList dokumenty;
        for (const ZajecieWierszy::Wiersz &w : z.wiersze())
            dokumenty << w.opis;
        tekst << ZalegleWyniki::kPozostalaOdpowiedz + QStringLiteral("\r\n\r\n")
                     + dokumenty.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
                     + WymianaZNadawca::kZachowanaOdpowiedz.arg(QDir::toNativeSeparators(odpowiedz));
    }
    if (!tekst.isEmpty())
        kazdyTekstRaz(tekst.join(QStringLiteral("\r\n\r\n")));
    return {false, sprzatane};
}

// The rows of a claim whose result stays on disk, in the set of their table.
void czekajace(const ZajecieWierszy &z, const QList<int> &ktore, ZalegleWyniki::Dokonczenie &dokonczenie)
{
    const bool linie =
        z.rodzaj() == ZajecieWierszy::Rodzaj::WysylkaLinii || z.rodzaj() == ZajecieWierszy::Rodzaj::AnulowanieLinii;
    QSet<int> &zbior = linie ? dokonczenie.linie : dokonczenie.skierowania;
    for (const int i : ktore)
        zbior.insert(z.wiersze()[i].zajety.ider);
}

// What a store tells: the rows stored, those a killed run or pickup had stored without telling them (nothing
// was told of a row that is not marked so in the claim), and those the answer holds no key for, unless told.
QString tekstZapisu(const ZajecieWierszy &z, const Wynik &wynik, const ZajecieWierszy::Zapis &zapis,
                    const QString &zapytanie)
{
    QList<int> zapisaneTu = zapis.zapisane;
    for (const int i : zapis.wczesniej) {
        if (!z.Zgloszony(i))
            zapisaneTu << i;
    }
    std::sort(zapisaneTu.begin(), zapisaneTu.end());
    QList<int> bezKlucza;
    for (const int i : zapis.bezKlucza) {
        if (!z.Zgloszony(i))
            bezKlucza << i;
    }
    QStringList tekst;
    if (!zapisaneTu.isEmpty())
        tekst << (z.wysylka() ? ZalegleWyniki::kZapisanoWysylke : ZalegleWyniki::kZapisanoAnulowanie)
                     + QStringLiteral("\r\n\r\n") + zapisane(z, wynik, zapisaneTu);
    if (!bezKlucza.isEmpty())
        tekst << ZalegleWyniki::kBezKlucza + QStringLiteral("\r\n\r\n") + wymienione(z, bezKlucza, zapytanie);
    return tekst.join(QStringLiteral("\r\n\r\n"));
}

// A success: stored over the rows that still hold the claim, and told while the claim is still there, so a
// kill before the message leaves it to the next pickup. Rows it could not be stored over are added to what
// is left on disk. What became of its files goes to `oPlikachRaz`, which a claim settled and told before keeps
// silent.
bool dokonczSukces(ZajecieWierszy &z, const Wynik &wynik, const QString &zapytanie,
                   const std::function<void(const QString &)> &kazdyTekstRaz,
                   const std::function<void(const QString &)> &oPlikachRaz, ZalegleWyniki::Dokonczenie &dokonczenie,
                   const std::function<void(const QString &)> &pierwszaAwariaRaz)
{
    const Rezultat<ZajecieWierszy::Zapis> zapis = z.ZapiszWynik(wynik, Clock::today());
    // Rows whose key the answer lacks stay uncertain with the numbers to check, before the claim can go; the
    // raw answer, which names them, stays with them.
    const bool bezKlucza = zapis && !zapis->bezKlucza.isEmpty();
    if (bezKlucza) {
        if (const Rezultat<> numery = z.DopiszNumery(wynik, zapis->bezKlucza); !numery)
            kazdyTekstRaz(KomunikatBleduBazy(numery.blad()));
    }
    if (zapis) {
        if (const QString tekst = tekstZapisu(z, wynik, *zapis, zapytanie); !tekst.isEmpty())
            kazdyTekstRaz(tekst);
    }
    const PrzebiegWymiany::DoZgloszenia dalej =
        PrzebiegWymiany::PoZapisie(z, wynik, zapis, [&zapytanie, &wynik, bezKlucza] {
            return bezKlucza ? PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(zapytanie)
                             : WymianaZNadawca::SprzatajPoSukcesie(zapytanie, wynik);
        });
    if (!zapis) {
        czekajace(z, z.Wszystkie(), dokonczenie);
        // What became of the result (kept in the claim, to be stored later, or why it could not be kept) follows as a
        // message of its own: it is no part of why the store failed.
        pierwszaAwariaRaz(KomunikatZPowodem(ZalegleWyniki::kNieZapisano, zapis.blad()) + QStringLiteral("\r\n\r\n")
                          + dalej.tekst);
        return false;
    }
    czekajace(z, zapis->cudze, dokonczenie);
    if (!dalej.tekst.isEmpty())
        oPlikachRaz(dalej.tekst);
    if (const QString blad = PrzebiegWymiany::OznaczZgloszone(z, dalej); !blad.isEmpty())
        oPlikachRaz(blad);
    return !zapis->zapisane.isEmpty() || bezKlucza;
}

// The rows that still hold the claim, named as possibly taken under `naglowek` (every row when the data file cannot
// tell), with the raw answer the run kept.
QString niepewne(const ZajecieWierszy &z, const QString &naglowek, const QString &zapytanie)
{
    const Rezultat<QList<int>> trzymane = z.Trzymane();
    const QString wiersze = wymienione(z, trzymane ? *trzymane : z.Wszystkie(), zapytanie);
    return wiersze.isEmpty() ? QString() : naglowek + QStringLiteral("\r\n\r\n") + wiersze;
}

// A run that sent nothing: its rows go back as they were read, where they still hold its claim. Only its sender's own
// final result, or a claim that says its sender never started, proves that by itself (pewne). Otherwise the request
// goes first: a sender started but not yet holding it (a slow start) would read it once the pickup lets go, and post.
// A request that cannot go leaves the rows possibly taken and named, and the claim to the next pickup, which tries
// again. A failure to give the rows back leaves them for the next pickup too.
Koniec zwolnij(ZajecieWierszy &z, const QString &zapytanie, bool pewne,
               const std::function<void(const QString &)> &komunikat)
{
    if (!pewne) {
        if (const Rezultat<> usuniete = PlikiPrzebiegu::UsunPlik(zapytanie); !usuniete) {
            const QString naglowek =
                PlikiPrzebiegu::JestPodNazwa(PlikiPrzebiegu::SciezkaWyniku(zapytanie))
                    ? ZalegleWyniki::kOdpowiedzNieznanegoWyniku
                    : (z.wysylka() ? ZalegleWyniki::kBrakWynikuWysylki : ZalegleWyniki::kBrakWynikuAnulowania);
            const QString wiersze = niepewne(z, naglowek, zapytanie);
            komunikat(wiersze.isEmpty() ? usuniete.blad() : wiersze + QStringLiteral("\r\n\r\n") + usuniete.blad());
            return {false, false, !wiersze.isEmpty()};
        }
    }
    if (const Rezultat<> zwolniono = z.Zwolnij(); !zwolniono) {
        komunikat(KomunikatZPowodem(ZajecieWierszy::kNieZwolniono, zwolniono.blad()));
        return {};
    }
    return {true, sprzatnij(PlikiPrzebiegu::Sprzataj(zapytanie), komunikat)};
}

// The rows of a claim whose result file is gone: those that no longer hold the claim were settled before
// (stored, or given back); those that do stay marked, named with the numbers they carry so they are checked
// in P1, and a raw answer stays with them, named. With every row settled, a raw answer a kill left behind
// holds nothing the data file lacks: it goes. Only a run whose sender wrote nothing proves that nothing was sent.
Koniec dokonczBezWyniku(ZajecieWierszy &z, const QString &zapytanie,
                        const std::function<void(const QString &)> &komunikat)
{
    // What the files prove, and the order of their removal that makes it true, are read in PlikiPrzebiegu.
    if (PlikiPrzebiegu::NicNieWyslano(zapytanie, z.PrzedNadawca()))
        return zwolnij(z, zapytanie, z.PrzedNadawca(), komunikat);
    const Rezultat<QList<int>> trzymane = z.Trzymane();
    if (!trzymane) {
        komunikat(KomunikatBleduBazy(trzymane.blad()));
        return {};
    }
    if (trzymane->isEmpty())
        return {true, sprzatnij(PlikiPrzebiegu::Sprzataj(zapytanie), komunikat)};
    komunikat((z.wysylka() ? ZalegleWyniki::kBrakWynikuWysylki : ZalegleWyniki::kBrakWynikuAnulowania)
              + QStringLiteral("\r\n\r\n") + wymienione(z, *trzymane, zapytanie));
    return {true, sprzatnij(PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(zapytanie), komunikat), true};
}

// A result nothing is stored from: told, its rows left marked; the claim goes in Odrzuc once its request is gone,
// and a claim that stays tells nothing again.
void odrzuc(ZajecieWierszy &z, const PrzebiegWymiany::DoZgloszenia &odrzucony,
            const std::function<void(const QString &)> &komunikat)
{
    komunikat(odrzucony.tekst);
    if (const QString blad = PrzebiegWymiany::OznaczZgloszone(z, odrzucony); !blad.isEmpty())
        komunikat(blad);
}

// No success: a run whose result says that it sent nothing gives its rows back; one that may have been
// taken leaves them marked with the numbers of its documents and names them, with what arrived of the
// answer, which stays. Nothing is concluded from a result file that is not there.
Koniec dokonczBezSukcesu(ZajecieWierszy &z, const Rezultat<Wynik> &wynik, const QString &zapytanie,
                         const std::function<void(const QString &)> &komunikat,
                         const std::function<void(const QString &)> &pierwszaAwariaRaz)
{
    if (!wynik && QFileInfo::exists(PlikiPrzebiegu::SciezkaWyniku(zapytanie))) {
        // A result that cannot be read is kept and named, with the rows it leaves possibly taken (every row of the
        // claim when the data file cannot tell which still hold it); nothing is stored from it.
        const Rezultat<QList<int>> trzymane = z.Trzymane();
        QString tekst = ZPowodem(
            ZalegleWyniki::kNieczytelnyWynik.arg(QDir::toNativeSeparators(PlikiPrzebiegu::SciezkaWyniku(zapytanie))),
            wynik.blad());
        if (const QString wiersze = PrzebiegWymiany::Niepewne(z, trzymane ? *trzymane : z.Wszystkie());
            !wiersze.isEmpty())
            tekst += QStringLiteral("\r\n\r\n") + wiersze;
        odrzuc(z, PrzebiegWymiany::Odrzuc(z, zapytanie, tekst), komunikat);
        return {};
    }
    if (!wynik)
        return dokonczBezWyniku(z, zapytanie, komunikat);
    const bool koncowy = wynik->Status != QLatin1String("INIT");
    const bool mogloPrzyjac = koncowy ? WymianaZNadawca::PrzerwanePoWyslaniu(*wynik) : wynik->Wysylanie;
    if (!mogloPrzyjac)
        return zwolnij(z, zapytanie, koncowy || z.PrzedNadawca(), komunikat);
    // The result holds the numbers until the rows do: it stays, and the marking is tried again.
    if (const Rezultat<> numery = z.DopiszNumery(*wynik, z.Wszystkie()); !numery) {
        pierwszaAwariaRaz(KomunikatBleduBazy(numery.blad()));
        return {};
    }
    // Named whether or not an answer arrived: the rows on the list stay possibly taken, and those deleted meanwhile
    // are named apart, with the numbers they went out as.
    const QList<int> bezWiersza = usunieteWiersze(z);
    QList<int> naLiscie;
    for (const int i : z.Wszystkie()) {
        if (!bezWiersza.contains(i))
            naLiscie << i;
    }
    QStringList czesci;
    if (!naLiscie.isEmpty())
        czesci << ZalegleWyniki::kOdpowiedzNieznanegoWyniku + QStringLiteral("\r\n\r\n")
                      + PrzebiegWymiany::Niepewne(z, naLiscie);
    if (!bezWiersza.isEmpty())
        czesci << nieznaneUsuniete(z, *wynik, bezWiersza);
    if (const QString odpowiedz = zachowanaOdpowiedz(zapytanie); !odpowiedz.isEmpty())
        czesci << odpowiedz;
    QString tekst = czesci.join(QStringLiteral("\r\n\r\n"));
    const int liczba = z.rodzaj() == ZajecieWierszy::Rodzaj::WysylkaLinii ? int(z.wiersze().size()) : 0;
    if (const QString niedokonczony = WymianaZNadawca::ZachowajNiedokonczonyWynik(zapytanie, liczba);
        !niedokonczony.isEmpty())
        tekst += QStringLiteral("\r\n\r\n") + niedokonczony;
    komunikat(tekst);
    return {true, sprzatnij(PlikiPrzebiegu::SprzatajZostawiajacOdpowiedz(zapytanie), komunikat), true};
}

} // namespace

const QString ZalegleWyniki::kZapisanoWysylke =
    QStringLiteral("Zapisano w bazie danych wynik wysyłki do systemu P1, którego nie udało się zapisać po jej "
                   "zakończeniu (program został zamknięty albo baza danych była zajęta):");
const QString ZalegleWyniki::kZapisanoAnulowanie =
    QStringLiteral("Zapisano w bazie danych anulowanie w systemie P1, którego nie udało się zapisać po jego "
                   "zakończeniu (program został zamknięty albo baza danych była zajęta):");
const QString ZalegleWyniki::kNieZapisano =
    QStringLiteral("Nie udało się zapisać w bazie danych wyniku wysyłki do systemu P1, który nie został zapisany "
                   "po jej zakończeniu.");
const QString ZalegleWyniki::kNieczytelnyWynik =
    QStringLiteral("Nie można odczytać pliku wyniku wysyłki do systemu P1 [%1] - nic z niego nie zapisano, a "
                   "dokumenty tej wysyłki pozostają na liście oznaczone jako niepewne. Plik zachowano.");
const QString ZalegleWyniki::kOdpowiedzNieznanegoWyniku =
    QStringLiteral("Wynik wysyłki do systemu P1 nie jest znany - platforma mogła przyjąć dokumenty. Na liście są "
                   "oznaczone jako niepewne:");

const QString ZalegleWyniki::kUsunieteNieznane = QStringLiteral(
    "Wynik wysyłki lub anulowania w systemie P1 nie jest znany, a pozycje tych dokumentów usunięto w międzyczasie z "
    "listy (usunięto je albo pacjenta w programie korzystającym z tej samej bazy danych). Platforma mogła je przyjąć - "
    "sprawdź je w systemie P1:");

const QString ZalegleWyniki::kBezKlucza =
    QStringLiteral("Platforma P1 nie podała klucza dla dokumentów poniżej - mogła je przyjąć, dlatego na liście są "
                   "oznaczone jako niepewne. Przed ponownym wysłaniem sprawdź je w systemie P1:");

const QString ZalegleWyniki::kBrakWynikuWysylki =
    QStringLiteral("Wynik wysyłki do systemu P1 nie jest znany - program został zamknięty, zanim ją dokończył, a "
                   "plik jej wyniku nie istnieje. Platforma mogła przyjąć dokumenty - na liście są oznaczone jako "
                   "niepewne. Przed ponownym wysłaniem sprawdź je w systemie P1:");
const QString ZalegleWyniki::kBrakWynikuAnulowania =
    QStringLiteral("Wynik anulowania w systemie P1 nie jest znany - program został zamknięty, zanim je dokończył, "
                   "a plik jego wyniku nie istnieje. Platforma mogła anulować dokumenty - na liście są oznaczone "
                   "jako niepewne. Przed ponownym anulowaniem sprawdź je w systemie P1:");

const QString ZalegleWyniki::kWynikPrzeniesiony = QStringLiteral(
    "Wynik z systemu P1, którego nie zapisano w bazie danych, był zachowany w pliku zapisu wysyłki [%1], "
    "który program teraz usuwa. Wynik zachowano w pliku:\r\n%2");
const QString ZalegleWyniki::kPozostalaOdpowiedz =
    QStringLiteral("Wynik wysyłki lub anulowania tych dokumentów w systemie P1 jest już zapisany w bazie danych albo "
                   "zachowany w pliku, ale pozostała po nim odpowiedź systemu P1 - zawiera dane pacjenta:");

const QString ZalegleWyniki::kCzekaNaZapis =
    QStringLiteral("Wynik poprzedniej wysyłki lub anulowania tego dokumentu w systemie P1 jest zachowany w pliku, "
                   "ale nie udało się go jeszcze zapisać w bazie danych. Dokument nie zostanie teraz wysłany ani "
                   "anulowany ponownie, aby nie wystawić ani nie anulować go drugi raz - program zapisze ten wynik "
                   "przy najbliższym odświeżeniu listy lub przed kolejną wysyłką.");

const QString ZalegleWyniki::kWysylaInnyProgram =
    QStringLiteral("Ten dokument jest właśnie wysyłany do systemu P1 albo anulowany przez inny program korzystający "
                   "z tej samej bazy danych (na tym lub innym komputerze). Dokument nie zostanie teraz wysłany, "
                   "anulowany, zmieniony ani usunięty, aby nie wystawić ani nie anulować go drugi raz i nie stracić "
                   "wyniku tamtej wysyłki - poczekaj na jej wynik.");

const QString ZalegleWyniki::kNieSprawdzono =
    QStringLiteral("Nie można sprawdzić, czy wysyłka do systemu P1 lub anulowanie rozpoczęte przez inny program "
                   "korzystający z tej samej bazy danych jeszcze trwa. Jej dokumenty nie zostaną wysłane, anulowane, "
                   "zmienione ani usunięte, dopóki nie da się tego sprawdzić - tamten program może je właśnie wysyłać, "
                   "a ponowna wysyłka wystawiłaby je drugi raz.");

const QString ZalegleWyniki::kWInnymFolderze = QStringLiteral(
    "Wysyłkę lub anulowanie tego dokumentu rozpoczął program z innym folderem wymiany z programem "
    "Vesperin (na innym komputerze albo koncie użytkownika). Jej wynik odbierze i zapisze w bazie danych "
    "tylko tamten program.");

QString ZalegleWyniki::Dokonczenie::Wstrzymanie(const QString &oznaczenie) const
{
    if (!trwajace.contains(oznaczenie))
        return QString();
    const auto powod = niesprawdzone.constFind(oznaczenie);
    return powod == niesprawdzone.cend() ? kWysylaInnyProgram : ZPowodem(kNieSprawdzono, *powod);
}

QString ZalegleWyniki::Pytanie(const QString &pytanie, bool wInnymFolderze)
{
    return wInnymFolderze ? kWInnymFolderze + QStringLiteral("\r\n\r\n") + pytanie : pytanie;
}

void ZalegleWyniki::PrzebiegiInnychFolderow(TDataModuleFak &dm, const QDir &folder, Dokonczenie &dokonczenie,
                                            const std::function<void(const QString &)> &komunikat)
{
    const Rezultat<QSet<QString>> oznaczenia = NiepewneWysylkiWBazie::Oznaczenia(dm);
    if (!oznaczenia) {
        komunikat(KomunikatBleduBazy(oznaczenia.blad()));
        return;
    }
    for (const QString &oznaczenie : *oznaczenia) {
        const QString przebieg = NiepewneWysylkiWBazie::PrzebiegOznaczenia(oznaczenie);
        // An earlier version's mark names no run; a claim in this folder was judged above.
        if (przebieg.isEmpty()
            || QFileInfo::exists(ZajecieWierszy::SciezkaZajecia(folder.filePath(przebieg + QStringLiteral(".txt")))))
            continue;
        const Rezultat<NiepewneWysylkiWBazie::StanPrzebiegu> stan =
            NiepewneWysylkiWBazie::SprawdzPrzebieg(dm, przebieg);
        if (!stan) {
            // A hold that cannot be tested holds: its rows are refused as a live run's, each refusal saying why.
            dokonczenie.trwajace << oznaczenie;
            dokonczenie.niesprawdzone.insert(oznaczenie, stan.blad());
        } else if (*stan == NiepewneWysylkiWBazie::StanPrzebiegu::Trwa) {
            dokonczenie.trwajace << oznaczenie;
        } else if (*stan == NiepewneWysylkiWBazie::StanPrzebiegu::Nieodebrany) {
            dokonczenie.obce << oznaczenie;
        }
    }
    // A run's lock file that no mark names stands for nothing: read as a run nobody picked up, it would hold no row,
    // but it would never go. That of a claim of this folder goes with its claim, and its failure is told there.
    const Rezultat<QStringList> nieusuniete =
        NiepewneWysylkiWBazie::UsunPorzuconeBlokadyPrzebiegow(dm, [&folder](const QUuid &przebieg) {
            return PlikiPrzebiegu::JestPodNazwa(ZajecieWierszy::SciezkaZajecia(
                folder.filePath(przebieg.toString(QUuid::WithBraces).toUpper() + QStringLiteral(".txt"))));
        });
    const QStringList bledy = nieusuniete ? *nieusuniete : QStringList{KomunikatBleduBazy(nieusuniete.blad())};
    for (const QString &blad : bledy)
        powiedzTekstRaz(blad, komunikat);
}

ZalegleWyniki::Dokonczenie ZalegleWyniki::Dokoncz(TDataModuleFak &dm, const Konfiguracja::SekcjaFoldery &foldery,
                                                  const std::function<void(const QString &)> &komunikat, Tryb tryb)
{
    const QDir folder(WymianaZNadawca::FolderZapytan(foldery));
    Dokonczenie dokonczenie;
    // A FIFO or a link under a claim's name is refused and named, not passed over.
    for (const QString &nazwa :
         folder.entryList({QStringLiteral("*.zajecie")}, QDir::Files | QDir::System, QDir::Name)) {
        const QString plik = folder.filePath(nazwa);
        Rezultat<std::optional<ZajecieWierszy>> zajecie = ZajecieWierszy::Wczytaj(dm, plik);
        // Its kind is not read: as a send or as a cancellation, its rows carry its name.
        const auto wartosci = [&plik] {
            const QString przebieg = QFileInfo(plik).completeBaseName();
            QSet<QString> w;
            for (const auto r : {ZajecieWierszy::Rodzaj::WysylkaLinii, ZajecieWierszy::Rodzaj::AnulowanieLinii})
                w.insert(NiepewneWysylkiWBazie::WartoscZajecia(r, przebieg));
            return w;
        };
        if (!zajecie) {
            dokonczenie.nierozstrzygniete += wartosci();
            // Told once while the program runs; the file stays and is tried again at every refill.
            powiedzAwarieZajeciaRaz(plik, zajecie.blad(), komunikat);
            continue;
        }
        if (!zajecie->has_value()) {
            // A live run holds it.
            dokonczenie.trwajace += wartosci();
            continue;
        }
        // A retry nobody is told of does not keep a list refill waiting for another program's lock.
        std::optional<BezCzekaniaNaBlokade> bezCzekania;
        if (tryb == Tryb::PrzyOdswiezeniu && awarieZajec_.contains(plik))
            bezCzekania.emplace(dm.ADOBaza);
        DokonczZajecie(**zajecie, komunikat, dokonczenie);
    }
    PrzebiegiInnychFolderow(dm, folder, dokonczenie, komunikat);
    // Each leftover by itself: a new one tells no old one again. The new ones are told together.
    QStringList nowe;
    for (const QString &pozostalosc : WymianaZNadawca::UsunPorzucone(foldery, &ZajecieWierszy::SciezkaZajecia))
        powiedzTekstRaz(pozostalosc, [&nowe](const QString &tekst) { nowe << tekst; });
    if (!nowe.isEmpty())
        komunikat(nowe.join(QStringLiteral("\r\n")));
    return dokonczenie;
}

void ZalegleWyniki::DokonczZajecie(ZajecieWierszy &z, const std::function<void(const QString &)> &komunikat,
                                   Dokonczenie &dokonczenie)
{
    const QString &plik = z.PlikZajecia();
    const QString zapytanie = ZajecieWierszy::SciezkaZapytania(plik);
    // What a claim tells is told once while the program runs, as one whose files could not go is settled again at
    // every pickup. Each text of the claim once:
    const std::function<void(const QString &)> kazdyTekstRaz = [this, &plik, &komunikat](const QString &tekst) {
        powiedzTekstZajeciaRaz(plik, tekst, komunikat);
    };
    // Only its first failure (of its store, or of the numbers of its rows), whatever the text:
    const std::function<void(const QString &)> pierwszaAwariaRaz = [this, &plik, &komunikat](const QString &tekst) {
        powiedzAwarieZajeciaRaz(plik, tekst, komunikat);
    };
    // What became of its files: nothing of a claim settled and told before, whose file could not go (by this
    // program, or by a run or a pickup that marked its rows told), as its rows and files say what they said then.
    // Only a store is told again.
    const QList<int> wszystkie = z.Wszystkie();
    const bool zgloszoneWszystkie =
        std::all_of(wszystkie.cbegin(), wszystkie.cend(), [&z](int i) { return z.Zgloszony(i); });
    const bool powtorka = bezUsuniecia_.contains(plik) || zgloszoneWszystkie;
    const std::function<void(const QString &)> cicho = [](const QString &) {};
    const std::function<void(const QString &)> &oPlikachRaz = powtorka ? cicho : kazdyTekstRaz;
    Koniec koniec;
    if (z.ZachowanyWynik()) {
        // A read that fails is told by the store that follows, over the same data file.
        if (const Rezultat<bool> wygasle = z.Wygasle(); wygasle && *wygasle)
            koniec = usunWygasle(z, zapytanie, kazdyTekstRaz, oPlikachRaz);
        else
            dokonczenie.zmiana |= dokonczSukces(
                z, *z.ZachowanyWynik(), zapytanie, kazdyTekstRaz, oPlikachRaz, dokonczenie, pierwszaAwariaRaz);
    } else {
        const int liczba = z.rodzaj() == ZajecieWierszy::Rodzaj::WysylkaLinii ? int(z.wiersze().size()) : 0;
        const Rezultat<Wynik> wynik = WymianaZNadawca::CzytajWynik(zapytanie, liczba);
        if (wynik && wynik->Status != QLatin1String("INIT") && !wynik->Niezgodnosc.isEmpty())
            odrzuc(z, PrzebiegWymiany::OdrzucNiezgodny(z, zapytanie, *wynik), oPlikachRaz);
        else if (wynik && wynik->Status == QLatin1String("OK"))
            dokonczenie.zmiana |=
                dokonczSukces(z, *wynik, zapytanie, kazdyTekstRaz, oPlikachRaz, dokonczenie, pierwszaAwariaRaz);
        else
            koniec = dokonczBezSukcesu(z, wynik, zapytanie, oPlikachRaz, pierwszaAwariaRaz);
    }
    dokonczenie.zmiana |= koniec.zmiana;
    if (koniec.usun) {
        const Rezultat<> usunieto = z.Usun();
        if (usunieto)
            return;
        oPlikachRaz(usunieto.blad());
        bezUsuniecia_.insert(plik);
    }
    // A claim that stays is settled again by the next pickups, of this program or another. The rows its message named
    // with their numbers are marked told, as a run marks its own: none of them tells them again, nor with a reason
    // this pickup's own clean-up made untrue (a result it removed). A claim that is gone is not written again.
    if (koniec.nazwane && !zgloszoneWszystkie && PlikiPrzebiegu::JestPodNazwa(plik)) {
        if (const Rezultat<> oznaczono = z.OznaczZgloszone(wszystkie); !oznaczono)
            oPlikachRaz(oznaczono.blad());
    }
}

void ZalegleWyniki::powiedzAwarieZajeciaRaz(const QString &plik, const QString &tekst,
                                            const std::function<void(const QString &)> &komunikat)
{
    if (pierwszyRaz(awarieZajec_, plik))
        komunikat(tekst);
}

void ZalegleWyniki::powiedzTekstZajeciaRaz(const QString &plik, const QString &tekst,
                                           const std::function<void(const QString &)> &komunikat)
{
    if (pierwszyRaz(tekstyZajec_[plik], tekst))
        komunikat(tekst);
}

void ZalegleWyniki::powiedzTekstRaz(const QString &tekst, const std::function<void(const QString &)> &komunikat)
{
    if (pierwszyRaz(teksty_, tekst))
        komunikat(tekst);
}

bool ZalegleWyniki::pierwszyRaz(QSet<QString> &powiedziane, const QString &klucz)
{
    if (powiedziane.contains(klucz))
        return false;
    powiedziane.insert(klucz);
    return true;
}
