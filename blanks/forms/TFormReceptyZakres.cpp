/*
 * Modal editor for one prescription set. Edytuj hands a _DaneRecepty and its save callback to
 * ReceptyZakres (logika_). pokazZestaw copies logika_->Pola into the widgets and sets which fields
 * are visible for the kind of set. Every action first copies the widgets back with czytajPola, so
 * logika_ works on what is typed. Saving validates, checks the numbers against stored pools, asks,
 * and saves through ZapisEdytora; only a finished save accepts the dialog. The stamp editor works
 * directly on logika_->Pieczatka.
 */
#include "blanks/forms/TFormReceptyZakres.h"

#include "data/DaneLekarza.h"
#include "data/DaneSwiadczeniodawcy.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/forms/EdytorPieczatki.h"
#include "registers/forms/NakladkiNumerow.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "ui_TFormReceptyZakres.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QMargins>
#include <QRegularExpressionValidator>
#include <QSize>
#include <QStyle>
#include <QStyleOptionFrame>

OknoNaZadanie<TFormReceptyZakres> FormReceptyZakres;

namespace {

// Typing is limited; values loaded from a set are shown whole.
QValidator *ograniczenie(QObject *wlasciciel, const char *wzorzec)
{
    // The validator is parented to wlasciciel, which deletes it with itself.
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(wzorzec)), wlasciciel);
}

// As wide as the largest number its validator lets through, in the field's font, and no wider: a
// field stretched past the scrolled edge of a window too wide for the screen would show only the
// first digits of a count aligned to its right.
void SzerokoscNaNajwieksza(QLineEdit *pole, const QIntValidator &zakres)
{
    // Qt keeps this margin on each side of a line edit's text, and a pixel for the caret.
    constexpr int kMarginesTekstu = 2;
    const QMargins marginesy = pole->textMargins();
    // For the count field top() is 99999999, so this is the advance of eight nines plus 5 pixels
    // and any text margins.
    const int tekst = pole->fontMetrics().horizontalAdvance(QString::number(zakres.top())) + 2 * kMarginesTekstu + 1
                      + marginesy.left() + marginesy.right();
    QStyleOptionFrame opcje;
    opcje.initFrom(pole);
    // initFrom leaves lineWidth at zero. The style's frame width is filled in so the size below
    // includes the frame.
    opcje.lineWidth = pole->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcje, pole);
    const QSize tresc(tekst, pole->sizeHint().height());
    // Only the width is fixed; the height stays free for the layout.
    pole->setFixedWidth(pole->style()->sizeFromContents(QStyle::CT_LineEdit, &opcje, tresc, pole).width());
}

} // namespace

TFormReceptyZakres::TFormReceptyZakres(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormReceptyZakres>())
    , logika_(std::make_unique<ReceptyZakres>(*DataModuleFak))
{
    ui->setupUi(this);
    ui->RichEditReceptyZakres->setDocument(&logika_->Pieczatka);
    // The branch choice stays hidden. czytajPola still reads its index, clamped to 0.
    ui->AdvComboBoxDrukujOddzialNFZ->setVisible(false);
    ui->LabelOddzialNFZ->setVisible(false);
    // Each pattern admits the empty string and every shorter input, so a field can be emptied or
    // typed digit by digit. Only the length, and digits outside REGON, are enforced.
    ui->AdvEdittNumerRegon->setValidator(ograniczenie(this, ".{0,9}"));
    ui->AdvEditPacjentPESEL->setValidator(ograniczenie(this, "\\d{0,11}"));
    ui->AdvEditReceptaStart->setValidator(ograniczenie(this, "\\d{0,22}"));
    ui->AdvEditReceptaEnd->setValidator(ograniczenie(this, "\\d{0,22}"));
    const auto *liczba = new QIntValidator(0, 99999999, this);
    ui->AdvEditLiczbaRecept->setValidator(liczba);
    SzerokoscNaNajwieksza(ui->AdvEditLiczbaRecept, *liczba);
    connect(ui->Button5, &QPushButton::clicked, this, &TFormReceptyZakres::ZapiszZestaw);
    connect(ui->Button6, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ButtonZapiszAkt, &QPushButton::clicked, this, &TFormReceptyZakres::ButtonZapiszAktClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormReceptyZakres::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormReceptyZakres::Button1Click);
    new EdytorPieczatki(this,
                        ui->RichEditReceptyZakres,
                        EdytorPieczatki::PasekZ(*ui),
                        {ui->AdvEditPieczatka, ui->Button3, ui->Button4, ui->AdvEditLogo, ui->Button9, ui->Button10});
    // The REGON field is recoloured on every change as the user types.
    connect(ui->AdvEdittNumerRegon, &QLineEdit::textChanged, this, &TFormReceptyZakres::AdvEdittNumerRegonChange);
}

