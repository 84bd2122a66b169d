#include "edocs/ZajecieWierszy.h"

#include "common/AtomicFile.h"
#include "common/BladSystemu.h"
#include "common/OdczytPliku.h"
#include "common/PlikiWymiany.h"
#include "common/Przytnij.h"
#include "common/ZPowodem.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/KomunikatBazy.h"
#include "data/LinieEReceptWBazie.h"
#include "data/PacjentInfo.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "edocs/PlikiPrzebiegu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>

namespace {

QString bezPodzialow(QString tekst)
{
    return tekst.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

const QString ZajecieWierszy::kOdrzucone =
    QStringLiteral("Nie odczytano zapisu wysyłki do systemu P1 [%1] - nic z niego nie zapisano, plik zachowano, a "
                   "dokumenty tej wysyłki pozostają na liście oznaczone jako niepewne.");
const QString ZajecieWierszy::kBlokadaNieutworzona =
    QStringLiteral("Nie można sprawdzić, czy ta wysyłka jeszcze trwa: nie udało się utworzyć blokady [%1] (pod jej "
                   "nazwą jest dowiązanie lub folder, brak uprawnień lub miejsca na dysku albo folder leży na dysku "
                   "sieciowym, którego blokady nie obejmują innych komputerów).");

const QString ZajecieWierszy::kBlokadaPrzebieguNieprzejeta =
    QStringLiteral("Nie można sprawdzić, czy ta wysyłka jeszcze trwa - nie udało się przejąć blokady jej przebiegu "
                   "obok pliku bazy danych.");

const QString ZajecieWierszy::kNieZwolniono =
    QStringLiteral("Nie udało się zapisać w bazie danych, że dokumentów nie wysłano do systemu P1 - na liście "
                   "pozostają oznaczone jako niepewne.");

const QString ZajecieWierszy::kObcyPrzebieg =
    QStringLiteral("Plik [%1] nie jest zapisem wysyłki, której nazwę nosi - dokumenty, które wymienia, należą do "
                   "innej wysyłki. Nic z niego nie zapisano, a dokumenty pozostają na liście bez zmian. Plik "
                   "zachowano.");

// A run let go otherwise than by Usun leaves its lock's file beside the data file: other programs find it free and
// the run's claim waiting for the pickup of this exchange folder.
ZajecieWierszy::ZajecieWierszy(TDataModuleFak &dm, Rodzaj rodzaj)
    : dm_(&dm)
    , rodzaj_(rodzaj)
    , przebieg_(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
    , blokadaBazy_(dm)
{}

ZajecieWierszy::ZajecieWierszy(ZajecieWierszy &&) noexcept = default;

void ZajecieWierszy::Dodaj(int ider, const QString &odczytana, const QString &opis)
{
    // The claim's value is known before the rows are marked: the claim on disk names it first.
    wiersze_.append(
        {{ider, odczytana, NiepewneWysylkiWBazie::WartoscZajecia(rodzaj_, przebieg_)}, bezPodzialow(opis).trimmed()});
}

void ZajecieWierszy::UstawPacjenta(const _PacjentInfo &pacjent)
{
    const QString dokument = !pacjent.pesel.isEmpty()     ? QStringLiteral(", PESEL: ") + pacjent.pesel
                             : !pacjent.data_ur.isEmpty() ? QStringLiteral(", data urodzenia: ") + pacjent.data_ur
                                                          : QString();
    pacjent_ = bezPodzialow(pacjent.ImieNazwisko() + dokument).trimmed();
}

Rezultat<> ZajecieWierszy::ZajmijBlokadeBazy()
{
    if (blokadaBazy_.Trzymana())
        return {};
    const QString nazwa = NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(przebieg_);
    const Rezultat<bool> wzieta = blokadaBazy_.Utworz(nazwa);
    if (!wzieta)
        return wzieta.niepowodzenie();
    // The run's name is new: a file under its lock's name is none of this run's.
    if (!*wzieta)
        return Rezultat<>::Blad(ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!")
                                             .arg(QDir::toNativeSeparators(BlokadaPrzyBazie::Sciezka(*dm_, nazwa))),
                                         BladSystemu::opis(EEXIST)));
    return {};
}

Rezultat<bool> ZajecieWierszy::Zajmij()
{
    if (const Rezultat<> zablokowano = ZajmijBlokadeBazy(); !zablokowano)
        return zablokowano.niepowodzenie();
    QList<NiepewneWysylkiWBazie::ZajetyWiersz> zajete;
    for (const Wiersz &w : std::as_const(wiersze_))
        zajete << w.zajety;
    const Rezultat<QList<int>> niezajete = NiepewneWysylkiWBazie::Zajmij(*dm_, rodzaj_, przebieg_, zajete);
    if (!niezajete)
        return niezajete.niepowodzenie();
    for (qsizetype i = 0; i < wiersze_.size(); ++i)
        wiersze_[i].zajety.zajeta = zajete[i].zajeta;
    return Rezultat<bool>(niezajete->isEmpty());
}

Rezultat<bool> ZajecieWierszy::BezProfilu() const
{
    QList<int> idery;
    for (const Wiersz &w : wiersze_)
        idery << w.zajety.ider;
    return NiepewneWysylkiWBazie::BezProfilu(*dm_, rodzaj_, idery);
}

bool ZajecieWierszy::NicNieWyslano(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana)
{
    if (!wynik)
        return !wymiana.MogloPrzyjac() && !wymiana.WynikZBledow();
    return wynik->Status != QLatin1String("OK") && !WymianaZNadawca::PrzerwanePoWyslaniu(*wynik);
}

QList<int> ZajecieWierszy::Wszystkie() const
{
    QList<int> wszystkie;
    for (int i = 0; i < wiersze_.size(); ++i)
        wszystkie << i;
    return wszystkie;
}

Rezultat<> ZajecieWierszy::Zwolnij()
{
    QList<NiepewneWysylkiWBazie::ZajetyWiersz> zajete;
    for (const Wiersz &w : std::as_const(wiersze_))
        zajete << w.zajety;
    return NiepewneWysylkiWBazie::Zwolnij(*dm_, rodzaj_, zajete);
}

ZajecieWierszy::Ustalenie ZajecieWierszy::PoWymianie(const Rezultat<WymianaZNadawca::Wynik> &wynik,
                                                     const WymianaZNadawca &wymiana)
{
    if (!NicNieWyslano(wynik, wymiana)) {
        const std::optional<WymianaZNadawca::Wynik> &zBledow = wymiana.WynikZBledow();
        const std::optional<WymianaZNadawca::Wynik> zrodlo =
            wynik ? std::optional(*wynik) : (zBledow ? zBledow : wymiana.WynikZastepczy());
        // Without the numbers the row is still marked and named by the run's messages; the result that
        // holds them stays for the pickup.
        return {QString(), !zrodlo || DopiszNumery(*zrodlo, Wszystkie())};
    }
    // Rows that could not be given back stay marked: that is final too.
    const Rezultat<> zwolniono = Zwolnij();
    return {zwolniono ? QString() : KomunikatZPowodem(kNieZwolniono, zwolniono.blad()), true};
}

Rezultat<> ZajecieWierszy::DopiszNumery(const WymianaZNadawca::Wynik &wynik, const QList<int> &ktore)
{
    for (const int i : ktore) {
        if (const Rezultat<> r =
                NiepewneWysylkiWBazie::DopiszNumer(*dm_, rodzaj_, wiersze_[i].zajety, NumerDokumentu(wynik, i));
            !r)
            return r;
    }
    return {};
}

QString ZajecieWierszy::NumerDokumentu(const WymianaZNadawca::Wynik &wynik, int i) const
{
    switch (rodzaj_) {
    case Rodzaj::WysylkaLinii:
        return wynik.Dokumenty.value(i).NumerRecepty;
    case Rodzaj::WysylkaSkierowania:
        return wynik.DocumentNumer;
    default:
        return QString();
    }
}

QString ZajecieWierszy::KluczDokumentu(const WymianaZNadawca::Wynik &wynik, int i) const
{
    return rodzaj_ == Rodzaj::WysylkaLinii ? wynik.Dokumenty.value(i).KluczRecepty : wynik.KluczPakietuRecept;
}

Rezultat<ZajecieWierszy::Zapis> ZajecieWierszy::ZapiszWynik(const WymianaZNadawca::Wynik &wynik, const QDate &dzien)
{
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm_->ADOBaza);
    if (!t)
        return t.niepowodzenie();
    Zapis zapis;
    if (rodzaj_ == Rodzaj::WysylkaLinii) {
        QList<LinieEReceptWBazie::WyslanaLinia> wyslane;
        QList<int> miejsca;
        for (int i = 0; i < wiersze_.size(); ++i) {
            const WymianaZNadawca::WynikDokumentu &d = wynik.Dokumenty.value(i);
            if (Teksty::Przytnij(d.KluczRecepty).isEmpty()) {
                zapis.bezKlucza << i;
                continue;
            }
            wyslane.append({wiersze_[i].zajety.ider,
                            wiersze_[i].zajety.zajeta,
                            d.NumerRecepty,
                            d.NumerReceptyWPakiecie,
                            d.KluczRecepty});
            miejsca << i;
        }
        const Rezultat<QList<int>> brak =
            LinieEReceptWBazie::ZapiszWyslanie(*dm_, wyslane, wynik.KodPakietuRecept, wynik.KluczPakietuRecept, dzien);
        if (!brak)
            return brak.niepowodzenie();
        for (qsizetype k = 0; k < wyslane.size(); ++k)
            (brak->contains(wyslane[k].ider) ? zapis.cudze : zapis.zapisane) << miejsca[k];
    } else {
        for (int i = 0; i < wiersze_.size(); ++i) {
            const NiepewneWysylkiWBazie::ZajetyWiersz &w = wiersze_[i].zajety;
            if (rodzaj_ == Rodzaj::WysylkaSkierowania && Teksty::Przytnij(wynik.KluczPakietuRecept).isEmpty()) {
                zapis.bezKlucza << i;
                continue;
            }
            Rezultat<bool> zapisany(false);
            switch (rodzaj_) {
            case Rodzaj::WysylkaSkierowania:
                zapisany = ESkierowaniaWBazie::ZapiszWyslanie(*dm_,
                                                              w.ider,
                                                              w.zajeta,
                                                              wynik.DocumentNumer,
                                                              wynik.KodPakietuRecept,
                                                              wynik.KluczPakietuRecept,
                                                              dzien);
                break;
            case Rodzaj::AnulowanieLinii:
                zapisany = LinieEReceptWBazie::ZapiszAnulowanie(*dm_, w.ider, w.zajeta);
                break;
            default:
                zapisany = ESkierowaniaWBazie::ZapiszAnulowanie(*dm_, w.ider, w.zajeta, dzien);
                break;
            }
            if (!zapisany)
                return zapisany.niepowodzenie();
            (*zapisany ? zapis.zapisane : zapis.cudze) << i;
        }
    }
    // A row that holds this very result was stored by this run before it was killed: nothing was issued twice.
    for (qsizetype k = zapis.cudze.size() - 1; k >= 0; --k) {
        const Rezultat<bool> wczesniej = ZapisanyWynik(wynik, zapis.cudze[k]);
        if (!wczesniej)
            return wczesniej.niepowodzenie();
        if (*wczesniej)
            zapis.wczesniej.prepend(zapis.cudze.takeAt(k));
    }
    if (Rezultat<> r = t->zatwierdz(); !r)
        return r.niepowodzenie();
    return zapis;
}

QString ZajecieWierszy::SciezkaZajecia(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::zajecia(sciezkaZapytania);
}

QString ZajecieWierszy::SciezkaZapytania(const QString &plikZajecia)
{
    return plikZajecia.chopped(PlikiWymiany::Nazwy::kKoncowkaZajecia.size()) + QStringLiteral(".txt");
}

Rezultat<> ZajecieWierszy::Zglos(const QString &sciezkaZapytania)
{
    return ZachowajNaDysku(sciezkaZapytania, true);
}

Rezultat<> ZajecieWierszy::Zachowaj(const QString &sciezkaZapytania)
{
    return ZachowajNaDysku(sciezkaZapytania, false);
}

Rezultat<> ZajecieWierszy::ZachowajNaDysku(const QString &sciezkaZapytania, bool przedNadawca)
{
    const QString plik = SciezkaZajecia(sciezkaZapytania);
    // Taken once: letting go and taking it again would leave an instant in which the run is not seen.
    if (plik == plik_) {
        przedNadawca_ = przedNadawca;
        return ZapiszPlik();
    }
    if (const Rezultat<> zablokowano = ZajmijBlokadeBazy(); !zablokowano)
        return zablokowano;
    const Rezultat<BlokadaPliku::Stan> stan = blokada_.sprobuj(PlikiPrzebiegu::SciezkaBlokadyZajecia(plik));
    if (!stan || *stan == BlokadaPliku::Stan::Cudza)
        return PorzucZgloszenie(
            stan ? QStringLiteral("Nie można zablokować pliku [%1]!").arg(QDir::toNativeSeparators(plik))
                 : stan.blad());
    plik_ = plik;
    przedNadawca_ = przedNadawca;
    if (const Rezultat<> zapisany = ZapiszPlik(); !zapisany) {
        // A claim that reached its name is the pickup's to settle; otherwise nothing of the run stays.
        if (PlikiPrzebiegu::JestPodNazwa(plik_))
            return zapisany;
        plik_.clear();
        return PorzucZgloszenie(zapisany.blad());
    }
    return {};
}

Rezultat<> ZajecieWierszy::PorzucZgloszenie(const QString &blad)
{
    blokada_.usun();
    const Rezultat<> usunieta = blokadaBazy_.Usun();
    return Rezultat<>::Blad(usunieta ? blad : ZPowodem(blad, usunieta.blad()));
}

Rezultat<> ZajecieWierszy::ZachowajWynik(const WymianaZNadawca::Wynik &wynik)
{
    wynik_ = wynik;
    return ZapiszPlik();
}

QString ZajecieWierszy::PlikNiezapisanego() const
{
    return PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(SciezkaZapytania(plik_));
}

Rezultat<> ZajecieWierszy::ZachowajNiezapisany() const
{
    const TrescZajecia zapis{rodzaj_, false, pacjent_, wiersze_, {}, wynik_};
    const QString plik = PlikNiezapisanego();
    // A link planted under the name is replaced, never written through.
    const Rezultat<> zapisano = AtomicFile::replace(plik, zapis.Tekst(), AtomicFile::Mode::Private);
    if (!zapisano)
        return Rezultat<>::Blad(ZPowodem(
            QStringLiteral("Nie można zapisać pliku [%1]!").arg(QDir::toNativeSeparators(plik)), zapisano.blad()));
    return {};
}

Rezultat<> ZajecieWierszy::OznaczZgloszone(const QList<int> &ktore)
{
    for (const int i : ktore) {
        if (!zgloszone_.contains(i))
            zgloszone_ << i;
    }
    return ZapiszPlik();
}

Rezultat<bool> ZajecieWierszy::Wygasle() const
{
    for (int i = 0; i < wiersze_.size(); ++i) {
        if (!zgloszone_.contains(i))
            return Rezultat<bool>(false);
        const Rezultat<std::optional<StanWiersza>> stan = Stan(wiersze_[i].zajety.ider);
        if (!stan)
            return stan.niepowodzenie();
        if (!stan->has_value())
            continue;
        const StanWiersza &w = **stan;
        if (wysylka() ? NiepewneWysylkiWBazie::Niepewna(w.status, w.klucz)
                      : NiepewneWysylkiWBazie::AnulowanieNiepewne(w.status))
            return Rezultat<bool>(false);
    }
    return Rezultat<bool>(true);
}

Rezultat<QList<int>> ZajecieWierszy::Niezapisane() const
{
    QList<int> niezapisane;
    if (!wynik_)
        return niezapisane;
    for (int i = 0; i < wiersze_.size(); ++i) {
        const Rezultat<bool> zapisany = ZapisanyWynik(*wynik_, i);
        if (!zapisany)
            return zapisany.niepowodzenie();
        if (!*zapisany)
            niezapisane << i;
    }
    return niezapisane;
}

Rezultat<bool> ZajecieWierszy::ZapisanyWynik(const WymianaZNadawca::Wynik &wynik, int i) const
{
    const Rezultat<std::optional<StanWiersza>> stan = Stan(wiersze_[i].zajety.ider);
    if (!stan)
        return stan.niepowodzenie();
    if (!stan->has_value())
        return Rezultat<bool>(false);
    const StanWiersza &w = **stan;
    if (!wysylka())
        return Rezultat<bool>(w.status == QLatin1String("Anulowana"));
    const QString numer = NumerDokumentu(wynik, i);
    return Rezultat<bool>(!w.status.isEmpty() && !numer.isEmpty() && w.numer == numer
                          && !wynik.KluczPakietuRecept.isEmpty() && w.klucz == wynik.KluczPakietuRecept);
}

Rezultat<QList<int>> ZajecieWierszy::Trzymane() const
{
    QList<int> trzymane;
    for (int i = 0; i < wiersze_.size(); ++i) {
        const Rezultat<std::optional<StanWiersza>> stan = Stan(wiersze_[i].zajety.ider);
        if (!stan)
            return stan.niepowodzenie();
        if (!stan->has_value())
            continue;
        const StanWiersza &w = **stan;
        const QString &zajeta = wiersze_[i].zajety.zajeta;
        if (wysylka() ? w.status.isEmpty() && w.klucz == zajeta : w.status == zajeta)
            trzymane << i;
    }
    return trzymane;
}

Rezultat<std::optional<ZajecieWierszy::StanWiersza>> ZajecieWierszy::Stan(int ider) const
{
    if (rodzaj_ == Rodzaj::WysylkaLinii || rodzaj_ == Rodzaj::AnulowanieLinii) {
        const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*dm_, ider);
        if (!w)
            return w.niepowodzenie();
        if (!w->has_value())
            return std::optional<StanWiersza>();
        return std::optional<StanWiersza>(StanWiersza{(*w)->status, (*w)->kluczPakiet, (*w)->idrecepty});
    }
    const Rezultat<std::optional<WierszSkierowania>> w = ESkierowaniaWBazie::Wczytaj(*dm_, ider);
    if (!w)
        return w.niepowodzenie();
    if (!w->has_value())
        return std::optional<StanWiersza>();
    return std::optional<StanWiersza>(StanWiersza{(*w)->status, (*w)->klucz, (*w)->numer});
}

