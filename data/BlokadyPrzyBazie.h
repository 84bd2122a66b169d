#pragma once

#include <QString>

class TDataModuleFak;

// The lock files every program on one data file sees: beside the data file itself, its links resolved, so a
// program finds them whatever link it opened the file by. They take record locks, the data file's own kind, so they
// reach every computer the data file's locks reach.
namespace BlokadyPrzyBazie {

// The data file the connection opened, its links resolved; a file gone since it was opened keeps the path it was
// opened by. Empty without a data file.
QString PlikBazy(const TDataModuleFak &dm);
// The lock file ".<data file name>.<nazwa>.lock" beside it; empty without a data file.
QString Sciezka(const TDataModuleFak &dm, const QString &nazwa);

} // namespace BlokadyPrzyBazie
