#include "data/CzytanieXml.h"
#include "data/ICD9List.h"
#include "data/SL_Miejsca.h"
#include "data/WyborZeSlownika.h"
#include "registers/PlikNumerow.h"
#include "registers/Wniosek.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The guarded XML readers on large valid files and on the hostile shapes they must refuse at once.
namespace {

const QByteArray &slownikDostarczony()
{
    static const QByteArray tekst = [] {
        QFile plik(QStringLiteral(KARDELO_SOURCE_DIR "/resources/icd9_2020_12.xml"));
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    }();
    return tekst;
}

// The shipped ICD-9 list with its entries repeated up to about the size given.
QByteArray slownikICD9(qint64 rozmiar)
{
    const QByteArray &wzor = slownikDostarczony();
    const qsizetype poczatek = wzor.indexOf('>', wzor.indexOf("<komunikat")) + 1;
    const qsizetype koniec = wzor.lastIndexOf("</komunikat>");
    const QByteArray wpisy = wzor.mid(poczatek, koniec - poczatek);
    QByteArray tekst = wzor.left(poczatek);
    while (tekst.size() < rozmiar)
        tekst += wpisy;
    return tekst + "</komunikat>\n";
}

// A number file of format 4 with ranges up to about the size given.
QByteArray plikNumerow(qint64 rozmiar)
{
    QByteArray tekst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat typ=\"NR_REC\">"
                       "<swiadczeniodawca nazwa=\"Przychodnia\" regon=\"123456785\"><osoba nazwisko=\"KOWALSKI\" "
                       "imiona=\"JAN\" nr-prawa=\"1234567\" pesel=\"80010112345\"/></swiadczeniodawca>\n";
    for (int i = 0; tekst.size() < rozmiar; ++i)
        tekst += "<zakres_numerow kod-miejsca=\"M1\" nr-pocz=\"" + QByteArray::number(1000000000000000000LL + i * 100)
                 + "\" nr-konc=\"" + QByteArray::number(1000000000000000000LL + i * 100 + 99)
                 + "\" liczba-recept=\"100\"/>\n";
    return tekst + "</komunikat>\n";
}

// The file's path; a file that cannot be written whole stops the run before its loop.
QString zapisz(benchmark::State &state, const QTemporaryDir &katalog, const char *nazwa, const QByteArray &tekst)
{
    const QString sciezka = katalog.filePath(QString::fromLatin1(nazwa));
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly) || plik.write(tekst) != tekst.size())
        state.SkipWithError("the test file could not be written");
    return sciezka;
}

