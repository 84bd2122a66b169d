// Practice database on SQLCipher: opening with the schema probe, issuing a numbered prescription,
// the patients register and a patient's prescription list.
#include "data/NumeryRecept.h"
#include "data/ReceptyLista.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "platform/widgets/DialogService.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A current practice database in a temporary folder, opened by its own data module.
struct Baza {
    // Members are built in the order they are declared, so the folder exists before plik takes a
    // path inside it and before modul is built. It is destroyed last of the three.
    QTemporaryDir katalog;
    QString plik = katalog.filePath(QStringLiteral("bench.rec"));
    TDataModuleFak modul{gKonfiguracja.Ustawienia};

    Baza()
    {
        DialogService::setTestMode(true);
        // Each Baza works on its own copy of tempdb, so rows written by one benchmark are never
        // seen by another.
        QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), plik);
        // A benchmark cannot run without its database, so a failed open ends the process instead
        // of skipping.
        if (const Rezultat<> r = modul.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()); !r)
            qFatal("cannot open the benchmark database: %s", qPrintable(r.blad()));
        // One provider with ids 1 and one patient with idp 1; the benchmarks below pass 1 as the
        // profile and patient id and rely on these rows.
        if (const Rezultat<> r = modul.ADOBaza.wykonajTekst(
                "insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp) values (1)");
            !r)
            qFatal("cannot fill the benchmark database: %s", qPrintable(r.blad()));
    }

    // Runs sql ile times, binding wartosci(i) each time, inside a single transaction rather than a
    // commit per row. Any failed row or commit ends the process; with ile of 0 only an empty
    // transaction is committed.
    void wypelnij(const QString &sql, int ile, const std::function<QVariantList(int)> &wartosci)
    {
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul.ADOBaza);
        if (!t)
            qFatal("cannot begin filling the benchmark database: %s", qPrintable(t.blad()));
        for (int i = 0; i < ile; ++i)
            if (const Rezultat<> r = modul.WykonajSQL(sql, false, wartosci(i)); !r)
                qFatal("cannot fill the benchmark database: %s", qPrintable(r.blad()));
        if (!t->zatwierdz())
            qFatal("cannot commit the benchmark rows");
    }
};

// Three drugs whose names contain Polish letters, used as a template that is copied for each save.
_ReceptaInfo receptaZTrzemaLekami()
{
    _ReceptaInfo r;
    r.typRecepty = QStringLiteral("Rp");
    for (const char *nazwa : {"Amotaks 1 g", "Polopiryna S", "Żelazo Ćma"}) {
        _LekInfo l;
        l.nazwa = QString::fromUtf8(nazwa);
        l.Dawakowanie = QStringLiteral("1 x dziennie");
        r.DodajLek(l);
    }
    return r;
}

// The constructor already connected, so the module is disconnected first; each iteration then
// times a full PolaczBaze, schema probe included.
void BM_OtwarcieZSonda(benchmark::State &state)
{
    Baza baza;
    baza.modul.RozlaczWszystko();
    for (auto _ : state) {
        if (!baza.modul.PolaczBaze(baza.plik, TDataModuleFak::DomyslneHasloBazy()))
            state.SkipWithError("open failed");
        // Disconnecting inside the loop makes the next iteration open the file from scratch.
        baza.modul.RozlaczWszystko();
    }
}
BENCHMARK(BM_OtwarcieZSonda)->Unit(benchmark::kMillisecond);

// A pool for profile 1 is inserted with its first and last numbers built with check digits, then
// read back so that each save can take a number from it.
void BM_NumerIRecepta(benchmark::State &state)
{
    Baza baza;
    const QString p = NumerZCyfraKontrolna(QStringLiteral("0112345600000000000180"));
    const QString o = NumerZCyfraKontrolna(QStringLiteral("0112345699999999999980"));
    if (!baza.modul.WykonajSQL(
            QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, aktywna) values (1, ?, ?, 1)"), false, {p, o}))
        qFatal("cannot add the benchmark pool");
    Rezultat<_PulaNumerowLista> pule = baza.modul.WczytajPule(1);
    if (!pule)
        qFatal("cannot read the benchmark pool");
    const _ReceptaInfo wzor = receptaZTrzemaLekami();
    for (auto _ : state) {
        // Copied from wzor each iteration, so every save starts from the same prescription.
        _ReceptaInfo r = wzor;
        if (!ReceptyWBazie::ZapiszRecepteZNumerem(baza.modul, 1, r, 1, *pule, false))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_NumerIRecepta)->Unit(benchmark::kMillisecond);

void BM_RejestrPacjentow(benchmark::State &state)
{
    Baza baza;
    const QStringList nazwiska = {"Nowak",
                                  "Kowalski",
                                  "Wiśniewski",
                                  "Wójcik",
                                  "Kowalczyk",
                                  "Kamiński",
                                  "Lewandowski",
                                  "Zieliński",
                                  "Szymański",
                                  "Woźniak",
                                  "Dąbrowski",
                                  "Kozłowski",
                                  "Jankowski",
                                  "Mazur"};
    // range(0) - 1 patients are added to the one the constructor inserts; for Arg 100000 that is
    // 99 999 + 1 = 100 000 rows.
    baza.wypelnij(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel, miejscowosc, ulica, numerDomu, kod) "
                                 "values (?, ?, ?, 'Łódź', 'Piotrkowska', ?, '90-001')"),
                  int(state.range(0)) - 1,
                  [&](int i) -> QVariantList {
                      // For i = 0 the row is "Nowak0", "Imię0", "80000000000", "0". Surnames cycle
                      // over the 14 names, and the PESEL column differs on every row.
                      return {nazwiska.at(i % nazwiska.size()) + QString::number(i % 977),
                              QStringLiteral("Imię%1").arg(i % 313),
                              QStringLiteral("%1").arg(80000000000LL + i),
                              QString::number(i % 200)};
                  });
    for (auto _ : state) {
        // Each iteration reruns the register query; rowCount is passed to DoNotOptimize so the
        // result is used.
        if (!baza.modul.ADOQueryPacjenci.odswiez())
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(baza.modul.ADOQueryPacjenci.rowCount());
    }
    state.counters["wiersze"] = baza.modul.ADOQueryPacjenci.rowCount();
}
BENCHMARK(BM_RejestrPacjentow)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReceptyPacjenta(benchmark::State &state)
{
    Baza baza;
    const _ReceptaInfo wzor = receptaZTrzemaLekami();
    {
        // All prescriptions for patient 1 are stored in one transaction, each dated one day after
        // the one before.
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(baza.modul.ADOBaza);
        if (!t)
            qFatal("cannot begin storing the benchmark prescriptions: %s", qPrintable(t.blad()));
        for (int i = 0; i < state.range(0); ++i) {
            _ReceptaInfo r = wzor;
            r.data = QDate(2024, 1, 1).addDays(i);
            if (!baza.modul.ZapiszRecepte(1, r))
                qFatal("cannot store the benchmark prescriptions");
        }
        if (!t->zatwierdz())
            qFatal("cannot commit the benchmark prescriptions");
    }
    int liczba = 0;
    for (auto _ : state) {
        const Rezultat<_ReceptyLista> lista = baza.modul.WczytajReceptyPacjenta(1, 0, false);
        if (!lista) {
            state.SkipWithError("read failed");
            break;
        }
        liczba = lista->Liczba();
        benchmark::DoNotOptimize(liczba);
    }
    // Stays 0 if the first read failed.
    state.counters["recepty"] = liczba;
}
BENCHMARK(BM_ReceptyPacjenta)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
