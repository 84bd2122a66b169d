#pragma once

// Qt's own texts (buttons and captions of the file, print and page set-up dialogs) in Polish, like
// the rest of the program: the system's "qtbase_pl.qm" from Qt's translations folder.
namespace TlumaczeniaQt {

// Installs the translation into the running application; false when the file is not installed,
// and Qt's texts then stay in English.
bool Zainstaluj();

} // namespace TlumaczeniaQt
