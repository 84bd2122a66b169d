/*
 * Adds or edits one patient whose row (pola) and rules live in a PacjentDodaj object. doLogiki
 * copies every control into the row, and zLogiki writes the row back into the controls with their
 * signals blocked. Each rule handler therefore follows the same order: read the controls, apply
 * the logic's rule, then show the result. Przygotuj loads the row and Edytuj runs the dialog
 * modally. Button3Click checks the row through Zapisz before the database save in ZapisEdytora and
 * accepts only on success.
 */
#include "registers/forms/TFormPacjentDodaj.h"

#include "ui_TFormPacjentDodaj.h"

#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"

#include <QSignalBlocker>

#include <algorithm>
#include <utility>

OknoNaZadanie<TFormPacjentDodaj> FormPacjentDodaj;

TFormPacjentDodaj::TFormPacjentDodaj(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPacjentDodaj>())
    , logika_(*DataModuleFak)
{
    ui->setupUi(this);
    ui->AdvOfficeComboBoxOdzial->addItems(PacjentDodaj::Oddzialy());
    // The branch is chosen from the list: the save refuses a text that begins with no branch code.
    ListaPola::TylkoZListy(ui->AdvOfficeComboBoxOdzial, ui->LabelOddzial->text());
    ui->AdvOfficeComboBoxUpr->addItems(PacjentDodaj::Uprawnienia());
    ui->ComboBoxInnyIdentyfikatorTyp->addItems(PacjentDodaj::TypyIdentyfikatora());
    ui->AdvEditPlec->addItems(PacjentDodaj::Plcie());
    ui->AdvOfficeComboBoxPrzewlekle->addItems(PacjentDodaj::Przewlekle());
    // Hidden, yet zLogiki still sets it, and doLogiki reads it through ListaPola::Wartosc with the
    // row's current value passed in.
    ui->AdvOfficeComboBoxPrzewlekle->hide();
    ui->LabelPrzewlekle->hide();
    ui->LabelErrorPesel->hide();

    connect(ui->Button3, &QPushButton::clicked, this, &TFormPacjentDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on user typing, not on setText, and editingFinished covers leaving the
    // field. The PESEL rule therefore runs on both without zLogiki's writes setting it off again.
    connect(ui->AdvEditNazwaPesel, &QLineEdit::textEdited, this, &TFormPacjentDodaj::AdvEditNazwaPeselChange);
    connect(ui->AdvEditNazwaPesel, &QLineEdit::editingFinished, this, &TFormPacjentDodaj::AdvEditNazwaPeselChange);
    connect(ui->AdvOfficeCheckBoxProF, &QCheckBox::clicked, this, &TFormPacjentDodaj::AdvOfficeCheckBoxProFClick);
    connect(ui->AdvOfficeCheckBoxProA, &QCheckBox::clicked, this, &TFormPacjentDodaj::AdvOfficeCheckBoxProAClick);
    connect(
        ui->CheckBoxInnyIdentyfikator, &QCheckBox::clicked, this, &TFormPacjentDodaj::CheckBoxInnyIdentyfikatorClick);
    // Branch and entitlement changes share one handler, which reruns the branch rule and refreshes
    // visibility.
    connect(ui->AdvOfficeComboBoxOdzial,
            &QComboBox::currentTextChanged,
            this,
            &TFormPacjentDodaj::AdvOfficeComboBoxOdzialChange);
    connect(ui->AdvOfficeComboBoxUpr,
            &QComboBox::currentTextChanged,
            this,
            &TFormPacjentDodaj::AdvOfficeComboBoxOdzialChange);
    // The drop-down always offers the countries of the type chosen at that moment.
    connect(ui->ComboBoxInnyIdentyfikatorTyp,
            &QComboBox::currentIndexChanged,
            this,
            &TFormPacjentDodaj::AdvEditInnyPanstwoDropDown);
}

TFormPacjentDodaj::~TFormPacjentDodaj()
{
    // The controls outlive this body; a focused edit losing its focus while they are destroyed must not
    // reach the handlers of a window already half gone.
    ui->AdvEditNazwaPesel->disconnect(this);
}

QString TFormPacjentDodaj::KodPanstwa(const QString &nazwa)
{
    return PacjentDodaj::KodPanstwa(nazwa);
}

std::optional<WierszPacjenta> TFormPacjentDodaj::Edytuj(bool nowy, int idp)
{
    // Loads first; a load error is reported, but the window still opens.
    Przygotuj(nowy, idp);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Returns a copy of the logic's row as the save left it.
    return Zapisany();
}

void TFormPacjentDodaj::Przygotuj(bool nowy, int idp)
{
    if (const Rezultat<> wczytano = logika_.Przygotuj(nowy, idp); !wczytano)
        DialogService::error(this, wczytano.blad());
    setWindowTitle(logika_.Tytul());
    zLogiki();
    // Fills the country list for the identifier type just loaded.
    AdvEditInnyPanstwoDropDown();
}

void TFormPacjentDodaj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPacjentDodaj::FormActivate()
{
    if (ui->AdvEditNazwaPesel->text().isEmpty())
        ui->AdvEditNazwaPesel->setFocus();
    else
        ui->AdvEditImie->setFocus();
}

void TFormPacjentDodaj::doLogiki()
{
    // Reads every control into the logic's row; the handlers call this before any rule so the
    // logic works on what is on screen.
    WierszPacjenta &p = logika_.pola;
    p.pesel = ui->AdvEditNazwaPesel->text();
    p.imie = ui->AdvEditImie->text();
    p.nazwisko = ui->AdvEditNazwisko->text();
    p.data_ur = ui->AdvEditDataUr->text();
    p.miejscowosc = ui->AdvEditMiejscowosc->text();
    p.kod = ui->AdvEditKod->text();
    p.ulica = ui->AdvEditUlica->text();
    p.numerDomu = ui->AdvEditNumerDomu->text();
    p.mumerMieszkania = ui->AdvEditNumerMieszkania->text();
    p.uprawnienia = ui->AdvOfficeComboBoxUpr->currentText();
    p.oddzialNFZ = ui->AdvOfficeComboBoxOdzial->currentText();
    p.telefon = ui->AdvEditTelefon->text();
    p.panstwo = ui->AdvEditPanstwo->text();
    p.plec = ui->AdvEditPlec->currentText();
    p.poczta = ui->AdvEditPoczta->text();
    p.proF = ui->AdvOfficeCheckBoxProF->isChecked();
    p.proA = ui->AdvOfficeCheckBoxProA->isChecked();
    p.przewlekle = ListaPola::Wartosc(ui->AdvOfficeComboBoxPrzewlekle, p.przewlekle);
    p.upr_dokument_numer = ui->AdvEditNumerDokumentuUprawnien->text();
    // A stored type the list lacks stays until the user chooses one.
    if (const int typ = ui->ComboBoxInnyIdentyfikatorTyp->currentIndex(); typ >= 0)
        p.inny_dokument_typ = typ + 1;
    p.inny_dokument_panstwo = ui->AdvEditInnyPanstwo->currentText();
    p.inny_dokument_numer = ui->AdvEditInnyNr->text();
    logika_.innyIdentyfikator = ui->CheckBoxInnyIdentyfikator->isChecked();
}

void TFormPacjentDodaj::zLogiki()
{
    // Only the controls themselves: the objects inside them (a line edit's text control) tell the
    // control to repaint, and a reloaded row must show.
    const QList<QWidget *> kontrolki = ui->TabSheetOgolne->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // QSignalBlocker cannot be copied, so each one is held by a shared_ptr in the list. All blocks
    // lift when the list is destroyed at the end of zLogiki, after pokazWidocznosc. Without them,
    // setText and setCurrentIndex would fire handlers such as AdvOfficeComboBoxOdzialChange, whose
    // doLogiki would read half-filled controls back into the row.
    QList<std::shared_ptr<QSignalBlocker>> blokady;
    for (QWidget *k : kontrolki)
        blokady << std::make_shared<QSignalBlocker>(k);

    const WierszPacjenta &p = logika_.pola;
    // Must run before the setText calls, because QLineEdit cuts text longer than its maxLength.
    dopuscDlugosci();
    ui->AdvEditNazwaPesel->setText(p.pesel);
    ui->AdvEditImie->setText(p.imie);
    ui->AdvEditNazwisko->setText(p.nazwisko);
    ui->AdvEditDataUr->setText(p.data_ur);
    ui->AdvEditMiejscowosc->setText(p.miejscowosc);
    ui->AdvEditKod->setText(p.kod);
    ui->AdvEditUlica->setText(p.ulica);
    ui->AdvEditNumerDomu->setText(p.numerDomu);
    ui->AdvEditNumerMieszkania->setText(p.mumerMieszkania);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxUpr, p.uprawnienia);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxOdzial, p.oddzialNFZ);
    ui->AdvEditTelefon->setText(p.telefon);
    ui->AdvEditPanstwo->setText(p.panstwo);
    ListaPola::Ustaw(ui->AdvEditPlec, p.plec);
    ui->AdvEditPoczta->setText(p.poczta);
    ui->AdvOfficeCheckBoxProF->setChecked(p.proF);
    ui->AdvOfficeCheckBoxProA->setChecked(p.proA);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxPrzewlekle, p.przewlekle);
    ui->AdvEditNumerDokumentuUprawnien->setText(p.upr_dokument_numer);
    // Types are stored from 1. A stored 0 gives index -1, meaning no selection, which doLogiki
    // then leaves in the row unchanged.
    ui->ComboBoxInnyIdentyfikatorTyp->setCurrentIndex(p.inny_dokument_typ - 1);
    ListaPola::Ustaw(ui->AdvEditInnyPanstwo, p.inny_dokument_panstwo);
    ui->AdvEditInnyNr->setText(p.inny_dokument_numer);
    ui->CheckBoxInnyIdentyfikator->setChecked(logika_.innyIdentyfikator);
    pokazWidocznosc();
}