Rezultat<> ZajecieWierszy::ZapiszPlik() const
{
    const TrescZajecia zapis{rodzaj_, przedNadawca_, pacjent_, wiersze_, zgloszone_, wynik_};
    // A link planted under the name is replaced, never written through.
    const Rezultat<> zapisano = AtomicFile::replace(plik_, zapis.Tekst(), AtomicFile::Mode::Private);
    if (!zapisano)
        return Rezultat<>::Blad(ZPowodem(
            QStringLiteral("Nie można zapisać pliku [%1]!").arg(QDir::toNativeSeparators(plik_)), zapisano.blad()));
    return {};
}

Rezultat<> ZajecieWierszy::Usun()
{
    // The lock file first: a claim without it reads as settled to every program, as it is; one left without its claim
    // would read as a run nobody picked up.
    if (const Rezultat<> usunieta = blokadaBazy_.Usun(); !usunieta)
        return usunieta;
    if (plik_.isEmpty())
        return {};
    if (const Rezultat<> usuniety = PlikiPrzebiegu::UsunPlik(plik_); !usuniety)
        return usuniety;
    blokada_.usun();
    return {};
}

Rezultat<std::optional<ZajecieWierszy>> ZajecieWierszy::Wczytaj(TDataModuleFak &dm, const QString &plik)
{
    using Wczytane = Rezultat<std::optional<ZajecieWierszy>>;
    const auto odrzuc = [&plik](const QString &powod) {
        return Wczytane::Blad(ZPowodem(kOdrzucone.arg(QDir::toNativeSeparators(plik)), powod));
    };
    // Whatever a killed program left under the lock's name is no holder: only a live process holds it. What is
    // no regular file there (a link, a FIFO) goes first, unfollowed, as on the request's lock below.
    BlokadaPliku blokada;
    const QString sciezkaBlokady = PlikiPrzebiegu::SciezkaBlokadyZajecia(plik);
    if (const Rezultat<bool> usunieta = WymianaZNadawca::UsunNiezwyklaBlokade(sciezkaBlokady); !usunieta)
        return odrzuc(ZPowodem(kBlokadaNieutworzona.arg(QDir::toNativeSeparators(sciezkaBlokady)), usunieta.blad()));
    const Rezultat<BlokadaPliku::Stan> zajeta = blokada.sprobuj(sciezkaBlokady);
    if (!zajeta)
        return odrzuc(ZPowodem(kBlokadaNieutworzona.arg(QDir::toNativeSeparators(sciezkaBlokady)), zajeta.blad()));
    if (*zajeta == BlokadaPliku::Stan::Cudza)
        return std::optional<ZajecieWierszy>(); // a live program holds it
    // Held from here to the end of the pickup: a running sender is left alone, and one that starts meanwhile
    // waits for it and then finds its request gone.
    BlokadaZapytania nadawca;
    const Rezultat<BlokadaZapytania::Stan> stan = nadawca.sprobuj(SciezkaZapytania(plik));
    // A request nobody can lock proves nothing, unless its sender ended on a result that says it was refused that
    // lock and sent nothing: it was the run's only sender.
    if (!stan && !WymianaZNadawca::BezBlokady(SciezkaZapytania(plik)))
        return odrzuc(stan.blad());
    if (stan && *stan == BlokadaZapytania::Stan::Cudza)
        return std::optional<ZajecieWierszy>();
    // The lock a killed run left on its request goes before anything of its claim does, so a request lock
    // left without a claim is only ever that of a run that claims nothing (WymianaZNadawca::UsunPorzucone).
    const QString blokadaZapytania = PlikiPrzebiegu::SciezkaBlokadyZapytania(SciezkaZapytania(plik));
    const auto nieutworzona = [&](const QString &powod) {
        return odrzuc(ZPowodem(kBlokadaNieutworzona.arg(QDir::toNativeSeparators(blokadaZapytania)), powod));
    };
    if (const Rezultat<bool> usunieta = WymianaZNadawca::UsunNiezwyklaBlokade(blokadaZapytania); !usunieta)
        return nieutworzona(usunieta.blad());
    BlokadaPliku zapytanie;
    const Rezultat<BlokadaPliku::Stan> wolne = zapytanie.sprobuj(blokadaZapytania);
    if (!wolne)
        return nieutworzona(wolne.blad());
    if (*wolne == BlokadaPliku::Stan::Cudza)
        return std::optional<ZajecieWierszy>();
    zapytanie.usun();
    const Rezultat<std::optional<QByteArray>> tresc = OdczytPliku::CzytajZwykly(plik, kMaksRozmiar);
    if (!tresc)
        return odrzuc(tresc.blad());
    if (!tresc->has_value())
        return std::optional<ZajecieWierszy>(); // another pickup finished it meanwhile
    Rezultat<TrescZajecia> zapis = TrescZajecia::Czytaj(**tresc);
    if (!zapis)
        return odrzuc(zapis.blad());
    ZajecieWierszy z(dm, zapis->rodzaj);
    z.przebieg_ = QFileInfo(plik).completeBaseName();
    // A claim names its run: rows of another (or an earlier version's) claim are not this file's.
    for (const Wiersz &w : std::as_const(zapis->wiersze)) {
        if (w.zajety.zajeta != NiepewneWysylkiWBazie::WartoscZajecia(z.rodzaj_, z.przebieg_))
            return Wczytane::Blad(kObcyPrzebieg.arg(QDir::toNativeSeparators(plik)));
    }
    z.przedNadawca_ = zapis->przedNadawca;
    z.pacjent_ = std::move(zapis->pacjent);
    z.wiersze_ = std::move(zapis->wiersze);
    z.zgloszone_ = std::move(zapis->zgloszone);
    z.wynik_ = std::move(zapis->wynik);
    z.plik_ = plik;
    z.blokada_ = std::move(blokada);
    z.nadawca_ = std::move(nadawca);
    // Held while the pickup settles the claim, and its file goes before the claim. One held elsewhere (its sender
    // posts on) leaves the claim to the next pickup; another program's test or sweep holds nothing it would meet. One
    // that cannot be taken cannot tell whether a program of this run still lives: the claim is refused, as a hold that
    // cannot be tested holds, with why and what to do, and it is tried again at every pickup. Without its file (the
    // run removed it, and then could not remove its claim, or a sweep removed it as no row names the run any more) the
    // run is settled to every program: nothing is held, and nothing is made, as only a run makes its lock's file. The
    // take finds no file only once nothing stands under the name, so a settled claim never leaves a free file, which
    // would read to every program as a run of another exchange folder.
    const Rezultat<BlokadaPrzyBazie::Zastana> bazy =
        z.blokadaBazy_.Zajmij(NiepewneWysylkiWBazie::NazwaBlokadyPrzebiegu(z.przebieg_));
    if (!bazy)
        return odrzuc(ZPowodem(kBlokadaPrzebieguNieprzejeta, bazy.blad()));
    if (*bazy == BlokadaPrzyBazie::Zastana::Trzymana)
        return std::optional<ZajecieWierszy>();
    return std::optional<ZajecieWierszy>(std::move(z));
}
