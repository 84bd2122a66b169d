#include "sender/ZapisWyniku.h"

#include "sender/PlikBezpieczny.h"
#include "sender/PlikiWyniku.h"
#include "sender/WynikWymiany.h"

#include <QFile>
#include <QStringList>

const QString ZapisWyniku::kBrakMiejsca =
    QStringLiteral("Brak miejsca na dysku na zapisanie wyniku - dokumentów nie wysłano do P1");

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
    if (zapisany || m_stan == Stan::ZOdpowiedzia) {
        return zapisany;
    }
    // No stale answer may stand for this run; the room of the placeholder (or of a stale result) may take
    // the result once it has gone.
    QFile::remove(sciezkaWyniku());
    if (zapisz(wynik)) {
        return {};
    }
    const QString linia = klucze(wynik);
    return Rezultat<>::Blad(zapisany.blad() + (linia.isEmpty() ? QString() : QLatin1Char('\n') + linia));
}

// The whole result, else its short form.
Rezultat<> ZapisWyniku::zapisz(const WynikWymiany &wynik)
{
    const Rezultat<> zapisany = PlikiWyniku::zapiszWynik(m_sciezkaZapytania, wynik, m_wersja, m_utf8);
    if (zapisany) {
        return {};
    }
    const QByteArray krotki = PlikiWyniku::trescZwiezla(wynik, m_wersja, m_utf8, kRozmiarZwiezly);
    if (krotki != PlikiWyniku::tresc(wynik, m_wersja, m_utf8) && PlikBezpieczny::zapisz(sciezkaWyniku(), krotki)) {
        return {};
    }
    return zapisany;
}

QString ZapisWyniku::klucze(const WynikWymiany &wynik)
{
    if (wynik.KluczPakietuRecept.isEmpty() && wynik.KodPakietuRecept.isEmpty()) {
        return {};
    }
    QString linia =
        QStringLiteral("Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: %1, kod dostępu: %2")
            .arg(PlikiWyniku::zakoduj(wynik.KluczPakietuRecept), PlikiWyniku::zakoduj(wynik.KodPakietuRecept));
    QStringList kluczeRecept;
    for (int i = 1; i <= qMin(wynik.liczbaDokumentow, int(WynikWymiany::kSloty)); ++i) {
        if (!wynik.slot(i).KluczRecepty.isEmpty()) {
            kluczeRecept << PlikiWyniku::zakoduj(wynik.slot(i).KluczRecepty);
        }
    }
    if (!kluczeRecept.isEmpty()) {
        linia += QStringLiteral(", klucze recept: ") + kluczeRecept.join(QStringLiteral(", "));
    }
    return linia;
}
