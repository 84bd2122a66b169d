/*
 * Dialog that edits an examination-type template; it inherits BadanieTyp, whose Dane fields and
 * Opis document it shows. Edytuj stores the ids, then Przygotuj loads the data and fills the
 * controls, and only then does exec run. The save button copies the controls back into Dane,
 * stores them through ZapisEdytora and accepts on success. Every toolbar button goes to
 * btnBoldClick, which picks the action from the button's "Tag" property. Each cursor or selection
 * change resyncs the toolbar with the formatting under the cursor.
 */
#include "registers/forms/TFormBadanieTyp.h"

#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "ui_TFormBadanieTyp.h"

#include <QTextCursor>

// The shared window instance; the destructor resets it to null, but only when the instance it
// holds is this one.
OknoNaZadanie<TFormBadanieTyp> FormBadanieTyp;

TFormBadanieTyp::TFormBadanieTyp(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBadanieTyp>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The editor works directly on the inherited Opis document, so typed text lands there;
    // pobierzDane does not copy it.
    ui->RichEdit1->setDocument(&Opis);
    // Tab inserts a tab character into the description instead of moving the focus.
    ui->RichEdit1->setTabChangesFocus(false);
    // The three alignment buttons are mutually exclusive, with left as the starting choice.
    ui->btnLeft->setChecked(true);
    for (QToolButton *b : {ui->btnLeft, ui->btnCenter, ui->btnRight})
        b->setAutoExclusive(true);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormBadanieTyp::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormBadanieTyp::Button1Click);
    // All formatting buttons share one slot; the "Tag" property set on each one tells formatuj
    // what to do.
    for (QToolButton *b : {ui->btnBold,
                           ui->btnItalic,
                           ui->btnUnderline,
                           ui->btnBullets,
                           ui->btnFontColor,
                           ui->btnFont,
                           ui->btnLeft,
                           ui->btnCenter,
                           ui->btnRight,
                           ui->btnIdentDec,
                           ui->btnIdentInc})
        connect(b, &QToolButton::clicked, this, &TFormBadanieTyp::btnBoldClick);
    // Both signals are connected so the toolbar follows plain cursor moves as well as selections.
    connect(ui->RichEdit1, &QTextEdit::cursorPositionChanged, this, &TFormBadanieTyp::RichEdit1SelectionChange);
    connect(ui->RichEdit1, &QTextEdit::selectionChanged, this, &TFormBadanieTyp::RichEdit1SelectionChange);
}

TFormBadanieTyp::~TFormBadanieTyp()
{
    // The rich edit must not outlive the document it shows.
    ui->RichEdit1->setDocument(nullptr);
    if (FormBadanieTyp.Istniejace() == this)
        FormBadanieTyp = nullptr;
}

Rezultat<> TFormBadanieTyp::brakPolaczenia()
{
    return Rezultat<>::Blad(QStringLiteral("Brak połączenia z bazą danych."));
}

bool TFormBadanieTyp::Przygotuj(bool nowy)
{
    setWindowTitle(nowy ? QStringLiteral("Nowy szablon") : QStringLiteral("Edycja szablonu"));
    // With no database connection the load fails with brakPolaczenia's message, but the controls
    // are still filled from Dane so they match the data object.
    const Rezultat<> wczytano = DataModuleFak ? BadanieTyp::Przygotuj(*DataModuleFak, nowy) : brakPolaczenia();
    pokazDane();
    // Syncs the toolbar with the freshly loaded description before the dialog is shown.
    RichEdit1SelectionChange();
    if (!wczytano)
        DialogService::error(this, wczytano.blad());
    return wczytano.ok();
}

void TFormBadanieTyp::pokazDane()
{
    ui->AdvEditSkrot->setText(Dane.nazwaSkrot);
    ui->AdvEditNazwa->setText(Dane.nazwa);
    ui->AdvEditPole1->setText(Dane.pole1);
    ui->AdvEditPole2->setText(Dane.pole2);
    ui->AdvEditPole3->setText(Dane.pole3);
    ui->AdvOfficeCheckBoxAktywna->setChecked(Dane.aktywne);
    ui->AdvOfficeCheckBoxZdjecia->setChecked(Dane.zdjecia);
}

void TFormBadanieTyp::pobierzDane()
{
    Dane.nazwaSkrot = ui->AdvEditSkrot->text();
    Dane.nazwa = ui->AdvEditNazwa->text();
    Dane.pole1 = ui->AdvEditPole1->text();
    Dane.pole2 = ui->AdvEditPole2->text();
    Dane.pole3 = ui->AdvEditPole3->text();
    Dane.aktywne = ui->AdvOfficeCheckBoxAktywna->isChecked();
    Dane.zdjecia = ui->AdvOfficeCheckBoxZdjecia->isChecked();
}

