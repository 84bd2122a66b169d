#include "registers/forms/EdytorPieczatki.h"

#include "platform/widgets/DialogService.h"
#include "registers/TekstPieczatki.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>

// The window is the QObject parent, so this object is destroyed with it and needs no deletion of
// its own.
EdytorPieczatki::EdytorPieczatki(QWidget *okno, QTextEdit *tekst, const Pasek &pasek, const Obrazy &obrazy)
    : QObject(okno)
    , okno_(okno)
    , tekst_(tekst)
    , p_(pasek)
    , o_(obrazy)
{
    connect(tekst_, &QTextEdit::cursorPositionChanged, this, &EdytorPieczatki::PokazFormat);
    connect(tekst_, &QTextEdit::selectionChanged, this, &EdytorPieczatki::PokazFormat);
    // A stamp put in whole (a set loaded, a provider picked) may leave the caret where it was.
    connect(tekst_, &QTextEdit::textChanged, this, &EdytorPieczatki::PokazFormat);
    for (QToolButton *b :
         {p_.pogrubienie, p_.kursywa, p_.podkreslenie, p_.kolor, p_.doLewej, p_.doSrodka, p_.doPrawej, p_.czcionka})
        connect(b, &QToolButton::clicked, this, [this, b] { Formatuj(b->property("Tag").toInt()); });
    connect(o_.wstawPieczatke, &QPushButton::clicked, this, [this] { WstawObraz(o_.pieczatka); });
    connect(o_.usunPieczatke, &QPushButton::clicked, o_.pieczatka, &QLineEdit::clear);
    connect(o_.wstawLogo, &QPushButton::clicked, this, [this] { WstawObraz(o_.logo); });
    connect(o_.usunLogo, &QPushButton::clicked, o_.logo, &QLineEdit::clear);
    // Both keys are taken in the whole window, whatever has the focus, so no control sees them.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), okno_), &QShortcut::activated, this, [this] {
        OtoczZaznaczenie(QStringLiteral("<b>"), QStringLiteral("</b>"));
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), okno_), &QShortcut::activated, this, [this] {
        OtoczZaznaczenie(QStringLiteral("<i>"), QStringLiteral("</i>"));
    });
}

void EdytorPieczatki::PokazFormat()
{
    const TekstPieczatki::StanPaska stan =
        TekstPieczatki::Stan(tekst_->currentCharFormat(), tekst_->textCursor().blockFormat().alignment());
    p_.pogrubienie->setChecked(stan.pogrubienie);
    p_.kursywa->setChecked(stan.kursywa);
    p_.podkreslenie->setChecked(stan.podkreslenie);
    // Only the matching button is set checked here; any alignment other than centre or right shows
    // as left.
    QToolButton *wyrownanie = stan.wyrownanie == TekstPieczatki::DoSrodka   ? p_.doSrodka
                              : stan.wyrownanie == TekstPieczatki::DoPrawej ? p_.doPrawej
                                                                            : p_.doLewej;
    wyrownanie->setChecked(true);
}

void EdytorPieczatki::Formatuj(int kod)
{
    QTextEdit *e = tekst_;
    // Tag 5 formats the text at the cursor from the current state of all the toggle and alignment
    // buttons.
    if (kod == 5) {
        const int wyrownanie = TekstPieczatki::WyrownanieZPrzyciskow(
            p_.doLewej->isChecked(), p_.doSrodka->isChecked(), p_.doPrawej->isChecked());
        QTextCursor kursor = e->textCursor();
        TekstPieczatki::FormatujTekst(kursor,
                                      kod,
                                      wyrownanie,
                                      p_.pogrubienie->isChecked(),
                                      p_.kursywa->isChecked(),
                                      p_.podkreslenie->isChecked());
    } else if (kod == 10) {
        // The colour dialog opens at the current colour. Cancelling it leaves the format as it
        // was.
        QColor kolor = e->currentCharFormat().foreground().color();
        if (DialogService::chooseColor(okno_, kolor))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatKoloru(kolor));
    } else if (kod == 20) {
        QFont czcionka = e->currentCharFormat().font();
        if (DialogService::chooseFont(okno_, czcionka))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatCzcionki(czcionka));
    } else {
        // Every other tag merges bold, italic and underline, read from the button states, into the
        // current format.
        e->mergeCurrentCharFormat(TekstPieczatki::FormatStylu(
            p_.pogrubienie->isChecked(), p_.kursywa->isChecked(), p_.podkreslenie->isChecked()));
    }
}

void EdytorPieczatki::OtoczZaznaczenie(const QString &otwarcie, const QString &zamkniecie)
{
    auto *edit = qobject_cast<QLineEdit *>(okno_->focusWidget());
    // Only a focused line edit tagged 10 with a selection is changed; in every other case the
    // shortcut does nothing.
    if (!edit || !edit->hasFocus() || edit->property("Tag").toInt() != 10 || !edit->hasSelectedText())
        return;
    // The whole text is replaced by the wrapped version.
    edit->setText(TekstPieczatki::OtoczZaznaczenie(
        edit->text(), edit->selectionStart(), edit->selectionLength(), otwarcie, zamkniecie));
}

void EdytorPieczatki::WstawObraz(QLineEdit *pole)
{
    const QString plik = DialogService::openFileName(
        okno_, QString(), QString(), QStringLiteral("Obrazy (*.jpg *.jpeg *.bmp *.png);;Wszystkie (*)"));
    // A cancelled dialog leaves the field as it was.
    if (plik.isEmpty())
        return;
    // The absolute path is stored, so the field does not depend on the current directory.
    pole->setText(QFileInfo(plik).absoluteFilePath());
}
