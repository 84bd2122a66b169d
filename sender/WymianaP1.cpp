#include "sender/WymianaP1.h"

#include "sender/AnalizaOdpowiedzi.h"
#include "sender/Certyfikat.h"
#include "sender/CertyfikatWTle.h"
#include "sender/KlientHttpsP1.h"
#include "sender/KopertaSoap.h"
#include "sender/PlikBezpieczny.h"
#include "sender/PlikiWyniku.h"
#include "sender/PodpisXml.h"
#include "sender/RequestReader.h"
#include "sender/Szablony.h"
#include "sender/XmlDokument.h"
#include "sender/ZapisWyniku.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"
#include "common/ZPowodem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

const QString WymianaP1::kArkusz = QStringLiteral("CDA_PL_IG_1.3.1.xsl");
const QString WymianaP1::kPrzerwanePoWyslaniu = PlikiWymiany::Wynik::przerwanePoWyslaniu();
const QString WymianaP1::kBezWynikuOperacji = PlikiWymiany::Wynik::bezWynikuOperacji();

WymianaP1::WymianaP1(const UstawieniaNadawcy &ustawienia)
    : m_ustawienia(ustawienia)
{}

WymianaP1::~WymianaP1() = default;

void WymianaP1::dodajLogSekcja(const QString &naglowek, const QString &wartosc)
{
    AnalizaOdpowiedzi::dodajLogSekcja(m_log, naglowek, wartosc);
}

QString WymianaP1::nazwaDokumentu(const RequestFields &f)
{
    return f.skierowanie ? QStringLiteral("skierowanie_valid.xml") : QStringLiteral("recepta_valid.xml");
}

Rezultat<> WymianaP1::sprawdzZapytanie() const
{
    const RequestFields &f = m_pola;
    const QPair<bool, const char *> kontrole[] = {
        {f.birthPacjent.isEmpty(), "Dane pacjenta [Niepoprawna lub brak daty urodzenia]"},
        {f.CertWSSPass.isEmpty(), "Problem [Certyfikat WSS] - nie podano hasła do certyfikatu"},
        {!Certyfikat::plikJest(f.CertWSS), "Problem [Certyfikat WSS] - brak pliku z certyfikatem"},
        {f.CertTLSPass.isEmpty(), "Problem [Certyfikat TLS] - nie podano hasła do certyfikatu"},
        {!Certyfikat::plikJest(f.CertTLS), "Problem [Certyfikat TLS] - brak pliku z certyfikatem"},
    };
    for (const auto &[nieudana, tekst] : kontrole) {
        if (nieudana) {
            return Rezultat<>::Blad(QString::fromUtf8(tekst));
        }
    }
    return {};
}

void WymianaP1::wykonaj(const Wejscie &we, WynikWymiany &wynik)
{
    m_log.clear();
    m_koperta.clear();
    m_dokument.clear();
    m_odpowiedz.clear();
    m_certUzytkownika.reset();
    m_pola = RequestFields{};
    // The workbench's edits are what this exchange's documents are built from.
    std::optional<Szablony::Zmienione> zmienione;
    if (!we.szablony.isEmpty()) {
        zmienione.emplace(we.szablony);
    }
    przebieg(we, wynik);
    zglosBladWLogu(wynik);
}

// The workbench writes no result file: a run that stopped before any answer without a word in the run log
// (a request, template or certificate it could not use) is told there, as a failed signature is.
void WymianaP1::zglosBladWLogu(const WynikWymiany &wynik)
{
    if (wynik.Status != QLatin1String("ERROR") || !m_log.isEmpty() || !m_odpowiedz.isEmpty()) {
        return;
    }
    dodajLogSekcja(QStringLiteral("Błąd: "), wynik.StatusInfo);
    if (!wynik.Informacje.isEmpty()) {
        dodajLog(wynik.Informacje);
    }
}

