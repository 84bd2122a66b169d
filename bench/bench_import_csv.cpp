// The patients' CSV import into an empty practice database at three sizes, under both uniqueness
// choices: by PESEL, and by surname, first name, place and street for rows without a PESEL. The
// time per row should stay flat as the file grows.
#include "data/TDataModuleFak.h"
#include "registers/ImportCSV.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One header and `wiersze` distinct patients; the PESEL column is empty when bezPesel is set.
QByteArray PlikImportu(int wiersze, bool bezPesel)
{
    // A header of five semicolon-separated columns, with every line ending in CRLF.
    QString tekst = QStringLiteral("Imie;Nazwisko;PESEL;Adres;Ulica\r\n");
    // For i = 3 the row is "Anna3;Nowa3;60000000021;90-001 Łódź;Piotrkowska 3". The surname
    // differs on every row, and so does the PESEL when it is present.
    for (int i = 0; i < wiersze; ++i)
        tekst += QStringLiteral("Anna%1;Nowa%2;%3;90-001 Łódź;Piotrkowska %4\r\n")
                     .arg(i % 97)
                     .arg(i)
                     .arg(bezPesel ? QString() : QString::number(60000000000LL + i * 7LL))
                     .arg(i % 200);
    return tekst.toUtf8();
}

void Import(benchmark::State &state, bool bezPesel)
{
    const int wiersze = int(state.range(0));
    QTemporaryDir katalog;
    const QString baza = katalog.filePath(QStringLiteral("bench.rec"));
    const QString plik = katalog.filePath(QStringLiteral("import.csv"));
    // Every call starts from a fresh copy of tempdb, so the import always meets an empty patients
    // table.
    QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), baza);
    TDataModuleFak modul{gKonfiguracja.Ustawienia};
    if (const Rezultat<> r = modul.PolaczBaze(baza, TDataModuleFak::DomyslneHasloBazy()); !r)
        qFatal("cannot open the benchmark database: %s", qPrintable(r.blad()));
    QFile f(plik);
    f.open(QIODevice::WriteOnly);
    f.write(PlikImportu(wiersze, bezPesel));
    f.close();

    // Mapowanie names column 4, the address "90-001 Łódź", twice, and the third and fourth entries
    // of Czesci take the text before and after the space. Unikatowosc 1 is chosen when there is no
    // PESEL and 0 when there is.
    ImportCSV import(modul);
    import.Plik = plik;
    import.Unikatowosc = bezPesel ? 1 : 0;
    import.Mapowanie = {1, 2, 3, 4, 4, 5, 0, 0, 0, 0};
    import.Czesci = {ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::PrzedSpacja, ImportCSV::PoSpacji};
    // The progress callback always returns true.
    const auto nic = [](const QString &) { return true; };
    ImportCSV::Podsumowanie p;
    for (auto _ : state) {
        QString komunikat;
        const ImportCSV::Wynik wynik = import.ImportujDane(false, nic, p, komunikat);
        // The checks and the delete run with the clock paused. The delete empties D_PACJENT, so
        // any further iteration imports into an empty table again.
        state.PauseTiming();
        if (wynik != ImportCSV::Wynik::Zakonczony)
            state.SkipWithError("import not finished");
        if (p.wstawione != wiersze)
            state.SkipWithError("rows not inserted");
        if (!modul.WykonajSQL(QStringLiteral("delete from D_PACJENT"), false))
            state.SkipWithError("rows not deleted");
        state.ResumeTiming();
    }
    state.counters["wstawione"] = p.wstawione;
    // The rate inverted over the row count gives seconds per row; 20 000 rows in 4 s gives 0.2 ms
    // per row.
    state.counters["na_wiersz"] = benchmark::Counter(
        double(wiersze), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportBezPesel(benchmark::State &state)
{
    Import(state, true);
}
// Three sizes, each double the last, show whether the time per row stays flat.
BENCHMARK(BM_ImportBezPesel)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ImportZPesel(benchmark::State &state)
{
    Import(state, false);
}
BENCHMARK(BM_ImportZPesel)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
