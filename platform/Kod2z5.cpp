#include "platform/Kod2z5.h"

#include <array>

namespace Kod2z5 {

namespace {

// Narrow (1) and wide (2) elements of each digit.
constexpr std::array<std::array<int, 5>, 10> kCyfry = {{
    {1, 1, 2, 2, 1},
    {2, 1, 1, 1, 2},
    {1, 2, 1, 1, 2},
    {2, 2, 1, 1, 1},
    {1, 1, 2, 1, 2},
    {2, 1, 2, 1, 1},
    {1, 2, 2, 1, 1},
    {1, 1, 1, 2, 2},
    {2, 1, 1, 2, 1},
    {1, 2, 1, 2, 1},
}};

bool SameCyfry2z5(const QString &dane)
{
    for (const QChar znak : dane) {
        if (znak < QLatin1Char('0') || znak > QLatin1Char('9')) {
            return false;
        }
    }
    return !dane.isEmpty();
}

} // namespace

std::vector<int> Przebiegi(const QString &dane)
{
    if (!SameCyfry2z5(dane)) {
        return {};
    }
    const QString cyfry = dane.size() % 2 ? QLatin1Char('0') + dane : dane;
    std::vector<int> przebiegi = {1, 1, 1, 1};
    for (qsizetype i = 0; i < cyfry.size(); i += 2) {
        // The first digit of a pair in the bars, the second in the spaces between them.
        const auto &pasy = kCyfry.at(cyfry.at(i).unicode() - '0');
        const auto &odstepy = kCyfry.at(cyfry.at(i + 1).unicode() - '0');
        for (size_t e = 0; e < 5; ++e) {
            przebiegi.push_back(pasy.at(e));
            przebiegi.push_back(odstepy.at(e));
        }
    }
    przebiegi.insert(przebiegi.end(), {2, 1, 1});
    return przebiegi;
}

} // namespace Kod2z5
