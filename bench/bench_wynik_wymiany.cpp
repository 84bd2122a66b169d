// Kardelo reading the sender's result file of a P1 answer with 30 000 rule results: the diagnostic text
// comes in thousands of 500-character slices that are joined back.
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/WymianaZNadawca.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The result file as the sender writes it for `reguly` rules of about 150 characters each.
QByteArray plikWyniku(int reguly)
{
    QString informacje;
    for (int i = 0; i < reguly; ++i) {
        informacje += QStringLiteral("#$#REG.WER.%1#$# -> NEGATYWNY#$#Niepoprawna wartosc elementu numer %1 dokumentu "
                                     "skierowania: wartosc nie nalezy do slownika codeSystem#$#")
                          .arg(i);
    }
    QString tekst =
        QStringLiteral("[Answer]\r\nStatus=ERROR\r\nStatusInfo=urn:csioz:p1:kod:major:BladWeryfikacji []\r\n"
                       "Komunikat=Dokument nie przeszedl weryfikacji\r\nWersja=5.3.3.0\r\n");
    int plastry = 0;
    for (qsizetype i = 0; i < informacje.size(); i += 500) {
        tekst += QStringLiteral("Informacje_%1=").arg(++plastry) + informacje.mid(i, 500) + QStringLiteral("\r\n");
    }
    tekst += QStringLiteral("Informacje_num=%1\r\nKluczPakietuRecept=\r\nKodPakietuRecept=\r\nDocumentNumer=N1\r\n"
                            "[Answer_1]\r\nNumerRecepty=N1\r\nNumerReceptyWPakiecie=1\r\nKluczRecepty=\r\n")
                 .arg(plastry);
    return tekst.toLatin1();
}

void BM_WynikZRegulami(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString zapytanie = folder.filePath(QStringLiteral("{X}.txt"));
    QFile plik(PlikiPrzebiegu::SciezkaWyniku(zapytanie));
    if (!plik.open(QIODevice::WriteOnly) || plik.write(plikWyniku(int(state.range(0)))) < 0) {
        state.SkipWithError("result file not written");
        return;
    }
    plik.close();
    for (auto _ : state) {
        const auto wynik = WymianaZNadawca::CzytajWynik(zapytanie, 1);
        if (!wynik) {
            state.SkipWithError("result file not read");
            break;
        }
        benchmark::DoNotOptimize(wynik->Opis.size());
    }
}
BENCHMARK(BM_WynikZRegulami)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