void WymianaP1::przebieg(const Wejscie &we, WynikWymiany &wynik)
{
    wynik.wyczyscSloty();
    if (const Rezultat<> odczyt = RequestReader::czytajDane(we.zapytanie, QStringLiteral("1_"), m_pola); !odczyt) {
        wynik.blad(odczyt.blad());
        return;
    }
    wynik.liczbaDokumentow = m_pola.recepty_ilosc;
    if (const Rezultat<> kontrola = sprawdzZapytanie(); !kontrola) {
        wynik.blad(kontrola.blad());
        return;
    }
    m_log.clear();
    if (m_zdarzenia) {
        m_zdarzenia();
    }

    wczytujCertyfikaty(m_pola, we.podpiszWeryfikacje);
    // Loads nobody took (the run stopped early) end with the run.
    const auto poWykonaniu = qScopeGuard([this] { m_wTle.clear(); });
    const OperacjaP1 op = KopertaSoap::operacja(m_pola);
    KopertaSoap koperta;
    const Rezultat<> zbudowana =
        koperta.zbuduj(op, m_pola, we.szablonKoperty.isEmpty() ? KopertaSoap::szablon(op) : we.szablonKoperty);
    if (!zbudowana) {
        wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
        wynik.Informacje = zbudowana.blad();
        return;
    }

    // Built while the certificates load; their failures come in the order below all the same.
    const std::vector<Zbudowany> zbudowane = zbudujDokumenty(we);

    const Rezultat<std::unique_ptr<Certyfikat>> wss = certyfikat(m_pola.CertWSS, m_pola.CertWSSPass);
    const Rezultat<std::unique_ptr<Certyfikat>> tls = certyfikat(m_pola.CertTLS, m_pola.CertTLSPass);
    if (!wss || !tls) {
        wynik.blad(QStringLiteral("Problem: ") + (wss ? QString() : QStringLiteral("[Certyfikat WSS] "))
                   + (tls ? QString() : QStringLiteral("[Certyfikat TLS]")));
        wynik.Informacje = tls ? wss.blad() : tls.blad();
        return;
    }

    // Built in order, signed side by side, placed in order.
    std::vector<RequestFields> polaDokumentow;
    QList<QByteArray> dokumenty;
    for (int k = 1; k <= int(zbudowane.size()); ++k) {
        const Zbudowany &z = zbudowane[size_t(k - 1)];
        m_pola = z.pola;
        if (!z.dokument) {
            wynik.blad(z.dokument.blad());
            return;
        }
        if (const Rezultat<> przyjety = przyjmijDokument(we, *z.dokument, k, dokumenty, wynik); !przyjety) {
            wynik.blad(przyjety.blad());
            return;
        }
        polaDokumentow.push_back(m_pola);
    }
    if (const Rezultat<> podpisane = podpiszDokumenty(we, dokumenty, wynik); !podpisane) {
        wynik.blad(podpisane.blad());
        return;
    }
    for (int k = 1; k <= dokumenty.size(); ++k) {
        if (const Rezultat<> umieszczony = koperta.umiescDokument(k, dokumenty[k - 1], polaDokumentow[size_t(k - 1)]);
            !umieszczony) {
            wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
            wynik.Informacje = umieszczony.blad();
            return;
        }
    }

    if (m_pola.GenerowaniePodglad) {
        if (const Rezultat<> podglad = zapiszPodglad(we, wynik); !podglad) {
            wynik.blad(podglad.blad());
            return;
        }
        wynik.Status = QStringLiteral("OK");
        wynik.StatusInfo.clear();
        wynik.Komunikat.clear();
        return;
    }
    if (m_pola.skierowanie) {
        if (const Rezultat<> arkusz = zapiszArkuszGdyBrak(we.folderZapytania, wynik); !arkusz) {
            wynik.blad(arkusz.blad());
            return;
        }
    }

    const Rezultat<QByteArray> tekstKoperty = koperta.tekst();
    if (!tekstKoperty) {
        wynik.Informacje = tekstKoperty.blad();
        wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
        return;
    }
    m_koperta = QString::fromUtf8(*tekstKoperty);
    const Rezultat<QByteArray> podpis = PodpisXml::podpiszKoperte(*tekstKoperty, **wss);
    if (!podpis) {
        wynik.Informacje = podpis.blad();
        wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
        return;
    }
    m_koperta = QString::fromUtf8(*podpis);
    if (const Rezultat<> wyslane = wyslij(we, **tls, wynik); !wyslane) {
        wynik.blad(wyslane.blad());
    }
}

