#pragma once

#include <QString>

// Where the program keeps passwords of its settings (eWUŚ, SMTP): the desktop keyring when one
// runs, otherwise only memory for the current run, so they are never written to an INI file.
class SchowekHasel
{
public:
    // The stored password, "" when there is none.
    static QString Odczytaj(const QString &nazwa);
    // Keeps the password for this run and, when a keyring runs, in the keyring; "" removes it.
    // False when only memory holds it.
    static bool Zapisz(const QString &nazwa, const QString &haslo);
    // True until a keyring call has failed for lack of a keyring.
    static bool KeyringDostepny();

    // Tests and runs without a desktop session: memory only.
    static void TylkoPamiec(bool wlacz);
};