TFormReceptyZakres::~TFormReceptyZakres()
{
    // Detached in the body, before the members are destroyed. The editor lives on until the
    // QWidget base deletes its children, and must then no longer point at the document inside
    // logika_.
    ui->RichEditReceptyZakres->setDocument(nullptr);
}

void TFormReceptyZakres::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every edit starts on the first page, whatever page the last edit ended on.
    ui->PageControl1->setCurrentIndex(0);
}

bool TFormReceptyZakres::Edytuj(_DaneRecepty &zestaw, ReceptyZakres::ZapisZestawu zapis)
{
    WczytajZestaw(zestaw, std::move(zapis));
    // True only when ZapiszZestaw completed a save and accepted; Cancel and closing give false.
    return exec() == QDialog::Accepted;
}

void TFormReceptyZakres::WczytajZestaw(_DaneRecepty &zestaw, ReceptyZakres::ZapisZestawu zapis)
{
    logika_->WczytajZestaw(zestaw, std::move(zapis));
    pokazZestaw();
}

void TFormReceptyZakres::pokazZestaw()
{
    pokazPola();
    const ReceptyZakres &l = *logika_;
    // Number fields stay visible for coded sets but are editable only when NumeryDostepne allows
    // it. Label1 explains when they are not.
    ui->AdvEditReceptaStart->setEnabled(l.NumeryDostepne());
    ui->AdvEditReceptaEnd->setEnabled(l.NumeryDostepne());
    ui->Label1->setVisible(!l.NumeryDostepne());
    ui->LabelTypRecept->setText(l.TypRecept());
    for (QWidget *w : {static_cast<QWidget *>(ui->AdvEditReceptaStart),
                       static_cast<QWidget *>(ui->AdvEditReceptaEnd),
                       static_cast<QWidget *>(ui->LabelReceptaStart),
                       static_cast<QWidget *>(ui->LabelReceptaEnd),
                       static_cast<QWidget *>(ui->Label22Od),
                       static_cast<QWidget *>(ui->Label22Do)})
        w->setVisible(l.Kodowany());
    ui->AdvEditLiczbaRecept->setVisible(l.LiczbaWidoczna());
    ui->LabelLiczbaRecept->setVisible(l.LiczbaWidoczna());
    ui->AdvOfficeCheckReceptyNRL->setVisible(l.RodzajeWidoczne());
    ui->AdvOfficeCheckBoxReceptaPielegniarkaPolozna->setVisible(l.RodzajeWidoczne());
}

