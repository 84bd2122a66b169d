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
#include "sender/XmlDokument.h"

#include "common/Clock.h"
#include "common/PlikiWymiany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

const QString WymianaP1::kArkusz = QStringLiteral("CDA_PL_IG_1.3.1.xsl");
const QString WymianaP1::kPrzerwanePoWyslaniu = PlikiWymiany::Wynik::przerwanePoWyslaniu();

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

bool WymianaP1::sprawdzZapytanie(WynikWymiany &wynik)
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
            wynik.blad(QString::fromUtf8(tekst));
            return false;
        }
    }
    return true;
}

void WymianaP1::wykonaj(const Wejscie &we, WynikWymiany &wynik)
{
    m_log.clear();
    m_koperta.clear();
    m_dokument.clear();
    m_odpowiedz.clear();
    m_certUzytkownika.reset();
    m_pola = RequestFields{};

    wynik.wyczyscSloty();
    const QString bladZapytania = RequestReader::czytajDane(we.zapytanie, QStringLiteral("1_"), m_pola);
    if (!bladZapytania.isEmpty()) {
        wynik.blad(bladZapytania);
        return;
    }
    wynik.liczbaDokumentow = m_pola.recepty_ilosc;
    if (!sprawdzZapytanie(wynik)) {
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
    if (!koperta.zbuduj(op, m_pola, we.szablonKoperty.isEmpty() ? KopertaSoap::szablon(op) : we.szablonKoperty)) {
        wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
        wynik.Informacje = koperta.blad();
        return;
    }

    // Built while the certificates load; their failures come in the order below all the same.
    const std::vector<Zbudowany> zbudowane = zbudujDokumenty(we);

    const std::unique_ptr<Certyfikat> wssCert = certyfikat(m_pola.CertWSS, m_pola.CertWSSPass);
    const std::unique_ptr<Certyfikat> tlsCert = certyfikat(m_pola.CertTLS, m_pola.CertTLSPass);
    const Certyfikat &wss = *wssCert;
    const Certyfikat &tls = *tlsCert;
    const bool wssOk = wss.wczytany();
    const bool tlsOk = tls.wczytany();
    if (!wssOk || !tlsOk) {
        wynik.blad(QStringLiteral("Problem: ") + (wssOk ? QString() : QStringLiteral("[Certyfikat WSS] "))
                   + (tlsOk ? QString() : QStringLiteral("[Certyfikat TLS]")));
        wynik.Informacje = tlsOk ? wss.blad() : tls.blad();
        return;
    }

    // Built in order, signed side by side, placed in order.
    std::vector<RequestFields> polaDokumentow;
    QList<QByteArray> dokumenty;
    for (int k = 1; k <= int(zbudowane.size()); ++k) {
        const Zbudowany &z = zbudowane[size_t(k - 1)];
        m_pola = z.pola;
        if (!z.bladZapytania.isEmpty()) {
            wynik.blad(z.bladZapytania);
            return;
        }
        if (!przyjmijDokument(we, z.dokument, k, dokumenty, wynik)) {
            return;
        }
        polaDokumentow.push_back(m_pola);
    }
    if (!podpiszDokumenty(we, dokumenty, wynik)) {
        return;
    }
    for (int k = 1; k <= dokumenty.size(); ++k) {
        koperta.umiescDokument(k, dokumenty[k - 1], polaDokumentow[size_t(k - 1)]);
    }

    if (m_pola.GenerowaniePodglad) {
        const QString sciezka = QDir(we.folderZapytania).filePath(nazwaDokumentu(m_pola));
        if (!PlikiWyniku::zapiszDokument(sciezka, m_dokument)) {
            wynik.blad(QStringLiteral("Problem z zapisem pliku %1").arg(sciezka));
            return;
        }
        if (!zapiszArkuszGdyBrak(we.folderZapytania, wynik)) {
            return;
        }
        wynik.Status = QStringLiteral("OK");
        wynik.StatusInfo.clear();
        wynik.Komunikat.clear();
        return;
    }
    if (m_pola.skierowanie && !zapiszArkuszGdyBrak(we.folderZapytania, wynik)) {
        return;
    }

    m_koperta = QString::fromUtf8(koperta.tekst());
    const WynikPodpisu podpis = PodpisXml::podpiszKoperte(koperta.tekst(), wss);
    if (!podpis.ok) {
        wynik.Informacje = podpis.blad;
        wynik.blad(QStringLiteral("Problem [Podpisywanie XML CreateXmlDSigSb]"));
        return;
    }
    m_koperta = QString::fromUtf8(podpis.tekst);
    wyslij(we, tls, wynik);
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
std::unique_ptr<Certyfikat> WymianaP1::certyfikat(const QString &sciezka, const QString &haslo)
{
    for (auto it = m_wTle.begin(); it != m_wTle.end(); ++it) {
        if ((*it)->dotyczy(sciezka, haslo)) {
            std::unique_ptr<Certyfikat> cert = (*it)->wez();
            m_wTle.erase(it);
            return cert;
        }
    }
    auto cert = std::make_unique<Certyfikat>();
    cert->wczytajPfx(sciezka, haslo);
    return cert;
}

// The documents of the request in order, each with the fields read for it; the list ends with the first
// one that could not be read or built.
std::vector<WymianaP1::Zbudowany> WymianaP1::zbudujDokumenty(const Wejscie &we) const
{
    std::vector<Zbudowany> zbudowane;
    RequestFields pola = m_pola;
    for (int k = 1; k <= m_pola.recepty_ilosc; ++k) {
        const QString prefiks = QString::number(k) + QLatin1Char('_');
        Zbudowany z;
        z.bladZapytania = RequestReader::czytajDane(we.zapytanie, prefiks, pola);
        if (z.bladZapytania.isEmpty()) {
            z.dokument = DocumentBuilder().build(pola, we.zapytanie, prefiks);
        }
        z.pola = pola;
        const bool dalej = z.bladZapytania.isEmpty() && z.dokument.ok;
        zbudowane.push_back(std::move(z));
        if (!dalej) {
            break;
        }
    }
    return zbudowane;
}

bool WymianaP1::przyjmijDokument(const Wejscie &we, const BuiltDocument &zbudowany, int numer,
                                 QList<QByteArray> &dokumenty, WynikWymiany &wynik)
{
    if (!zbudowany.ok) {
        wynik.blad(zbudowany.error);
        return false;
    }
    wynik.slot(numer).NumerRecepty = zbudowany.numer;
    wynik.DocumentNumer = zbudowany.numer;
    dokumenty << zbudowany.xml;
    m_dokument = zbudowany.xml;
    // The signer's certificate is checked with the first document, so its errors come before those of
    // later documents.
    return !podpisujeDokumenty(m_pola, we.podpiszWeryfikacje) || m_certUzytkownika || wezCertyfikatUzytkownika(wynik);
}

bool WymianaP1::wezCertyfikatUzytkownika(WynikWymiany &wynik)
{
    std::unique_ptr<Certyfikat> cert = certyfikat(m_pola.CertUser, m_pola.CertUserPass);
    if (!cert->wczytany()) {
        dodajLogSekcja(QStringLiteral("cert.Load - error ") + m_pola.CertUser, cert->blad());
        wynik.blad(QStringLiteral("Problem z certyfiktem użytkownika [LoadPfxFile]"));
        wynik.Informacje = cert->blad();
        if (m_pola.CertUserPass.isEmpty()) {
            wynik.StatusInfo = QStringLiteral("Problem [Certyfikat CertUser] - nie podano hasła do certyfikatu");
        }
        if (!Certyfikat::plikJest(m_pola.CertUser)) {
            wynik.StatusInfo = QStringLiteral("Problem [Certyfikat CertUser] - brak pliku z certyfikatem");
        }
        return false;
    }
    m_certUzytkownika = std::move(cert);
    return true;
}

// Replaces the built documents by their signed texts; the first that cannot be signed stops the run.
bool WymianaP1::podpiszDokumenty(const Wejscie &we, QList<QByteArray> &dokumenty, WynikWymiany &wynik)
{
    if (!podpisujeDokumenty(m_pola, we.podpiszWeryfikacje)) {
        return true;
    }
    const std::vector<WynikPodpisu> podpisy =
        PodpisXml::podpiszDokumenty(dokumenty, *m_certUzytkownika, Clock::currentDateTime());
    for (qsizetype i = 0; i < dokumenty.size(); ++i) {
        const WynikPodpisu &podpis = podpisy[size_t(i)];
        if (!podpis.ok) {
            dodajLogSekcja(QStringLiteral("Dokument: Sign the XML..."), podpis.blad);
            wynik.blad(QStringLiteral("Problem z podpisem recepty [CreateXmlDSigSb]"));
            // Without the signer's reason (a key that is not RSA, say) the user could not tell what to mend.
            wynik.Informacje = podpis.blad;
            wynik.DocumentNumer = wynik.slot(int(i) + 1).NumerRecepty;
            return false;
        }
        dokumenty[i] = podpis.tekst;
    }
    if (!dokumenty.isEmpty()) {
        m_dokument = dokumenty.constLast();
    }
    return true;
}

bool WymianaP1::zapiszArkuszGdyBrak(const QString &folder, WynikWymiany &wynik)
{
    const QString sciezka = QDir(folder).filePath(kArkusz);
    // A stylesheet already there is kept; anything else under the name (a link among them) is replaced.
    if (PlikBezpieczny::jestZwyklymPlikiem(sciezka)) {
        return true;
    }
    QFile zasob(QStringLiteral(":/templates/") + kArkusz);
    if (!zasob.open(QIODevice::ReadOnly) || !PlikiWyniku::zapiszDokument(sciezka, zasob.readAll())) {
        wynik.blad(QStringLiteral("Problem z zapisem pliku %1").arg(sciezka));
        return false;
    }
    return true;
}

void WymianaP1::wyslij(const Wejscie &we, const Certyfikat &tls, WynikWymiany &wynik)
{
    const OperacjaP1 op = KopertaSoap::operacja(m_pola);
    KlientHttpsP1 klient;
    klient.ustawDodatkoweCA(m_ustawienia.plikCA);
    klient.ustawLimityCzasu(m_ustawienia.limitPolaczeniaSek, m_ustawienia.limitCalkowitySek);
    if (!klient.ustawCertyfikatKlienta(tls)) {
        dodajLog(klient.blad());
        wynik.blad(QStringLiteral("Problem [HTTP SetSslClientCert]"));
        wynik.Informacje = klient.blad();
        return;
    }
    const QList<QPair<QByteArray, QByteArray>> naglowki{
        {"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", KopertaSoap::soapAction(op, m_pola.weryfikacja)}};
    const OdpowiedzHttps odp = klient.post(we.host, KopertaSoap::sciezkaUslugi(op), naglowki, m_koperta.toUtf8());
    dodajLogSekcja(QStringLiteral("ConnectFailReason"), QString::number(odp.powodBleduPolaczenia));
    if (!odp.ok) {
        dodajLog(odp.blad);
        wynik.blad(QStringLiteral("Problem z połączeniem HTTP [SynchronousRequest]"));
        if (odp.zaDuza) {
            // The platform did answer; the diagnostic text says why the answer was not taken.
            wynik.Informacje = odp.blad;
        } else if (odp.wyslane) {
            // The platform may have stored the documents before the connection broke; a blind resend
            // could store them twice.
            wynik.Informacje = kPrzerwanePoWyslaniu;
        }
        return;
    }
    przyjmijOdpowiedz(we, odp.tresc, wynik);
}

void WymianaP1::przyjmijOdpowiedz(const Wejscie &we, const QByteArray &tresc, WynikWymiany &wynik)
{
    // The answer is parsed once; the log, the answer tab and the parser all work from that one document.
    XmlDokument xml;
    const bool jestXml = xml.wczytaj(tresc);
    // A body that is not XML is kept as it came, so the user can still read it in the raw answer.
    const QString tekst = jestXml ? QString::fromUtf8(xml.zapisz()) : QString::fromUtf8(tresc);
    dodajLogSekcja(QStringLiteral("Odpowiedz:"), tekst);
    m_odpowiedz = tekst;
    m_odpowiedz.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_odpowiedz.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    const QString nazwa = nazwaDokumentu(m_pola);
    if (we.deweloper) {
        PlikiWyniku::zapiszDokument(QDir(we.folderProgramu).filePath(nazwa), m_dokument);
    }
    if (m_pola.zapiszRecepte) {
        PlikiWyniku::zapiszDokument(QDir(we.folderZapytania).filePath(nazwa), m_dokument);
    }
    if (jestXml) {
        PlikiWyniku::zapiszOdpowiedz(we.sciezkaZapytania, m_odpowiedz);
    } else {
        PlikiWyniku::zapiszOdpowiedzSurowa(we.sciezkaZapytania, tresc);
    }

    RodzajOperacji op;
    op.skierowanie = m_pola.skierowanie;
    op.skierowanieAnulowanie = m_pola.skierowanieAnulowanie;
    op.anulowanieRecepty = m_pola.anulowanieRecepty;
    op.weryfikacja = m_pola.weryfikacja;
    op.liczbaDokumentow = m_pola.recepty_ilosc;
    m_log.clear();
    AnalizaOdpowiedzi::analizuj(xml, op, wynik, m_log);
}
