/*
 * Table-driven tests of Polish number words (Liczby_z_gramatyka::Slownie) and of the drug-line
 * rules in RegulyLeku: amounts in words, which form fields show, and PobierzLek's checks and
 * copying. Each test walks a list of cases and streams or traces the case into any failure.
 * Kontrole and Wypelnienie start every case from the same base line (Zwykla, or pelna built on
 * it), apply the case's lambda to change a few fields, then call PobierzLek and compare its
 * message, the field it names and the _LekInfo it fills.
 */
#include "issuing/RegulyLeku.h"
#include "issuing/Liczby_z_gramatyka.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <functional>
#include <limits>

namespace {

// Every word is followed by a space except a lone "zero". The qint64 minimum ends in "osiem", one
// past the maximum's "siedem", so its magnitude must be spelled without negating it.
TEST(LiczbyZGramatyka, Slownie)
{
    // The thousands pin the plural forms: 1 gives "tysiąc", 2 and 22 give "tysiące", and 5, 12 and
    // 101 give "tysięcy", so a teen ending in 2 still takes the genitive.
    const std::vector<std::pair<qint64, const char *>> przypadki = {
        {0, "zero"},
        {1, "jeden "},
        {-5, "minus pięć "},
        {10, "dziesięć "},
        {12, "dwanaście "},
        {21, "dwadzieścia jeden "},
        {1000, "jeden tysiąc "},
        {1001, "jeden tysiąc jeden "},
        {2000, "dwa tysiące "},
        {5000, "pięć tysięcy "},
        {12000, "dwanaście tysięcy "},
        {22000, "dwadzieścia dwa tysiące "},
        {101000, "sto jeden tysięcy "},
        {1000000, "jeden milion "},
        {1001000, "jeden milion jeden tysiąc "},
        {2500000, "dwa miliony pięćset tysięcy "},
        {-1234, "minus jeden tysiąc dwieście trzydzieści cztery "},
        {9223372036854775807LL,
         "dziewięć trylionów dwieście dwadzieścia trzy biliardy trzysta siedemdziesiąt dwa biliony trzydzieści sześć "
         "miliardów osiemset pięćdziesiąt cztery miliony siedemset siedemdziesiąt pięć tysięcy osiemset siedem "},
        {std::numeric_limits<qint64>::min(),
         "minus dziewięć trylionów dwieście dwadzieścia trzy biliardy trzysta siedemdziesiąt dwa biliony trzydzieści "
         "sześć miliardów osiemset pięćdziesiąt cztery miliony siedemset siedemdziesiąt pięć tysięcy osiemset "
         "osiem "},
    };
    for (const auto &[liczba, slowa] : przypadki) {
        EXPECT_EQ(Liczby_z_gramatyka::Slownie(liczba), QString::fromUtf8(slowa)) << liczba;
    }
}

// Inputs use a decimal comma. The fraction is named by its digit count, e.g. "2,25" gives "dwa i
// dwadzieścia pięć setnych". A zero integer part is dropped ("0,5"), as is an all-zero fraction
// ("3,0"), while "1,10" keeps its trailing zero. Six fraction digits get no denominator word.
// Blanks around the parts are ignored. Unparsable text gives "zero", but empty input gives an
// empty string.
TEST(RegulyLeku, IloscSlownie)
{
    const std::vector<std::pair<const char *, const char *>> przypadki = {
        {"12", "dwanaście gramów"},
        {"0,5", "pięć dziesiętnych gramów"},
        {"2,25", "dwa i dwadzieścia pięć setnych gramów"},
        {"1,1", "jeden i jedna dziesiętna gramów"},
        {"0,01", "jedna setna gramów"},
        {"3,0", "trzy gramów"},
        {"0,0004", "cztery dziesięciotysięczne gramów"},
        {"1,10", "jeden i dziesięć setnych gramów"},
        {",", "zero gramów"},
        {"abc", "zero gramów"},
        {"1,", "jeden gramów"},
        {",5", "pięć dziesiętnych gramów"},
        {"12,123456", "dwanaście i sto dwadzieścia trzy tysiące czterysta pięćdziesiąt sześć gramów"},
        {" 3 , 0 ", "trzy gramów"},
        {"0,03", "trzy setne gramów"},
        {"0,00002", "dwie stutysięczne gramów"},
        {"", ""},
    };
    for (const auto &[kalkulator, tekst] : przypadki) {
        EXPECT_EQ(RegulyLeku::IloscSlownie(QString::fromUtf8(kalkulator), QStringLiteral("gramów")),
                  QString::fromUtf8(tekst))
            << kalkulator;
    }
    // The unit is appended verbatim after the space that follows the words, so an empty unit
    // leaves a trailing space.
    EXPECT_EQ(RegulyLeku::IloscSlownie("2", ""), "dwa ");
    EXPECT_EQ(RegulyLeku::IloscSlownie("2", "gr. wpisane"), "dwa gr. wpisane");
}

// A compounded line (receptura) shows the composition and cito and hides the drug data and the
// psychotropic box, whatever the other flags are. Rpw alone adds the words and the maximum doses,
// while a psychotropic tick adds only the words.
TEST(RegulyLeku, Widocznosc)
{
    using W = RegulyLeku::Widocznosc;
    struct Przypadek {
        bool rpw, receptura, psychotrop;
        W oczekiwana;
    };
    // sklad, daneLeku, cito, slownie, dawkiMax, psychotrop
    const std::vector<Przypadek> przypadki = {
        {false, false, false, {false, true, false, false, false, true}},
        {false, false, true, {false, true, false, true, false, true}},
        {false, true, true, {true, false, true, false, false, false}},
        {true, false, false, {false, true, false, true, true, false}},
        {true, true, false, {true, false, true, false, false, false}},
    };
    // The three flags are streamed so a mismatch names its combination.
    for (const Przypadek &c : przypadki) {
        EXPECT_EQ(RegulyLeku::Pokaz(c.rpw, c.receptura, c.psychotrop), c.oczekiwana)
            << c.rpw << c.receptura << c.psychotrop;
    }
}

// The field each refusal names: its own field, or the list of drugs for a line with no room on
// the prescription; none where the line passes.
QString PoleOdmowy(const QString &komunikat)
{
    // Keys must match PobierzLek's refusals character for character. Any other refusal, such as
    // the limits on lines per prescription, falls back to ListViewLeki.
    const QHash<QString, QString> pola = {
        {"Wypełnij pole [Nazwa leku]", "AdvEditNazwa"},
        {"Wypełnij pole [Dawkowanie]", "AdvOfficeComboBoxDawkowanie"},
        {"Wpisz słownie całkowitą ilość substancji chemicznej!", "AdvEditIloscSubChemT"},
        {"Wpisz słownie maksymalną dawkę jednorazową!", "AdvEditPrzekroczonaDJ"},
        {"Wpisz słownie maksymalną dawkę dobową!", "AdvEditPrzekroczonaDD"},
        {"Wypełnij pole [Ilość leku]", "AdvEditIlosc"},
    };
    // An accepted line gives an empty message and no field, so this check has to come before the
    // lookup, which would otherwise return ListViewLeki.
    if (komunikat.isEmpty())
        return QString();
    return pola.value(komunikat, QStringLiteral("ListViewLeki"));
}

// The "ordinary" case shows this line passes every check, so each case changes only what its rule
// needs.
RegulyLeku::Linia Zwykla()
{
    RegulyLeku::Linia l;
    l.nazwa = QStringLiteral("Amotaks");
    l.dawkowanie = QStringLiteral("2x1");
    l.ilosc = QStringLiteral("1");
    return l;
}

// The cases also pin the order of the checks, because several lines break more than one rule and
// only the first refusal is returned.
TEST(RegulyLeku, Kontrole)
{
    // Shared by the adding and the changing Rpw cases, which must give the identical text.
    const QString jedenRpw = "Na jednej recepcie Rpw może być tylko jeden lek psychotropowy! Usuń inne leki.";
    const QString slownie = "Wpisz słownie całkowitą ilość substancji chemicznej!";
    using Zmiana = std::function<void(RegulyLeku::Linia &)>;
    struct Przypadek {
        const char *opis;
        Zmiana zmiana;
        QString komunikat;
    };
    const std::vector<Przypadek> przypadki = {
        {"ordinary", [](auto &) {}, ""},
        {"empty name", [](auto &l) { l.nazwa.clear(); }, "Wypełnij pole [Nazwa leku]"},
        {"Rpw, empty list, no dosage",
         [](auto &l) {
             // This line also lacks words, yet the dosage refusal comes first, so dosage is
             // checked before words.
             l.rpw = true;
             l.dawkowanie.clear();
         },
         "Wypełnij pole [Dawkowanie]"},
        {"Rpw, no words", [](auto &l) { l.rpw = true; }, slownie},
        {"Rpw, DJ ticked empty",
         [](auto &l) {
             // The words are filled in so that the ticked-dose check is the one that fails.
             l.rpw = true;
             l.slownie = "dwa g";
             l.djZaznaczona = true;
         },
         "Wpisz słownie maksymalną dawkę jednorazową!"},
        {"Rpw, DD ticked empty",
         [](auto &l) {
             l.rpw = true;
             l.slownie = "dwa g";
             l.ddZaznaczona = true;
         },
         "Wpisz słownie maksymalną dawkę dobową!"},
        {"Rpw, accepted",
         [](auto &l) {
             l.rpw = true;
             l.slownie = "dwa g";
         },
         ""},
        {"Rpw, second line",
         [](auto &l) {
             // This line has no words either, yet it gets the one-drug refusal, so the line count
             // is checked before words.
             l.rpw = true;
             l.n = 1;
         },
         jedenRpw},
        {"Rpw, change the only line",
         [](auto &l) {
             // With dodawanie false, n counts the edited line itself: n of 1 passes, and n of 2
             // means another drug is already there.
             l.rpw = true;
             l.slownie = "x";
             l.dodawanie = false;
             l.n = 1;
         },
         ""},
        {"Rpw, change with two lines",
         [](auto &l) {
             l.rpw = true;
             l.slownie = "x";
             l.dodawanie = false;
             l.n = 2;
         },
         jedenRpw},
        {"Rpw, compounded skips dosage, words and amount",
         [](auto &l) {
             // A compounded Rpw line passes with no dosage, amount or words, even with DJ ticked.
             l.rpw = true;
             l.receptura = true;
             l.dawkowanie.clear();
             l.ilosc.clear();
             l.djZaznaczona = true;
         },
         ""},
        {"Rp, sixth line", [](auto &l) { l.n = 5; }, "Na recepcie jest już pięć leków."},
        {"Rp, fifth line", [](auto &l) { l.n = 4; }, ""},
        {"Rp, compounded added to one line",
         [](auto &l) {
             l.n = 1;
             l.receptura = true;
         },
         "Na recepcie są już leki! Na recepcie może być tylko jeden lek psychotropowy lub recepturowy."},
        {"Rp, only line changed into compounded",
         [](auto &l) {
             // The same compounded change that is refused when added passes when it replaces the
             // only line.
             l.n = 1;
             l.dodawanie = false;
             l.receptura = true;
         },
         ""},
        {"Rp holding compounded, add",
         [](auto &l) {
             l.n = 1;
             l.zawieraSpecjalny = true;
         },
         "Na recepcie jest już jeden lek recepturowy lub psychotropowy! Nie można dodać innych."},
        {"Rp, two lines one psychotropic, change",
         [](auto &l) {
             l.n = 2;
             l.dodawanie = false;
             l.zawieraSpecjalny = true;
         },
         "Na recepcie jest już jeden lek psychotropowy lub recepturowy!"},
        {"Rp, two ordinary lines, one changed into psychotropic",
         [](auto &l) {
             l.n = 2;
             l.dodawanie = false;
             l.psychotropZaznaczony = true;
             l.slownie = "x";
         },
         "Na recepcie może być tylko jeden lek recepturowy lub psychotropowy!"},
        {"Rp, psychotropic without words", [](auto &l) { l.psychotropZaznaczony = true; }, slownie},
        {"Rp, psychotropic ticked on compounded needs no words",
         [](auto &l) {
             // Words are required for a psychotropic tick only on a non-compounded line.
             l.psychotropZaznaczony = true;
             l.receptura = true;
         },
         ""},
        {"no amount", [](auto &l) { l.ilosc.clear(); }, "Wypełnij pole [Ilość leku]"},
        {"compounded, no amount",
         [](auto &l) {
             l.receptura = true;
             l.ilosc.clear();
             l.dawkowanie.clear();
         },
         ""},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        RegulyLeku::Linia linia = Zwykla();
        c.zmiana(linia);
        // The record is preset so the checks below can see what PobierzLek touches: idl must
        // survive every case.
        _LekInfo lek;
        lek.idl = 17;
        lek.nazwa = QStringLiteral("przed");
        QString pole;
        // The field is returned through the pointer, and it is empty when the line passes.
        const QString wynik = RegulyLeku::PobierzLek(linia, lek, &pole);
        EXPECT_EQ(wynik, c.komunikat);
        EXPECT_EQ(pole, PoleOdmowy(c.komunikat));
        EXPECT_EQ(lek.idl, 17);
        // A refused line leaves the record as it was; an accepted one copies the name in.
        EXPECT_EQ(lek.nazwa, c.komunikat.isEmpty() ? linia.nazwa : QStringLiteral("przed"));
    }
}

// Checks which Linia fields reach _LekInfo for each kind of line, starting from a line with every
// field filled so that dropped ones show up.
TEST(RegulyLeku, Wypelnienie)
{
    auto pelna = [] {
        RegulyLeku::Linia l = Zwykla();
        l.postac = "tabl.";
        l.dawka = "500 mg";
        l.wOpakowaniu = "20";
        l.jm = "szt.";
        l.ilosc = "2";
        l.cito = true;
        l.nieZamieniac = true;
        l.slownie = "dwa gramy";
        l.trescReceptury = "Rp.\nAcidi";
        l.djZaznaczona = true;
        l.dj = "jeden gram";
        // The daily dose has text but is not ticked, so DawkaDobowa is expected to stay empty in
        // every case.
        l.ddZaznaczona = false;
        l.dd = "nieużywane";
        l.odplatnosc = "30%";
        return l;
    };
    struct Przypadek {
        const char *opis;
        std::function<void(RegulyLeku::Linia &)> zmiana;
        _LekInfo oczekiwany;
    };
    // An ordinary line copies the drug data and NieZamieniac, but not cito, the composition or the
    // words, even though pelna sets them.
    _LekInfo zwykly;
    zwykly.nazwa = "Amotaks";
    zwykly.Dawakowanie = "2x1";
    zwykly.Postac = "tabl.";
    zwykly.Dawka = "500 mg";
    zwykly.IloscWOpakowaniu = "20";
    zwykly.JednostkaMiary = "szt.";
    zwykly.Ilosc = "2";
    zwykly.NieZamieniac = true;
    zwykly.odplatnosc = "30%";
    // A psychotropic tick adds the words; Rpw also adds the ticked single dose.
    _LekInfo psychotrop = zwykly;
    psychotrop.psychotrop = true;
    psychotrop.calkowitaIloscSubstT = "dwa gramy";
    _LekInfo rpw = psychotrop;
    rpw.DawkaJednorazowa = "jeden gram";
    // A compounded line keeps only its name, composition, cito and payment level. Its amount is
    // cleared although pelna sets it to 2, and on Rpw it gains only the psychotropic flag, without
    // words or doses.
    _LekInfo recept;
    recept.nazwa = "Amotaks";
    recept.Ilosc.clear();
    recept.receptura = true;
    recept.cCito = true;
    recept.trescRecptury = "Rp.\nAcidi";
    recept.odplatnosc = "30%";
    _LekInfo receptRpw = recept;
    receptRpw.psychotrop = true;
    const std::vector<Przypadek> przypadki = {
        {"ordinary", [](auto &) {}, zwykly},
        {"psychotropic", [](auto &l) { l.psychotropZaznaczony = true; }, psychotrop},
        {"Rpw", [](auto &l) { l.rpw = true; }, rpw},
        {"compounded", [](auto &l) { l.receptura = true; }, recept},
        {"compounded on Rpw",
         [](auto &l) {
             l.receptura = true;
             l.rpw = true;
         },
         receptRpw},
    };
    // Flattening to strings makes a failure print every field side by side; the flags become "0"
    // or "1".
    auto pola = [](const _LekInfo &l) {
        return QStringList({l.nazwa,
                            l.Dawakowanie,
                            l.Postac,
                            l.Dawka,
                            l.IloscWOpakowaniu,
                            l.JednostkaMiary,
                            l.Ilosc,
                            l.trescRecptury,
                            l.odplatnosc,
                            l.calkowitaIloscSubstT,
                            l.DawkaJednorazowa,
                            l.DawkaDobowa,
                            QString::number(l.receptura),
                            QString::number(l.cCito),
                            QString::number(l.NieZamieniac),
                            QString::number(l.psychotrop),
                            QString::number(l.idl)});
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        RegulyLeku::Linia linia = pelna();
        c.zmiana(linia);
        _LekInfo lek;
        // ASSERT stops the test if a line is refused, since comparing the filled fields would then
        // mean nothing.
        ASSERT_EQ(RegulyLeku::PobierzLek(linia, lek), "");
        EXPECT_EQ(pola(lek), pola(c.oczekiwany));
    }
}

} // namespace
