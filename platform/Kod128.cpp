/*
 * Turns a string of decimal digits into the module widths of a Code 128 barcode. Wartosci encodes
 * the digits in pairs after the code C start, puts an odd last digit after a switch to code B, and
 * appends the check value. Przebiegi then adds the stop and replaces each value with its width
 * pattern from kWzory. Any other input, including an empty string, gives no widths.
 */
#include "platform/Kod128.h"

#include <array>

namespace Kod128 {

namespace {

// Bar and space widths of the symbol values 0 to 105, then the stop symbol (106).
constexpr std::array<const char *, 107> kWzory = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211",  "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113",  "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113",  "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",  "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112",  "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112",  "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kStartC = 105;
constexpr int kCodeB = 100;
constexpr int kStop = 106;

bool SameCyfry(const QString &dane)
{
    for (const QChar znak : dane) {
        if (znak < QLatin1Char('0') || znak > QLatin1Char('9')) {
            return false;
        }
    }
    return !dane.isEmpty();
}

int CyfraDanych(const QString &dane, qsizetype i)
{
    return dane.at(i).unicode() - '0';
}

// The symbol values from the start to the check, without the stop.
std::vector<int> Wartosci(const QString &dane)
{
    std::vector<int> wartosci = {kStartC};
    const qsizetype pary = dane.size() / 2;
    for (qsizetype i = 0; i < pary; ++i) {
        // Each pair of digits becomes one value from 0 to 99; the pair 12 gives 12.
        wartosci.push_back(CyfraDanych(dane, 2 * i) * 10 + CyfraDanych(dane, 2 * i + 1));
    }
    if (dane.size() % 2) {
        wartosci.push_back(kCodeB);
        // An odd last digit becomes its character code minus that of a space, as code B counts:
        // the digit 3 gives 19.
        wartosci.push_back(dane.back().unicode() - ' ');
    }
    // For the check value, the start counts once and each later value is multiplied by its
    // position. For "1234": 105 + 12 * 1 + 34 * 2 = 185, and 185 % 103 = 82.
    int suma = wartosci.front();
    for (size_t i = 1; i < wartosci.size(); ++i) {
        suma += wartosci.at(i) * static_cast<int>(i);
    }
    wartosci.push_back(suma % 103);
    return wartosci;
}

} // namespace

std::vector<int> Przebiegi(const QString &dane)
{
    if (!SameCyfry(dane)) {
        return {};
    }
    std::vector<int> wartosci = Wartosci(dane);
    wartosci.push_back(kStop);
    std::vector<int> przebiegi;
    for (const int wartosc : wartosci) {
        for (const char *w = kWzory.at(wartosc); *w; ++w) {
            // Each pattern character is one width, so the symbols' widths follow one another in
            // the order the table gives them.
            przebiegi.push_back(*w - '0');
        }
    }
    return przebiegi;
}

} // namespace Kod128
