// Signing cost of one e-prescription package: five documents built and signed as XAdES-BES (side by side,
// as the sender does) plus the WS-Security envelope, without the network; beside it the same six signatures
// made by `xmlsec1 --sign` and one whole `Vesperin client` run against the local fake P1 server.
#include "sender/Certyfikat.h"
#include "sender/DocumentBuilder.h"
#include "sender/KopertaSoap.h"
#include "sender/PodpisXml.h"
#include "sender/RequestReader.h"

#include "common/Cp1250.h"
#include "common/NameValueList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The password for the generated test PKI and for every .p12 file it makes.
const QString kHaslo = QStringLiteral("Bench-haslo1");

// Shared fixture: a generated test PKI, a work folder, the request for five prescriptions and the
// two signing certificates. ok is true only when the PKI script succeeded and both .p12 files
// loaded.
struct Srodowisko {
    QTemporaryDir pki;
    QTemporaryDir praca;
    NameValueList zapytanie;
    Certyfikat user;
    Certyfikat wss;
    bool ok = false;

    Srodowisko()
    {
        QProcess p;
        // The script gets the PKI folder and the password. ok requires it to finish within 60 s
        // with exit code 0.
        p.start(QStringLiteral("sh"),
                {QStringLiteral(KARDELO_SOURCE_DIR "/tests/fakes/make_test_pki.sh"), pki.path(), kHaslo});
        ok = p.waitForFinished(60000) && p.exitCode() == 0;
        QStringList linie{QStringLiteral("idLokalnePodmiotu=2.16.840.1.113883.3.4424.2.7.123"),
                          QStringLiteral("idPodmiotuExt=000000123456"),
                          QStringLiteral("nrKsiegiRejestrowejNumer=01"),
                          QStringLiteral("idRolaBiznesowa=LEKARZ_LEK_DENTYSTA_FELCZER"),
                          QStringLiteral("idPracownikaExt=1234567"),
                          QStringLiteral("imie1Pracownik=Anna"),
                          QStringLiteral("nazwiskoPracownik=Nowak"),
                          QStringLiteral("zawodMedyczny=LEK-Lekarz"),
                          QStringLiteral("izba_praktyki=2.4.63-Izba"),
                          QStringLiteral("nazwa_podmiotu=Przychodnia"),
                          QStringLiteral("nazwa_podmiotu_jedn_komorka=Poradnia"),
                          QStringLiteral("_TypWystawcyDokumentu=2"),
                          QStringLiteral("platforma_testowa=Tak"),
                          QStringLiteral("peselPacjenta=80010112345"),
                          QStringLiteral("imie1Pacjenta=Jan"),
                          QStringLiteral("nazwiskoPacjenta=Kowalski"),
                          QStringLiteral("plecPacjent=M"),
                          QStringLiteral("birthPacjent=19800101"),
                          QStringLiteral("adrMscPacjent=Warszawa"),
                          QStringLiteral("recepty_ilosc=5"),
                          QStringLiteral("weryfikacja=Nie")};
        // Certificate entries for TLS, WSS and User, for example "_CertWSS=<pki>/wss.p12" plus a
        // "_CertWSSPass" line carrying the password.
        for (const char *c : {"TLS", "WSS", "User"}) {
            const QString n = QString::fromLatin1(c).toLower();
            linie << QStringLiteral("_Cert%1=%2/%3.p12").arg(QLatin1String(c), pki.path(), n)
                  << QStringLiteral("_Cert%1Pass=%2").arg(QLatin1String(c), kHaslo);
        }
        // Each prescription line is repeated under the prefixes 1_ to 5_, for example
        // "3_receptaTyp=Rp". pakiet reads them one prefix at a time.
        for (int i = 1; i <= 5; ++i) {
            for (const QString &l : {QStringLiteral("receptaTyp=Rp"),
                                     QStringLiteral("receptaRodzaj=G"),
                                     QStringLiteral("lek_ean=05909990733620"),
                                     QStringLiteral("lek_nazwa=Polopiryna S"),
                                     QStringLiteral("lek_postac=tabletki"),
                                     QStringLiteral("lek_dawka=300 mg"),
                                     QStringLiteral("lek_opakowanieWielkosc=20"),
                                     QStringLiteral("lek_opakowanieWielkoscJednostka=szt."),
                                     QStringLiteral("lek_liczba=2"),
                                     QStringLiteral("lek_dawkowanie=1 x dziennie"),
                                     QStringLiteral("lek_odplatnosc=30%"),
                                     QStringLiteral("lek_refundacja_powod=NFZ"),
                                     QStringLiteral("data_wystawienia=20260315")}) {
                linie << QString::number(i) + QLatin1Char('_') + l;
            }
        }
        zapytanie = NameValueList::fromLines(linie);
        // Because of &&, the certificates are loaded only when the PKI script succeeded.
        ok = ok && user.wczytajPfx(pki.filePath(QStringLiteral("user.p12")), kHaslo)
             && wss.wczytajPfx(pki.filePath(QStringLiteral("wss.p12")), kHaslo);
    }

