#include "registers/forms/EdytorPieczatki.h"

#include "platform/widgets/DialogService.h"
#include "registers/TekstPieczatki.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>

EdytorPieczatki::EdytorPieczatki(QWidget *okno, const Kontrolki &kontrolki)
    : QObject(okno)
    , okno_(okno)
    , k_(kontrolki)
{
    connect(k_.tekst, &QTextEdit::cursorPositionChanged, this, &EdytorPieczatki::PokazFormat);
    connect(k_.tekst, &QTextEdit::selectionChanged, this, &EdytorPieczatki::PokazFormat);
    for (QToolButton *b :
         {k_.pogrubienie, k_.kursywa, k_.podkreslenie, k_.kolor, k_.doLewej, k_.doSrodka, k_.doPrawej, k_.czcionka})
        connect(b, &QToolButton::clicked, this, [this, b] { Formatuj(b->property("Tag").toInt()); });
    connect(k_.wstawPieczatke, &QPushButton::clicked, this, [this] { WstawObraz(k_.pieczatka); });
    connect(k_.usunPieczatke, &QPushButton::clicked, k_.pieczatka, &QLineEdit::clear);
    connect(k_.wstawLogo, &QPushButton::clicked, this, [this] { WstawObraz(k_.logo); });
    connect(k_.usunLogo, &QPushButton::clicked, k_.logo, &QLineEdit::clear);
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
        TekstPieczatki::Stan(k_.tekst->currentCharFormat(), k_.tekst->textCursor().blockFormat().alignment());
    k_.pogrubienie->setChecked(stan.pogrubienie);
    k_.kursywa->setChecked(stan.kursywa);
    k_.podkreslenie->setChecked(stan.podkreslenie);
    QToolButton *wyrownanie = stan.wyrownanie == TekstPieczatki::DoSrodka   ? k_.doSrodka
                              : stan.wyrownanie == TekstPieczatki::DoPrawej ? k_.doPrawej
                                                                            : k_.doLewej;
    wyrownanie->setChecked(true);
}

void EdytorPieczatki::Formatuj(int kod)
{
    QTextEdit *e = k_.tekst;
    if (kod == 5) {
        const int wyrownanie = TekstPieczatki::WyrownanieZPrzyciskow(
            k_.doLewej->isChecked(), k_.doSrodka->isChecked(), k_.doPrawej->isChecked());
        QTextCursor kursor = e->textCursor();
        TekstPieczatki::FormatujTekst(kursor,
                                      kod,
                                      wyrownanie,
                                      k_.pogrubienie->isChecked(),
                                      k_.kursywa->isChecked(),
                                      k_.podkreslenie->isChecked());
    } else if (kod == 10) {
        QColor kolor = e->currentCharFormat().foreground().color();
        if (DialogService::chooseColor(okno_, kolor))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatKoloru(kolor));
    } else if (kod == 20) {
        QFont czcionka = e->currentCharFormat().font();
        if (DialogService::chooseFont(okno_, czcionka))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatCzcionki(czcionka));
    } else {
        e->mergeCurrentCharFormat(TekstPieczatki::FormatStylu(
            k_.pogrubienie->isChecked(), k_.kursywa->isChecked(), k_.podkreslenie->isChecked()));
    }
}

void EdytorPieczatki::OtoczZaznaczenie(const QString &otwarcie, const QString &zamkniecie)
{
    auto *edit = qobject_cast<QLineEdit *>(okno_->focusWidget());
    if (!edit || !edit->hasFocus() || edit->property("Tag").toInt() != 10 || !edit->hasSelectedText())
        return;
    edit->setText(TekstPieczatki::OtoczZaznaczenie(
        edit->text(), edit->selectionStart(), edit->selectionLength(), otwarcie, zamkniecie));
}

void EdytorPieczatki::WstawObraz(QLineEdit *pole)
{
    const QString plik = DialogService::openFileName(
        okno_, QString(), QString(), QStringLiteral("Obrazy (*.jpg *.jpeg *.bmp *.png);;Wszystkie (*)"));
    if (plik.isEmpty())
        return;
    pole->setText(QFileInfo(plik).absoluteFilePath());
}
