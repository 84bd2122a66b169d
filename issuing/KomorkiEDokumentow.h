#pragma once

#include <QColor>
#include <QString>
#include <Qt>

// Colours and alignment of the cells of the two e-document grids of the prescription window. Rows
// are counted as the grids count them: 0 is the header, data rows start at 1. The grids' models
// answer Qt::ForegroundRole and Qt::TextAlignmentRole from here.
namespace KomorkiEDokumentow {

enum class Siatka { Recepty, Skierowania };

// Status column of each grid.
int KolumnaStatusu(Siatka siatka);

// Window text for the header and unsent rows, green for "OK", red for a status beginning "Anul".
QColor KolorTekstu(Siatka siatka, int wiersz, int kolumna, const QString &status);

// Horizontal alignment (vertically centred).
Qt::Alignment WyrownanieKomorek(Siatka siatka, int wiersz, int kolumna);

} // namespace KomorkiEDokumentow