    // The five signed documents and the signed envelope of one package; empty when a step fails.
    QList<QByteArray> pakiet()
    {
        // The envelope is built from the 1_ fields. Each prefix is then read into the same
        // RequestFields and its document built. All five are signed in one podpiszDokumenty call
        // and placed into envelope slots 1 to 5, and the envelope text is signed with the WSS
        // certificate. The list holds the five documents first and the envelope last, the order
        // PodpisyXmlsec1 relies on.
        QList<QByteArray> podpisane;
        RequestFields f;
        KopertaSoap koperta;
        if (!RequestReader::czytajDane(zapytanie, QStringLiteral("1_"), f)
            || !koperta.zbuduj(KopertaSoap::operacja(f), f)) {
            return {};
        }
        QList<QByteArray> zbudowane;
        for (int k = 1; k <= 5; ++k) {
            const QString prefiks = QString::number(k) + QLatin1Char('_');
            if (!RequestReader::czytajDane(zapytanie, prefiks, f)) {
                return {};
            }
            const Rezultat<DokumentZbudowany> dokument = DocumentBuilder().build(f, zapytanie, prefiks);
            if (!dokument) {
                return {};
            }
            zbudowane << dokument->xml;
        }
        // One timestamp serves the whole batch; result k - 1 is taken as document k.
        const std::vector<Rezultat<QByteArray>> wyniki =
            PodpisXml::podpiszDokumenty(zbudowane, user, QDateTime::currentDateTime());
        for (int k = 1; k <= 5; ++k) {
            const Rezultat<QByteArray> &podpis = wyniki[size_t(k - 1)];
            if (!podpis || !koperta.umiescDokument(k, *podpis, f)) {
                return {};
            }
            podpisane << *podpis;
        }
        const Rezultat<QByteArray> tekstKoperty = koperta.tekst();
        if (!tekstKoperty) {
            return {};
        }
        const Rezultat<QByteArray> podpisanaKoperta = PodpisXml::podpiszKoperte(*tekstKoperty, wss);
        if (!podpisanaKoperta) {
            return {};
        }
        podpisane << *podpisanaKoperta;
        return podpisane;
    }
};

// Built on first use and kept until the program exits. The PKI script therefore runs once for all
// the benchmarks, and its temporary folders last until then.
Srodowisko &srodowisko()
{
    static Srodowisko s;
    return s;
}

void BM_PakietPieciuReceptIKoperta(benchmark::State &state)
{
    Srodowisko &s = srodowisko();
    if (!s.ok) {
        state.SkipWithError("test PKI not made");
        return;
    }
    // Timed: the whole package, meaning building, five document signatures and the envelope
    // signature.
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.pakiet());
    }
}
BENCHMARK(BM_PakietPieciuReceptIKoperta)->Unit(benchmark::kMillisecond);

// The six signatures by the xmlsec1 command line: each signed text with its values emptied is a template.
struct PodpisyXmlsec1 {
    QList<QStringList> wywolania; // the arguments of each run

