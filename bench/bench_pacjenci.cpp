// The patients register on a large practice database: opening the list to its first rows shown,
// one filter keystroke, and Kardelo's start on a 10 000-patient file against an empty Qt main
// window shown in the same program.
#include "app/SchowekHasel.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "platform/widgets/DialogService.h"
#include "registers/ImportCSV.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormPacjentDodaj.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Built once on the first call and returned by reference. DodajPacjentow cycles through these
// fourteen surnames, so in 100 000 patients each one comes back about 7 143 times, told apart only
// by its numeric suffix.
const QStringList &Nazwiska()
{
    static const QStringList nazwiska = {"Nowak",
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
    return nazwiska;
}

// Synthetic patients with Polish surnames and distinct PESELs.
void DodajPacjentow(TDataModuleFak &modul, int ile)
{
    // All inserts run inside one transaction that is committed once after the loop. A failed
    // begin, insert or commit ends the whole program through qFatal, so no benchmark ever runs on
    // a partly filled register.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(modul.ADOBaza);
    if (!t)
        qFatal("cannot begin adding the benchmark patients: %s", qPrintable(t.blad()));
    // Every value comes from i alone, so each run builds the same data. For i = 15 the row is
    // surname "Kowalski15" (15 % 14 = 1, 15 % 977 = 15), first name "Imię15", PESEL 50000000105
    // and birth date "16-4-1945". PESELs step by 7 from 50000000000, so they never repeat, and for
    // up to a million patients all of them begin with 5.
    for (int i = 0; i < ile; ++i)
        if (!modul.WykonajSQL(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel, data_ur, miejscowosc, telefon, "
                                        "oddzialNFZ) values (?, ?, ?, ?, 'Łódź', '600100200', '05 - Łodzki')"),
                         false,
                         {Nazwiska().at(i % Nazwiska().size()) + QString::number(i % 977),
                          QStringLiteral("Imię%1").arg(i % 313),
                          QString::number(50000000000LL + i * 7LL),
                          QStringLiteral("%1-%2-19%3").arg(1 + i % 28).arg(1 + i % 12).arg(30 + i % 70)}))
            qFatal("cannot add the benchmark patients");
    if (!t->zatwierdz())
        qFatal("cannot commit the benchmark patients");
}

// A practice database with 100 000 patients, the data module and the two patient windows.
struct Rejestr {
    // Declared before plik, whose initializer calls katalog.filePath. Members are built in
    // declaration order, so the directory exists before the path is taken from it.
    QTemporaryDir katalog;
    QString plik = katalog.filePath(QStringLiteral("bench.rec"));
    // Made by the member initializer, before the constructor body opens the database through it.
    std::unique_ptr<TDataModuleFak> modul = std::make_unique<TDataModuleFak>(gKonfiguracja.Ustawienia);
    std::unique_ptr<TFormPacjentDodaj> edytor;
    std::unique_ptr<TFormBazaPacjentow> lista;

    // The steps run in this order: copy the template, open it, add the patients (all before any
    // timing), publish the module in DataModuleFak, then build each form and set its global right
    // after it.
    explicit Rejestr(int pacjenci)
    {
        DialogService::setTestMode(true);
        QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), plik);
        if (const Rezultat<> r = modul->PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()); !r)
            qFatal("cannot open the benchmark database: %s", qPrintable(r.blad()));
        DodajPacjentow(*modul, pacjenci);
        DataModuleFak = modul.get();
        edytor = std::make_unique<TFormPacjentDodaj>();
        FormPacjentDodaj = edytor.get();
        lista = std::make_unique<TFormBazaPacjentow>();
        FormBazaPacjentow = lista.get();
        lista->resize(1000, 700);
    }

    // The forms are destroyed first, while the module they were built against still lives. The
    // globals are then cleared so none of them points at the destroyed forms or at the module,
    // which the member destructors free after this body.
    ~Rejestr()
    {
        lista.reset();
        edytor.reset();
        FormBazaPacjentow = nullptr;
        FormPacjentDodaj = nullptr;
        DataModuleFak = nullptr;
    }
};

