#pragma once

#include <QString>

namespace BladSystemu {

// The system's reason for an errno value, in Polish whatever locale the user runs: the C library
// speaks the user's LANG (often English) and Polish messages need a generated pl_PL locale, so the
// texts of the common file errors are kept here, worded as the C library's Polish translation.
// Any other value still gives a Polish text with its number.
QString opis(int numer);

} // namespace BladSystemu