    explicit PodpisyXmlsec1(Srodowisko &s)
    {
        // The private keys of both certificates are written as PEM into the work folder, for
        // --privkey-pem.
        const QString userKey = s.praca.filePath(QStringLiteral("user.key"));
        const QString wssKey = s.praca.filePath(QStringLiteral("wss.key"));
        // A key that cannot be had leaves its file empty: xmlsec1 then fails, and the benchmark says so.
        const auto pem = [](const Certyfikat &c) {
            const Rezultat<QByteArray> klucz = c.kluczPem();
            return klucz ? *klucz : QByteArray();
        };
        QFile u(userKey), w(wssKey);
        u.open(QIODevice::WriteOnly);
        u.write(pem(s.user));
        u.close();
        w.open(QIODevice::WriteOnly);
        w.write(pem(s.wss));
        w.close();
        // A fresh package signed by the program is the source of the templates.
        const QList<QByteArray> podpisane = s.pakiet();
        // Group 1 keeps the opening tag and group 3 the start of the closing tag, so the
        // replacement "\1\3" empties the value. For example, <ds:DigestValue>abc</ds:DigestValue>
        // becomes <ds:DigestValue></ds:DigestValue>.
        const QRegularExpression wartosci(QStringLiteral("(<ds:(DigestValue|SignatureValue)[^>]*>)[^<]*(</ds:)"));
        for (int i = 0; i < podpisane.size(); ++i) {
            QString t = QString::fromUtf8(podpisane[i]);
            // The XAdES digest of the certificate stays: it is data, not a computed reference.
            const qsizetype obiekt = t.indexOf(QStringLiteral("<ds:Object>"));
            // Only the part before the first <ds:Object> is emptied; when there is none, the whole
            // text is.
            QString glowa = obiekt >= 0 ? t.left(obiekt) : t;
            glowa.replace(wartosci, QStringLiteral("\\1\\3"));
            t = glowa + (obiekt >= 0 ? t.mid(obiekt) : QString());
            const QString plik = s.praca.filePath(QStringLiteral("t%1.xml").arg(i));
            // Not closed explicitly: f is flushed and closed when it leaves scope at the end of
            // each pass, before any xmlsec1 run reads it.
            QFile f(plik);
            f.open(QIODevice::WriteOnly);
            f.write(t.toUtf8());
            // The last entry is the envelope, which pakiet puts last. It is signed with the WSS
            // key, with Id attributes on Body and kontekstWywolania. The documents use the user
            // key and the Id of the XAdES SignedProperties.
            const bool koperta = i == podpisane.size() - 1;
            QStringList args{QStringLiteral("--sign"), QStringLiteral("--privkey-pem"), koperta ? wssKey : userKey};
            if (koperta) {
                args << QStringLiteral("--id-attr:Id") << QStringLiteral("Body") << QStringLiteral("--id-attr:Id")
                     << QStringLiteral("kontekstWywolania");
            } else {
                args << QStringLiteral("--id-attr:Id")
                     << QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties");
            }
            // Every run writes to the same o.xml, overwriting the output of the one before.
            args << QStringLiteral("--output") << s.praca.filePath(QStringLiteral("o.xml")) << plik;
            wywolania << args;
        }
    }

    // Runs the calls one after another, waiting up to 30 s for each, and returns false at the
    // first non-zero exit code without running the rest.
    bool podpisz() const
    {
        for (const QStringList &args : wywolania) {
            QProcess p;
            p.start(QStringLiteral("xmlsec1"), args);
            p.waitForFinished(30000);
            if (p.exitCode() != 0) {
                return false;
            }
        }
        return true;
    }
};

void BM_Xmlsec1SignSzescPodpisow(benchmark::State &state)
{
    Srodowisko &s = srodowisko();
    if (!s.ok) {
        state.SkipWithError("test PKI not made");
        return;
    }
    // Keys and templates are made once, before the loop, so only the six xmlsec1 processes are
    // timed.
    const PodpisyXmlsec1 xmlsec1(s);
    for (auto _ : state) {
        if (!xmlsec1.podpisz()) {
            state.SkipWithError("xmlsec1 --sign failed");
            return;
        }
    }
}
BENCHMARK(BM_Xmlsec1SignSzescPodpisow)->Unit(benchmark::kMillisecond);

