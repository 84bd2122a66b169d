/*
 * Implements the program's message boxes, questions, and file, folder, colour, font, printer and
 * pick-list dialogs, each with two paths chosen by one shared TestState. With test mode off, each
 * method builds a Qt dialog and holds an OknoBezWejscia::Wstrzymanie while it is open. With test
 * mode on, nothing is shown: messages and questions are appended to the record, and answers are
 * taken from the front of the scripted lists, with a fallback when a list is empty. Save dialogs
 * go through SaveDialog, which keeps the default suffix in step with the filter chosen.
 * chosenEntry then maps the chosen filter back to its position.
 */
#include "platform/widgets/DialogService.h"

#include "common/ZPowodem.h"
#include "platform/DrukDoPliku.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/DrukarkiBackend.h"
#include "platform/widgets/OknoBezWejscia.h"
#include "platform/widgets/OknoDrukarki.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Shared by every method. on picks the path, the answer lists are consumed from the front as
// dialogs are asked, and shown, folders and filters only grow until reset().
struct TestState {
    bool on = false;
    QList<DialogService::Button> answers;
    QStringList fileNames;
    QList<QColor> colours;
    QList<QFont> fonts;
    QList<int> filterEntries;
    QStringList printers;
    QList<int> choices;
    QList<DialogService::Shown> shown;
    QStringList folders;
    QStringList filters;
};

TestState &state()
{
    // A function-local static, built on first use and kept for the program's life, so scripts set
    // by one call are seen by the next.
    static TestState s;
    return s;
}

QString defaultTitle(const QString &title)
{
    // An empty title falls back to the application's name on screen; the test record keeps the
    // title as it was passed.
    return title.isEmpty() ? QApplication::applicationName() : title;
}

