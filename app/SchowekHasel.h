#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where the program keeps passwords of its settings (eWUŚ, SMTP): the desktop keyring when one
// runs, otherwise only memory for the current run, so they are never written to an INI file.
class SchowekHasel
{
public:
    // What became of a password handed to Zapisz.
    enum class Zapis {
        WKeyringu,   // the keyring holds it: confirmed now, or already read or written in this run
        NicDoZapisu, // an empty password where the keyring's entry was never known: nothing to store or delete
        TylkoPamiec, // no keyring runs: kept for this run only
        Nieudany,    // the keyring refused the write: kept for this run only
    };

    // The operations of a keyring; each answers whether the keyring did it.
    struct Keyring {
        std::function<std::optional<QString>(const QString &nazwa)> odczytaj; // "": no entry; nullopt: a failure
        std::function<bool(const QString &nazwa, const QString &haslo)> zapisz;
        std::function<bool(const QString &nazwa)> usun;
    };

    // The stored password, "" when there is none.
    static QString Odczytaj(const QString &nazwa);
    // Keeps the password for this run and, when a keyring runs, in the keyring; "" removes it. The
    // keyring is not asked again for what it is known to hold.
    static Zapis Zapisz(const QString &nazwa, const QString &haslo);
    // True when a keyring is in use.
    static bool KeyringDostepny();

    // Tests and runs without a desktop session: memory only (true), or the desktop keyring again.
    static void TylkoPamiec(bool wlacz);
    // Tests: the given keyring instead of the desktop one; memory is emptied.
    static void UstawKeyring(const Keyring &keyring);
};