void WymianaP1::wczytujCertyfikaty(const RequestFields &pola, bool podpiszWeryfikacje)
{
    wczytujWTle(pola.CertWSS, pola.CertWSSPass);
    wczytujWTle(pola.CertTLS, pola.CertTLSPass);
    if (podpisujeDokumenty(pola, podpiszWeryfikacje)) {
        wczytujWTle(pola.CertUser, pola.CertUserPass);
    }
}

bool WymianaP1::podpisujeDokumenty(const RequestFields &pola, bool podpiszWeryfikacje)
{
    const bool anulowanie = pola.anulowanieRecepty || pola.skierowanieAnulowanie;
    return !(pola.GenerowaniePodglad || (pola.weryfikacja && !anulowanie && !podpiszWeryfikacje));
}

void WymianaP1::wczytujWTle(const QString &sciezka, const QString &haslo)
{
    for (const auto &c : m_wTle) {
        if (c->dotyczy(sciezka, haslo)) {
            return;
        }
    }
    m_wTle.push_back(std::make_unique<CertyfikatWTle>(sciezka, haslo));
}

// The certificate loaded in the background for this file and password, or loaded now.
Rezultat<std::unique_ptr<Certyfikat>> WymianaP1::certyfikat(const QString &sciezka, const QString &haslo)
{
    for (auto it = m_wTle.begin(); it != m_wTle.end(); ++it) {
        if ((*it)->dotyczy(sciezka, haslo)) {
            Rezultat<std::unique_ptr<Certyfikat>> cert = (*it)->wez();
            m_wTle.erase(it);
            return cert;
        }
    }
    return CertyfikatWTle::wczytajPlik(sciezka, haslo);
}

// The documents of the request in order, each with the fields read for it; the list ends with the first
// one that could not be read or built.
std::vector<WymianaP1::Zbudowany> WymianaP1::zbudujDokumenty(const Wejscie &we) const
{
    std::vector<Zbudowany> zbudowane;
    RequestFields pola = m_pola;
    for (int k = 1; k <= m_pola.recepty_ilosc; ++k) {
        const QString prefiks = QString::number(k) + QLatin1Char('_');
        const Rezultat<> odczyt = RequestReader::czytajDane(we.zapytanie, prefiks, pola);
        Zbudowany z{pola,
                    odczyt ? DocumentBuilder().build(pola, we.zapytanie, prefiks)
                           : Rezultat<DokumentZbudowany>::Blad(odczyt.blad())};
        const bool dalej = z.dokument.ok();
        zbudowane.push_back(std::move(z));
        if (!dalej) {
            break;
        }
    }
    return zbudowane;
}

Rezultat<> WymianaP1::przyjmijDokument(const Wejscie &we, const DokumentZbudowany &zbudowany, int numer,
                                       QList<QByteArray> &dokumenty, WynikWymiany &wynik)
{
    wynik.slot(numer).NumerRecepty = zbudowany.numer;
    wynik.DocumentNumer = zbudowany.numer;
    dokumenty << zbudowany.xml;
    m_dokument = zbudowany.xml;
    // The signer's certificate is checked with the first document, so its errors come before those of
    // later documents.
    if (!podpisujeDokumenty(m_pola, we.podpiszWeryfikacje) || m_certUzytkownika) {
        return {};
    }
    return wezCertyfikatUzytkownika(wynik);
}

