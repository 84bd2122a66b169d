// The import of a number file's booklets as pools of a profile into a practice database that holds
// no pools yet. The time per booklet should stay flat as the file grows.
#include "data/NumeryRecept.h"
#include "data/TDataModuleFak.h"
#include "registers/ImportPul.h"
#include "registers/Wniosek.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The serial, padded to 12 digits, sits between the fixed prefix and suffix before the check digit
// step; serial 101 gives "000000000101".
QString NumerBloczka(qint64 seryjny)
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QStringLiteral("80"));
}

// `bloczki` booklets of 100 numbers one after another, as a format 1 file gives them.
_Wniosek WniosekBloczkow(int bloczki)
{
    _Wniosek w;
    w.format = 1;
    for (int i = 0; i < bloczki; ++i) {
        _Bloczek b;
        b.lp = i + 1;
        // Booklet i covers serials i*100+1 to i*100+100, so consecutive booklets neither overlap
        // nor leave gaps. The cast comes before the multiplication, so the product is computed in
        // 64 bits.
        b.nrOd = NumerBloczka(qint64(i) * 100 + 1);
        b.nrDo = NumerBloczka(qint64(i) * 100 + 100);
        b.liczba = 100;
        w.bloczki << b;
    }
    return w;
}

void BM_ImportPul(benchmark::State &state)
{
    const int bloczki = int(state.range(0));
    QTemporaryDir katalog;
    const QString baza = katalog.filePath(QStringLiteral("bench.rec"));
    QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), baza);
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    if (const Rezultat<> r = modul.PolaczBaze(baza, TDataModuleFak::DomyslneHasloBazy()); !r)
        qFatal("cannot open the benchmark database: %s", qPrintable(r.blad()));
    // Profile row 1, which the call to Importuj below names.
    if (!modul.WykonajSQL(QStringLiteral("insert into D_SWIAD (ids) values (1)"), false))
        qFatal("cannot add the profile");
    const _Wniosek w = WniosekBloczkow(bloczki);
    ImportPul::Wynik wynik;
    for (auto _ : state) {
        // The callback answers true for every value it is given.
        wynik = ImportPul::Importuj(modul, 1, w, [](int) { return true; });
        // The check and the delete run with the clock paused; emptying D_PULE makes any further
        // iteration import into a database with no pools again.
        state.PauseTiming();
        if (wynik.zapisane != bloczki)
            state.SkipWithError("pools not written");
        if (!modul.WykonajSQL(QStringLiteral("delete from D_PULE"), false))
            state.SkipWithError("pools not deleted");
        state.ResumeTiming();
    }
    state.counters["zapisane"] = wynik.zapisane;
    // Inverted over the booklet count, this gives seconds per booklet.
    state.counters["na_bloczek"] = benchmark::Counter(
        double(bloczki), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Sizes 250 and 2000 show whether the time per booklet stays flat.
BENCHMARK(BM_ImportPul)->Arg(250)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
