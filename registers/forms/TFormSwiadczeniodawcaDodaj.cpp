#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include "data/TDataModuleFak.h"
#include "platform/widgets/DialogService.h"
#include "registers/TekstPieczatki.h"
#include "ui_TFormSwiadczeniodawcaDodaj.h"

#include <QFileInfo>
#include <QShortcut>

OknoNaZadanie<TFormSwiadczeniodawcaDodaj> FormSwiadczeniodawcaDodaj;

TFormSwiadczeniodawcaDodaj::TFormSwiadczeniodawcaDodaj(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSwiadczeniodawcaDodaj>())
    , logika_(std::make_unique<SwiadczeniodawcaDodaj>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->RichEditText->setDocument(&logika_->Pieczatka);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormSwiadczeniodawcaDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {ui->Button1, ui->Button6})
        connect(b, &QPushButton::clicked, this, &TFormSwiadczeniodawcaDodaj::WstawPlikZmien);
    for (QPushButton *b : {ui->Button2, ui->Button7})
        connect(b, &QPushButton::clicked, this, &TFormSwiadczeniodawcaDodaj::Button2Click);
    for (QLineEdit *e : {ui->AdvEdittNumerRegon, ui->AdvEdittKodMiejsca})
        connect(e, &QLineEdit::textChanged, this, &TFormSwiadczeniodawcaDodaj::AdvEdittNumerRegonChange);
    connect(ui->RichEditText,
            &QTextEdit::cursorPositionChanged,
            this,
            &TFormSwiadczeniodawcaDodaj::RichEditTextSelectionChange);
    connect(
        ui->RichEditText, &QTextEdit::selectionChanged, this, &TFormSwiadczeniodawcaDodaj::RichEditTextSelectionChange);
    pasek_ = {ui->btnBold, ui->btnItalic, ui->btnUnderline, ui->btnLeft, ui->btnCenter, ui->btnRight};
    for (QToolButton *b : {ui->btnBold,
                           ui->btnItalic,
                           ui->btnUnderline,
                           ui->btnFontColor,
                           ui->btnLeft,
                           ui->btnCenter,
                           ui->btnRight,
                           ui->btnFont})
        connect(b, &QToolButton::clicked, this, &TFormSwiadczeniodawcaDodaj::btnBoldClick);
    // Both keys are taken here whatever has the focus, so no control sees them.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this, [this] {
        FormShortCut(QStringLiteral("<b>"), QStringLiteral("</b>"));
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this), &QShortcut::activated, this, [this] {
        FormShortCut(QStringLiteral("<i>"), QStringLiteral("</i>"));
    });
}

TFormSwiadczeniodawcaDodaj::~TFormSwiadczeniodawcaDodaj()
{
    // The rich edit must not outlive the document it shows.
    ui->RichEditText->setDocument(nullptr);
}

bool TFormSwiadczeniodawcaDodaj::Przygotuj(int idj)
{
    const bool ok = logika_->Przygotuj(idj);
    const _Swiadczeniodawca &d = logika_->Dane;
    ui->AdvEdittNumerRegon->setText(d.umowa);
    ui->AdvEdittKodMiejsca->setText(d.kod_miejsca);
    ui->AdvEditNazwaSkrot->setText(d.nazwa_skrot);
    ui->AdvEditPieczatka->setText(d.logo);
    ui->AdvEditLogo->setText(d.logoSW);
    ui->AdvComboBoxDrukujOddzialNFZ->setCurrentIndex(SwiadczeniodawcaDodaj::IndeksOddzialu(d.sw_drukuj_kodnfz));
    ui->AdvComboBoxDrukujZakres->setCurrentIndex(qBound(0, d.sw_drukuj_zakres, 3));
    ui->PageControl1->setCurrentIndex(0);
    AdvEdittNumerRegonChange();
    return ok;
}

void TFormSwiadczeniodawcaDodaj::UstawRegon(const QString &regon)
{
    ui->AdvEdittNumerRegon->setText(regon);
}

void TFormSwiadczeniodawcaDodaj::UstawKodMiejsca(const QString &kod)
{
    ui->AdvEdittKodMiejsca->setText(kod);
}

QTextEdit *TFormSwiadczeniodawcaDodaj::edycja(QTextEdit *kontrolka) const
{
    return kontrolka ? kontrolka : ui->RichEditText;
}

QString TFormSwiadczeniodawcaDodaj::PobierzRTF(QTextEdit *kontrolka) const
{
    return TekstPieczatki::PobierzRTF(*edycja(kontrolka)->document());
}

