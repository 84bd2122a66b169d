/*
 * A settings dialog that copies the global configuration gKonfiguracja into its controls each time
 * it is shown, and copies the controls back when "Zapisz" is pressed. PokazUstawieniaProgramu or
 * PokazZestawNadruku set the page in the UstawieniaProgramu object logika and then run exec.
 * showEvent then calls FormActivate, which picks the tab, fills the chosen overprint set and the
 * settings, and sets which dependent controls are visible. The overprint page edits one of the
 * dimension sets returned by UstawieniaProgramu::Zestaw, through one table of spin boxes paired
 * with member pointers. Saving updates the eWUŚ client, writes everything through
 * UstawieniaIni::ZapiszWszystkie and shows a warning for each failure.
 */
#include "app/forms/TFormUstawieniaProgramu.h"

#include "app/SchowekHasel.h"
#include "app/UstawieniaIni.h"
#include "issuing/eWUS.h"

#include "data/Globals.h"
#include "data/ReceptyWymiary.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PoleHasla.h"
#include "ui_TFormUstawieniaProgramu.h"

OknoNaZadanie<TFormUstawieniaProgramu> FormUstawieniaProgramu;
// The default passes both flags to gEwus, together with the whole configuration.
std::function<void(bool, bool)> TFormUstawieniaProgramu::UstawSzablonyEwus = [](bool test, bool reset) {
    gEwus.UstawZUstawien(gKonfiguracja, test, reset);
};

namespace {

using Okno = TFormUstawieniaProgramu;

} // namespace

TFormUstawieniaProgramu::TFormUstawieniaProgramu(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormUstawieniaProgramu>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PoleHasla::Ustaw(ui->AdvEditHaslo);
    PoleHasla::Ustaw(ui->EditSMTPPass);
    // The mail page is reached only through page 3 and has no tab.
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheetPoczta), false);
    // Never shown: the portable flag is only mirrored and the barcode scale keeps its value.
    for (QWidget *ukryta : {static_cast<QWidget *>(ui->AdvOfficeCheckBoxLokal),
                            static_cast<QWidget *>(ui->AdvEditSkala),
                            static_cast<QWidget *>(ui->LabelSkala),
                            static_cast<QWidget *>(ui->Label1)}) {
        ukryta->hide();
    }

    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &Okno::ButtonZapiszClick);
    connect(ui->ButtonZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // Switching sets shows the stored values of the newly chosen set. Unsaved edits to the
    // previous set are lost, because only zapiszZestaw copies the spin boxes back.
    connect(ui->AdvOfficeComboBoxZestaw, &QComboBox::currentIndexChanged, this, &Okno::AdvOfficeComboBoxZestawChange);
    connect(ui->Button1, &QPushButton::clicked, this, &Okno::Button1Click);
    connect(ui->CheckBoxeWus, &QCheckBox::clicked, this, &Okno::CheckBoxeWusClick);
    // The domain's and the type's edits both run AdvEditDomainChange, which decides visibility
    // from the domain text alone.
    connect(ui->AdvEditDomain, &QComboBox::editTextChanged, this, &Okno::AdvEditDomainChange);
    connect(ui->AdvEditType, &QComboBox::editTextChanged, this, &Okno::AdvEditDomainChange);
    connect(ui->AdvOfficeComboBoxWolneRecepty, &QComboBox::currentIndexChanged, this, &Okno::AdvEditDomainChange);
    connect(ui->ButtonWskazFolderLeki, &QPushButton::clicked, this, &Okno::ButtonWskazFolderLekiClick);
    connect(ui->ButtonWskazFolderEwus, &QPushButton::clicked, this, &Okno::ButtonWskazFolderEwusClick);
}

TFormUstawieniaProgramu::~TFormUstawieniaProgramu() = default;

void TFormUstawieniaProgramu::UstawStrone(int strona)
{
    logika.UstawStrone(strona);
}