void TFormReceptyZakres::pokazPola()
{
    const PolaZestawu &p = logika_->Pola;
    ui->AdvEditNazSkroc->setText(p.sw_skrot);
    ui->AdvEditPieczatka->setText(p.sw_p);
    ui->AdvEditLogo->setText(p.sw_logo);
    ui->AdvEdittNumerRegon->setText(p.sw_regon);
    ui->AdvOfficeCheckBoxDrukujDaneWSekcjiSwiadOgolne->setChecked(p.sw_drukuj);
    ui->AdvOfficeCheckBoxDrukujDaneWSekcjiSwiadREGON->setChecked(p.sw_drukuj_regon);
    ui->AdvComboBoxDrukujOddzialNFZ->setCurrentIndex(p.indeksOddzialu);
    ui->AdvEditLekarzNazwa->setText(p.lek_nazwa);
    ui->AdvEditLekarzLinia1->setText(p.lek_spec);
    ui->AdvEditLekarzTelefon->setText(p.lek_telefon);
    ui->AdvEdittNumerPWZ->setText(p.lek_pwz);
    ui->AdvOfficeCheckBoxDrukujLearzaWPoluId->setChecked(p.lek_drukuj);
    ui->AdvOfficeCheckBoxDrukujKodPWZ->setChecked(p.kodPWZ);
    ui->AdvEditPacjentDane->setText(p.PacjentDane);
    ui->AdvEditPacjentUlica->setText(p.PacjentUlica);
    ui->AdvEditPacjentAdres->setText(p.PacjentAdres);
    ui->AdvEditPacjentPESEL->setText(p.PacjentPESEL);
    ListaPola::Ustaw(ui->AdvComboBoxPacjentAdnotacja, p.PacjentAdnotacja);
    ui->AdvEditReceptaStart->setText(p.numerOd);
    ui->AdvEditReceptaEnd->setText(p.numerDo);
    // The count is shown as text. czytajPola turns empty or non-numeric text back into 0.
    ui->AdvEditLiczbaRecept->setText(QString::number(p.liczba));
    ui->AdvOfficeCheckReceptyNRL->setChecked(p.nrl);
    ui->AdvOfficeCheckBoxReceptaPielegniarkaPolozna->setChecked(p.pielegniarki);
    // Recolours explicitly rather than rely on textChanged from setText.
    AdvEdittNumerRegonChange();
}

void TFormReceptyZakres::czytajPola()
{
    PolaZestawu &p = logika_->Pola;
    p.sw_skrot = ui->AdvEditNazSkroc->text();
    p.sw_p = ui->AdvEditPieczatka->text();
    p.sw_logo = ui->AdvEditLogo->text();
    p.sw_regon = ui->AdvEdittNumerRegon->text();
    p.sw_drukuj = ui->AdvOfficeCheckBoxDrukujDaneWSekcjiSwiadOgolne->isChecked();
    p.sw_drukuj_regon = ui->AdvOfficeCheckBoxDrukujDaneWSekcjiSwiadREGON->isChecked();
    // An empty combo reports -1, which is stored as 0.
    p.indeksOddzialu = qMax(0, ui->AdvComboBoxDrukujOddzialNFZ->currentIndex());
    p.lek_nazwa = ui->AdvEditLekarzNazwa->text();
    p.lek_spec = ui->AdvEditLekarzLinia1->text();
    p.lek_telefon = ui->AdvEditLekarzTelefon->text();
    p.lek_pwz = ui->AdvEdittNumerPWZ->text();
    p.lek_drukuj = ui->AdvOfficeCheckBoxDrukujLearzaWPoluId->isChecked();
    p.kodPWZ = ui->AdvOfficeCheckBoxDrukujKodPWZ->isChecked();
    p.PacjentDane = ui->AdvEditPacjentDane->text();
    p.PacjentUlica = ui->AdvEditPacjentUlica->text();
    p.PacjentAdres = ui->AdvEditPacjentAdres->text();
    p.PacjentPESEL = ui->AdvEditPacjentPESEL->text();
    p.PacjentAdnotacja = ui->AdvComboBoxPacjentAdnotacja->currentText();
    p.numerOd = ui->AdvEditReceptaStart->text();
    p.numerDo = ui->AdvEditReceptaEnd->text();
    p.liczba = ui->AdvEditLiczbaRecept->text().toInt();
    p.nrl = ui->AdvOfficeCheckReceptyNRL->isChecked();
    p.pielegniarki = ui->AdvOfficeCheckBoxReceptaPielegniarkaPolozna->isChecked();
}

