// A blank-form print-out written to PDF at the printer's 300 dpi: one coded set of 1000 blanks,
// three a sheet, booklets with two covers each and the receipt page at the end.

#include "blanks/BloczkiWydruku.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/TFormPrzelew.h"
#include "data/Globals.h"
#include "data/NumeryRecept.h"
#include "fakes/DrukarkiFake.h"
#include "printouts/PodgladStron.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// The same fixed layout values on every run, so the page count and the time compare between runs.
OpcjeDrukuBlankietow Opcje()
{
    OpcjeDrukuBlankietow o;
    o.RecWys = 190;
    o.RecSzer = 87;
    o.RecMargX = 6;
    o.RecMargY = 10;
    o.Odstep = 12;
    o.WysRamkaSwiadczeniodawca = 32;
    o.WysRamkaPacjent = 28;
    o.WysRamkaDaneLekarz = 42;
    o.WysRamkaDataWystawienia = 12;
    o.SzerRamkaOddzial = 22;
    o.WysokoscPolaNaLek = 8;
    o.WysokoscPolaNaLekOdstep = 5;
    o.OdstepStopka = 2;
    o.OdstepRegon = 5;
    // The same value that the booklet choice gets below, so the options and the booklet layout
    // agree on the covers.
    o.OkladkaBloczka = 4;
    return o;
}

_DaneRecepty Zestaw()
{
    _DaneRecepty z;
    z.lek_nazwa = QStringLiteral("Anna Nowak");
    z.lek_pwz = QStringLiteral("1234567");
    z.sw_nazwa = QStringLiteral("Przychodnia Zdrowie");
    z.sw_linia1 = QStringLiteral("ul. Zielona 1, 00-001 Warszawa");
    z.sw_regon = QStringLiteral("123456785");
    // Each number puts the serial i + 1, padded to 12 digits, between the fixed prefix and suffix
    // before NumerZCyfraKontrolna adds to it; for i = 0 the serial part is "000000000001". The
    // list is never empty here, so first() and last() below are valid.
    for (int i = 0; i < 1000; ++i)
        z.recepty_lista << NumerZCyfraKontrolna(QStringLiteral("07123456")
                                                + QString::number(i + 1).rightJustified(12, QLatin1Char('0'))
                                                + QStringLiteral("80"));
    z.recepty_start = z.recepty_lista.first();
    z.recepty_end = z.recepty_lista.last();
    return z;
}

void BM_ZestawTysiacaBlankietow(benchmark::State &state)
{
    // The lambda below captures this reference, so every call of Podglad reaches the same fake
    // printer.
    DrukarkiFake &fake = DrukarkiFake::Zainstaluj();
    const OpcjeDrukuBlankietow opcje = Opcje();
    WyborBloczkow wybor;
    wybor.OkladkaBloczka = 4;
    wybor.ReceptNaKartce = 3;
    // The booklets are laid out once, outside the timed loop, so only building and printing the
    // pages is measured.
    const BloczkiWydruku bloczki = UlozBloczki({Zestaw()}, wybor);
    // The preview prints every page as the PDF job of the scripted printer.
    TFormPrzelew::Podglad = [&fake](TFormPrzelew &f) {
        PodgladStron podglad;
        podglad.PodlaczWydruk(&f.Strony());
        // Emptying the job list first leaves only this print's jobs in the fake.
        fake.zadania.clear();
        return podglad.Drukuj(1, 1, 1).ok();
    };
    // Iterations(1) below makes this body run once, timed in seconds.
    for (auto _ : state) {
        TFormPrzelew f;
        f.Dane.rodzaj_wydruku = 3;
        f.Opcje = opcje;
        f.Pozycje = bloczki.Pozycje;
        f.PozycjiWBloczku = bloczki.PozycjiWBloczku;
        f.ReceptNaKartce = 3;
        f.LiniePodzialu = true;
        f.Skala = 100;
        // On failure the run is marked skipped, but the page counter below is still set.
        if (!f.PrzygotujWydruk(3, true))
            state.SkipWithError("no PDF");
        state.counters["strony"] = f.LiczbaStronWydruku();
    }
}

} // namespace

BENCHMARK(BM_ZestawTysiacaBlankietow)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Offscreen is chosen only when no platform is set, so QGuiApplication starts without a
    // display while a platform given in the environment still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The configuration gets its defaults before any benchmark runs.
    gKonfiguracja.UstawDomyslne();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
