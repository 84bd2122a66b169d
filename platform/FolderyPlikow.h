#pragma once

#include <QString>

// Where the file dialogs start: the folder last used for that kind of file, else the user's
// documents folder. Never the program's own folder, so nobody saves into the installation.
class FolderyPlikow
{
public:
    // PDF files (printed to a file or exported, with the RTF and DOC exports) and CSV files.
    enum class Rodzaj { Pdf, Csv };

    // The folder the next dialog of this kind starts in.
    static QString Startowy(Rodzaj rodzaj);
    // The folder of the file chosen becomes the start of the next dialog of its kind.
    static void Zapamietaj(Rodzaj rodzaj, const QString &plik);
    // A remembered folder when it still exists, else the documents folder.
    static QString FolderLubDokumenty(const QString &folder);
    // The user's documents folder; the home folder when the documents folder does not exist.
    static QString Dokumenty();
    // Forgets every remembered folder.
    static void Wyczysc();
};
