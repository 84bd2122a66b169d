#include "data/ICD9List.h"
#include "edocs/ListyKodowSkierowania.h"

#include <QFile>

#include <benchmark/benchmark.h>

// The diagnosis pick of the referral editor: the ICD-10 list built and lent to the picker's
// shared list, from the shipped list padded to 12 000 lines.
static void BM_ListaRozpoznanDoWyboru(benchmark::State &state)
{
    QFile plik(QStringLiteral(KARDELO_SOURCE_DIR "/resources/icd10_pl.txt"));
    if (!plik.open(QIODevice::ReadOnly)) {
        state.SkipWithError("icd10_pl.txt missing");
        return;
    }
    QStringList icd10 = QString::fromUtf8(plik.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; icd10.size() < 12000; ++i)
        icd10 << QStringLiteral("Z99.%1 Pozycja uzupełniająca numer %1").arg(i);
    ListyKodowSkierowania listy;
    listy.Ustaw({}, {}, icd10);
    ICD9List lista;
    for (auto _ : state) {
        const QStringList linie = listy.FiltrujKody(10, true);
        ListyKodowSkierowania::WyczyscListyICD(lista);
        for (const QString &linia : linie)
            ListyKodowSkierowania::DodajPozycjeICD(lista, linia);
        benchmark::DoNotOptimize(lista.Liczba());
    }
    state.counters["linie"] = double(lista.Liczba());
}
BENCHMARK(BM_ListaRozpoznanDoWyboru)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
