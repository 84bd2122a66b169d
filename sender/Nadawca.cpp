#include "sender/Nadawca.h"

#include "sender/KopertaSoap.h"
#include "sender/PlikZapytania.h"
#include "sender/RequestReader.h"

#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString Nadawca::Wersja = QStringLiteral("5.3.3.0");
const QString Nadawca::kBezBlokady = PlikiWymiany::Wynik::bezBlokady();

namespace {

const QString kMaska = QStringLiteral("********");
const QLatin1String kKluczeHasel[] = {
    PlikiWymiany::Zapytanie::CertTLSPass, PlikiWymiany::Zapytanie::CertWSSPass, PlikiWymiany::Zapytanie::CertUserPass};

} // namespace

Nadawca::Nadawca(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla)
    : m_argumenty(argumenty)
    , m_ustawienia(ustawienia)
    , m_hasla(hasla)
    , m_wymiana(ustawienia)
{
    m_wymiana.ustawObslugeZdarzen([] { QCoreApplication::processEvents(); });
}

Nadawca::~Nadawca()
{
    czekajNaKlienta();
}

Nadawca::Tryb Nadawca::rozpoznajTryb()
{
    m_wynik = WynikWymiany{};
    if (m_argumenty.size() != 2) {
        return Tryb::Koniec;
    }
    const QString tryb = m_argumenty.at(0);
    if (!m_ustawienia.kodDewelopera.isEmpty() && tryb == m_ustawienia.kodDewelopera) {
        return Tryb::Deweloper;
    }
    return tryb == QLatin1String("client") ? Tryb::Klient : Tryb::Koniec;
}

Rezultat<> Nadawca::otworzWarsztat(const QString &folderProgramu)
{
    m_folderProgramu = folderProgramu;
    m_sciezkaZapytania = QDir(folderProgramu).filePath(m_argumenty.at(1));
    m_folderZapytania = QFileInfo(m_sciezkaZapytania).absolutePath();
    m_deweloper = true;
    m_host = m_ustawienia.hostTestowy;
    return wczytajZapytanie();
}

Rezultat<> Nadawca::zablokujZapytanie(BlokadaZapytania &blokada, const QString &sciezkaZapytania)
{
    const Rezultat<BlokadaZapytania::Stan> zajeta = blokada.czekaj(sciezkaZapytania);
    if (zajeta) {
        return {};
    }
    // A pickup that finds the lock free takes the run for one that ended: sending without it could issue a
    // document whose rows it has given back.
    Nadawca odmowa({QStringLiteral("client"), sciezkaZapytania}, UstawieniaNadawcy{}, {});
    Rezultat<> zapisany = odmowa.przygotujKlienta();
    if (zapisany) {
        odmowa.m_wynik.blad(ZPowodem(kBezBlokady, zajeta.blad()));
        zapisany = odmowa.zapiszWynik();
    }
    return Rezultat<>::Blad(zapisany ? zajeta.blad() : ZPowodem(zajeta.blad(), zapisany.blad()));
}

Rezultat<> Nadawca::przygotujKlienta()
{
    m_deweloper = false;
    const QFileInfo info(m_argumenty.at(1));
    m_folderZapytania = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (m_folderZapytania.isEmpty()) {
        return Rezultat<>::Blad(QStringLiteral("Brak folderu %1").arg(info.absolutePath()));
    }
    m_sciezkaZapytania = QDir(m_folderZapytania).filePath(info.fileName());
    return {};
}

Rezultat<> Nadawca::wczytajZapytanie()
{
    PlikZapytania plik;
    if (Rezultat<> wczytany = plik.wczytaj(m_sciezkaZapytania); !wczytany) {
        return wczytany;
    }
    m_zapytanie = zHaslami(plik.lista());
    m_utf8 = plik.utf8();
    return {};
}

// The request with the passwords of standard input laid over its own.
NameValueList Nadawca::zHaslami(NameValueList zapytanie) const
{
    for (QLatin1String klucz : kKluczeHasel) {
        if (m_hasla.contains(klucz)) {
            zapytanie.setValue(klucz, m_hasla.value(klucz));
        }
    }
    return zapytanie;
}