// Whole `Vesperin client` runs (five prescriptions) against the fake server, process start included.
struct PrzebiegiVesperin {
    Srodowisko &s;
    const QString program = QStringLiteral(KARDELO_BIN_DIR "/Vesperin");
    QProcess serwer;
    QString sciezka;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    // Starts the fake P1 server with the test PKI, a routes file that answers the prescription
    // service with a fixed fixture, a capture folder and a 100 000-request limit. It then writes a
    // Vesperin.ini that sets the test host to the server's port and names the CA file.
    explicit PrzebiegiVesperin(Srodowisko &srodowisko)
        : s(srodowisko)
    {
        QFile trasy(s.praca.filePath(QStringLiteral("routes.json")));
        trasy.open(QIODevice::WriteOnly);
        trasy.write("{\"/services/ObslugaReceptyWS\": \"" KARDELO_SOURCE_DIR "/tests/sender/fixtures/zapis_ok.xml\"}");
        trasy.close();
        serwer.start(QStringLiteral("python3"),
                     {QStringLiteral(KARDELO_SOURCE_DIR "/tests/fakes/fake_p1.py"),
                      QStringLiteral("--ca"),
                      s.pki.filePath(QStringLiteral("ca.pem")),
                      QStringLiteral("--cert"),
                      s.pki.filePath(QStringLiteral("server.pem")),
                      QStringLiteral("--key"),
                      s.pki.filePath(QStringLiteral("server.key")),
                      QStringLiteral("--routes"),
                      trasy.fileName(),
                      QStringLiteral("--capture"),
                      s.praca.filePath(QStringLiteral("capture")),
                      QStringLiteral("--max-requests"),
                      QStringLiteral("100000"),
                      QStringLiteral("--timeout"),
                      QStringLiteral("600")});
        serwer.waitForReadyRead(20000);
        // The port is taken from the server's first output line, trimmed, with its first five
        // characters dropped.
        const QByteArray port = serwer.readLine().trimmed().mid(5);
        QDir(s.praca.path()).mkpath(QStringLiteral("cfg/Vesperin"));
        QFile ini(s.praca.filePath(QStringLiteral("cfg/Vesperin/Vesperin.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[P1]\r\nHostTestowy=127.0.0.1:" + port
                  + "\r\nPlikCA=" + s.pki.filePath(QStringLiteral("ca.pem")).toUtf8() + "\r\n");
        ini.close();
        sciezka = s.praca.filePath(QStringLiteral("{BENCH}.txt"));
        // XDG_CONFIG_HOME points at the cfg folder that holds Vesperin/Vesperin.ini, and
        // QT_QPA_PLATFORM is set to offscreen for the client process.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), s.praca.filePath(QStringLiteral("cfg")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // Kills the server and waits up to 5 s for it to end.
    ~PrzebiegiVesperin()
    {
        serwer.kill();
        serwer.waitForFinished(5000);
    }

    // Writes the request in cp1250 to {BENCH}.txt. It is called before every run, so each run
    // starts from the same request file.
    void zapiszZapytanie() const
    {
        QFile z(sciezka);
        z.open(QIODevice::WriteOnly);
        z.write(Cp1250::encode(s.zapytanie.text()));
    }

    // Closing the write channel gives the client's standard input an end of file. The wait lasts
    // up to 60 s, and the exit status is not read here.
    void przebieg() const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {QStringLiteral("client"), sciezka});
        p.closeWriteChannel();
        p.waitForFinished(60000);
    }

    // Looks for "Status=OK" in {BENCH}.out beside the request. It is checked once after the loop,
    // so it sees the output file as the last run left it.
    bool udany() const
    {
        QFile wynik(s.praca.filePath(QStringLiteral("{BENCH}.out")));
        return wynik.open(QIODevice::ReadOnly) && wynik.readAll().contains("Status=OK");
    }
};

void BM_VesperinClientPrzebieg(benchmark::State &state)
{
    Srodowisko &s = srodowisko();
    if (!s.ok || !QFile::exists(QStringLiteral(KARDELO_BIN_DIR "/Vesperin"))) {
        state.SkipWithError("test PKI or Vesperin missing");
        return;
    }
    // The server start and the client configuration happen once, outside timing.
    const PrzebiegiVesperin vesperin(s);
    for (auto _ : state) {
        // The request write is paused; starting the process, the whole client run and its exit are
        // timed.
        state.PauseTiming();
        vesperin.zapiszZapytanie();
        state.ResumeTiming();
        vesperin.przebieg();
    }
    if (!vesperin.udany()) {
        state.SkipWithError("the run did not end with Status=OK");
    }
}
BENCHMARK(BM_VesperinClientPrzebieg)->Unit(benchmark::kMillisecond);

// One Vesperin run and the six xmlsec1 signatures taken in turn, so both see the same load; the counters
// give the mean of each and their ratio.
void BM_VesperinDoXmlsec1Naprzemiennie(benchmark::State &state)
{
    Srodowisko &s = srodowisko();
    if (!s.ok || !QFile::exists(QStringLiteral(KARDELO_BIN_DIR "/Vesperin"))) {
        state.SkipWithError("test PKI or Vesperin missing");
        return;
    }
    const PrzebiegiVesperin vesperin(s);
    const PodpisyXmlsec1 xmlsec1(s);
    double msVesperin = 0;
    double msXmlsec1 = 0;
    // Both runs fall inside the framework's timing, while each QElapsedTimer span covers only its
    // own step, so the request write counts in neither sum.
    for (auto _ : state) {
        vesperin.zapiszZapytanie();
        QElapsedTimer czas;
        czas.start();
        vesperin.przebieg();
        // Nanoseconds converted to milliseconds and summed over the iterations.
        msVesperin += double(czas.nsecsElapsed()) / 1e6;
        czas.restart();
        if (!xmlsec1.podpisz()) {
            state.SkipWithError("xmlsec1 --sign failed");
            return;
        }
        msXmlsec1 += double(czas.nsecsElapsed()) / 1e6;
    }
    if (!vesperin.udany()) {
        state.SkipWithError("the run did not end with Status=OK");
        return;
    }
    // Means per iteration. stosunek is the Vesperin sum over the xmlsec1 sum; for example, 6000 ms
    // against 2000 ms over 20 iterations gives 300 ms, 100 ms and a ratio of 3.
    const double n = double(state.iterations());
    state.counters["vesperin_ms"] = msVesperin / n;
    state.counters["xmlsec1_ms"] = msXmlsec1 / n;
    state.counters["stosunek"] = msVesperin / msXmlsec1;
}
// Fixed at 20 alternating rounds, so both means rest on the same count.
BENCHMARK(BM_VesperinDoXmlsec1Naprzemiennie)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // Only a QCoreApplication is created; the client processes get their offscreen platform
    // through their own environment.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
