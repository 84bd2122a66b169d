/*
 * Edits one drug template held by a LekDodaj object, which owns the data (Dane, Receptura, Uwagi)
 * and the saved state. pokazDane copies that data into the controls, and Button3Click copies the
 * controls back before saving through ZapisEdytora, so every edit passes through the logic object.
 * Edytuj and Przepisz first load the logic (Przygotuj or PrzepiszZRejestru), then run the dialog
 * modally. They report the saved id from Zapisano and IdLeku rather than from the exec result. The
 * Receptura check box switches between the recipe memo and the ready-drug fields.
 */
#include "registers/forms/TFormLekDodaj.h"

#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "ui_TFormLekDodaj.h"

OknoNaZadanie<TFormLekDodaj> FormLekDodaj;

TFormLekDodaj::TFormLekDodaj(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormLekDodaj>())
    , logika_(std::make_unique<LekDodaj>(*DataModuleFak, gKonfiguracja))
{
    ui->setupUi(this);
    // The unit edit stays hidden, but pokazDane still fills it and Button3Click reads it back, so
    // a stored JednostkaMiary survives a save unchanged.
    ui->AdvEditJM->hide();
    ui->LabelJM->hide();
    connect(ui->Button3, &QPushButton::clicked, this, &TFormLekDodaj::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->AdvOfficeCheckBoxReceptura, &QCheckBox::toggled, this, &TFormLekDodaj::AdvOfficeCheckBoxRecepturaClick);
    connect(ui->AdvEditSzablon, &RozwijanaLista::rozwijanie, this, &TFormLekDodaj::AdvEditSzablonDropDown);
}

TFormLekDodaj::~TFormLekDodaj() = default;

bool TFormLekDodaj::Przygotuj(int idbl)
{
    const Rezultat<bool> wczytano = logika_->Przygotuj(idbl);
    if (!wczytano)
        DialogService::error(this, wczytano.blad());
    // False both when loading failed (after the error box) and when the logic reports false, which
    // the header describes as a missing row.
    const bool ok = wczytano && *wczytano;
    // The controls are refilled even on failure, so they do not keep values from an earlier use of
    // the window.
    pokazDane();
    return ok;
}

void TFormLekDodaj::PrzepiszZRejestru(const wrLekDane &lek)
{
    logika_->Przepisz(lek.nazwa, lek.postac, lek.dawka, lek.opakowanie, lek.ean, lek.odplatnosc);
    pokazDane();
}

TFormLekDodaj::WynikEdycji TFormLekDodaj::Edytuj(int idbl)
{
    WynikEdycji wynik;
    // An unread row returns at once without showing the window, and zapisany stays empty.
    wynik.wczytany = Przygotuj(idbl);
    if (!wynik.wczytany)
        return wynik;
    exec();
    if (Zapisano())
        wynik.zapisany = IdLeku();
    return wynik;
}

std::optional<int> TFormLekDodaj::Przepisz(const wrLekDane &lek)
{
    PrzepiszZRejestru(lek);
    exec();
    return Zapisano() ? std::optional<int>(IdLeku()) : std::nullopt;
}

void TFormLekDodaj::pokazDane()
{
    const SzablonLeku &d = logika_->Dane;
    setWindowTitle(logika_->Tytul());
    ui->AdvComboBoxOdplatnosc->setCurrentIndex(LekDodaj::IndeksOdplatnosci(d.odplatnosc));
    ListaPola::Ustaw(ui->AdvEditSzablon, d.grupa);
    ui->AdvEditNazwa->setText(d.nazwa);
    ui->AdvEditDawk->setText(d.Dawakowanie);
    ui->AdvEditPostac->setText(d.Postac);
    ui->AdvEditDawka->setText(d.Dawka);
    ui->AdvEditIloscOpak->setText(d.IloscWOpakowaniu);
    ui->AdvEditJM->setText(d.JednostkaMiary);
    ui->AdvEditIlosc->setText(d.Ilosc);
    ui->AdvEditEAN->setText(d.ean);
    ui->MemoReceptura->setPlainText(logika_->Receptura);
    ui->MemoUwagi->setPlainText(logika_->Uwagi);
    ui->AdvOfficeCheckBoxReceptura->setChecked(d.receptura);
    // Called directly because setChecked emits toggled only when the state changes; with an
    // unchanged box the visibility would not be reapplied for the new data.
    AdvOfficeCheckBoxRecepturaClick();
    ui->PageControl1->setCurrentIndex(0);
}

