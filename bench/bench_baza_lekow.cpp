// Drug-base search as the user types: one refresh of the drug-base window per keystroke over a
// generated register of 60 000 package rows and a refund list of 6 000 rows; and the first keystroke
// after the bases were connected, once the program has been idle for a second.
#include "data/BazaLekowSzukaj.h"
#include "data/TDataModuleFak.h"
#include "issuing/BazaLekow.h"
#include "tests/issuing/GeneratorBazLekow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Bazy {
    QTemporaryDir katalog;
    TDataModuleFak dm{gKonfiguracja.Ustawienia};
    QStringList wpisywane;
    QString plikRejestru;
    QString plikRefundacji;

    Bazy()
    {
        const QList<GeneratorBazLekow::WierszRejestru> rejestr = GeneratorBazLekow::LosowyRejestr(60000);
        plikRejestru = katalog.filePath(QStringLiteral("RejestrLekowER.db"));
        plikRefundacji = katalog.filePath(QStringLiteral("Refundacja.db"));
        GeneratorBazLekow::ZapiszRejestr(plikRejestru, rejestr);
        GeneratorBazLekow::ZapiszRefundacje(plikRefundacji, GeneratorBazLekow::LosowaRefundacja(6000));
        if (!dm.PolaczLeki(plikRejestru) || !dm.PolaczLekiRefundacja(plikRefundacji))
            qFatal("cannot open the benchmark drug bases");
        // Names typed letter by letter, then a second word.
        for (const QString &tekst : {rejestr.at(12345).nazwa.toLower() + QStringLiteral(" 25"),
                                     rejestr.at(777).nazwa + QStringLiteral(" tabl"),
                                     QStringLiteral("żelami")}) {
            for (int i = 1; i <= tekst.size(); ++i) {
                wpisywane << tekst.left(i);
            }
        }
        QElapsedTimer czas;
        czas.start();
        Zapytanie q;
        if (!BazaLekowSzukaj::Rejestr(dm.ADOLeki, {}, 1, q)
            || !BazaLekowSzukaj::Refundacja(dm.ADOLekiRefundacja, {}, QString(), QString(), 1, q))
            qFatal("cannot search the benchmark drug bases");
        std::fprintf(stderr, "first search at once after connecting: %lld ms\n", qint64(czas.elapsed()));
    }
};

Bazy &Dane()
{
    static Bazy bazy;
    return bazy;
}

void BM_OdswiezeniePoLiterze(benchmark::State &state)
{
    Bazy &bazy = Dane();
    BazaLekow baza;
    int i = 0;
    for (auto _ : state) {
        baza.filtr.nazwa = bazy.wpisywane.at(i++ % bazy.wpisywane.size());
        benchmark::DoNotOptimize(baza.ZmianaFiltru(bazy.dm, false));
    }
}
BENCHMARK(BM_OdswiezeniePoLiterze)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first keystroke of the drug-base window after the bases were connected (fresh copies of the
// files, as after a download) and the program then stood idle for a second (state.range(0) ms; 0: typed
// at once).
void BM_PierwszaLiteraPoPolaczeniu(benchmark::State &state)
{
    Bazy &bazy = Dane();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        const QString rejestr = bazy.katalog.filePath(QStringLiteral("RejestrLekowER_%1.db").arg(n));
        const QString refundacja = bazy.katalog.filePath(QStringLiteral("Refundacja_%1.db").arg(n));
        QFile::copy(bazy.plikRejestru, rejestr);
        QFile::copy(bazy.plikRefundacji, refundacja);
        TDataModuleFak dm{gKonfiguracja.Ustawienia};
        BazaLekow baza;
        baza.filtr.nazwa = bazy.wpisywane.at(0);
        if (!dm.PolaczLeki(rejestr) || !dm.PolaczLekiRefundacja(refundacja))
            qFatal("cannot open the benchmark drug bases");
        QThread::msleep(ulong(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(baza.ZmianaFiltru(dm, false));
        state.PauseTiming();
        dm.RozlaczWszystko();
        QFile::remove(rejestr);
        QFile::remove(refundacja);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PierwszaLiteraPoPolaczeniu)->Arg(1000)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same searches through the plain statements, for comparison.
void BM_SamoSqlPoLiterze(benchmark::State &state)
{
    Bazy &bazy = Dane();
    int i = 0;
    for (auto _ : state) {
        const QStringList slowa = BazaLekow::Slowa(bazy.wpisywane.at(i++ % bazy.wpisywane.size()));
        Zapytanie rejestr, refundacja;
        if (!BazaLekowSzukaj::RejestrSql(bazy.dm.ADOLeki, slowa, 200, rejestr)
            || !BazaLekowSzukaj::RefundacjaSql(bazy.dm.ADOLekiRefundacja, slowa, QString(), QString(), 200, refundacja))
            state.SkipWithError("search failed");
        benchmark::DoNotOptimize(rejestr.isEmpty());
    }
}
BENCHMARK(BM_SamoSqlPoLiterze)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