void TFormPacjentDodaj::dopuscDlugosci()
{
    // A stored value longer than its field is shown whole rather than cut: the field holds it until
    // it is shortened, which the save asks for.
    using W = WierszPacjenta;
    // Each row field is paired with the line edit that shows it; combo boxes are reached through
    // their line edit.
    const std::pair<QString W::*, QLineEdit *> pola[] = {
        {&W::pesel, ui->AdvEditNazwaPesel},
        {&W::imie, ui->AdvEditImie},
        {&W::nazwisko, ui->AdvEditNazwisko},
        {&W::data_ur, ui->AdvEditDataUr},
        {&W::miejscowosc, ui->AdvEditMiejscowosc},
        {&W::kod, ui->AdvEditKod},
        {&W::ulica, ui->AdvEditUlica},
        {&W::numerDomu, ui->AdvEditNumerDomu},
        {&W::mumerMieszkania, ui->AdvEditNumerMieszkania},
        {&W::uprawnienia, ui->AdvOfficeComboBoxUpr->lineEdit()},
        {&W::oddzialNFZ, ui->AdvOfficeComboBoxOdzial->lineEdit()},
        {&W::telefon, ui->AdvEditTelefon},
        {&W::panstwo, ui->AdvEditPanstwo},
        {&W::plec, ui->AdvEditPlec->lineEdit()},
        {&W::poczta, ui->AdvEditPoczta},
        {&W::upr_dokument_numer, ui->AdvEditNumerDokumentuUprawnien},
        {&W::inny_dokument_panstwo, ui->AdvEditInnyPanstwo->lineEdit()},
        {&W::inny_dokument_numer, ui->AdvEditInnyNr},
    };
    for (const auto &[pole, edycja] : pola)
        edycja->setMaxLength(std::max(PacjentDodaj::NajwiecejZnakow(pole), int((logika_.pola.*pole).size())));
}

