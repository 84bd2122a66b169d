#pragma once

#include "common/Rezultat.h"

#include <QString>

class IniFile;
struct Konfiguracja;

// The main INI file "kardelo.ini": reads every section into a settings object and writes
// them back at close. Passwords (eWUŚ, SMTP) never go to the file; they live in SchowekHasel.
class UstawieniaIni
{
public:
    // Every key with its default when missing or not a number; NadrukRecept and every Profil_<id>
    // of [ReceptyFiltr] included.
    static void Wczytaj(const IniFile &ini, Konfiguracja &ustawienia);
    // Only the [BazaDanych] keys, for opening the database ahead of the first activation.
    static void WczytajBazeDanych(const IniFile &ini, Konfiguracja &ustawienia);
    // The keys written at close, in the file's section order. The keys written at once (DataFile,
    // Sprawdz, [ReceptyFiltr]) are left alone.
    static void Zapisz(IniFile &ini, Konfiguracja &ustawienia);
    // At the start, once the file was read: every key the close writes that the file lacks is written
    // with the value ustawienia read for it, its default, so a key a message names (Serwer of
    // [Aktualizacja]) is in the file from the first start, when a fresh install's file holds
    // [BazaDanych] alone. What the file holds stays; the keys written at once (DataFile, Sprawdz,
    // [ReceptyFiltr]) are left to their commands; a file that lacks nothing is not written. Fails
    // with KomunikatNiezapisanych when the file cannot be read or written.
    [[nodiscard]] static Rezultat<> ZapiszBrakujace(const Konfiguracja &ustawienia);
    // Writes one key that its command stores at once (section and key as in the file: BazaDanych
    // DataFile, Aktualizacja Sprawdz, ReceptyFiltr Profil_<id>) from ustawienia to its settings file,
    // keeping every other line of the file. Fails with the reason when the file cannot be read or
    // written, and for any other key.
    [[nodiscard]] static Rezultat<> ZapiszOdRazu(const Konfiguracja &ustawienia, const QString &sekcja,
                                                 const QString &klucz);

    // Fills the eWUŚ and SMTP passwords the file did not hold from SchowekHasel, once after each
    // reading of the file: the keyring is opened only when a password is first needed.
    static void WczytajHasla(Konfiguracja &ustawienia);
    // Hands the eWUŚ and SMTP passwords to SchowekHasel (under their key names) and drops a clear
    // value of an older file only where the keyring confirmed the write. Fails with
    // KomunikatOdmowyKeyringu when the keyring refused a write.
    [[nodiscard]] static Rezultat<> ZapiszHasla(IniFile &ini, Konfiguracja &ustawienia);
    // The message for a refused keyring write.
    static QString KomunikatOdmowyKeyringu();

    // What became of one saving of every setting (ZapiszWszystkie).
    struct ZapisWszystkich {
        Rezultat<> plik;  // the settings file; a failure is told by KomunikatNiezapisanych
        Rezultat<> hasla; // the keyring; a failure is told by KomunikatOdmowyKeyringu
        // The file cannot be read, as it could not at the start either: it was left as it was, and
        // the user has heard of it.
        bool nieodczytanyOdStartu = false;
    };
    // Every setting the close writes, at the close and at "Zapisz" of the settings window: the
    // passwords to the keyring (ZapiszHasla), every other key to the settings file (ZapiszPlik).
    // A file that cannot be read is not replaced, or its other keys would be lost. Without a
    // settings file (PlikUstawien empty) nothing is written.
    [[nodiscard]] static ZapisWszystkich ZapiszWszystkie(Konfiguracja &ustawienia);

    // Saves the file readable by its owner only: it holds the database key.
    [[nodiscard]] static Rezultat<> ZapiszPlik(const IniFile &ini);
    // What the user is told when the settings file plik could not be written, with the reason.
    static QString KomunikatNiezapisanych(const QString &plik, const QString &powod);
};