void BM_ListaPacjentowDoPierwszychWierszy(benchmark::State &state)
{
    // The register is built before the loop, so filling 100 000 rows is never measured.
    Rejestr r(int(state.range(0)));
    // Timed: reopening the patients query, showing the list, one event-loop pass and reading the
    // grid's row count. The hide, the query close and their event pass are paused, so every
    // iteration starts from a closed query and a hidden window.
    for (auto _ : state) {
        if (!r.modul->ADOQueryPacjenci.odswiez())
            state.SkipWithError("query failed");
        r.lista->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(
            r.lista->findChild<QTableView *>(QStringLiteral("DBAdvGridNabywcy"))->model()->rowCount());
        state.PauseTiming();
        r.lista->hide();
        r.modul->ADOQueryPacjenci.zamknij();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pacjenci"] = state.range(0);
}
BENCHMARK(BM_ListaPacjentowDoPierwszychWierszy)->Arg(100000)->Unit(benchmark::kMillisecond);

// One more letter typed into the surname filter and applied with Enter ("Kowal" -> "Kowals").
// BM_PierwszaLiteraNazwiska: the first one after the file changed, which reads the surnames.
void BM_FiltrJednoUderzenie(benchmark::State &state)
{
    // Opening the query and showing the list happen once, outside timing.
    Rejestr r(int(state.range(0)));
    if (!r.modul->ADOQueryPacjenci.odswiez())
        state.SkipWithError("read failed");
    r.lista->show();
    QCoreApplication::processEvents();
    auto *nazwisko = r.lista->findChild<QLineEdit *>(QStringLiteral("AdvOfficeComboBoxNazwa"));
    // The first surname keystroke after the file changed reads the surnames into memory; the
    // keystrokes after it are what is timed.
    nazwisko->setText(QStringLiteral("K"));
    r.lista->ZmianaFiltru();
    bool dluzszy = false;
    // dluzszy starts false, so the first iteration types "Kowals" and the next goes back to
    // "Kowal". Each iteration's text differs from the one before by one letter, so every
    // ZmianaFiltru call has a new filter to apply.
    for (auto _ : state) {
        nazwisko->setText(dluzszy ? QStringLiteral("Kowal") : QStringLiteral("Kowals"));
        dluzszy = !dluzszy;
        r.lista->ZmianaFiltru();
        QCoreApplication::processEvents();
    }
    // The row count left by the last iteration: the "Kowals" result or the "Kowal" one, depending
    // on whether the iteration count is odd or even.
    state.counters["wiersze"] = r.modul->ADOQueryPacjenci.rowCount();
}
// Two register sizes, 100 000 and 1 000 000 patients, show how one keystroke scales.
BENCHMARK(BM_FiltrJednoUderzenie)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PierwszaLiteraNazwiska(benchmark::State &state)
{
    Rejestr r(int(state.range(0)));
    if (!r.modul->ADOQueryPacjenci.odswiez())
        state.SkipWithError("read failed");
    r.lista->show();
    QCoreApplication::processEvents();
    auto *nazwisko = r.lista->findChild<QLineEdit *>(QStringLiteral("AdvOfficeComboBoxNazwa"));
    for (auto _ : state) {
        // Paused: an update that rewrites telefon with its own value on the row with idp 1, then
        // the filter text set to "Kowal". Only ZmianaFiltru and one event-loop pass are timed, so
        // every iteration pays for the first keystroke after the file changed.
        state.PauseTiming();
        if (!r.modul->WykonajSQL(QStringLiteral("update D_PACJENT set telefon=telefon where idp=1"), false))
            state.SkipWithError("row not written");
        nazwisko->setText(QStringLiteral("Kowal"));
        state.ResumeTiming();
        r.lista->ZmianaFiltru();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PierwszaLiteraNazwiska)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10 000 new patients of a cp1250 CSV file imported under "PESEL" uniqueness.
void BM_Import10000(benchmark::State &state)
{
    Rejestr r(int(state.range(0)));
    const QString plik = r.katalog.filePath(QStringLiteral("import.csv"));
    // The 10 000 CSV rows get PESELs from 60000000000 in steps of 7. They clash neither with each
    // other nor with the register's PESELs, which all begin with 5.
    QByteArray tresc = "Imie;Nazwisko;PESEL;Adres;Ulica\r\n";
    for (int i = 0; i < 10000; ++i)
        tresc += QStringLiteral("Anna;Nowa%1;%2;90-001 Łódź;Piotrkowska\r\n")
                     .arg(i)
                     .arg(60000000000LL + i * 7LL)
                     .toLocal8Bit();
    QFile f(plik);
    f.open(QIODevice::WriteOnly);
    f.write(tresc);
    f.close();
    ImportCSV import(*r.modul);
    import.Plik = plik;
    import.Mapowanie = {1, 2, 3, 4, 4, 5, 0, 0, 0, 0};
    import.Czesci = {ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::PrzedSpacja, ImportCSV::PoSpacji};
    // The callback handed to ImportujDane; it returns true for every string it gets.
    const auto nic = [](const QString &) { return true; };
    // Declared outside the loop, so the wstawione counter reports the last iteration's summary.
    ImportCSV::Podsumowanie p;
    for (auto _ : state) {
        QString komunikat;
        const ImportCSV::Wynik wynik = import.ImportujDane(false, nic, p, komunikat);
        // Untimed: the result is checked and the imported rows are deleted by their leading 6.
        // Every iteration therefore imports into the same 100 000-patient register.
        state.PauseTiming();
        if (wynik != ImportCSV::Wynik::Zakonczony)
            state.SkipWithError("import not finished");
        if (p.wstawione != 10000)
            state.SkipWithError("rows not inserted");
        if (!r.modul->WykonajSQL(QStringLiteral("delete from D_PACJENT where pesel like '6%'"), false))
            state.SkipWithError("rows not deleted");
        state.ResumeTiming();
    }
    state.counters["wstawione"] = p.wstawione;
}
BENCHMARK(BM_Import10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reference for the start-up: an empty Qt main window shown.
void BM_PusteOknoQt(benchmark::State &state)
{
    for (auto _ : state) {
        // A new window each iteration. The show and one event-loop pass are timed and the hide is
        // paused. The window's destruction at the end of the iteration falls after ResumeTiming,
        // so it is timed too.
        QMainWindow okno;
        okno.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        okno.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PusteOknoQt)->Unit(benchmark::kMillisecond);

// Kardelo from its windows created to the main window shown with its first activation done,
// on a practice file of 10 000 patients.
void BM_StartZ10000Pacjentami(benchmark::State &state)
{
    // A program folder with BazaDanych and bazalekow subfolders is built in a temporary directory,
    // and the template database is copied in as BazaDanych/recepty.rec.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/BazaDanych"));
    QDir().mkpath(program + QStringLiteral("/bazalekow"));
    const QString plik = program + QStringLiteral("/BazaDanych/recepty.rec");
    QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), plik);
    {
        // The module lives only in this block, so its connection is closed before the start opens
        // the same file. The 10 000 patients are added once, outside timing.
        TDataModuleFak modul{gKonfiguracja.Ustawienia};
        if (const Rezultat<> r = modul.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()); !r)
            qFatal("cannot open the benchmark database: %s", qPrintable(r.blad()));
        DodajPacjentow(modul, 10000);
    }
    QFile ini(program + QStringLiteral("/kardelo.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Ustawienia]\r\ngWylaczBLR=1\r\n");
    ini.close();
    DialogService::setTestMode(true);
    SchowekHasel::TylkoPamiec(true);

    // Each start resets gKonfiguracja to its defaults, creates the windows and points the main
    // panel at the program folder. It shows the window with first activation off, then switches it
    // on, calls FormActivate directly and ends with one event-loop pass.
    auto start = [&program] {
        gKonfiguracja.UstawDomyslne();
        QWidget *okno = StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
        FormPanelGlownyWystawianie->UstawFoldery({program, QString(), QString()});
        FormPanelGlownyWystawianie->UstawPierwszaAktywacje(false);
        okno->show();
        FormPanelGlownyWystawianie->UstawPierwszaAktywacje(true);
        FormPanelGlownyWystawianie->FormActivate(nullptr);
        QCoreApplication::processEvents();
    };
    // One untimed start and release before the loop, so the costs of the very first start stay out
    // of the timed ones.
    start();
    StartProgramu::ZwolnijOkna();
    for (auto _ : state) {
        start();
        // Releasing the windows and resetting DialogService are paused, so each timed start begins
        // with no windows left from the one before.
        state.PauseTiming();
        StartProgramu::ZwolnijOkna();
        DialogService::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartZ10000Pacjentami)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Forced to offscreen even when QT_QPA_PLATFORM is already set. It has to be set before
    // QApplication is constructed, because that is when the platform plugin is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication lives for the whole run, because every benchmark here creates widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
