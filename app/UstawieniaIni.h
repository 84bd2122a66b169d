#pragma once

#include <QString>

class IniFile;
struct Konfiguracja;

// The main INI file "kardelo.ini": reads every section into a settings object and writes
// them back at close. Passwords (eWUŚ, SMTP) never go to the file; they live in SchowekHasel.
class UstawieniaIni
{
public:
    // Every key with its default when missing or not a number; NadrukRecept included.
    static void Wczytaj(const IniFile &ini, Konfiguracja &ustawienia);
    // Only the [BazaDanych] keys, for opening the database ahead of the first activation.
    static void WczytajBazeDanych(const IniFile &ini, Konfiguracja &ustawienia);
    // The keys written at close, in the file's section order. DataFile and Sprawdz are left alone.
    static void Zapisz(IniFile &ini, Konfiguracja &ustawienia);

    // Fills the eWUŚ and SMTP passwords the file did not hold from SchowekHasel, once after each
    // reading of the file: the keyring is opened only when a password is first needed.
    static void WczytajHasla(Konfiguracja &ustawienia);
    // Hands the eWUŚ and SMTP passwords to SchowekHasel (under their key names) and drops a clear
    // value of an older file only where the keyring confirmed the write. False when the keyring
    // refused a write.
    [[nodiscard]] static bool ZapiszHasla(IniFile &ini, Konfiguracja &ustawienia);
    // The message for a refused keyring write.
    static QString KomunikatOdmowyKeyringu();

    // Saves the file readable by its owner only: it holds the database key.
    [[nodiscard]] static bool ZapiszPlik(const IniFile &ini, QString *error = nullptr);
    // Writes [BazaDanych] DataFile to the file at once, keeping every other line of it.
    [[nodiscard]] static bool ZapiszDataFile(const QString &plikUstawien, const QString &dataFile, QString *error = nullptr);
};
