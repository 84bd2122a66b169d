// Start-up of Kardelo up to the main window painted with its first activation done: the data module
// and the windows created, the folder layout, the settings read, the practice database opened
// (schema probe included) and the profile list filled. An empty Qt main window shown and painted
// in the same run is the yardstick: the ratio of the two is the start-up's cost over Qt's own.
// Measured twice: inside this process (the windows and the data file only), and as whole processes
// from exec() to the first painted main window (dynamic loading and Qt's own start included).
#include "app/SchowekHasel.h"
#include "app/UkladFolderow.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/Globals.h"
#include "platform/widgets/DialogService.h"
#include "tests/issuing/GeneratorBazLekow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// Runs the event loop until the window has painted once.
void czekajNaMalowanie(QWidget *okno)
{
    struct Malowanie : QObject {
        bool namalowane = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            namalowane = namalowane || e->type() == QEvent::Paint;
            return false;
        }
    } filtr;
    okno->installEventFilter(&filtr);
    if (!okno->isVisible())
        okno->show();
    while (!filtr.namalowane)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    okno->removeEventFilter(&filtr);
}

// The two drug bases of the current period, of a practice's size, so that the start opens them
// rather than offering their download.
bool zapiszBazyLekow(const QString &folder)
{
    const UkladFolderow::NazwyBazLekow nazwy = UkladFolderow::NazwyPlikowLekow(QDate::currentDate());
    return GeneratorBazLekow::ZapiszRejestr(folder + nazwy.rejestr, GeneratorBazLekow::LosowyRejestr(12000))
        && GeneratorBazLekow::ZapiszRefundacje(folder + nazwy.refundacja, GeneratorBazLekow::LosowaRefundacja(5000));
}

void BM_PusteOknoQt(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow okno;
        okno.resize(684, 557);
        czekajNaMalowanie(&okno);
    }
}
BENCHMARK(BM_PusteOknoQt)->Unit(benchmark::kMillisecond);

void BM_StartDoOknaGlownego(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program + QStringLiteral("/BazaDanych"));
    QDir().mkpath(program + QStringLiteral("/bazalekow"));
    QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), program + QStringLiteral("/BazaDanych/recepty.rec"));
    QFile ini(program + QStringLiteral("/kardelo.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Ustawienia]\r\ngWylaczBLR=1\r\n");
    ini.close();
    if (!zapiszBazyLekow(program + QStringLiteral("/bazalekow/"))) {
        state.SkipWithError("the drug bases could not be written");
        return;
    }
    DialogService::setTestMode(true);
    SchowekHasel::TylkoPamiec(true);

    auto start = [&program] {
        gKonfiguracja.UstawDomyslne();
        QWidget *okno = StartProgramu::UtworzOkna(TrybStartu::Normalny, {});
        FormPanelGlownyWystawianie->UstawFoldery({program, QString(), QString()});
        FormPanelGlownyWystawianie->UstawPierwszaAktywacje(false);
        okno->show();
        FormPanelGlownyWystawianie->UstawPierwszaAktywacje(true);
        FormPanelGlownyWystawianie->FormActivate(nullptr);
        czekajNaMalowanie(okno);
        benchmark::DoNotOptimize(FormPanelGlownyWystawianie->LiczbaProfili());
    };
    // The first opening upgrades the fresh copy; the measured starts open an up-to-date file.
    start();
    StartProgramu::ZwolnijOkna();
    for (auto _ : state) {
        start();
        state.PauseTiming();
        StartProgramu::ZwolnijOkna();
        DialogService::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartDoOknaGlownego)->Unit(benchmark::kMillisecond);

// Runs the program to its exit (the end-on-paint plugin ends it on its first painted main window)
// and returns the wall time in milliseconds, or a negative value when it did not end cleanly.
double czasProcesu(const QString &program, const QStringList &zmienne)
{
    std::vector<QByteArray> napisy;
    for (char **e = environ; *e; ++e) {
        const QByteArray zmienna(*e);
        if (!zmienna.startsWith("HOME=") && !zmienna.startsWith("XDG_") && !zmienna.startsWith("QT_"))
            napisy.push_back(zmienna);
    }
    for (const QString &z : zmienne)
        napisy.push_back(z.toLocal8Bit());
    std::vector<char *> srodowisko;
    for (QByteArray &n : napisy)
        srodowisko.push_back(n.data());
    srodowisko.push_back(nullptr);
    QByteArray sciezka = program.toLocal8Bit();
    char *argumenty[] = {sciezka.data(), nullptr};

    const auto poczatek = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, sciezka.constData(), nullptr, nullptr, argumenty, srodowisko.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - poczatek).count();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A user's home after the first start: the data file made, the two drug bases of the current
// period in place, so the start shows no question and ends on the profile list.
bool przygotujDom(const QString &dom)
{
    const QString dane = dom + QStringLiteral("/.local/share/Ambrelis/kardelo");
    const QString dokumenty = dom + QStringLiteral("/Documents/Kardelo");
    const QString runtime = dom + QStringLiteral("/runtime");
    if (!QDir().mkpath(dane + QStringLiteral("/bazalekow")) || !QDir().mkpath(dokumenty) || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    const QString rec = dokumenty + QStringLiteral("/recepty.rec");
    QFile ini(dane + QStringLiteral("/kardelo.ini"));
    if (!QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), rec) || !ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[BazaDanych]\r\nDataFile=" + rec.toUtf8() + "\r\n");
    ini.close();
    return zapiszBazyLekow(dane + QStringLiteral("/bazalekow/"));
}

// Both programs are shown on the display when there is one (make bench runs this under Xvfb),
// else drawn off screen.
QString platforma()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb");
}

