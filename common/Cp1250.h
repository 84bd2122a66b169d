#pragma once

#include <QByteArray>
#include <QString>

// The cp1250 edge of both programs: request, result and answer files, INI files, CSV and the
// clipboard answer are cp1250; everything inside is QString.
namespace Cp1250 {

// A character that cp1250 cannot hold becomes "?".
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
// True when encode keeps every character of the text.
bool fits(const QString &text);

} // namespace Cp1250
