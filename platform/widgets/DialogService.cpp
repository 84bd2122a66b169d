#include "platform/widgets/DialogService.h"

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
#include <QVBoxLayout>

namespace {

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
};

TestState &state()
{
    static TestState s;
    return s;
}

QString defaultTitle(const QString &title)
{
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
    return QMessageBox::NoIcon;
}

void showMessage(QWidget *parent, DialogService::Icon icon, const QString &text, const QString &title)
{
    if (state().on) {
        state().shown.append({icon, title, text, QString()});
        return;
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QMessageBox box(boxIcon(icon), defaultTitle(title), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

QString scriptedFileName(const QString &dir)
{
    state().folders.append(dir);
    return state().fileNames.isEmpty() ? QString() : state().fileNames.takeFirst();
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
    box.setTextFormat(Qt::RichText);
    box.button(QMessageBox::Ok)->setText(closeCaption);
    box.exec();
}

DialogService::Button DialogService::ask(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                         Button defaultButton, Icon icon)
{
    if (state().on) {
        state().shown.append({icon, title, text, QString()});
        return state().answers.isEmpty() ? defaultButton : state().answers.takeFirst();
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QMessageBox box(boxIcon(icon), defaultTitle(title), text, QMessageBox::NoButton, parent);
    struct Choice {
        Button button;
        QMessageBox::StandardButton standard;
        const char *caption;
    };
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
    default:
        return Cancel;
    }
}

bool DialogService::askYesNo(QWidget *parent, const QString &title, const QString &text, Button defaultButton)
{
    return ask(parent, title, text, Yes | No, defaultButton) == Yes;
}

QString DialogService::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (state().on) {
        return scriptedFileName(dir);
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogService::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                    Overwrite overwrite)
{
    if (state().on) {
        return scriptedFileName(dir);
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    const QFileDialog::Options options =
        overwrite == Overwrite::DontAsk ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString DialogService::saveFileNameWithEntry(QWidget *parent, const QString &caption, const QString &dir,
                                             const QStringList &filters, const QString &defaultSuffix, int *entry,
                                             Overwrite overwrite)
{
    if (state().on) {
        *entry = state().filterEntries.isEmpty() ? 0 : state().filterEntries.takeFirst();
        return scriptedFileName(dir);
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    QFileDialog dialog(parent, caption, dir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::DontAsk);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    *entry = qMax(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().first();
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
        ok = !state().fonts.isEmpty();
        if (ok)
            chosen = state().fonts.takeFirst();
    } else {
        const OknoBezWejscia::Wstrzymanie wstrzymanie;
        chosen = QFontDialog::getFont(&ok, font, parent);
    }
    if (!ok)
        return false;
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
    if (nazwa != drukarka.nazwa) {
        drukarka = DrukarkiBackend::Biezacy().Domyslne(nazwa);
    }
}

} // namespace

bool DialogService::printerSetup(QWidget *parent)
{
    if (state().on) {
        if (state().printers.isEmpty()) {
            return false;
        }
        wybierzDrukarke(state().printers.takeFirst());
        return true;
    }
    const OknoBezWejscia::Wstrzymanie wstrzymanie;
    OknoDrukarki dialog(DrukarkaProgramu(), parent);
    if (dialog.exec() != QDialog::Accepted || dialog.Drukarka().isEmpty()) {
        return false;
    }
    wybierzDrukarke(dialog.Drukarka());
    DrukarkaProgramu().papier = dialog.Papier();
    DrukarkaProgramu().orientacja = dialog.Orientacja();
    return true;
}

void DialogService::connectPrintToFile()
{
    DrukDoPliku::WybierzPlik = [](const QString &folder) {
        int wpis = 0;
        return saveFileNameWithEntry(
            nullptr, DrukDoPliku::kNazwa, folder, {QStringLiteral("Pliki PDF (*.pdf)")}, QStringLiteral("pdf"), &wpis);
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
            chosen = lista->currentRow();
        }
    }
    return chosen >= 0 && chosen < items.size() ? chosen : -1;
}

void DialogService::setTestMode(bool on)
{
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
}

bool DialogService::ZapytajTakNie(const QString &pytanie, int domyslnieNie)
{
    const Button odpowiedz =
        ask(nullptr, QStringLiteral("Uwaga"), pytanie, Yes | No | Cancel, domyslnieNie == 1 ? No : Yes, Icon::Warning);
    return odpowiedz == Yes;
}