void TFormPacjentDodaj::pokazWidocznosc()
{
    // The entitlement and document fields show or hide according to the logic's predicates for the
    // current row.
    ui->LabelErrorPesel->setVisible(logika_.BladPeselWidoczny());
    ui->AdvOfficeComboBoxOdzial->setVisible(true);
    ui->LabelOddzial->setVisible(true);
    ui->AdvOfficeCheckBoxProF->setVisible(true);
    ui->AdvOfficeCheckBoxProA->setVisible(true);
    ui->AdvOfficeComboBoxUpr->setVisible(logika_.UprawnieniaWidoczne());
    ui->LabelUprawnienia->setVisible(logika_.UprawnieniaWidoczne());
    ui->AdvEditNumerDokumentuUprawnien->setVisible(logika_.NumerUprawnienWidoczny());
    ui->LabelNumerDokumentuUprawnien->setVisible(logika_.NumerUprawnienWidoczny());
    // Read from the check box rather than the logic, so a click shows or hides the
    // other-identifier fields before doLogiki has stored the flag.
    const bool inny = ui->CheckBoxInnyIdentyfikator->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(ui->ComboBoxInnyIdentyfikatorTyp),
                       static_cast<QWidget *>(ui->LabelInnyIdentyfikatorTyp),
                       static_cast<QWidget *>(ui->AdvEditInnyPanstwo),
                       static_cast<QWidget *>(ui->LabelInnyIdentyfikatorPanstwo),
                       static_cast<QWidget *>(ui->AdvEditInnyNr),
                       static_cast<QWidget *>(ui->LabelInnyIdentyfikatorNumer)})
        w->setVisible(inny);
}

