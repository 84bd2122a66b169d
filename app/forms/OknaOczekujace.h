#pragma once

#include <QString>

class QMainWindow;
class QWidget;
struct _ReceptaWystawcaInfo;

// Entry points of windows and services the shell calls but other parts of the program provide
// (prescription window, the windows created
// at start). Until those are built these stand-ins do the least that keeps the shell working.

// Sets the prescription window's profile, loads the profile with its password, its pools and
// the patient, and clears the window's activation flag. Fills profil; false when nothing loaded.
bool WczytajProfilIPacjentaOknaRecepty(int idProfilu, _ReceptaWystawcaInfo &profil);
// Shows the prescription window modally.
void PokazOknoReceptyModalnie(QWidget *rodzic);
// The prescription window as the main window of a start by another program.
QMainWindow *UtworzOknoReceptyZdalne(const QStringList &argumenty);
