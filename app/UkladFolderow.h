#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"

#include <QDate>
#include <QString>

// The two folder layouts of the program: portable (a "kardelo.ini" beside the executable) and
// installed (per-user folders). Setting a layout fills the folders of the settings it is given.
class UkladFolderow
{
public:
    struct NazwyBazLekow {
        QString refundacja; // "Refundacja_<Y>_<MM>.mdb"
        QString rejestr;    // "RejestrLekowER_<Y>_<MM>.mdb"
    };
    // Names of the drug bases of the two-month period that holds the date (periods start in odd months).
    static NazwyBazLekow NazwyPlikowLekow(const QDate &data);

    static bool JestPrzenosny(const QString &folderProgramu);

    // Sets the folder globals of the portable layout, creates the settings folder and returns the
    // drug-base folder. Paths end with "/".
    static QString UstawPrzenosny(Konfiguracja &ustawienia, const QString &folderProgramu);
    // The same for the installed layout under the user's data and documents folders.
    static QString UstawZainstalowany(Konfiguracja &ustawienia, const QString &folderProgramu,
                                      const QString &folderDanychUzytkownika,
                                      const QString &folderDokumentowUzytkownika);
    // The settings file of the layout the program folder calls for, found without creating a folder.
    static QString PlikUstawien(const QString &folderProgramu, const QString &folderDanychUzytkownika);
    // The drug-base folder chosen in the settings, or the given one when none is chosen.
    static QString FolderLekow(const Konfiguracja &ustawienia, const QString &domyslny);

    // The portable data file, whatever the settings hold.
    static QString DataFilePrzenosny(const Konfiguracja &ustawienia);
    // The data file the first activation opens: the portable one, else the one the settings read
    // from PlikUstawien name.
    static QString DataFileStartu(const QString &folderProgramu, const Konfiguracja &wczytane);
    // A new data file at plik, a copy of "tempdb" in the program folder with its tables set up at
    // the current version under the database password haslo: made readable by its owner only from
    // its first byte and put in place only whole, never over a file of that name. Fails with "Nie
    // utworzono pliku z danymi z szablonu bazy danych." and the reason under it (the template that
    // cannot be read, the file that cannot be written or whose tables cannot be set up, by path),
    // leaving nothing.
    [[nodiscard]] static Rezultat<> UtworzZSzablonu(const QString &folderProgramu, const QString &plik,
                                                    const QString &haslo);
    // Installed layout with no data file set: "recepty.rec" in the documents folder, made from
    // "tempdb" unless it exists (UtworzZSzablonu); written to the INI at once. Fails when no file
    // could be made from the template, DataFile then empty; and when the file was set but the INI
    // could not be written, DataFile naming it.
    [[nodiscard]] static Rezultat<> PrzygotujDataFile(Konfiguracja &ustawienia);
};