void TFormUstawieniaProgramu::UstawIndeksZestawu(int indeks)
{
    // No range check here; FormActivate clamps the index when the window shows.
    logika.IndeksZestawu = indeks;
}

void TFormUstawieniaProgramu::PokazUstawieniaProgramu()
{
    // The pages shown from here hold the passwords: this is where the keyring is first needed. It is
    // asked before the window shows, so the window never waits half drawn for the keyring's answer.
    UstawieniaIni::WczytajHasla(gKonfiguracja);
    UstawStrone(1);
    // Nothing in this file hides the box again, so later openings of the same window keep it
    // visible.
    ui->AdvOfficeCheckBoxLekiRecepturoweAllProfile->show();
    exec();
}

void TFormUstawieniaProgramu::PokazZestawNadruku(int indeksZestawu)
{
    // UstawStrone resets IndeksZestawu to 0, so the set index must be given after it, not before.
    UstawStrone(2);
    UstawIndeksZestawu(indeksZestawu);
    exec();
}

void TFormUstawieniaProgramu::showEvent(QShowEvent *event)
{
    // FormActivate runs on every show, so the controls are refilled from gKonfiguracja each time.
    // Edits dropped with "Zamknij" do not come back on the next opening.
    QDialog::showEvent(event);
    FormActivate();
}

void TFormUstawieniaProgramu::FormActivate()
{
    // A Strona other than 1, 2 or 3 leaves whichever tab was current.
    if (logika.Strona == 1)
        ui->PageControl1->setCurrentWidget(ui->TabSheetOgolne);
    else if (logika.Strona == 2) {
        ui->PageControl1->setCurrentWidget(ui->TabSheetNadruk);
        // Clamped to the three sets: 7 selects set 2 and -1 selects set 0. A changed index emits
        // currentIndexChanged, which already refills the set.
        ui->AdvOfficeComboBoxZestaw->setCurrentIndex(std::clamp(logika.IndeksZestawu, 0, 2));
    } else if (logika.Strona == 3)
        ui->PageControl1->setCurrentWidget(ui->TabSheetPoczta);
    // Called even after the clamp: setCurrentIndex emits nothing when the index is unchanged. On
    // pages 1 and 3 the set still needs filling, because "Zapisz" always saves it.
    wypelnijZestaw();
    wypelnijUstawienia();
    // The notes appear only when SchowekHasel reports no keyring.
    ui->LabelHasloSesji->setVisible(!SchowekHasel::KeyringDostepny());
    ui->LabelHasloSesjiPoczta->setVisible(!SchowekHasel::KeyringDostepny());
    // Called directly because setChecked and programmatic text changes do not emit clicked.
    // Without these calls, the eWUŚ panel and the type/ID fields would not match the values just
    // loaded.
    CheckBoxeWusClick();
    AdvEditDomainChange();
}

_ReceptyWymiary &TFormUstawieniaProgramu::wybranyZestaw() const
{
    // Writes through this reference change the set that Zestaw returns, so zapiszZestaw and
    // Button1Click update it in place.
    return UstawieniaProgramu::Zestaw(gKonfiguracja, ui->AdvOfficeComboBoxZestaw->currentIndex());
}

