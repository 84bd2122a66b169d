// Paper prescriptions drawn into an in-memory 600-dpi PDF, one prescription a page: the layout
// set "Domyślny" with four drug lines and four barcodes, and the fixed layout.

#include "data/Globals.h"
#include "data/ZestawDomyslny.h"
#include "printouts/DrukRecepty.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

// Fixed prescription data with four drug lines. Only the issuer's TYP_PROFILU varies: 0 for the
// "Domyślny" set benchmark and 1 for the fixed layout one.
_ReceptaInfo Recepta(int typProfilu)
{
    _ReceptaInfo r;
    r.numer = QStringLiteral("1234567890123456789012");
    r.typRecepty = QStringLiteral("Rp");
    r.data = QDate(2024, 3, 5);
    r.pacjent.imie = QStringLiteral("Jan");
    r.pacjent.nazwisko = QStringLiteral("Kowalski");
    r.pacjent.pesel = QStringLiteral("80010112345");
    r.pacjent.ulica = QStringLiteral("Długa");
    r.pacjent.numerDomu = QStringLiteral("5");
    r.pacjent.kod = QStringLiteral("00-950");
    r.pacjent.miejscowosc = QStringLiteral("Warszawa");
    r.wystawca.TYP_PROFILU = typProfilu;
    r.wystawca.NIL_POKAZKODY = 1;
    r.wystawca.nazwa1 = QStringLiteral("Przychodnia Zdrowie");
    r.wystawca.nazwa2 = QStringLiteral("ul. Zielona 1, 00-001 Warszawa");
    r.wystawca.ID_OU_SW = QStringLiteral("123456785");
    r.wystawca.LekarzImie = QStringLiteral("Anna");
    r.wystawca.LekarzaNaz = QStringLiteral("Nowak");
    r.wystawca.LekarzPWZ = QStringLiteral("1234567");
    // Names the set that main registers in gReceptaParamZestawy before any benchmark runs.
    r.wystawca.receptaDrukZestaw = QStringLiteral("Domyślny");
    for (int i = 0; i < 4; ++i) {
        _LekInfo lek;
        lek.nazwa = QStringLiteral("Lek numer %1").arg(i + 1);
        lek.Postac = QStringLiteral("tabletki powlekane");
        lek.Dawka = QStringLiteral("500 mg");
        lek.IloscWOpakowaniu = QStringLiteral("20");
        lek.JednostkaMiary = QStringLiteral("op.");
        lek.Dawakowanie = QStringLiteral("1 tabletka 3 razy dziennie po jedzeniu");
        lek.odplatnosc = QStringLiteral("30%");
        r.leki.append(lek);
    }
    return r;
}

// A new buffer, PDF writer and painter are made on every iteration, so setting up and finishing
// the PDF are timed along with drawing all the pages.
void Dokument(benchmark::State &state, int typProfilu)
{
    const int strony = static_cast<int>(state.range(0));
    const _ReceptaInfo r = Recepta(typProfilu);
    for (auto _ : state) {
        QBuffer bufor;
        bufor.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&bufor);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QSizeF(98, 200), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        // Pixels per millimetre at 600 dpi: 600 / 25.4 ≈ 23.62, which makes the 98 × 200 mm page
        // about 2315 × 4724 pixels.
        const double K = 600 / 25.4;
        const Konfiguracja ustawienia;
        RysunekRecepty rysunek;
        rysunek.szerokoscStrony = 98 * K;
        rysunek.wysokoscStrony = 200 * K;
        rysunek.pikseliNaMm = K;
        rysunek.trybRamki = 1;
        rysunek.kodPesel = true;
        rysunek.drukowanie = true;
        // Every page after the first starts with newPage. With range 20, the same prescription is
        // drawn on 20 pages of one PDF.
        for (int s = 0; s < strony; ++s) {
            if (s > 0) {
                pdf.newPage();
            }
            DrukujRecepte(r, ustawienia, p, rysunek);
        }
        // Ends painting so the PDF is complete in the buffer before its size is read.
        p.end();
        benchmark::DoNotOptimize(bufor.data().size());
    }
    // Seconds per page.
    state.counters["na_strone"] =
        benchmark::Counter(strony, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ZestawDomyslny(benchmark::State &state)
{
    Dokument(state, 0);
}
void BM_UkladStaly(benchmark::State &state)
{
    Dokument(state, 1);
}

} // namespace

BENCHMARK(BM_ZestawDomyslny)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UkladStaly)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen is used only when no platform was chosen, so a run can still ask for another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    gKonfiguracja.UstawDomyslne();
    // Registers the "Domyślny" set under that name, which every Recepta names through
    // receptaDrukZestaw.
    ZestawDomyslny(gReceptaParamZestawy, QStringLiteral("Domyślny"), nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
