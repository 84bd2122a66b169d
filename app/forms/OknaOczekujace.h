#pragma once

#include <QString>

class QMainWindow;
class QWidget;
struct _ReceptaWystawcaInfo;

// Entry points of the prescription window that the shell calls. Until that window is built these
// stand-ins do the least that keeps the shell working.

// Sets the prescription window's profile, loads the profile with its password, its pools and
// the patient, and clears the window's activation flag. Fills profil; false when nothing loaded.
bool WczytajProfilIPacjentaOknaRecepty(int idProfilu, _ReceptaWystawcaInfo &profil);
// Shows the prescription window modally.
void PokazOknoReceptyModalnie(QWidget *rodzic);
// The prescription window as the main window of a start by another program.
QMainWindow *UtworzOknoReceptyZdalne(const QStringList &argumenty);
