#pragma once

#include "common/Rezultat.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The one way the program shows message boxes, yes/no questions and file dialogs. While one of its
// windows is open, no window that takes no input (OknoBezWejscia) is up to block it. Tests switch
// on the test mode: nothing is shown, every message is recorded, and questions and file dialogs
// take the scripted answers (or the default button when none is scripted).
class DialogService
{
public:
    enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)
    enum class Icon { Information, Warning, Error, Question };

    struct Shown {
        Icon icon;
        QString title;
        QString text;
        QString closeCaption; // of an html() window
    };

    static void information(QWidget *parent, const QString &text, const QString &title = QString());
    static void warning(QWidget *parent, const QString &text, const QString &title = QString());
    static void error(QWidget *parent, const QString &text, const QString &title = QString());
    // A rich-text message with one button of the given caption (recorded as information).
    static void html(QWidget *parent, const QString &title, const QString &html, const QString &closeCaption);

    // Buttons read "Tak", "Nie", "Anuluj", "OK".
    static Button ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons, Button defaultButton,
                      Icon icon = Icon::Question);
    // Tak/Nie/Anuluj titled "Uwaga"; true only for "Tak". domyslnieNie 1 focuses "Nie".
    static bool ZapytajTakNie(const QString &pytanie, int domyslnieNie = 1);
    // Tak/Nie question; true only for "Tak".
    static bool askYesNo(QWidget *parent, const QString &title, const QString &text, Button defaultButton = Yes,
                         Icon icon = Icon::Question);

    // Empty when the user cancels. A filter names its patterns once, in its last brackets
    // ("Pliki recept (*.xml *.xmz)"): the dialog shows the filter as it is written.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    enum class Overwrite { Confirm, DontAsk };
    // A name typed without an extension gets the one of the filter chosen (its first pattern's).
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                Overwrite overwrite = Overwrite::Confirm);
    struct SavedFile {
        QString name;  // empty when the user cancels
        int entry = 0; // the position of the entry chosen, from 0
    };
    // A save dialog offering several filter entries ("description (*.ext)"): the name and the entry
    // the user chose; a name typed without an extension gets that entry's. An answer of the dialog
    // that is none of the entries is a failure, so nothing is written in a type the user did not
    // choose.
    static Rezultat<SavedFile> saveFileNameWithEntry(QWidget *parent, const QString &caption, const QString &dir,
                                                     const QStringList &filters,
                                                     Overwrite overwrite = Overwrite::Confirm);
    static QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);

    // Colour and font dialogs; false when cancelled. The font's size is kept within 1 to 72.
    static bool chooseColor(QWidget *parent, QColor &colour);
    static bool chooseFont(QWidget *parent, QFont &font);
    // The printer set-up of the program's printer: the print queues and "Drukuj do pliku PDF", the
    // paper and the orientation. It opens on DrukarkaProgramu() and writes the user's choice back
    // (another printer starts from its own settings). True when the user confirmed.
    static bool printerSetup(QWidget *parent);
    // Makes the program printer's file entry ask for each job's file in a save dialog.
    static void connectPrintToFile();

    // A pick list: the position of the item chosen, -1 when cancelled or nothing was chosen.
    static int chooseItem(QWidget *parent, const QString &caption, const QString &title, const QStringList &items);

    // --- test seam
    static void setTestMode(bool on);
    static bool testMode();
    static void scriptAnswers(const QList<Button> &answers);
    // Answers for the file and folder dialogs, in the order they are asked.
    static void scriptFileNames(const QStringList &names);
    // Answers for the colour and font dialogs; with none scripted they are cancelled.
    static void scriptColors(const QList<QColor> &colours);
    static void scriptFonts(const QList<QFont> &fonts);
    // Filter entries chosen in the save dialogs with entries, in order (0 when none is scripted;
    // one outside the list stands for an answer that is none of the entries).
    static void scriptFilterEntries(const QList<int> &entries);
    // Printers the printer set-up chooses, in the order it is opened; none left: the user cancels.
    static void scriptPrinters(const QStringList &names);
    // Positions chosen in the pick lists, in order (-1 cancels; cancelled when none is scripted).
    static void scriptChoices(const QList<int> &choices);
    static const QList<Shown> &shown();
    static QStringList shownTexts();
    // The folders the file and folder dialogs started in, in the order they were asked.
    static const QStringList &fileDialogFolders();
    // The filters the file dialogs offered, each dialog's as one text (";;" between entries), in the
    // order they were asked.
    static const QStringList &fileDialogFilters();
    static void reset(); // clears the record and every scripted answer
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DialogService::Buttons)
