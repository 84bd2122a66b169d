#pragma once

#include <QString>

class QMainWindow;

// Entry point of the prescription window's remote start that the shell calls. Until that start
// is built this stand-in does the least that keeps the shell working.

// The prescription window as the main window of a start by another program.
QMainWindow *UtworzOknoReceptyZdalne(const QStringList &argumenty);