QMessageBox::Icon boxIcon(DialogService::Icon icon)
{
    switch (icon) {
    case DialogService::Icon::Information:
        return QMessageBox::Information;
    case DialogService::Icon::Warning:
        return QMessageBox::Warning;
    case DialogService::Icon::Error:
        return QMessageBox::Critical;
    case DialogService::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four enumerators.
    return QMessageBox::NoIcon;
}

void showMessage(QWidget *parent, DialogService::Icon icon, const QString &text, const QString &title)
{
    if (state().on) {
        // The record keeps an empty close caption; only html() fills that field.
        state().shown.append({icon, title, text, QString()});
        return;
    }
    // Held while the box runs and released on return, as in each method here that opens a window.
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QMessageBox box(boxIcon(icon), defaultTitle(title), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

QString scriptedFileName(const QString &dir)
{
    // The folder is recorded even when no answer is left; the empty name returned then reads as a
    // cancel.
    state().folders.append(dir);
    return state().fileNames.isEmpty() ? QString() : state().fileNames.takeFirst();
}

QString scriptedFileName(const QString &dir, const QStringList &filters)
{
    // openFileName and saveFileName pass a one-entry list, so their record is the filter text
    // alone.
    state().filters.append(filters.join(QStringLiteral(";;")));
    return scriptedFileName(dir);
}

// The extension of a filter's first pattern ("csv" of "Plik CSV (*.csv)"); empty for "*".
QString extensionOf(const QString &filter)
{
    // Matched on the trimmed filter's last brackets: "Pliki recept (*.xml *.xmz)" gives "xml",
    // while "Wszystkie (*)" does not match and gives an empty text.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)[^()]*\\)$"));
    return pattern.match(filter.trimmed()).captured(1);
}

// The save dialog of the program: a name typed without an extension gets the one of the filter
// chosen, as the platform's own dialogs do, and the filter chosen is read back as the dialog holds it.
class SaveDialog
{
public:
    SaveDialog(QWidget *parent, const QString &caption, const QString &dir, const QStringList &filters,
               DialogService::Overwrite overwrite)
        : dialog_(parent, caption, dir)
    {
        dialog_.setAcceptMode(QFileDialog::AcceptSave);
        dialog_.setNameFilters(filters);
        // An empty suffix, from a filter like "(*)" or from no filters at all, leaves a typed name
        // as it is.
        dialog_.setDefaultSuffix(extensionOf(filters.value(0)));
        dialog_.setOption(QFileDialog::DontConfirmOverwrite, overwrite == DialogService::Overwrite::DontAsk);
        // Each filter the user switches to replaces the suffix, so a name typed after choosing
        // "(*.pdf)" gets ".pdf".
        QObject::connect(&dialog_, &QFileDialog::filterSelected, &dialog_, [this](const QString &filter) {
            dialog_.setDefaultSuffix(extensionOf(filter));
        });
    }

    // The file named; empty when the user cancels.
    QString exec()
    {
        const OknoBezWejscia::Wstrzymanie wstrzymanie;
        // A cancel and an accept with no file selected both give the empty text.
        if (dialog_.exec() != QDialog::Accepted || dialog_.selectedFiles().isEmpty())
            return {};
        return dialog_.selectedFiles().first();
    }

    // The filters as the dialog holds them (Qt folds each run of blanks into one) and the one chosen.
    QStringList filters() const { return dialog_.nameFilters(); }
    QString chosenFilter() const { return dialog_.selectedNameFilter(); }

private:
    QFileDialog dialog_;
};

// The entry of the filter chosen, among the filters as the dialog holds them.
Rezultat<DialogService::SavedFile> chosenEntry(const QString &name, const QStringList &filters, const QString &chosen)
{
    // The lookup is by exact text in the list the dialog holds, not the caller's, since Qt may
    // have folded the blanks.
    const int entry = int(filters.indexOf(chosen));
    // A cancelled dialog is no failure: the empty name passes with entry 0.
    if (!name.isEmpty() && entry < 0)
        return Rezultat<DialogService::SavedFile>::Blad(
            ZPowodem(QStringLiteral("Nie zapisano pliku [%1].").arg(name),
                     QStringLiteral("Wybrany rodzaj pliku nie jest żadnym z rodzajów do wyboru.")));
    // qMax turns the -1 of a cancel into 0.
    return DialogService::SavedFile{name, qMax(0, entry)};
}

} // namespace

void DialogService::information(QWidget *parent, const QString &text, const QString &title)
{
    showMessage(parent, Icon::Information, text, title);
}

void DialogService::warning(QWidget *parent, const QString &text, const QString &title)
{
    showMessage(parent, Icon::Warning, text, title);
}

void DialogService::error(QWidget *parent, const QString &text, const QString &title)
{
    showMessage(parent, Icon::Error, text, title);
}

void DialogService::html(QWidget *parent, const QString &title, const QString &html, const QString &closeCaption)
{
    if (state().on) {
        state().shown.append({Icon::Information, title, html, closeCaption});
        return;
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QMessageBox box(QMessageBox::NoIcon, defaultTitle(title), html, QMessageBox::Ok, parent);
    // Rich text is forced, so the html is rendered rather than shown as tags.
    box.setTextFormat(Qt::RichText);
    box.button(QMessageBox::Ok)->setText(closeCaption);
    box.exec();
}

DialogService::Button DialogService::ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                         Button defaultButton, Icon icon)
{
    if (state().on) {
        state().shown.append({icon, title, text, QString()});
        // A scripted answer is returned as it stands; with none left, the caller's defaultButton
        // is the answer.
        return state().answers.isEmpty() ? defaultButton : state().answers.takeFirst();
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QMessageBox box(boxIcon(icon), defaultTitle(title), text, QMessageBox::NoButton, parent);
    struct Choice {
        Button button;
        QMessageBox::StandardButton standard;
        const char *caption;
    };
    // Buttons are added in this fixed order, whatever the order of the flags passed.
    const Choice choices[] = {
        {Yes, QMessageBox::Yes, "Tak"},
        {No, QMessageBox::No, "Nie"},
        {Cancel, QMessageBox::Cancel, "Anuluj"},
        {Ok, QMessageBox::Ok, "OK"},
    };
    for (const Choice &choice : choices) {
        if (buttons.testFlag(choice.button)) {
            QPushButton *pushButton = box.addButton(choice.standard);
            pushButton->setText(QString::fromUtf8(choice.caption));
            // A defaultButton that is not among buttons leaves no button made default here.
            if (choice.button == defaultButton) {
                box.setDefaultButton(pushButton);
            }
        }
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    case QMessageBox::Ok:
        return Ok;
    // Anything but Yes, No or Ok, including NoButton when nothing was clicked, reads as Cancel.
    default:
        return Cancel;
    }
}

bool DialogService::askYesNo(QWidget *parent, const QString &title, const QString &text, Button defaultButton,
                             Icon icon)
{
    // Only Yes and No are offered, so any other outcome counts as false.
    return ask(parent, title, text, Yes | No, defaultButton, icon) == Yes;
}

QString DialogService::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (state().on) {
        // Records the folder and the filter, then returns the next scripted name.
        return scriptedFileName(dir, {filter});
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogService::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                    Overwrite overwrite)
{
    if (state().on) {
        return scriptedFileName(dir, {filter});
    }
    // The temporary SaveDialog holds the guard itself, inside its exec().
    return SaveDialog(parent, caption, dir, {filter}, overwrite).exec();
}

Rezultat<DialogService::SavedFile> DialogService::saveFileNameWithEntry(QWidget *parent, const QString &caption,
                                                                        const QString &dir, const QStringList &filters,
                                                                        Overwrite overwrite)
{
    if (state().on) {
        // With no entry scripted, entry 0 is chosen. An entry out of range yields an empty filter
        // text that matches no entry, so a scripted name then becomes a failure.
        const int entry = state().filterEntries.isEmpty() ? 0 : state().filterEntries.takeFirst();
        return chosenEntry(scriptedFileName(dir, filters), filters, filters.value(entry));
    }
    SaveDialog dialog(parent, caption, dir, filters, overwrite);
    const QString name = dialog.exec();
    return chosenEntry(name, dialog.filters(), dialog.chosenFilter());
}

QString DialogService::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (state().on) {
        return scriptedFileName(dir);
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool DialogService::chooseColor(QWidget *parent, QColor &colour)
{
    QColor chosen;
    if (state().on) {
        chosen = state().colours.isEmpty() ? QColor() : state().colours.takeFirst();
    } else {
        const OknoBezWejscia::Wstrzymanie wstrzymanie;
        chosen = QColorDialog::getColor(colour, parent);
    }
    // QColorDialog gives an invalid colour on cancel, and an empty script gives QColor(), which is
    // also invalid. In both cases colour is left unchanged.
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

bool DialogService::chooseFont(QWidget *parent, QFont &font)
{
    bool ok = false;
    QFont chosen;
    if (state().on) {
        // A font counts as chosen only while one is scripted; with none left, the call reads as a
        // cancel.
        ok = !state().fonts.isEmpty();
        if (ok)
            chosen = state().fonts.takeFirst();
    } else {
        const OknoBezWejscia::Wstrzymanie wstrzymanie;
        chosen = QFontDialog::getFont(&ok, font, parent);
    }
    if (!ok)
        return false;
    // A font sized in pixels has no positive point size and keeps its size. Otherwise 96 pt
    // becomes 72 and 0.5 pt becomes 1.
    if (chosen.pointSizeF() > 0)
        chosen.setPointSizeF(qBound(1.0, chosen.pointSizeF(), 72.0));
    font = chosen;
    return true;
}

namespace {

// The program's printer becomes the named one, from that printer's own settings when it changes.
void wybierzDrukarke(const QString &nazwa)
{
    UstawieniaDrukarki &drukarka = DrukarkaProgramu();
    // Choosing the same printer again keeps its current paper and orientation. Another name
    // replaces every setting with that printer's defaults from the backend.
    if (nazwa != drukarka.nazwa) {
        drukarka = DrukarkiBackend::Biezacy().Domyslne(nazwa);
    }
}

} // namespace

bool DialogService::printerSetup(QWidget *parent)
{
    if (state().on) {
        // The scripted path changes only the printer; paper and orientation stay as they were.
        if (state().printers.isEmpty()) {
            return false;
        }
        wybierzDrukarke(state().printers.takeFirst());
        return true;
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    OknoDrukarki dialog(DrukarkaProgramu(), parent);
    // An accepted dialog with no printer named counts as a cancel and changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Drukarka().isEmpty()) {
        return false;
    }
    wybierzDrukarke(dialog.Drukarka());
    // These are set after wybierzDrukarke, so the user's paper and orientation win over the
    // defaults a newly chosen printer brings.
    DrukarkaProgramu().papier = dialog.Papier();
    DrukarkaProgramu().orientacja = dialog.Orientacja();
    return true;
}

void DialogService::connectPrintToFile()
{
    // Each print-to-file job then asks through saveFileName, with no parent, starting in the given
    // folder and confirming an overwrite. In test mode it takes the scripted names.
    DrukDoPliku::WybierzPlik = [](const QString &folder) {
        return saveFileName(nullptr, DrukDoPliku::kNazwa, folder, QStringLiteral("Pliki PDF (*.pdf)"));
    };
}

void DialogService::scriptPrinters(const QStringList &names)
{
    state().printers.append(names);
}

int DialogService::chooseItem(QWidget *parent, const QString &caption, const QString &title, const QStringList &items)
{
    int chosen = -1;
    if (state().on) {
        // The scripted position is taken as it stands and is checked against the items below.
        chosen = state().choices.isEmpty() ? -1 : state().choices.takeFirst();
    } else {
        const OknoBezWejscia::Wstrzymanie wstrzymanie;
        QDialog dialog(parent);
        dialog.setWindowTitle(caption);
        auto *uklad = new QVBoxLayout(&dialog);
        uklad->addWidget(new QLabel(title, &dialog));
        auto *lista = new QListWidget(&dialog);
        lista->addItems(items);
        uklad->addWidget(lista);
        auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
        uklad->addWidget(przyciski);
        QObject::connect(przyciski, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(przyciski, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
        if (dialog.exec() == QDialog::Accepted) {
            // currentRow is -1 when no row was selected, so accepting with nothing chosen reads as
            // a cancel.
            chosen = lista->currentRow();
        }
    }
    // This check covers both paths: with three items, a scripted 5 or a -1 gives -1.
    return chosen >= 0 && chosen < items.size() ? chosen : -1;
}

void DialogService::setTestMode(bool on)
{
    // Only the flag changes; scripts and records stay until reset().
    state().on = on;
}

bool DialogService::testMode()
{
    return state().on;
}

void DialogService::scriptAnswers(const QList<Button> &answers)
{
    state().answers.append(answers);
}

void DialogService::scriptFileNames(const QStringList &names)
{
    state().fileNames.append(names);
}

void DialogService::scriptChoices(const QList<int> &choices)
{
    state().choices.append(choices);
}

void DialogService::scriptFilterEntries(const QList<int> &entries)
{
    state().filterEntries.append(entries);
}

const QList<DialogService::Shown> &DialogService::shown()
{
    return state().shown;
}

const QStringList &DialogService::fileDialogFolders()
{
    return state().folders;
}

const QStringList &DialogService::fileDialogFilters()
{
    return state().filters;
}

QStringList DialogService::shownTexts()
{
    QStringList texts;
    for (const Shown &s : state().shown) {
        texts.append(s.text);
    }
    return texts;
}

void DialogService::scriptColors(const QList<QColor> &colours)
{
    state().colours.append(colours);
}

void DialogService::scriptFonts(const QList<QFont> &fonts)
{
    state().fonts.append(fonts);
}

// Leaves the test-mode flag as it is.
void DialogService::reset()
{
    state().answers.clear();
    state().fileNames.clear();
    state().colours.clear();
    state().fonts.clear();
    state().filterEntries.clear();
    state().printers.clear();
    state().choices.clear();
    state().shown.clear();
    state().folders.clear();
    state().filters.clear();
}

bool DialogService::ZapytajTakNie(const QString &pytanie, int domyslnieNie)
{
    // Only domyslnieNie equal to 1 makes No the default; 0 or any other value makes it Yes. Cancel
    // and No both give false.
    const Button odpowiedz =
        ask(nullptr, QStringLiteral("Uwaga"), pytanie, Yes | No | Cancel, domyslnieNie == 1 ? No : Yes, Icon::Warning);
    return odpowiedz == Yes;
}