void TFormLekDodaj::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->AdvEditNazwa->setFocus();
}

void TFormLekDodaj::AdvOfficeCheckBoxRecepturaClick()
{
    // When PolaLekuGotowego says the ready-drug fields apply, those fields and their labels show
    // and the recipe memo hides; otherwise the reverse.
    const bool gotowy = LekDodaj::PolaLekuGotowego(ui->AdvOfficeCheckBoxReceptura->isChecked());
    ui->MemoReceptura->setVisible(!gotowy);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->AdvEditDawk,
                                                       ui->LabelDawk,
                                                       ui->AdvEditPostac,
                                                       ui->LabelPostac,
                                                       ui->AdvEditDawka,
                                                       ui->LabelDawka,
                                                       ui->AdvEditIloscOpak,
                                                       ui->LabelIloscOpak,
                                                       ui->AdvEditIlosc,
                                                       ui->LabelIlosc,
                                                       ui->AdvEditEAN,
                                                       ui->LabelEAN,
                                                       ui->MemoUwagi,
                                                       ui->LabelUwagi})
        w->setVisible(gotowy);
}

void TFormLekDodaj::AdvEditSzablonDropDown()
{
    // The group list is fetched anew on each drop-down; on a database error the list and the typed
    // text are left as they were.
    const Rezultat<QStringList> grupy = logika_->ListaGrup();
    if (!grupy) {
        DialogService::error(this, KomunikatBleduBazy(grupy.blad()));
        return;
    }
    // clear() also empties the edit text, so the current text is kept first and restored after the
    // new items are added.
    const QString tekst = ui->AdvEditSzablon->currentText();
    ui->AdvEditSzablon->clear();
    ui->AdvEditSzablon->addItems(*grupy);
    ListaPola::Ustaw(ui->AdvEditSzablon, tekst);
}

void TFormLekDodaj::Button3Click()
{
    // Every field is copied, hidden ones included, so values that the current mode hides are saved
    // as they were loaded.
    SzablonLeku &d = logika_->Dane;
    d.nazwa = ui->AdvEditNazwa->text();
    d.receptura = ui->AdvOfficeCheckBoxReceptura->isChecked();
    d.grupa = ui->AdvEditSzablon->currentText();
    d.odplatnosc = ui->AdvComboBoxOdplatnosc->currentText();
    d.Dawakowanie = ui->AdvEditDawk->text();
    d.Postac = ui->AdvEditPostac->text();
    d.Dawka = ui->AdvEditDawka->text();
    d.IloscWOpakowaniu = ui->AdvEditIloscOpak->text();
    d.JednostkaMiary = ui->AdvEditJM->text();
    d.Ilosc = ui->AdvEditIlosc->text();
    d.ean = ui->AdvEditEAN->text();
    logika_->Receptura = ui->MemoReceptura->toPlainText();
    logika_->Uwagi = ui->MemoUwagi->toPlainText();
    // Zakoncz receives the save result, pokazDane as the refresh callback and warning as the
    // reporter. On true the dialog is accepted; otherwise the field named by PoleOdmowy goes to
    // PolePoOdmowie::Pokaz and the dialog stays open.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, *logika_), [this] { pokazDane(); }, &DialogService::warning))
        accept();
    else
        PolePoOdmowie::Pokaz(this, logika_->PoleOdmowy());
}