bool Nadawca::uruchomKlientaWTle(std::function<void()> przygotowano, std::function<void()> zakonczono)
{
    if (m_klient.joinable() || rozpoznajTryb() != Tryb::Klient || !przygotujKlienta().ok()) {
        return false;
    }
    // The worker may not run the window's events.
    m_wymiana.ustawObslugeZdarzen({});
    m_klient = std::thread([this, przygotowano = std::move(przygotowano), zakonczono = std::move(zakonczono)] {
        try {
            // A request that cannot be read is answered "INIT" with no reason, as the driver has always
            // answered it; a result file that cannot be written is told when the final one fails too.
            if (przygotujWysylke().ok()) {
                przygotowano();
                wyslij();
            }
        } catch (...) {
            // The result file written afterwards is the answer in every case.
        }
        zakonczono();
    });
    return true;
}

void Nadawca::czekajNaKlienta()
{
    if (m_klient.joinable()) {
        m_klient.join();
    }
}

Rezultat<> Nadawca::przygotujWysylke()
{
    // A request that cannot be read leaves the result "INIT", as a run that stopped before anything.
    if (Rezultat<> wczytany = wczytajZapytanie(); !wczytany) {
        return wczytany;
    }
    RequestFields pola;
    if (Rezultat<> odczyt = RequestReader::czytajDane(m_zapytanie, QStringLiteral("1_"), pola); !odczyt) {
        m_wynik.blad(odczyt.blad());
        return odczyt;
    }
    m_host = pola.platforma_testowa ? m_ustawienia.hostTestowy : m_ustawienia.hostProdukcyjny;
    // Their key derivation is most of a run's work: it starts now, before anything is written.
    m_wymiana.wczytujCertyfikaty(pola, false);
    // The access code of a stored package lives only in the result file: nothing is sent unless the result
    // file can be written, and a stale one is replaced by "INIT" first.
    return zapis().zapiszZastepczy(m_wynik);
}

QString Nadawca::etykietaWersji() const
{
    return QStringLiteral("Wersja ") + Wersja + QStringLiteral(" [") + m_host + QStringLiteral("]");
}

void Nadawca::wyslij(bool podpiszWeryfikacje)
{
    wykonaj(m_zapytanie, podpiszWeryfikacje, QString(), {});
}

void Nadawca::wyslijZWarsztatu(const QString &zapytanieZOkna, bool podpiszWeryfikacje, const QString &szablonKoperty,
                               const QHash<QString, QString> &szablony)
{
    // Each press is a send of its own: nothing of the last one's result stands for this one.
    m_wynik = WynikWymiany{};
    wykonaj(zOkna(zapytanieZOkna), podpiszWeryfikacje, szablonKoperty, szablony);
}

OperacjaP1 Nadawca::operacja(const QString &zapytanieZOkna)
{
    RequestFields pola;
    // Dropped: the switches are read whatever else the request gets wrong, and the send reads it again and tells.
    static_cast<void>(RequestReader::czytajDane(NameValueList(zapytanieZOkna), QStringLiteral("1_"), pola));
    return KopertaSoap::operacja(pola);
}

void Nadawca::wykonaj(const NameValueList &zapytanie, bool podpiszWeryfikacje, const QString &szablonKoperty,
                      const QHash<QString, QString> &szablony)
{
    WymianaP1::Wejscie we;
    we.zapytanie = zapytanie;
    we.folderZapytania = m_folderZapytania;
    we.sciezkaZapytania = m_sciezkaZapytania;
    we.host = m_host;
    we.deweloper = m_deweloper;
    we.folderProgramu = m_folderProgramu;
    we.podpiszWeryfikacje = podpiszWeryfikacje;
    we.szablonKoperty = szablonKoperty;
    we.szablony = szablony;
    we.zapisWyniku = m_deweloper ? nullptr : &zapis();
    m_wymiana.wykonaj(we, m_wynik);
}

Rezultat<> Nadawca::zapiszWynik()
{
    return zapis().zapiszKoncowy(m_wynik);
}

// The result's writer, pointed at the request as it stands.
ZapisWyniku &Nadawca::zapis()
{
    m_zapis.ustawCel(m_sciezkaZapytania, m_utf8);
    return m_zapis;
}

QString Nadawca::widokZapytania() const
{
    NameValueList widok = m_zapytanie;
    for (QLatin1String klucz : kKluczeHasel) {
        if (!widok.value(klucz).isEmpty()) {
            widok.setValue(klucz, kMaska);
        }
    }
    return widok.text(QStringLiteral("\n"));
}

NameValueList Nadawca::zOkna(const QString &tekst) const
{
    NameValueList z(tekst);
    for (QLatin1String klucz : kKluczeHasel) {
        if (z.value(klucz) == kMaska) {
            z.setValue(klucz, m_zapytanie.value(klucz));
        }
    }
    return z;
}
