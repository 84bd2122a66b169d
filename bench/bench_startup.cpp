// Start-up of Kardelo up to the main window painted with its first activation done: the data module
// and the windows created, the folder layout, the settings read, the practice database opened
// (schema probe included) and the profile list filled. An empty Qt main window shown and painted
// in the same run is the yardstick: the ratio of the two is the start-up's cost over Qt's own.
#include "app/SchowekHasel.h"
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormPanelGlownyWystawianie.h"
#include "data/Globals.h"
#include "platform/widgets/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
