// Reading and writing stamp-sized and large RTF: the reader's work grows with the input's length,
// also for deep nesting, long runs of escapes, many format runs in one paragraph and long lists.
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Builds a document with a font table, a one-entry colour table and n centred paragraphs. Each
// paragraph has bold on and off, a colour change, hex escapes and a Unicode escape with its
// one-character fallback, so the length grows linearly in n.
QString akapity(int n)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
                                 "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1 ");
    for (int i = 0; i < n; ++i)
        rtf += QStringLiteral(
                   "\\pard\\qc\\b\\f0\\fs20 Przychodnia \\'a3\\'f3d\\'9f\\b0\\cf1 ul. D\\u322?uga %1\\cf0\\par\r\n")
                   .arg(i);
    return rtf + QLatin1Char('}');
}

void BM_CzytajAkapity(benchmark::State &state)
{
    // The source is built once and only the read is timed. SetComplexityN hands n to the O(n) fit.
    const QString rtf = akapity(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument d;
        RtfReader::read(rtf, d);
        benchmark::DoNotOptimize(d.blockCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CzytajZagniezdzenie(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    // Builds n groups nested inside the document's own group, around a single character. For
    // example, n = 64 gives 64 opening and 64 closing braces after "{\rtf1 ".
    const QString rtf =
        QStringLiteral("{\\rtf1 ") + QString(n, QLatin1Char('{')) + QStringLiteral("x") + QString(n, QLatin1Char('}'));
    for (auto _ : state) {
        QTextDocument d;
        RtfReader::read(rtf, d);
        benchmark::DoNotOptimize(d.characterCount());
    }
    state.SetComplexityN(n);
}

// One paragraph whose every character toggles bold: 5 bytes a toggle.
void BM_CzytajPogrubienia(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    // n/2 pairs of bold on and bold off, so n = 4096 gives 2048 pairs and 4096 toggles.
    for (int i = 0; i < n / 2; ++i)
        rtf += QStringLiteral("\\b a\\b0 b");
    rtf += QStringLiteral("\\par}");
    for (auto _ : state) {
        QTextDocument d;
        RtfReader::read(rtf, d);
        benchmark::DoNotOptimize(d.characterCount());
    }
    state.SetComplexityN(n);
    // The string's QChar count, which equals its byte count because the text is all ASCII.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// One bullet list of n items: 19 bytes an item.
void BM_CzytajListe(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < n; ++i)
        rtf += QStringLiteral("{\\pntext\\tab}p\\par\r\n");
    rtf += QLatin1Char('}');
    for (auto _ : state) {
        QTextDocument d;
        RtfReader::read(rtf, d);
        benchmark::DoNotOptimize(d.blockCount());
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_ZapiszAkapity(benchmark::State &state)
{
    QTextDocument d;
    // The document is read once, outside the loop, so only RtfWriter::write is timed.
    RtfReader::read(akapity(static_cast<int>(state.range(0))), d);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(d));
    state.SetComplexityN(state.range(0));
}

} // namespace

// Multiplier 8 gives 8, 64, 512 and 4096 paragraphs.
BENCHMARK(BM_CzytajAkapity)->RangeMultiplier(8)->Range(8, 4096)->Complexity(benchmark::oN);
// 64, 512, 4096, 32768 and 262144 nesting levels.
BENCHMARK(BM_CzytajZagniezdzenie)->RangeMultiplier(8)->Range(64, 262144)->Complexity(benchmark::oN);
// 4096, 32768 and 262144 toggles, reported in milliseconds.
BENCHMARK(BM_CzytajPogrubienia)
    ->RangeMultiplier(8)
    ->Range(4096, 262144)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// 1024, 8192 and 65536 list items.
BENCHMARK(BM_CzytajListe)->RangeMultiplier(8)->Range(1024, 65536)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ZapiszAkapity)->RangeMultiplier(8)->Range(8, 4096)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication exists before any QTextDocument is made.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
