#pragma once

#include <QColor>
#include <QString>
#include <Qt>

// Colours, alignment and the uncertain status of the cells of the two e-document grids of the
// prescription window. Rows are counted as the grids count them: 0 is the header, data rows start at 1.
// The grids' models answer Qt::ForegroundRole and Qt::TextAlignmentRole from here.
namespace KomorkiEDokumentow {

enum class Siatka { Recepty, Skierowania };

// What the status cell of an unsent row says when its last send may have been taken by the platform.
inline const QString kWysylkaNiepewna = QStringLiteral("Wysyłka niepewna");
// What the status cell says of a row whose claim a live run of another program holds: it sends the unsent row,
// or cancels the sent one, right now.
inline const QString kWysylaInnyProgram = QStringLiteral("Wysyła inny program");
inline const QString kAnulujeInnyProgram = QStringLiteral("Anuluje inny program");
// What it says of a row whose claim a run of another exchange folder holds, whose lock beside the data file cannot
// be tested: the row is held as a live run's, though nobody can tell whether that run still sends or cancels it.
inline const QString kWysylkaNiesprawdzona = QStringLiteral("Nie można sprawdzić wysyłki");
inline const QString kAnulowanieNiesprawdzone = QStringLiteral("Nie można sprawdzić anulowania");

// What the status cell says: kWysylaInnyProgram or kAnulujeInnyProgram for a row another program sends or
// cancels now (wInnymProgramie), kWysylkaNiesprawdzona or kAnulowanieNiesprawdzone for one of those whose run
// cannot be tested (niesprawdzony), kWysylkaNiepewna for an unsent row whose last send may have been taken
// (niepewny), "Anulowanie niepewne" for a sent row whose cancellation may have been taken, else the stored status.
QString TekstStatusu(const QString &status, bool niepewny, bool wInnymProgramie = false, bool niesprawdzony = false);

// Window text for the header and unsent rows, green for "OK", red for a status beginning "Anul", dark
// orange for an unsent row whose last send may have been taken (niepewny) and for an uncertain
// cancellation, dark blue for a row another program sends or cancels now.
QColor KolorTekstu(Siatka siatka, int wiersz, int kolumna, const QString &status, bool niepewny = false,
                   bool wInnymProgramie = false);

// Horizontal alignment (vertically centred).
Qt::Alignment WyrownanieKomorek(Siatka siatka, int wiersz, int kolumna);

} // namespace KomorkiEDokumentow
