#include "sender/ZapisWyniku.h"

#include "sender/PlikBezpieczny.h"
#include "sender/PlikiWyniku.h"
#include "sender/WynikWymiany.h"

#include "common/ZPowodem.h"

#include <QFile>
#include <QFileInfo>

const QString ZapisWyniku::kBrakMiejsca =
    QStringLiteral("Brak miejsca na dysku na zapisanie wyniku - dokumentów nie wysłano do P1");

const QString ZapisWyniku::kSkroconyWynik =
    QStringLiteral("Nie udało się zachować wszystkich ostrzeżeń i komunikatów platformy P1 - wynik zapisano w "
                   "skrócie.");
const QString ZapisWyniku::kOdpowiedzWPliku = QStringLiteral("Pełna odpowiedź platformy P1 jest w pliku %1");

ZapisWyniku::ZapisWyniku(const QString &wersja)
    : m_wersja(wersja)
{}

void ZapisWyniku::ustawCel(const QString &sciezkaZapytania, bool utf8)
{
    m_sciezkaZapytania = sciezkaZapytania;
    m_utf8 = utf8;
}

QString ZapisWyniku::sciezkaWyniku() const
{
    return PlikiWyniku::sciezkaWyniku(m_sciezkaZapytania);
}

Rezultat<> ZapisWyniku::zapiszZastepczy(const WynikWymiany &wynik)
{
    // What killed runs left in the folder goes first, before it takes the placeholder's room.
    PlikBezpieczny::usunPorzucone(QFileInfo(m_sciezkaZapytania).path());
    const Rezultat<> zapisany = PlikiWyniku::zapiszWynik(m_sciezkaZapytania, wynik, m_wersja, m_utf8, true);
    if (zapisany) {
        m_stan = Stan::Zastepczy;
    }
    return zapisany;
}

Rezultat<> ZapisWyniku::zarezerwuj()
{
    return m_rezerwa.zajmij(PlikiWyniku::sciezkaRezerwy(m_sciezkaZapytania), kRozmiarZwiezly, 2);
}

Rezultat<> ZapisWyniku::oznacz(const WynikWymiany &wynik)
{
    WynikWymiany oznaczony = wynik;
    oznaczony.Wysylanie = true;
    // On disk, name and folder entry included, before the request: a run killed later still says it may
    // have sent.
    if (const Rezultat<> zapisany = PlikiWyniku::zapiszWynik(m_sciezkaZapytania, oznaczony, m_wersja, m_utf8);
        !zapisany) {
        m_rezerwa.zwolnij();
        return zapisany;
    }
    m_stan = Stan::Oznaczony;
    return {};
}

Rezultat<> ZapisWyniku::zapiszPoOdpowiedzi(const WynikWymiany &wynik)
{
    m_rezerwa.oddajCzesc();
    const Rezultat<> zapisany = zapisz(wynik);
    if (zapisany) {
        m_stan = Stan::ZOdpowiedzia;
    }
    return zapisany;
}

Rezultat<> ZapisWyniku::zapiszKoncowy(const WynikWymiany &wynik)
{
    m_rezerwa.zwolnij();
    const Rezultat<> zapisany = zapisz(wynik);
    if (zapisany) {
        return {};
    }
    if (m_stan == Stan::Brak || m_stan == Stan::Zastepczy) {
        // Nothing was sent. No stale answer may stand for this run; the room of the placeholder (or of a
        // stale result) may take the result once it has gone.
        QFile::remove(sciezkaWyniku());
        if (zapisz(wynik)) {
            return {};
        }
    }
    const QString linia = klucze(wynik).linia();
    return Rezultat<>::Blad(zapisany.blad() + (linia.isEmpty() ? QString() : QLatin1Char('\n') + linia));
}

// Once the post has begun, a result still "INIT" keeps the mark.
WynikWymiany ZapisWyniku::doZapisu(const WynikWymiany &wynik) const
{
    WynikWymiany doPliku = wynik;
    doPliku.Wysylanie = m_stan >= Stan::Oznaczony && wynik.Status == QLatin1String("INIT");
    return doPliku;
}

// The short form tells what it left out, and why, in the problem text: Kardelo shows that beside a
// success too, which alone would hide the loss.
WynikWymiany ZapisWyniku::skrocony(const WynikWymiany &wynik, const QString &powod) const
{
    QString uwaga = ZPowodem(kSkroconyWynik, powod);
    // The problem text is a list, one note a line: where the whole answer is kept is no part of the reason.
    if (m_odpowiedzZachowana) {
        uwaga += QStringLiteral("\r\n") + kOdpowiedzWPliku.arg(PlikiWyniku::sciezkaOdpowiedzi(m_sciezkaZapytania));
    }
    WynikWymiany krotki = wynik;
    krotki.StatusInfo += (krotki.StatusInfo.isEmpty() ? QString() : QStringLiteral("\r\n")) + uwaga;
    return krotki;
}

// The whole result, else its short form, which says what it left out and why.
Rezultat<> ZapisWyniku::zapisz(const WynikWymiany &wynik)
{
    const WynikWymiany doPliku = doZapisu(wynik);
    const QByteArray caly = PlikiWyniku::tresc(doPliku, m_wersja, m_utf8);
    // The same whole result already on disk stays: written again, it might not fit beside itself.
    if (!m_calyNaDysku.isNull() && caly == m_calyNaDysku) {
        return {};
    }
    const Rezultat<> zapisany = PlikBezpieczny::zapisz(sciezkaWyniku(), caly);
    m_calyNaDysku = zapisany ? caly : QByteArray();
    if (zapisany) {
        return {};
    }
    // A short form with nothing left out would fail as the whole did.
    if (PlikiWyniku::trescZwiezla(doPliku, m_wersja, m_utf8, kRozmiarZwiezly) == caly) {
        return zapisany;
    }
    const QByteArray krotki =
        PlikiWyniku::trescZwiezla(skrocony(doPliku, zapisany.blad()), m_wersja, m_utf8, kRozmiarZwiezly);
    if (PlikBezpieczny::zapisz(sciezkaWyniku(), krotki)) {
        return {};
    }
    return zapisany;
}

KluczeWysylki ZapisWyniku::klucze(const WynikWymiany &wynik)
{
    KluczeWysylki klucze;
    klucze.kluczPakietu = wynik.KluczPakietuRecept;
    klucze.kodDostepu = wynik.KodPakietuRecept;
    for (int i = 1; i <= qMin(wynik.liczbaDokumentow, int(WynikWymiany::kSloty)); ++i) {
        if (!wynik.slot(i).KluczRecepty.isEmpty()) {
            klucze.kluczeRecept.insert(i, wynik.slot(i).KluczRecepty);
        }
    }
    return klucze;
}
