// Search of the picker's code list as the user types: one ICD9List::Szukaj per keystroke over a
// generated 12 000-item ICD-10 list with Polish names. Also the database's LIKE on a pattern
// made to backtrack, for texts of growing length.
#include "data/ICD9List.h"
#include "data/WzorzecLike.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLiczbaPozycji = 12000;

// Codes A00.0 to L99.9 in order; names built from Polish disease names, kinds and places, so
// that the typed searches below find a few hundred items, as in the real list.
ICD9List ListaICD10()
{
    const QStringList choroby = {"Nadciśnienie tętnicze",
                                 "Zawał serca",
                                 "Przewlekła choroba niedokrwienna serca",
                                 "Cukrzyca typu 2",
                                 "Zapalenie płuc",
                                 "Niewydolność nerek",
                                 "Złamanie kości",
                                 "Zakażenie dróg moczowych",
                                 "Choroba zwyrodnieniowa stawów",
                                 "Nowotwór złośliwy",
                                 "Niedokrwistość z niedoboru żelaza",
                                 "Zespół jelita drażliwego",
                                 "Astma oskrzelowa",
                                 "Migrena",
                                 "Łuszczyca"};
    const QStringList postaci = {"ostra", "przewlekła", "nawracająca", "powikłana", "nieokreślona", "inna"};
    const QStringList miejsca = {
        "", " lewej strony", " prawej strony", " obustronna", " z powikłaniami", " bez powikłań", " u dzieci"};
    ICD9List lista;
    for (int i = 0; i < kLiczbaPozycji; ++i) {
        const QString kod = QStringLiteral("%1%2.%3")
                                .arg(QChar(u'A' + i / 1000))
                                .arg(i / 10 % 100, 2, 10, QLatin1Char('0'))
                                .arg(i % 10);
        const QString nazwa = choroby.at((i / 10 + 1) % choroby.size()) + QLatin1Char(' ')
                              + postaci.at(i % postaci.size()) + miejsca.at(i / 3 % miejsca.size());
        lista.DodajPozycjeICD10({kod, nazwa});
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

// LIKE '%a%a%a%a%b' on a text of n letters "a": the pattern that makes a backtracking matcher
// try every placement of its four "a".
void BM_LikePatologiczny(benchmark::State &state)
{
    const std::string wzorzec = "%a%a%a%a%b";
    const std::string tekst(std::size_t(state.range(0)), 'a');
    long long kroki = 0;
    for (auto _ : state) {
        kroki = 0;
        benchmark::DoNotOptimize(
            WzorzecLike::pasuje(wzorzec.data(), wzorzec.size(), tekst.data(), tekst.size(), 0, &kroki));
    }
    state.counters["kroki"] = double(kroki);
    state.SetComplexityN(state.range(0));
}

// A segment of nine letters searched for along n letters "a" before it is found at the end.
void BM_LikeDlugiSegment(benchmark::State &state)
{
    const std::string wzorzec = "%aaaaaaaab%";
    const std::string tekst = std::string(std::size_t(state.range(0)), 'a') + "b";
    long long kroki = 0;
    for (auto _ : state) {
        kroki = 0;
        benchmark::DoNotOptimize(
            WzorzecLike::pasuje(wzorzec.data(), wzorzec.size(), tekst.data(), tekst.size(), 0, &kroki));
    }
    state.counters["kroki"] = double(kroki);
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_LikePatologiczny)->RangeMultiplier(4)->Range(160, 40960)->Complexity(benchmark::oN);
BENCHMARK(BM_LikeDlugiSegment)->RangeMultiplier(4)->Range(160, 40960)->Complexity(benchmark::oN);
BENCHMARK(BM_SzukajNazwy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzukajKoduISlowa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PustePoleWszystko)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
