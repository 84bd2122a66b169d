#pragma once

#include <QString>

#include <vector>

// Code 128 in subset C with its mod-103 symbol check: 11 N / 2 + 35 modules for N digits.
namespace Kod128 {

// The widths in modules of bar, space, bar, ... from the start symbol to the stop symbol.
// An odd count puts its last digit in subset B; data with anything but ASCII digits give no runs.
std::vector<int> Przebiegi(const QString &dane);

} // namespace Kod128
