#pragma once

#include <QStringList>

class QWidget;

// Numbers entered into one register (a profile's pools, the blank-form sets) that already stand in
// the other one.
namespace NakladkiNumerow {

// True when there is no overlap, or when the user goes on after the question ("Nie" preselected).
bool Zgoda(QWidget *rodzic, const QStringList &nakladki);

} // namespace NakladkiNumerow
