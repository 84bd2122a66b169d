#pragma once

#include <QString>

#include <vector>

// Interleaved 2 of 5, wide = 2 x narrow, no check digit: 7 N + 8 modules for N digits.
namespace Kod2z5 {

// The widths in modules of bar, space, bar, ... from the start pattern to the stop pattern.
// An odd count gets a leading "0"; data with anything but ASCII digits give no runs.
std::vector<int> Przebiegi(const QString &dane);

} // namespace Kod2z5
