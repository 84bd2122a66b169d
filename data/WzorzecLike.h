#pragma once

#include <cstddef>

// LIKE of the practice database: "%" any run of characters, "_" one character, an optional
// escape character before a literal one; case is ignored for Polish letters as well as ASCII.
// The pattern is cut at each "%" into segments; the first segment is matched at the start of
// the text, the last at its end, each one between at its leftmost place after the one before.
// Nothing is tried twice, so the work is at most the text's length times a segment's length
// for each segment, however many "%" the pattern has.
namespace WzorzecLike {

// kroki (when given) is increased by the number of character comparisons made.
bool pasuje(const char *wzorzec, std::size_t dlugoscWzorca, const char *tekst, std::size_t dlugoscTekstu,
            unsigned escape = 0, long long *kroki = nullptr);

} // namespace WzorzecLike
