#pragma once

#include "app/SchowekHasel.h"

// While it lives, passwords are kept in memory only, or in a keyring the test hands it; its end
// forgets what the test kept and gives back what it found: the desktop keyring when one was in use,
// memory only otherwise. A fixture holds it, so a failed assertion cannot leave a test's keyring,
// and what its functions refer to, to the tests after.
class SchowekHaselTestowy
{
public:
    SchowekHaselTestowy()
        : keyringWUzyciu_(SchowekHasel::KeyringDostepny())
    {
        SchowekHasel::TylkoPamiec(true);
    }
    ~SchowekHaselTestowy()
    {
        SchowekHasel::TylkoPamiec(true);
        if (keyringWUzyciu_) {
            SchowekHasel::TylkoPamiec(false);
        }
    }
    SchowekHaselTestowy(const SchowekHaselTestowy &) = delete;
    SchowekHaselTestowy &operator=(const SchowekHaselTestowy &) = delete;

    // Memory only again, emptied, as at the start of a run without a keyring.
    void TylkoPamiec() { SchowekHasel::TylkoPamiec(true); }
    // The test's own keyring instead; memory is emptied, as at the start of a run.
    void UstawKeyring(const SchowekHasel::Keyring &keyring) { SchowekHasel::UstawKeyring(keyring); }

private:
    const bool keyringWUzyciu_;
};