void TFormReceptyZakres::ZapiszZestaw()
{
    czytajPola();
    QString komunikat, fokus;
    int liczba = 0;
    // Sprawdz fills the message, the name of the field to focus and the count of forms to save.
    if (!logika_->Sprawdz(komunikat, fokus, liczba)) {
        DialogService::warning(this, komunikat);
        PolePoOdmowie::Pokaz(this, fokus);
        return;
    }
    // Numbers that fall into already stored pools are listed for the user. A database error stops
    // the save before anything is written.
    const Rezultat<QStringList> nakladki = logika_->NumeryWPulach();
    if (!nakladki) {
        DialogService::error(this, KomunikatBleduBazy(nakladki.blad()));
        return;
    }
    if (!NakladkiNumerow::Zgoda(this, *nakladki))
        return;
    // Only sets with editable numbers ask a final question, and only Yes goes on.
    if (logika_->NumeryDostepne()
        && DialogService::ask(this,
                              QStringLiteral("Uwaga"),
                              ReceptyZakres::PytanieZapisu(liczba),
                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                              DialogService::Yes)
               != DialogService::Yes)
        return;
    // Given to Zakoncz as the way to reload the stored set into logika_ and the widgets.
    const auto pokazZapisany = [this] {
        logika_->WczytajZapisany();
        pokazZestaw();
    };
    if (ZapisEdytora::Zakoncz(this,
                              ZapisEdytora::Zapisz(this,
                                                   logika_->ZapisOkna(),
                                                   logika_->Zapisz(liczba),
                                                   [this] { return logika_->UwagaDoZmiany(); }),
                              pokazZapisany,
                              &DialogService::error)) {
        // Runs only after a save that Zakoncz reports as finished. The dialog then closes as
        // accepted.
        logika_->Zapisany();
        accept();
    }
}

void TFormReceptyZakres::ButtonZapiszAktClick()
{
    czytajPola();
    QString fokus;
    // An error names the field to focus. A success gives the question to ask before saving the
    // provider to the register.
    const Rezultat<QString> pytanie = logika_->PytanieZapisuSwiadczeniodawcy(fokus);
    if (!pytanie) {
        DialogService::warning(this, pytanie.blad());
        PolePoOdmowie::Pokaz(this, fokus);
        return;
    }
    if (DialogService::ask(this,
                           QStringLiteral("Uwaga"),
                           *pytanie,
                           DialogService::Yes | DialogService::No | DialogService::Cancel,
                           DialogService::Yes)
        != DialogService::Yes)
        return;
    // Saves only the provider data; the set itself stays unsaved until ZapiszZestaw.
    if (const Rezultat<> zapisano = logika_->ZapiszSwiadczeniodawce(); !zapisano)
        DialogService::warning(this, zapisano.blad());
}

void TFormReceptyZakres::Button2Click()
{
    // Reads the fields first so typed edits survive pokazPola, which rewrites every widget from
    // Pola.
    czytajPola();
    if (const auto swiadczeniodawca = FormBazaSwiadczeniodawcow->WybierzSwiadczeniodawce()) {
        logika_->ZeSwiadczeniodawcy(*swiadczeniodawca);
        pokazPola();
    }
    AdvEdittNumerRegonChange();
}

void TFormReceptyZakres::Button1Click()
{
    czytajPola();
    if (const auto lekarz = FormBazaLekarzy->WybierzLekarza()) {
        logika_->ZLekarza(*lekarz);
        pokazPola();
        const QString pytanie = logika_->PytanieOSwiadczeniodawceLekarza();
        // After a doctor is picked, the user may also load that doctor's provider. The message
        // shows either the success text or the error.
        if (!pytanie.isEmpty() && DialogService::ZapytajTakNie(pytanie, 1)) {
            const Rezultat<QString> wczytano = logika_->WczytajSwiadczeniodawceLekarza();
            if (wczytano)
                pokazPola();
            DialogService::information(this, wczytano ? *wczytano : wczytano.blad());
        }
    }
    AdvEdittNumerRegonChange();
}

void TFormReceptyZakres::AdvEdittNumerRegonChange()
{
    QPalette paleta = ui->AdvEdittNumerRegon->palette();
    paleta.setColor(QPalette::Text,
                    ReceptyZakres::RegonBledny(ui->AdvEdittNumerRegon->text()) ? QColor(Qt::red) : QColor(Qt::black));
    ui->AdvEdittNumerRegon->setPalette(paleta);
}