bool TFormBadanieTyp::Edytuj(int idProfilu, int idSzablonu, bool nowy)
{
    IdProfilu = idProfilu;
    IdSzablonu = idSzablonu;
    // exec is reached only after a successful load; a failed load returns false once the error has
    // been shown.
    return Przygotuj(nowy) && exec() == QDialog::Accepted;
}

void TFormBadanieTyp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing of the dialog starts on the first tab.
    FormActivate();
}

void TFormBadanieTyp::FormActivate()
{
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
}

void TFormBadanieTyp::Button1Click()
{
    ui->PageControl1->setCurrentWidget(ui->TabSheet2);
}

void TFormBadanieTyp::Button3Click()
{
    // The controls are copied into Dane first, even when the save is then refused for lack of a
    // connection.
    pobierzDane();
    if (!DataModuleFak) {
        DialogService::error(this, brakPolaczenia().blad());
        return;
    }
    BadanieTyp &logika = *this;
    // The save result goes through ZapisEdytora, and the lambda lets it refresh the controls from
    // Dane; the dialog closes as Accepted only when Zakoncz returns true.
    if (ZapisEdytora::Zakoncz(
            this,
            ZapisEdytora::Zapisz(this, logika, logika.Zapisz(*DataModuleFak)),
            [this] { pokazDane(); },
            &DialogService::error))
        accept();
}

void TFormBadanieTyp::btnBoldClick()
{
    // A direct call with no sending button does nothing.
    auto *przycisk = qobject_cast<QToolButton *>(sender());
    if (!przycisk)
        return;
    // Bold and bullets are one group: pressing one releases the other.
    if (przycisk == ui->btnBold && przycisk->isChecked())
        ui->btnBullets->setChecked(false);
    else if (przycisk == ui->btnBullets && przycisk->isChecked())
        ui->btnBold->setChecked(false);
    // Tag 30 or 31 changes the indent, 10 picks a colour, 20 picks a font, 5 sets the alignment,
    // and any other tag reapplies the style flags.
    formatuj(przycisk->property("Tag").toInt());
}

void TFormBadanieTyp::formatuj(int tag)
{
    QTextEdit *e = ui->RichEdit1;
    QTextCursor kursor = e->textCursor();
    // Tags 30 and 31 are passed unchanged to ZmienWciecie, which acts on the cursor's position.
    if (tag == 30 || tag == 31) {
        ZmienWciecie(kursor, tag);
    } else if (tag == 10) {
        // The colour dialog starts at the current colour; cancelling it leaves the format
        // untouched.
        QColor kolor = e->currentCharFormat().foreground().color();
        if (DialogService::chooseColor(this, kolor))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatKoloru(kolor));
    } else if (tag == 20) {
        QFont czcionka = e->currentCharFormat().font();
        if (DialogService::chooseFont(this, czcionka))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatCzcionki(czcionka));
    } else if (tag == 5) {
        // The alignment comes from whichever of the three exclusive buttons is checked.
        const int wyrownanie = TekstPieczatki::WyrownanieZPrzyciskow(
            ui->btnLeft->isChecked(), ui->btnCenter->isChecked(), ui->btnRight->isChecked());
        TekstPieczatki::FormatujTekst(kursor, 5, wyrownanie, false, false, false);
    } else {
        // Bold, italic, underline and bullets all land here: all three style flags and the bullets
        // are reapplied from the buttons' current states.
        e->mergeCurrentCharFormat(TekstPieczatki::FormatStylu(
            ui->btnBold->isChecked(), ui->btnItalic->isChecked(), ui->btnUnderline->isChecked()));
        UstawPunktory(kursor, ui->btnBullets->isChecked());
    }
    // Focus goes back to the editor so the user can keep typing.
    e->setFocus();
}

void TFormBadanieTyp::RichEdit1SelectionChange()
{
    const StanPaska stan = Stan(ui->RichEdit1->textCursor());
    ui->btnBold->setChecked(stan.styl.pogrubienie);
    ui->btnItalic->setChecked(stan.styl.kursywa);
    ui->btnUnderline->setChecked(stan.styl.podkreslenie);
    ui->btnBullets->setChecked(stan.punktory);
    // Any alignment other than centre or right is shown as left.
    QToolButton *wyrownanie = stan.styl.wyrownanie == TekstPieczatki::DoSrodka   ? ui->btnCenter
                              : stan.styl.wyrownanie == TekstPieczatki::DoPrawej ? ui->btnRight
                                                                                 : ui->btnLeft;
    wyrownanie->setChecked(true);
}