void TFormSwiadczeniodawcaDodaj::UstawRTF(QTextEdit *kontrolka, const QString &tekst, bool rtf)
{
    TekstPieczatki::UstawRTF(*edycja(kontrolka)->document(), tekst, rtf);
}

QStringList TFormSwiadczeniodawcaDodaj::LiniePieczatki(QTextEdit *kontrolka) const
{
    return TekstPieczatki::Linie(*edycja(kontrolka)->document());
}

void TFormSwiadczeniodawcaDodaj::OtoczZaznaczenie(QWidget *kontrolka, const QString &otwarcie,
                                                  const QString &zamkniecie)
{
    auto *edit = qobject_cast<QLineEdit *>(kontrolka);
    if (!edit || !edit->hasFocus() || edit->property("Tag").toInt() != 10 || !edit->hasSelectedText())
        return;
    edit->setText(TekstPieczatki::OtoczZaznaczenie(
        edit->text(), edit->selectionStart(), edit->selectionLength(), otwarcie, zamkniecie));
}

void TFormSwiadczeniodawcaDodaj::FormatujTekst(int kod, int wyrownanie, bool pogrubienie, bool kursywa,
                                               bool podkreslenie, QTextEdit *kontrolka)
{
    QTextEdit *e = edycja(kontrolka);
    if (kod == 5) {
        QTextCursor kursor = e->textCursor();
        TekstPieczatki::FormatujTekst(kursor, kod, wyrownanie, pogrubienie, kursywa, podkreslenie);
    } else if (kod == 10) {
        QColor kolor = e->currentCharFormat().foreground().color();
        if (DialogService::chooseColor(this, kolor))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatKoloru(kolor));
    } else if (kod == 20) {
        QFont czcionka = e->currentCharFormat().font();
        if (DialogService::chooseFont(this, czcionka))
            e->mergeCurrentCharFormat(TekstPieczatki::FormatCzcionki(czcionka));
    } else {
        e->mergeCurrentCharFormat(TekstPieczatki::FormatStylu(pogrubienie, kursywa, podkreslenie));
    }
}

void TFormSwiadczeniodawcaDodaj::Button3Click()
{
    _Swiadczeniodawca &d = logika_->Dane;
    d.umowa = ui->AdvEdittNumerRegon->text();
    d.kod_miejsca = ui->AdvEdittKodMiejsca->text();
    d.nazwa_skrot = ui->AdvEditNazwaSkrot->text();
    d.logo = ui->AdvEditPieczatka->text();
    d.logoSW = ui->AdvEditLogo->text();
    d.sw_drukuj_kodnfz = ui->AdvComboBoxDrukujOddzialNFZ->currentIndex() + 1;
    d.sw_drukuj_zakres = ui->AdvComboBoxDrukujZakres->currentIndex();
    QString komunikat;
    if (logika_->Zapisz(komunikat))
        accept();
    else
        DialogService::warning(this, komunikat);
}

void TFormSwiadczeniodawcaDodaj::WstawPlikZmien()
{
    const QString plik = DialogService::openFileName(
        this, QString(), QString(), QStringLiteral("Obrazy (*.jpg *.jpeg *.bmp *.png);;Wszystkie (*)"));
    if (plik.isEmpty())
        return;
    QLineEdit *pole = sender()->property("Tag").toInt() == 2 ? ui->AdvEditPieczatka : ui->AdvEditLogo;
    pole->setText(QFileInfo(plik).absoluteFilePath());
}

void TFormSwiadczeniodawcaDodaj::Button2Click()
{
    QLineEdit *pole = sender()->property("Tag").toInt() == 2 ? ui->AdvEditPieczatka : ui->AdvEditLogo;
    pole->clear();
}

void TFormSwiadczeniodawcaDodaj::AdvEdittNumerRegonChange()
{
    QPalette paleta = ui->AdvEdittNumerRegon->palette();
    const bool bledny = SwiadczeniodawcaDodaj::RegonBledny(ui->AdvEdittNumerRegon->text());
    paleta.setColor(QPalette::Text, bledny ? QColor(Qt::red) : QColor(Qt::black));
    ui->AdvEdittNumerRegon->setPalette(paleta);
}

void TFormSwiadczeniodawcaDodaj::RichEditTextSelectionChange()
{
    pasek_.PokazFormat(*ui->RichEditText);
}

void TFormSwiadczeniodawcaDodaj::btnBoldClick()
{
    pasek_.Formatuj(*this, sender()->property("Tag").toInt(), nullptr);
}

void TFormSwiadczeniodawcaDodaj::FormShortCut(const QString &otwarcie, const QString &zamkniecie)
{
    OtoczZaznaczenie(focusWidget(), otwarcie, zamkniecie);
}