QList<QPair<QSpinBox *, int _ReceptyWymiary::*>> TFormUstawieniaProgramu::polaZestawu() const
{
    // One table serves both wypelnijZestaw and zapiszZestaw, so a spin box added here is both
    // filled and saved. Each member pointer must name an int field of _ReceptyWymiary.
    return {
        {ui->AdvEditMargX, &_ReceptyWymiary::cMargX},
        {ui->AdvEditMargY, &_ReceptyWymiary::cMargY},
        {ui->AdvEditWysRamkaSw, &_ReceptyWymiary::cWysRamkaSw},
        {ui->AdvEditSzerRamkaPacjent, &_ReceptyWymiary::cSzerRamkaPacjent},
        {ui->AdvEditWysRamkaDataW, &_ReceptyWymiary::cWysRamkaDataW},
        {ui->AdvEditWysRamkaDataR, &_ReceptyWymiary::cWysRamkaDataR},
        {ui->AdvEditWysRamkaPac, &_ReceptyWymiary::cWysRamkaPac},
        {ui->AdvEditRecSzerokosc, &_ReceptyWymiary::cRecSzerokosc},
        {ui->AdvEditRecWysokosc, &_ReceptyWymiary::cRecWysokosc},
        {ui->AdvEditWysRamkaOddzial, &_ReceptyWymiary::cWysRamkaOddzial},
        {ui->AdvEditOdstepLiniaLekiPLek, &_ReceptyWymiary::cOdstepLiniaLekiPLek},
        {ui->AdvEditWysLekiPoz, &_ReceptyWymiary::cWysLekiPoz},
        {ui->AdvEditOdstepStopka, &_ReceptyWymiary::cOdstepStopka},
    };
}

void TFormUstawieniaProgramu::wypelnijZestaw()
{
    const _ReceptyWymiary &z = wybranyZestaw();
    ui->AdvEditNazwa->setText(z.cNazwa);
    for (const auto &[kontrolka, wartosc] : polaZestawu())
        kontrolka->setValue(z.*wartosc);
    ui->AdvOfficeCheckBoxUkryjDate->setChecked(z.cUkryjDateWystawienia);
}

void TFormUstawieniaProgramu::zapiszZestaw()
{
    _ReceptyWymiary &z = wybranyZestaw();
    z.cNazwa = ui->AdvEditNazwa->text();
    for (const auto &[kontrolka, wartosc] : polaZestawu())
        z.*wartosc = kontrolka->value();
    z.cUkryjDateWystawienia = ui->AdvOfficeCheckBoxUkryjDate->isChecked();
    // Runs after every field has been copied, so it works from the edited values.
    UstawieniaProgramu::PrzeliczRamkeOddzialu(z);
}

namespace {

// Check boxes and the setting each one shows and saves.
struct PoleWyboru {
    // A member pointer into the generated Ui class, resolved against ui.get() while the table is
    // walked.
    QCheckBox *Ui::TFormUstawieniaProgramu::*kontrolka;
    // Points at the field inside gKonfiguracja itself.
    bool *ustawienie;
};

struct PoleTekstu {
    QLineEdit *Ui::TFormUstawieniaProgramu::*kontrolka;
    QString *ustawienie;
};

} // namespace

