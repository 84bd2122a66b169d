#pragma once

#include "blanks/MetrykiDrukarki.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the automatic geometry writes into the settings page's edits (millimetres) and the messages
// it shows, in order.
struct ParametryRecepty {
    bool zapisz = false; // the edits take the values
    int RecMargY = 0;
    double RecMargX = 0;
    double Odstep = 0;
    double RecSzer = 0;
    QStringList komunikaty;
};

namespace GeometriaArkusza {

// Three (receptNaKartce 3) or six blanks a sheet of wysokosc mm each, with the margin margines mm,
// fitted to the printable area the metrics describe.
ParametryRecepty Wyznacz(int margines, int receptNaKartce, int wysokosc, const MetrykiDrukarki &m);

// The menu of margins: for "Liczba recept na stronie" at index 1 or 2 the program's printer turns
// to landscape or portrait and its metrics are fitted; index 0 only brings its message.
ParametryRecepty WyznaczDlaDrukarki(int margines, int indeksLiczbyRecept, int wysokosc);

// A change of "Liczba recept na stronie": the printer drukarka (the Wydruk setting) becomes the program's printer
// (when installed) with A4 landscape for three a sheet, A3 portrait for six when it offers A3 or
// the user agrees through zapytaj. Returns the index the box shows afterwards.
int ZmienLiczbeRecept(int indeks, const QString &drukarka, const std::function<bool(const QString &pytanie)> &zapytaj);

} // namespace GeometriaArkusza