// The ICD-9 reader on the shipped list grown to 13 MB, and on the valid shape of 10 000 tags of 250
// attributes (26 MB) that libxml2's lookahead limit once called broken.
void BM_SlownikICD9(benchmark::State &state, QByteArray (*tekst)())
{
    QTemporaryDir katalog;
    const QString plik = zapisz(state, katalog, "icd9_2020_12.xml", tekst());
    for (auto _ : state) {
        ICD9List lista;
        const Rezultat<> wczytano = WyborZeSlownika::WczytajICD9(plik, lista);
        if (!wczytano) {
            state.SkipWithError(qPrintable(wczytano.blad()));
            return;
        }
        benchmark::DoNotOptimize(lista.Liczba());
    }
    state.counters["MB"] = double(QFile(plik).size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_SlownikICD9, wzor_13MB, [] { return slownikICD9(13'000'000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SlownikICD9, tagi_250_atrybutow_26MB, [] {
    QByteArray tekst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat>";
    for (int t = 0; t < 10000; ++t) {
        tekst += "<pozycja_slownika kod=\"" + QByteArray::number(t) + "\"";
        for (int a = 0; a < 249; ++a)
            tekst += " a" + QByteArray::number(a) + "=\"w" + QByteArray::number(a) + "\"";
        tekst += "><d/></pozycja_slownika>\n";
    }
    return tekst + "</komunikat>\n";
})->Unit(benchmark::kMillisecond);

// The number-file reader on a 13 MB file of ranges.
void BM_PlikNumerow13MB(benchmark::State &state)
{
    QTemporaryDir katalog;
    const QString plik = zapisz(state, katalog, "numery.xml", plikNumerow(13'000'000));
    for (auto _ : state) {
        _Wniosek wniosek;
        SL_Miejsca miejsca;
        const Rezultat<> wczytano =
            PlikNumerow::CzytajPlikNumerow(plik, wniosek, miejsca, PlikNumerow::Wariant::Profil);
        if (!wczytano) {
            state.SkipWithError(qPrintable(wczytano.blad()));
            return;
        }
        benchmark::DoNotOptimize(wniosek.bloczki.size());
    }
}
BENCHMARK(BM_PlikNumerow13MB)->Unit(benchmark::kMillisecond);

// A file over the size limit (70 MB) is refused before it is read.
void BM_PlikZaDuzy70MB(benchmark::State &state)
{
    QTemporaryDir katalog;
    const QString plik = zapisz(state, katalog, "icd9_2020_12.xml", slownikICD9(70'000'000));
    for (auto _ : state) {
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::WczytajPlik(plik);
        if (wynik) {
            state.SkipWithError("a file over the limit was read");
            return;
        }
    }
}
BENCHMARK(BM_PlikZaDuzy70MB)->Unit(benchmark::kMicrosecond);

// One tag of many attributes in the encodings that once passed the count uncounted (EBCDIC,
// UTF-7) and in UTF-16 and UTF-32: each is refused without libxml2 comparing the attributes.
enum Kodowanie { Ebcdic, Utf7, Utf16, Utf32 };

QByteArray wrogiTag(Kodowanie kodowanie, int atrybuty)
{
    QString tag = QStringLiteral("<k><p");
    for (int i = 0; i < atrybuty; ++i)
        tag += QStringLiteral(" a%1=\"1\"").arg(i);
    tag += QStringLiteral("/></k>");
    const auto deklaracja = [](const char *nazwa) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QString::fromLatin1(nazwa));
    };
    switch (kodowanie) {
    case Ebcdic:
        return QStringEncoder("IBM037")(deklaracja("IBM037") + tag);
    case Utf7:
        return deklaracja("UTF-7").toLatin1()
               + tag.toLatin1().replace("<", "+ADw-").replace("=", "+AD0-").replace("\"", "+ACI-");
    case Utf16:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(deklaracja("UTF-16") + tag);
    case Utf32:
        return QStringEncoder(QStringEncoder::Utf32LE)(deklaracja("UTF-32") + tag);
    }
    return QByteArray();
}

void BM_WrogiTag(benchmark::State &state)
{
    const QByteArray tekst = wrogiTag(Kodowanie(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::Wczytaj(tekst, QStringLiteral("wrogi.xml"));
        if (wynik) {
            state.SkipWithError("a hostile tag was parsed");
            return;
        }
    }
}
BENCHMARK(BM_WrogiTag)
    ->ArgNames({"kodowanie", "atrybuty"})
    ->ArgsProduct({{Ebcdic, Utf7, Utf16, Utf32}, {80000, 200000}})
    ->Unit(benchmark::kMillisecond);

// An ICD-9 list whose DTD declares one entity of 10 KB that the name of each entry names 1 000
// times: a file of 320 KB at 100 entries whose names would stand for 1 GB of text.
QByteArray slownikZEncja(int pozycje)
{
    QByteArray tekst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE komunikat [<!ENTITY e \""
                       + QByteArray(10 * 1024, 'x') + "\">]>\n<komunikat>\n";
    const QByteArray nazwa = QByteArray("&e;").repeated(1000);
    for (int i = 0; i < pozycje; ++i)
        tekst += "<pozycja_slownika kod=\"A" + QByteArray::number(i) + "\" nazwa=\"" + nazwa
                 + "\"><d/></pozycja_slownika>\n";
    return tekst + "</komunikat>\n";
}

// The counter "odrzucony" says whether the reader refused the file (1) or took it (0).
void BM_SlownikZEncja(benchmark::State &state)
{
    QTemporaryDir katalog;
    const QString plik = zapisz(state, katalog, "icd9_2020_12.xml", slownikZEncja(int(state.range(0))));
    bool odrzucony = false;
    for (auto _ : state) {
        ICD9List lista;
        odrzucony = !WyborZeSlownika::WczytajICD9(plik, lista);
        benchmark::DoNotOptimize(lista.Liczba());
    }
    state.counters["odrzucony"] = odrzucony;
    state.counters["KB"] = double(QFile(plik).size()) / 1e3;
}
BENCHMARK(BM_SlownikZEncja)->ArgName("pozycje")->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlikNumerowZEncja(benchmark::State &state)
{
    QTemporaryDir katalog;
    QByteArray tekst = slownikZEncja(int(state.range(0)));
    tekst.replace("<komunikat>", "<komunikat typ=\"NR_REC\">");
    const QString plik = zapisz(state, katalog, "numery.xml", tekst);
    bool odrzucony = false;
    for (auto _ : state) {
        _Wniosek wniosek;
        SL_Miejsca miejsca;
        odrzucony = !PlikNumerow::CzytajPlikNumerow(plik, wniosek, miejsca, PlikNumerow::Wariant::Profil);
    }
    state.counters["odrzucony"] = odrzucony;
}
BENCHMARK(BM_PlikNumerowZEncja)->ArgName("pozycje")->Arg(100)->Unit(benchmark::kMillisecond);

// Floods of the shapes the readers never meet: 800 000 declarations in the DTD (attribute lists of
// distinct elements, elements, entities), as many comments and processing instructions there, one
// attribute list enumerating 100 000 values (libxml2 compares each value with all before it) and
// one enumerating as many notations, and 250 nested tags of 255 namespaces each followed by a
// million tags, each of which libxml2 looks up among all those namespaces.
enum Powodz {
    ListyAtrybutow,
    Elementy,
    Encje,
    KomentarzeDtd,
    InstrukcjeDtd,
    WyliczenieWartosci,
    WyliczenieNotacji,
    PrzestrzenieNazw,
};

// One attribute list of so many values: "(v0|v1|…)", or the notations "NOTATION (n0|n1|…)".
QByteArray wyliczenie(const char *przedrostek, const char *wartosc, int liczba)
{
    QByteArray tekst = QByteArray(przedrostek) + "(";
    for (int i = 0; i < liczba; ++i)
        tekst += (i ? "|" : "") + QByteArray(wartosc) + QByteArray::number(i);
    return "<!ATTLIST komunikat a " + tekst + ") #IMPLIED>";
}

QByteArray powodz(Powodz rodzaj)
{
    if (rodzaj == PrzestrzenieNazw) {
        QByteArray tekst;
        for (int poziom = 0; poziom < 250; ++poziom) {
            tekst += "<a";
            for (int i = 0; i < 255; ++i)
                tekst += " xmlns:p" + QByteArray::number(i) + "=\"u" + QByteArray::number(poziom) + "\"";
            tekst += ">";
        }
        return tekst + QByteArray("<a/>").repeated(1'000'000) + QByteArray("</a>").repeated(250);
    }
    QByteArray tekst = "<?xml version=\"1.0\"?>\n<!DOCTYPE komunikat [\n";
    if (rodzaj == WyliczenieWartosci) {
        tekst += wyliczenie("", "v", 100'000);
    } else if (rodzaj == WyliczenieNotacji) {
        tekst += "<!NOTATION n0 SYSTEM 'n'>" + wyliczenie("NOTATION ", "n", 100'000);
    } else {
        static const char *const wzory[] = {
            "<!ATTLIST e%1 a CDATA '1'>", "<!ELEMENT e%1 ANY>", "<!ENTITY e%1 'x'>", "<!--%1-->", "<?p %1?>"};
        for (int i = 0; i < 800'000; ++i)
            tekst += QByteArray(wzory[rodzaj]).replace("%1", QByteArray::number(i)) + "\n";
    }
    return tekst + "]>\n<komunikat/>\n";
}

void BM_Powodz(benchmark::State &state)
{
    QTemporaryDir katalog;
    const QString plik = zapisz(state, katalog, "powodz.xml", powodz(Powodz(state.range(0))));
    bool odrzucony = false;
    for (auto _ : state)
        odrzucony = !CzytanieXml::WczytajPlik(plik);
    state.counters["odrzucony"] = odrzucony;
    state.counters["MB"] = double(QFile(plik).size()) / 1e6;
}
BENCHMARK(BM_Powodz)->ArgName("rodzaj")->DenseRange(ListyAtrybutow, PrzestrzenieNazw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
