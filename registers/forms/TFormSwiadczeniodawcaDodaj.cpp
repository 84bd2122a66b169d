/*
 * Edits one provider's row through SwiadczeniodawcaDodaj. Przygotuj loads the row into the logic's
 * Dane and pokazDane copies Dane into the controls; Button3Click copies the controls back, saves,
 * and closes with Accepted only when the save goes through. The stamp's rich edit shows the
 * logic's own Pieczatka document, so the stamp needs no copying on save. The RTF and line helpers
 * work on that edit when no other edit is given. Edytuj and DodajZDanymi are the entry points, and
 * both run Przygotuj before exec.
 */
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/TekstPieczatki.h"
#include "registers/forms/EdytorPieczatki.h"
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
    // The edit works directly on the logic's Pieczatka document, so typing in it changes the
    // logic's stamp with no copy step.
    ui->RichEditText->setDocument(&logika_->Pieczatka);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormSwiadczeniodawcaDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    // A change in either field re-runs the REGON colouring, which reads only the REGON field.
    for (QLineEdit *e : {ui->AdvEdittNumerRegon, ui->AdvEdittKodMiejsca})
        connect(e, &QLineEdit::textChanged, this, &TFormSwiadczeniodawcaDodaj::AdvEdittNumerRegonChange);
    new EdytorPieczatki(this,
                        ui->RichEditText,
                        EdytorPieczatki::PasekZ(*ui),
                        {ui->AdvEditPieczatka, ui->Button1, ui->Button2, ui->AdvEditLogo, ui->Button6, ui->Button7});
}

TFormSwiadczeniodawcaDodaj::~TFormSwiadczeniodawcaDodaj()
{
    // The rich edit must not outlive the document it shows.
    ui->RichEditText->setDocument(nullptr);
}

bool TFormSwiadczeniodawcaDodaj::Przygotuj(int idj)
{
    // An error is shown, yet the controls are still refilled from Dane and the first page is
    // selected. The call returns true only when no error came and the value is true.
    const Rezultat<bool> wczytano = logika_->Przygotuj(idj);
    if (!wczytano)
        DialogService::error(this, wczytano.blad());
    pokazDane();
    ui->PageControl1->setCurrentIndex(0);
    return wczytano && *wczytano;
}

void TFormSwiadczeniodawcaDodaj::pokazDane()
{
    const DaneSwiadczeniodawcy &d = logika_->Dane;
    ui->AdvEdittNumerRegon->setText(d.umowa);
    ui->AdvEdittKodMiejsca->setText(d.kod_miejsca);
    ui->AdvEditNazwaSkrot->setText(d.nazwa_skrot);
    ui->AdvEditPieczatka->setText(d.logo);
    ui->AdvEditLogo->setText(d.logoSW);
    ui->AdvComboBoxDrukujOddzialNFZ->setCurrentIndex(SwiadczeniodawcaDodaj::IndeksOddzialu(d.sw_drukuj_kodnfz));
    // The stored value is clamped to the combo's range 0..3, so a stored 5 shows as 3 and -1 shows
    // as 0.
    ui->AdvComboBoxDrukujZakres->setCurrentIndex(qBound(0, d.sw_drukuj_zakres, 3));
    AdvEdittNumerRegonChange();
}

std::optional<bool> TFormSwiadczeniodawcaDodaj::Edytuj(int idj)
{
    // A load error and a missing row both end here, and the dialog is never shown.
    if (!Przygotuj(idj))
        return std::nullopt;
    return exec() == QDialog::Accepted;
}

bool TFormSwiadczeniodawcaDodaj::DodajZDanymi(const QString &pieczatka, const QString &regon, const QString &kodMiejsca)
{
    // A new provider's row cannot be missing.
    Przygotuj(-1);
    // A null edit targets the window's own RichEditText, and false passes the text as plain, not
    // RTF.
    UstawRTF(nullptr, pieczatka, false);
    UstawRegon(regon);
    UstawKodMiejsca(kodMiejsca);
    return exec() == QDialog::Accepted;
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
    // Falling back to the window's own rich edit lets other windows convert stamps without showing
    // this dialog.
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

void TFormSwiadczeniodawcaDodaj::Button3Click()
{
    DaneSwiadczeniodawcy &d = logika_->Dane;
    d.umowa = ui->AdvEdittNumerRegon->text();
    d.kod_miejsca = ui->AdvEdittKodMiejsca->text();
    d.nazwa_skrot = ui->AdvEditNazwaSkrot->text();
    d.logo = ui->AdvEditPieczatka->text();
    d.logoSW = ui->AdvEditLogo->text();
    // The combo index is stored one higher, so index 0 is saved as 1. The stamp is not copied,
    // because the edit already works on the logic's document.
    d.sw_drukuj_kodnfz = ui->AdvComboBoxDrukujOddzialNFZ->currentIndex() + 1;
    d.sw_drukuj_zakres = ui->AdvComboBoxDrukujZakres->currentIndex();
    // pokazDane is handed to Zakoncz as the way to refill the controls. When Zakoncz returns
    // false, the dialog stays open and the field that the logic names for the refusal goes to
    // PolePoOdmowie.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, *logika_), [this] { pokazDane(); }, &DialogService::warning))
        accept();
    else
        PolePoOdmowie::Pokaz(this, logika_->PoleOdmowy());
}

void TFormSwiadczeniodawcaDodaj::AdvEdittNumerRegonChange()
{
    QPalette paleta = ui->AdvEdittNumerRegon->palette();
    const bool bledny = SwiadczeniodawcaDodaj::RegonBledny(ui->AdvEdittNumerRegon->text());
    // The palette is copied from the field, so only its text colour changes: red while RegonBledny
    // holds, black otherwise.
    paleta.setColor(QPalette::Text, bledny ? QColor(Qt::red) : QColor(Qt::black));
    ui->AdvEdittNumerRegon->setPalette(paleta);
}