Rezultat<> WymianaP1::wezCertyfikatUzytkownika(WynikWymiany &wynik)
{
    Rezultat<std::unique_ptr<Certyfikat>> cert = certyfikat(m_pola.CertUser, m_pola.CertUserPass);
    if (cert) {
        m_certUzytkownika = std::move(*cert);
        return {};
    }
    dodajLogSekcja(QStringLiteral("cert.Load - error ") + m_pola.CertUser, cert.blad());
    wynik.Informacje = cert.blad();
    // A missing file is reported over a missing password.
    if (!Certyfikat::plikJest(m_pola.CertUser)) {
        return Rezultat<>::Blad(QStringLiteral("Problem [Certyfikat CertUser] - brak pliku z certyfikatem"));
    }
    if (m_pola.CertUserPass.isEmpty()) {
        return Rezultat<>::Blad(QStringLiteral("Problem [Certyfikat CertUser] - nie podano hasła do certyfikatu"));
    }
    return Rezultat<>::Blad(QStringLiteral("Problem z certyfiktem użytkownika [LoadPfxFile]"));
}

// Replaces the built documents by their signed texts; the first that cannot be signed stops the run.
Rezultat<> WymianaP1::podpiszDokumenty(const Wejscie &we, QList<QByteArray> &dokumenty, WynikWymiany &wynik)
{
    if (!podpisujeDokumenty(m_pola, we.podpiszWeryfikacje)) {
        return {};
    }
    const std::vector<Rezultat<QByteArray>> podpisy =
        PodpisXml::podpiszDokumenty(dokumenty, *m_certUzytkownika, Clock::currentDateTime());
    for (qsizetype i = 0; i < dokumenty.size(); ++i) {
        const Rezultat<QByteArray> &podpis = podpisy[size_t(i)];
        if (!podpis) {
            dodajLogSekcja(QStringLiteral("Dokument: Sign the XML..."), podpis.blad());
            // Without the signer's reason (a key that is not RSA, say) the user could not tell what to mend.
            wynik.Informacje = podpis.blad();
            wynik.DocumentNumer = wynik.slot(int(i) + 1).NumerRecepty;
            return Rezultat<>::Blad(QStringLiteral("Problem z podpisem recepty [CreateXmlDSigSb]"));
        }
        dokumenty[i] = *podpis;
    }
    if (!dokumenty.isEmpty()) {
        m_dokument = dokumenty.constLast();
    }
    return {};
}

// The previewed document, then the stylesheet when missing.
Rezultat<> WymianaP1::zapiszPodglad(const Wejscie &we, WynikWymiany &wynik)
{
    const QString sciezka = QDir(we.folderZapytania).filePath(nazwaDokumentu(m_pola));
    if (const Rezultat<> zapisany = PlikiWyniku::zapiszDokument(sciezka, m_dokument); !zapisany) {
        wynik.Informacje = zapisany.blad();
        return Rezultat<>::Blad(QStringLiteral("Problem z zapisem pliku %1").arg(sciezka));
    }
    return zapiszArkuszGdyBrak(we.folderZapytania, wynik);
}

Rezultat<> WymianaP1::zapiszArkuszGdyBrak(const QString &folder, WynikWymiany &wynik)
{
    const QString sciezka = QDir(folder).filePath(kArkusz);
    // A stylesheet already there is kept; anything else under the name (a link among them) is replaced.
    if (PlikBezpieczny::jestZwyklymPlikiem(sciezka)) {
        return {};
    }
    if (const Rezultat<> zapisany = PlikiWyniku::zapiszDokument(sciezka, Szablony::dane(kArkusz)); !zapisany) {
        wynik.Informacje = zapisany.blad();
        return Rezultat<>::Blad(QStringLiteral("Problem z zapisem pliku %1").arg(sciezka));
    }
    return {};
}