void TFormUstawieniaProgramu::wypelnijUstawienia()
{
    // These tables only fill the controls. zapiszUstawienia writes the same settings back one by
    // one, so a setting added here must be added there too.
    const PoleWyboru wybory[] = {
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxSprawdzWersja, &gKonfiguracja.Ustawienia.NowaWersjaCheck},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxProponujAaktualizacje, &gKonfiguracja.Foldery.ProponujAktualizacjeLekarzy},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxWspolnePule, &gKonfiguracja.Ustawienia.WspolnePuleRecept},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxBlokuj100, &gKonfiguracja.Ustawienia.Blokuj100Proc},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxWylaczBLR, &gKonfiguracja.Ustawienia.WylaczBLR},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxLekiRecepturoweAllProfile, &gKonfiguracja.Ustawienia.RecepturyWszystkieProfile},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxNadrukujBold, &gKonfiguracja.Recepta.NadrukujBold},
        {&Ui::TFormUstawieniaProgramu::CheckBoxeWus, &gKonfiguracja.Ustawienia.EwusAktive},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxEwusAutoCheck, &gKonfiguracja.Ustawienia.EwusAutoCheck},
        {&Ui::TFormUstawieniaProgramu::AdvOfficeCheckBoxEwusWersja3, &gKonfiguracja.Ustawienia.EwusWersja3},
    };
    for (const PoleWyboru &p : wybory)
        (ui.get()->*p.kontrolka)->setChecked(*p.ustawienie);
    const PoleTekstu teksty[] = {
        {&Ui::TFormUstawieniaProgramu::AdvEditJM, &gKonfiguracja.Ustawienia.DomyslnyJM},
        {&Ui::TFormUstawieniaProgramu::AdvDirectoryEditFolderLeki, &gKonfiguracja.BazaDanych.FolderLeki},
        {&Ui::TFormUstawieniaProgramu::AdvEditUser, &gKonfiguracja.Ustawienia.EwusUser},
        {&Ui::TFormUstawieniaProgramu::AdvEditHaslo, &gKonfiguracja.Ustawienia.EwusHaslo},
        {&Ui::TFormUstawieniaProgramu::AdvEditIdSWD, &gKonfiguracja.Ustawienia.EwusidWSD},
        {&Ui::TFormUstawieniaProgramu::AdvDirectoryEditEwusFolder, &gKonfiguracja.Ustawienia.EwusFolder},
        {&Ui::TFormUstawieniaProgramu::EditSMTPSerwer, &gKonfiguracja.Poczta.SMTPSerwer},
        {&Ui::TFormUstawieniaProgramu::EditSMTPUser, &gKonfiguracja.Poczta.SMTPUser},
        {&Ui::TFormUstawieniaProgramu::EditSMTPPass, &gKonfiguracja.Poczta.SMTPPass},
        {&Ui::TFormUstawieniaProgramu::EditSMTPOd, &gKonfiguracja.Poczta.SMTPOd},
        {&Ui::TFormUstawieniaProgramu::EditSMTPEmail, &gKonfiguracja.Poczta.SMTPEmail},
    };
    for (const PoleTekstu &p : teksty)
        (ui.get()->*p.kontrolka)->setText(*p.ustawienie);

    // The hidden portable box only shows the flag; zapiszUstawienia never writes WersjaPrzenosna
    // back.
    ui->AdvOfficeCheckBoxLokal->setChecked(gKonfiguracja.Foldery.WersjaPrzenosna);
    // Always starts unchecked and is not saved.
    ui->AdvOfficeCheckBoxBezNumerow->setChecked(false);
    // The hidden scale keeps its value; on save it passes through SkalaDoZapisu.
    ui->AdvEditSkala->setValue(gKonfiguracja.Recepta.Skala);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxOddzialNFZ, gKonfiguracja.Ustawienia.DomyslnyOddzialNFZ);
    // A hand-edited index outside the list shows no item and is kept by "Zapisz".
    ui->AdvOfficeComboBoxWolneRecepty->setCurrentIndex(
        gKonfiguracja.Ustawienia.KomunikatWolneRecepty >= 0 && gKonfiguracja.Ustawienia.KomunikatWolneRecepty < UstawieniaProgramu::Progi().size()
            ? gKonfiguracja.Ustawienia.KomunikatWolneRecepty
            : -1);
    ui->AdvEditInterlinia->setValue(gKonfiguracja.Ustawienia.Interlinia);
    ListaPola::Ustaw(ui->AdvEditDomain, gKonfiguracja.Ustawienia.EwusDomain);
    ListaPola::Ustaw(ui->AdvEditType, gKonfiguracja.Ustawienia.EwusType);
    ui->EditSMTPPort->setValue(gKonfiguracja.Poczta.SMTPPort);
}