// Kardelo and an empty Qt main window, each a whole process from exec() to its first painted main
// window, run alternately so that both see the same load. Kardelo's run ends only once its data
// file is open. Counters: the medians of both and their ratio.
void BM_StartProcesow(benchmark::State &state)
{
    QTemporaryDir dom;
    if (!przygotujDom(dom.path())) {
        state.SkipWithError("the user's home could not be prepared");
        return;
    }
    const QStringList wspolne = {QStringLiteral("HOME=") + dom.path(),
                                 QStringLiteral("XDG_RUNTIME_DIR=") + dom.path() + QStringLiteral("/runtime"),
                                 QStringLiteral("QT_QPA_PLATFORM=") + platforma(),
                                 QStringLiteral("QT_PLUGIN_PATH=" KARDELO_BENCH_DIR "/wtyczki"),
                                 QStringLiteral("QT_QPA_GENERIC_PLUGINS=koniecpomalowaniu")};
    const QStringList kardelo = wspolne + QStringList{QStringLiteral("KONIEC_PO_OTWARCIU=recepty.rec")};
    const QString programKardelo = QStringLiteral(KARDELO_BIN_DIR "/Kardelo");
    const QString programPusty = QStringLiteral(KARDELO_BENCH_DIR "/PusteOknoQt");
    // The first start upgrades the fresh data file; the measured ones open an up-to-date file.
    if (czasProcesu(programKardelo, kardelo) < 0) {
        state.SkipWithError("Kardelo did not reach its painted main window");
        return;
    }
    std::vector<double> pusty, pelny;
    for (auto _ : state) {
        const double p = czasProcesu(programPusty, wspolne);
        const double k = czasProcesu(programKardelo, kardelo);
        if (p < 0 || k < 0) {
            state.SkipWithError("a measured process did not end on its painted window");
            return;
        }
        pusty.push_back(p);
        pelny.push_back(k);
        state.SetIterationTime(k / 1000.0);
    }
    state.counters["pusteOkno_ms"] = mediana(pusty);
    state.counters["kardelo_ms"] = mediana(pelny);
    state.counters["stosunek"] = mediana(pelny) / mediana(pusty);
    state.SetLabel(platforma().toStdString());
}
BENCHMARK(BM_StartProcesow)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
