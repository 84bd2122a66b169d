// Search of the picker's code list as the user types: one ICD9List::Szukaj per keystroke over a
// 12 000-item ICD-10 list (the shared Polish list when present, topped up with generated items).
#include "data/ICD9List.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLiczbaPozycji = 12000;

ICD9List ListaICD10()
{
    ICD9List lista;
    QFile plik(QStringLiteral(KARDELO_SOURCE_DIR "/../shared/data/icd10_pl.txt"));
    if (plik.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!plik.atEnd() && lista.Liczba() < kLiczbaPozycji) {
            const QString linia = QString::fromUtf8(plik.readLine()).trimmed();
            const qsizetype odstep = linia.indexOf(QLatin1Char(' '));
            if (odstep > 0) {
                lista.DodajPozycjeICD10({linia.left(odstep), linia.mid(odstep + 1)});
            }
        }
    }
    for (int i = lista.Liczba(); i < kLiczbaPozycji; ++i) {
        lista.DodajPozycjeICD10({QStringLiteral("X%1.%2").arg(i / 10 % 100, 2, 10, QLatin1Char('0')).arg(i % 10),
                                 QStringLiteral("Choroba przewlekła układu krążenia, postać nieokreślona %1").arg(i)});
    }
    return lista;
}

ICD9List &Lista()
{
    static ICD9List lista = ListaICD10();
    return lista;
}

// Every prefix of the typed text is one search, as the edit changes on each key.
void SzukajPodczasPisania(benchmark::State &state, const QString &wpisywane)
{
    ICD9List &lista = Lista();
    int widoczne = 0;
    for (auto _ : state) {
        for (int n = 1; n <= wpisywane.size(); ++n) {
            lista.Szukaj(false, wpisywane.left(n));
            widoczne = lista.LiczbaWidocznych();
        }
    }
    state.counters["pozycje"] = lista.Liczba();
    state.counters["klawisze"] = double(wpisywane.size());
    state.counters["widoczne_na_koniec"] = widoczne;
    state.counters["czas_na_klawisz"] = benchmark::Counter(double(wpisywane.size()) * state.iterations(),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SzukajNazwy(benchmark::State &state)
{
    SzukajPodczasPisania(state, QStringLiteral("nadciśnienie tęt"));
}

void BM_SzukajKoduISlowa(benchmark::State &state)
{
    SzukajPodczasPisania(state, QStringLiteral("i25 zawał"));
}

void BM_PustePoleWszystko(benchmark::State &state)
{
    ICD9List &lista = Lista();
    for (auto _ : state) {
        lista.Szukaj(false, QString());
        benchmark::DoNotOptimize(lista.LiczbaWidocznych());
    }
}

} // namespace

BENCHMARK(BM_SzukajNazwy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzukajKoduISlowa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PustePoleWszystko)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