void TFormUstawieniaProgramu::zapiszUstawienia()
{
    gKonfiguracja.Ustawienia.NowaWersjaCheck = ui->AdvOfficeCheckBoxSprawdzWersja->isChecked();
    gKonfiguracja.Foldery.ProponujAktualizacjeLekarzy = ui->AdvOfficeCheckBoxProponujAaktualizacje->isChecked();
    gKonfiguracja.Ustawienia.WspolnePuleRecept = ui->AdvOfficeCheckBoxWspolnePule->isChecked();
    gKonfiguracja.Ustawienia.Blokuj100Proc = ui->AdvOfficeCheckBoxBlokuj100->isChecked();
    gKonfiguracja.Ustawienia.WylaczBLR = ui->AdvOfficeCheckBoxWylaczBLR->isChecked();
    gKonfiguracja.Ustawienia.RecepturyWszystkieProfile = ui->AdvOfficeCheckBoxLekiRecepturoweAllProfile->isChecked();
    gKonfiguracja.Recepta.NadrukujBold = ui->AdvOfficeCheckBoxNadrukujBold->isChecked();
    gKonfiguracja.Ustawienia.EwusAktive = ui->CheckBoxeWus->isChecked();
    gKonfiguracja.Ustawienia.EwusAutoCheck = ui->AdvOfficeCheckBoxEwusAutoCheck->isChecked();
    gKonfiguracja.Ustawienia.EwusWersja3 = ui->AdvOfficeCheckBoxEwusWersja3->isChecked();
    gKonfiguracja.Ustawienia.DomyslnyJM = ui->AdvEditJM->text();
    gKonfiguracja.BazaDanych.FolderLeki = ui->AdvDirectoryEditFolderLeki->text();
    gKonfiguracja.Ustawienia.EwusUser = ui->AdvEditUser->text();
    gKonfiguracja.Ustawienia.EwusHaslo = ui->AdvEditHaslo->text();
    gKonfiguracja.Ustawienia.EwusidWSD = ui->AdvEditIdSWD->text();
    gKonfiguracja.Ustawienia.EwusFolder = ui->AdvDirectoryEditEwusFolder->text();
    gKonfiguracja.Poczta.SMTPSerwer = ui->EditSMTPSerwer->text();
    gKonfiguracja.Poczta.SMTPUser = ui->EditSMTPUser->text();
    gKonfiguracja.Poczta.SMTPPass = ui->EditSMTPPass->text();
    gKonfiguracja.Poczta.SMTPOd = ui->EditSMTPOd->text();
    gKonfiguracja.Poczta.SMTPEmail = ui->EditSMTPEmail->text();
    gKonfiguracja.Recepta.Skala = UstawieniaProgramu::SkalaDoZapisu(ui->AdvEditSkala->value());
    gKonfiguracja.Ustawienia.DomyslnyOddzialNFZ = ui->AdvOfficeComboBoxOddzialNFZ->currentText();
    // With the stored value 9 outside a shorter list, the combo box shows -1, and the stored 9
    // stays untouched here.
    if (ui->AdvOfficeComboBoxWolneRecepty->currentIndex() >= 0)
        gKonfiguracja.Ustawienia.KomunikatWolneRecepty = ui->AdvOfficeComboBoxWolneRecepty->currentIndex();
    gKonfiguracja.Ustawienia.Interlinia = ui->AdvEditInterlinia->value();
    gKonfiguracja.Ustawienia.EwusDomain = ui->AdvEditDomain->currentText();
    gKonfiguracja.Ustawienia.EwusType = ui->AdvEditType->currentText();
    gKonfiguracja.Poczta.SMTPPort = ui->EditSMTPPort->value();
}

