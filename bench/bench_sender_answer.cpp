// The sender's work on a long P1 answer: a referral answer with 30 000 rule results is parsed, its rules
// read into the diagnostic text and the result file written, as a client run does after the transfer.
#include "sender/AnalizaOdpowiedzi.h"
#include "sender/PlikiWyniku.h"
#include "sender/WynikWymiany.h"
#include "sender/XmlDokument.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a negative referral-save answer whose rule-set result holds reguly rule results. Each
// rule has its own code and a problem description numbered by i, so the text grows linearly with
// the rule count.
QByteArray odpowiedz(int reguly)
{
    QByteArray tekst =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:ns2=\"http://csioz.gov.pl/p1/eskierowanie/mt/v20180509\" "
        "xmlns:ns5=\"http://csioz.gov.pl/p1/wspolne/mt/v20180509\" "
        "xmlns:ns7=\"http://csioz.gov.pl/p1/eskierowanie/ws/v20180509\"><soap:Body>"
        "<ns7:ZapisDokumentuSkierowaniaResponse><wynik><ns5:major>urn:csioz:p1:kod:major:BladWeryfikacji</ns5:major>"
        "<ns5:minor>urn:csioz:p1:kod:minor:Negatywny</ns5:minor><ns5:komunikat>Dokument nie przeszedł weryfikacji"
        "</ns5:komunikat></wynik><potwierdzenieOperacjiZapisu><ns2:wynikZapisuSkierowania>"
        "<ns2:wynikWeryfikacjiZbioruRegul><ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji>";
    for (int i = 0; i < reguly; ++i) {
        tekst += "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>REG.WER." + QByteArray::number(i)
                 + "</ns2:kodRegulyWeryfikacji><ns2:wynikWeryfikacji>NEGATYWNY</ns2:wynikWeryfikacji>"
                   "<ns2:opisProblemu>Niepoprawna wartość elementu numer "
                 + QByteArray::number(i)
                 + " dokumentu skierowania: wartość nie należy do słownika wskazanego w atrybucie codeSystem"
                   "</ns2:opisProblemu></ns2:wynikWeryfikacjiReguly>";
    }
    tekst += "</ns2:wynikWeryfikacjiZbioruRegul></ns2:wynikZapisuSkierowania></potwierdzenieOperacjiZapisu>"
             "</ns7:ZapisDokumentuSkierowaniaResponse></soap:Body></soap:Envelope>";
    return tekst;
}

void BM_OdpowiedzZRegulami(benchmark::State &state)
{
    // The answer is built once; each iteration parses it from scratch into a new XmlDokument.
    const QByteArray tekst = odpowiedz(int(state.range(0)));
    QTemporaryDir folder;
    // Marks the operation as a referral one, matching the ZapisDokumentuSkierowaniaResponse that
    // the answer carries.
    RodzajOperacji operacja;
    operacja.skierowanie = true;
    for (auto _ : state) {
        XmlDokument xml;
        if (!xml.wczytaj(tekst))
            state.SkipWithError("answer not read");
        WynikWymiany wynik;
        QStringList log;
        AnalizaOdpowiedzi::analizuj(xml, operacja, wynik, log);
        // Every iteration writes to the same "{X}.txt" path in the temporary folder, replacing the
        // file the previous iteration left.
        if (!PlikiWyniku::zapiszWynik(folder.filePath(QStringLiteral("{X}.txt")), wynik, QStringLiteral("5.3.3.0")))
            state.SkipWithError("result file not written");
        benchmark::DoNotOptimize(wynik.Informacje.size());
    }
}
// Fixed at three iterations, each of which parses, analyses and writes all 30 000 rules.
BENCHMARK(BM_OdpowiedzZRegulami)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
