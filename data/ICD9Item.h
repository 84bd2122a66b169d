#pragma once

#include <QString>

// One ICD code with its description.
struct ICD9Item {
    QString kod;
    QString nazwa;

    // The key by which the picker records a marked code.
    QString KodINazwa() const { return kod + QLatin1Char(' ') + nazwa; }
};