void TFormUstawieniaProgramu::ButtonZapiszClick()
{
    // Snapshot of the log-in values taken before the controls overwrite them, so the call below
    // can tell whether any of them changed.
    const auto ewusPrzed = UstawieniaProgramu::LogowanieEwus(gKonfiguracja.Ustawienia);
    zapiszUstawienia();
    // The eWUŚ client keeps its session unless a log-in value changed.
    if (UstawSzablonyEwus)
        UstawSzablonyEwus(UstawieniaProgramu::EwusTestowy(gKonfiguracja.Ustawienia),
                          UstawieniaProgramu::LogowanieEwus(gKonfiguracja.Ustawienia) != ewusPrzed);
    // The current overprint set goes into the configuration before the file is written, so it is
    // saved together with the settings.
    zapiszZestaw();
    // Written now, as the close writes them, so a program that is killed keeps what was saved.
    const UstawieniaIni::ZapisWszystkich zapis = UstawieniaIni::ZapiszWszystkie(gKonfiguracja);
    // A settings file not read at start gets the TylkoDoZamkniecia warning instead of a write
    // error, and the window may still close.
    if (zapis.nieodczytanyOdStartu)
        DialogService::warning(this, UstawieniaProgramu::TylkoDoZamkniecia(gKonfiguracja.Foldery.PlikUstawien));
    else if (!zapis.plik)
        DialogService::warning(this, zapis.plik.blad());
    // A password-store failure is reported on its own and does not keep the window open.
    if (!zapis.hasla)
        DialogService::warning(this, zapis.hasla.blad());
    // A file that could not be written keeps the window open, so "Zapisz" can be tried again. On the
    // overprint page several sets may be saved one after another.
    if ((zapis.plik || zapis.nieodczytanyOdStartu) && ui->PageControl1->currentWidget() != ui->TabSheetNadruk)
        accept();
}

void TFormUstawieniaProgramu::AdvOfficeComboBoxZestawChange()
{
    // Refills the controls from the newly selected set.
    wypelnijZestaw();
}

void TFormUstawieniaProgramu::Button1Click()
{
    // The defaults replace the whole set but keep the name typed in the field. The change goes
    // into the configuration at once, so "Zamknij" does not undo it.
    wybranyZestaw() = UstawieniaProgramu::Domyslny(ui->AdvEditNazwa->text());
    wypelnijZestaw();
}

void TFormUstawieniaProgramu::CheckBoxeWusClick()
{
    // Only the check box decides whether the eWUŚ panel shows.
    ui->PanelEwus->setVisible(ui->CheckBoxeWus->isChecked());
}

void TFormUstawieniaProgramu::AdvEditDomainChange()
{
    // The type field and the identifier field, with their labels, show or hide together, depending
    // only on the domain text.
    const bool widoczne = UstawieniaProgramu::TypIIdentyfikatorWidoczne(ui->AdvEditDomain->currentText());
    for (QWidget *w : {static_cast<QWidget *>(ui->LabelType),
                       static_cast<QWidget *>(ui->AdvEditType),
                       static_cast<QWidget *>(ui->LabelIdSWD),
                       static_cast<QWidget *>(ui->AdvEditIdSWD)})
        w->setVisible(widoczne);
}

QString TFormUstawieniaProgramu::wskazFolder(const QString &obecny)
{
    // Returns an empty string when the user cancels, which the callers check.
    return DialogService::existingDirectory(this, QStringLiteral("Wskaż folder"), obecny);
}

void TFormUstawieniaProgramu::ButtonWskazFolderLekiClick()
{
    const QString folder = wskazFolder(ui->AdvDirectoryEditFolderLeki->text());
    // On cancel the field keeps its previous folder.
    if (!folder.isEmpty())
        ui->AdvDirectoryEditFolderLeki->setText(folder);
}

void TFormUstawieniaProgramu::ButtonWskazFolderEwusClick()
{
    const QString folder = wskazFolder(ui->AdvDirectoryEditEwusFolder->text());
    if (!folder.isEmpty())
        ui->AdvDirectoryEditEwusFolder->setText(folder);
}

bool TFormUstawieniaProgramu::SprawdzProgWolnychNumerow(int wolne, int &prog) const
{
    // Reads the saved KomunikatWolneRecepty, not the combo box, so the answer does not depend on
    // the window ever being shown.
    return UstawieniaProgramu::SprawdzProgWolnychNumerow(gKonfiguracja.Ustawienia.KomunikatWolneRecepty, wolne, prog);
}
