/*
 * Spells a whole number in Polish. It splits the magnitude into three-digit groups starting from
 * the lowest and names the hundreds, tens, teens and units from the word tables. Each group then
 * takes its group word in the form its digits choose, and is prepended to the result.
 */
#include "issuing/Liczby_z_gramatyka.h"

#include <array>

namespace {

using Slowa = std::array<const char *, 10>;

const Slowa kJednosci = {"", "jeden ", "dwa ", "trzy ", "cztery ", "pięć ", "sześć ", "siedem ", "osiem ", "dziewięć "};
const Slowa kNascie = {"",
                       "jedenaście ",
                       "dwanaście ",
                       "trzynaście ",
                       "czternaście ",
                       "piętnaście ",
                       "szesnaście ",
                       "siedemnaście ",
                       "osiemnaście ",
                       "dziewiętnaście "};
const Slowa kDziesiatki = {"",
                           "dziesięć ",
                           "dwadzieścia ",
                           "trzydzieści ",
                           "czterdzieści ",
                           "pięćdziesiąt ",
                           "sześćdziesiąt ",
                           "siedemdziesiąt ",
                           "osiemdziesiąt ",
                           "dziewięćdziesiąt "};
const Slowa kSetki = {"",
                      "sto ",
                      "dwieście ",
                      "trzysta ",
                      "czterysta ",
                      "pięćset ",
                      "sześćset ",
                      "siedemset ",
                      "osiemset ",
                      "dziewięćset "};

// Each row holds the singular, the 2–4 form and the plural for one power of 1000; row 0 is the
// units and has no word. Seven rows are enough for every qint64 magnitude.
const std::array<std::array<const char *, 3>, 7> kGrupy = {{
    {"", "", ""},
    {"tysiąc ", "tysiące ", "tysięcy "},
    {"milion ", "miliony ", "milionów "},
    {"miliard ", "miliardy ", "miliardów "},
    {"bilion ", "biliony ", "bilionów "},
    {"biliard ", "biliardy ", "biliardów "},
    {"trylion ", "tryliony ", "trylionów "},
}};

QString Slowo(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QString Liczby_z_gramatyka::Slownie(qint64 liczba)
{
    if (liczba == 0) {
        return QStringLiteral("zero");
    }
    // The magnitude as unsigned, so that the smallest value has one too.
    quint64 m = liczba < 0 ? quint64(0) - quint64(liczba) : quint64(liczba);
    QString wynik;
    // Each pass handles one group of three digits, and g names its power of 1000.
    for (int g = 0; m != 0; ++g, m /= 1000) {
        int h = int(m % 1000 / 100);
        int t = int(m % 100 / 10);
        int u = int(m % 10);
        int n = 0;
        // Numbers 11 to 19 use the teen word instead of tens plus units. For 215, t=1 and u=5 give
        // n=5, so the group reads "dwieście piętnaście ".
        if (t == 1 && u > 0) {
            n = u;
            t = 0;
            u = 0;
        }
        // A lone 1 takes the singular ("jeden tysiąc "), and units 2 to 4 take the middle form
        // ("dwa tysiące "). Every other case takes the plural, so 21 000 is "dwadzieścia jeden
        // tysięcy ".
        int k = 2;
        if (u == 1) {
            k = h == 0 && t == 0 && n == 0 ? 0 : 2;
        } else if (u >= 2 && u <= 4) {
            k = 1;
        }
        // A group of all zeros is skipped along with its word, so 1000000 gives "jeden milion "
        // with no thousands word.
        if (h + t + n + u > 0) {
            wynik.prepend(Slowo(kSetki[h]) + Slowo(kDziesiatki[t]) + Slowo(kNascie[n]) + Slowo(kJednosci[u])
                          + Slowo(kGrupy[g][k]));
        }
    }
    // The result keeps the trailing blank of its last word.
    return (liczba < 0 ? QStringLiteral("minus ") : QString()) + wynik;
}