void TFormPacjentDodaj::AdvEditNazwaPeselChange()
{
    // Reads the screen, applies the PESEL rule, and writes the row back so that the rule's changes
    // to other fields show.
    doLogiki();
    logika_.RegulaPesel();
    zLogiki();
}

void TFormPacjentDodaj::AdvOfficeCheckBoxProFClick()
{
    doLogiki();
    // ZaznaczProF gets the new state explicitly, and the reload shows whatever the logic changed
    // in response.
    logika_.ZaznaczProF(ui->AdvOfficeCheckBoxProF->isChecked());
    zLogiki();
}

void TFormPacjentDodaj::AdvOfficeCheckBoxProAClick()
{
    doLogiki();
    // The same order as for ProF, applied to the ProA box.
    logika_.ZaznaczProA(ui->AdvOfficeCheckBoxProA->isChecked());
    zLogiki();
}

void TFormPacjentDodaj::CheckBoxInnyIdentyfikatorClick()
{
    pokazWidocznosc();
}

void TFormPacjentDodaj::AdvOfficeComboBoxOdzialChange()
{
    doLogiki();
    // Only visibility is refreshed; the controls are not rewritten, so no text is replaced while
    // the user is changing the combo.
    logika_.RegulaOddzialu();
    pokazWidocznosc();
}

void TFormPacjentDodaj::AdvEditInnyPanstwoDropDown()
{
    // doLogiki runs first so the logic sees the identifier type chosen at that moment.
    doLogiki();
    const QString wpisane = ui->AdvEditInnyPanstwo->currentText();
    // Blocks the country combo's signals while it is cleared and refilled. clear() empties its
    // text, so the typed country is restored afterwards.
    const QSignalBlocker blokada(ui->AdvEditInnyPanstwo);
    ui->AdvEditInnyPanstwo->clear();
    ui->AdvEditInnyPanstwo->addItems(logika_.ListaPanstw());
    ListaPola::Ustaw(ui->AdvEditInnyPanstwo, wpisane);
}

void TFormPacjentDodaj::Button3Click()
{
    doLogiki();
    // Zapisz checks the row and returns messages to show, the change to store (empty when refused)
    // and a field to pass to PolePoOdmowie on refusal.
    const PacjentDodaj::WynikZapisu wynik = logika_.Zapisz();
    // Reloads the controls so that values the logic adjusted during Zapisz appear before any
    // message.
    zLogiki();
    for (const QString &komunikat : wynik.komunikaty)
        DialogService::information(this, komunikat);
    // With no change to store, the refusal's field goes to PolePoOdmowie::Pokaz and the dialog
    // stays open.
    if (!wynik.zmiana) {
        PolePoOdmowie::Pokaz(this, wynik.pole);
        return;
    }
    // The refresh after the database save rewrites the controls and rebuilds the country list for
    // the current type.
    const auto pokazWczytany = [this] {
        zLogiki();
        AdvEditInnyPanstwoDropDown();
    };
    // Accepted only when Zakoncz reports success; otherwise the dialog stays open.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, logika_, *wynik.zmiana), pokazWczytany, &DialogService::information))
        accept();
}