Rezultat<> WymianaP1::wyslij(const Wejscie &we, const Certyfikat &tls, WynikWymiany &wynik)
{
    const OperacjaP1 op = KopertaSoap::operacja(m_pola);
    KlientHttpsP1 klient;
    klient.ustawDodatkoweCA(m_ustawienia.plikCA);
    klient.ustawLimityCzasu(m_ustawienia.limitPolaczeniaSek, m_ustawienia.limitCalkowitySek);
    if (const Rezultat<> certyfikatKlienta = klient.ustawCertyfikatKlienta(tls); !certyfikatKlienta) {
        dodajLog(certyfikatKlienta.blad());
        wynik.Informacje = certyfikatKlienta.blad();
        return Rezultat<>::Blad(QStringLiteral("Problem [HTTP SetSslClientCert]"));
    }
    // An answer whose keys could not be stored is lost: no room for the result, or no placeholder that says
    // the post began, and nothing is sent.
    std::function<Rezultat<>()> oznacz;
    if (we.zapisWyniku) {
        if (const Rezultat<> miejsce = we.zapisWyniku->zarezerwuj(); !miejsce) {
            dodajLog(miejsce.blad());
            wynik.Informacje = miejsce.blad();
            return Rezultat<>::Blad(ZapisWyniku::kBrakMiejsca);
        }
        // Written once connected, so a run stopped while connecting marks nothing. It runs on the thread of
        // the post and touches the writer, idle until the post ends, and its own copy of the result only.
        oznacz = [zapis = we.zapisWyniku, stan = wynik] { return zapis->oznacz(stan); };
    }
    const QList<QPair<QByteArray, QByteArray>> naglowki{
        {"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", KopertaSoap::soapAction(op, m_pola.weryfikacja)}};
    const OdpowiedzHttps odp =
        klient.post(we.host, KopertaSoap::sciezkaUslugi(op), naglowki, m_koperta.toUtf8(), std::move(oznacz));
    if (odp.przerwanePrzedWyslaniem) {
        dodajLog(odp.blad);
        wynik.Informacje = odp.blad;
        return Rezultat<>::Blad(ZapisWyniku::kBrakMiejsca);
    }
    dodajLogSekcja(QStringLiteral("ConnectFailReason"), QString::number(odp.powodBleduPolaczenia));
    if (!odp.ok) {
        dodajLog(odp.blad);
        if (odp.wyslane || odp.zaDuza) {
            // The platform may have stored the documents before the answer broke off or ran past the cap; a
            // blind resend could store them twice. The size reason follows the mark Kardelo reads.
            wynik.Informacje = kPrzerwanePoWyslaniu + (odp.zaDuza ? QStringLiteral("\r\n") + odp.blad : QString());
            zachowajCzescOdpowiedzi(we, odp.tresc, wynik);
        }
        return Rezultat<>::Blad(QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
    }
    przyjmijOdpowiedz(we, odp.tresc, wynik);
    return {};
}

void WymianaP1::przyjmijOdpowiedz(const Wejscie &we, const QByteArray &tresc, WynikWymiany &wynik)
{
    // The answer is parsed once; the log, the answer tab and the parser all work from that one document.
    XmlDokument xml;
    const Rezultat<> wczytana = xml.wczytaj(tresc);
    const Rezultat<QByteArray> przepisana = wczytana ? xml.zapisz() : Rezultat<QByteArray>::Blad(wczytana.blad());
    // A body that is not XML (or cannot be written out again) is kept as it came, so the user can still
    // read it in the raw answer.
    const QString tekst = QString::fromUtf8(przepisana ? *przepisana : tresc);
    dodajLogSekcja(QStringLiteral("Odpowiedz:"), tekst);
    m_odpowiedz = tekst;
    m_odpowiedz.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_odpowiedz.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    RodzajOperacji op;
    op.skierowanie = m_pola.skierowanie;
    op.skierowanieAnulowanie = m_pola.skierowanieAnulowanie;
    op.anulowanieRecepty = m_pola.anulowanieRecepty;
    op.weryfikacja = m_pola.weryfikacja;
    op.liczbaDokumentow = m_pola.recepty_ilosc;
    m_log.clear();
    const bool rozpoznana = AnalizaOdpowiedzi::analizuj(xml, op, wynik, m_log);
    if (xml.odrzucony()) {
        // An answer refused unread says nothing itself: the user is told why it was refused.
        wynik.Komunikat = wczytana.blad();
    }
    if (!rozpoznana) {
        // Neither a success nor a refusal came back after the post: the platform may have taken the documents,
        // as when the connection breaks; the answer stays as the raw answer.
        wynik.Informacje = kPrzerwanePoWyslaniu + QStringLiteral("\r\n") + kBezWynikuOperacji;
    }
    // What cannot be had again is on disk before the copies take any of the folder's room.
    zachowajWynik(we, wynik);
    // The platform has answered, so its outcome stands; a copy that could not be kept is told beside it. Not
    // through the composer: each copy's failure (the file and why) is a line of a list under what the run says,
    // not the reason of it.
    bool odpowiedzZachowana = false;
    for (const QString &blad : zapiszPoOdpowiedzi(we, tresc, przepisana.ok(), odpowiedzZachowana)) {
        dodajLog(blad);
        wynik.Informacje += (wynik.Informacje.isEmpty() ? QString() : QStringLiteral("\r\n")) + blad;
    }
    // Documents an accepted package left without a key are checked in P1 with the platform's answer at hand.
    if (odpowiedzZachowana && wynik.Status == QLatin1String("OK") && !wynik.StatusInfo.isEmpty()) {
        wynik.StatusInfo += QStringLiteral("\r\n")
                            + ZapisWyniku::kOdpowiedzWPliku.arg(PlikiWyniku::sciezkaOdpowiedzi(we.sciezkaZapytania));
    }
}

// What arrived of an answer that was not taken may hold the keys of documents the platform issued: it is
// kept as the raw answer, byte for byte, for the user to read them.
void WymianaP1::zachowajCzescOdpowiedzi(const Wejscie &we, const QByteArray &tresc, WynikWymiany &wynik) const
{
    if (tresc.isEmpty()) {
        return;
    }
    if (const Rezultat<> zapisana = PlikiWyniku::zapiszOdpowiedzSurowa(we.sciezkaZapytania, tresc); !zapisana) {
        wynik.Informacje = ZPowodem(wynik.Informacje, zapisana.blad());
        return;
    }
    if (we.zapisWyniku) {
        we.zapisWyniku->zachowanoOdpowiedz();
    }
}

void WymianaP1::zachowajWynik(const Wejscie &we, const WynikWymiany &wynik)
{
    if (!we.zapisWyniku) {
        return;
    }
    // The final write at the end of the run tries again.
    if (const Rezultat<> zapisany = we.zapisWyniku->zapiszPoOdpowiedzi(wynik); !zapisany) {
        dodajLog(zapisany.blad());
    }
}

// The developer copy and the request's copy of the built document, and the raw answer; the reasons of
// those that could not be written.
QStringList WymianaP1::zapiszPoOdpowiedzi(const Wejscie &we, const QByteArray &tresc, bool jestXml,
                                          bool &odpowiedzZachowana) const
{
    const QString nazwa = nazwaDokumentu(m_pola);
    QList<Rezultat<>> zapisy;
    if (we.deweloper) {
        zapisy << PlikiWyniku::zapiszDokument(QDir(we.folderProgramu).filePath(nazwa), m_dokument);
    }
    if (m_pola.zapiszRecepte) {
        zapisy << PlikiWyniku::zapiszDokument(QDir(we.folderZapytania).filePath(nazwa), m_dokument);
    }
    const Rezultat<> odpowiedz = jestXml ? PlikiWyniku::zapiszOdpowiedz(we.sciezkaZapytania, m_odpowiedz)
                                         : PlikiWyniku::zapiszOdpowiedzSurowa(we.sciezkaZapytania, tresc);
    odpowiedzZachowana = odpowiedz.ok();
    if (odpowiedz && we.zapisWyniku) {
        we.zapisWyniku->zachowanoOdpowiedz();
    }
    zapisy << odpowiedz;
    QStringList bledy;
    for (const Rezultat<> &zapis : std::as_const(zapisy)) {
        if (!zapis) {
            bledy << zapis.blad();
        }
    }
    return bledy;
}
