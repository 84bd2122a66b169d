/*
 * A modal editor for one paper prescription: header controls for payment flags, entitlement,
 * branch, dates and the cyclical flag, plus a list of drug lines shown through LekiReceptyModel
 * with one set of line fields under it. The data itself lives in m_dane (DaneRecepty).
 * PokazRecepte and PokazLek copy it into the controls, and OdczytajLinie and ButtonZapiszClick
 * read the controls back into it. Edytuj loads the prescription, resets the controls through
 * Przygotuj and optionally appends a template group. It then runs the dialog or stores the
 * prescription at once, and copies m_dane.Recepta back to the caller. m_pokazywanie keeps
 * programmatic filling from counting as a change, and an event filter on every child routes F5,
 * package-count keys and Enter in the name field.
 */
#include "issuing/forms/TFormDaneRecepty.h"
#include "ui_TFormDaneRecepty.h"

#include "common/Clock.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "data/forms/TFormSlownikWybor.h"
#include "data/forms/ZapisEdytora.h"
#include "issuing/BazaLekow.h"
#include "issuing/EdytorLeku.h"
#include "issuing/LekiReceptyModel.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/IloscOpakowanZKlawiatury.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/EdycjaWToku.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>

// The shared instance other windows use; TFormWystawRecepte checks it before calling Edytuj and
// returns mrCancel when it is empty.
OknoNaZadanie<TFormDaneRecepty> FormDaneRecepty;

TFormDaneRecepty::TFormDaneRecepty(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormDaneRecepty>())
{
    ui->setupUi(this);
    // Parented to the dialog, so the model is destroyed with it.
    m_model = new LekiReceptyModel(this);
    ui->ListViewLeki->setModel(m_model);
    ui->ListViewLeki->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->ListViewLeki->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are never edited in place: a line changes only through the fields below and
    // BitBtnZmienClick.
    ui->ListViewLeki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->ListViewLeki->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->ListViewLeki->header()->setStretchLastSection(false);
    ui->ListViewLeki->setMinimumHeight(110);

    ui->AdvOfficeComboBoxOdplatnosc->addItems(DaneRecepty::Odplatnosci());
    // The same 100% default that WyczyscPolaLeku restores for each new line.
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentText(QStringLiteral("100%"));
    ui->AdvOfficeComboBoxUpr->addItems(DaneRecepty::Uprawnienia());
    ListaPola::Ustaw(ui->AdvOfficeComboBoxUpr, QStringLiteral("X"));
    ui->AdvOfficeComboBoxOdzial->addItems(DaneRecepty::Oddzialy());
    ui->AdvOfficeComboBoxJednostka->addItems(DaneRecepty::Jednostki());
    ListaPola::Ustaw(ui->AdvOfficeComboBoxJednostka, QStringLiteral("gramów"));
    // Accepts up to 12 digits, optionally followed by a comma and up to 5 decimals: "12,5" and
    // "0," pass, "12.5" does not, and an empty text passes because every part may be empty.
    ui->AdvEditIloscSubChem->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]{0,12}(,[0-9]{0,5})?$")), ui->AdvEditIloscSubChem));
    ui->AdvEditIloscSubChem->setText(QStringLiteral("0"));
    // The recipe memo, the in-words calculator, the realization date and the Rpw panel start
    // hidden; AdvOfficeCheckBoxRecepturaClick and PokazRecepte decide later when they show.
    ui->MemoReceptura->hide();
    for (QWidget *w : {static_cast<QWidget *>(ui->AdvEditIloscSubChemT),
                       static_cast<QWidget *>(ui->AdvEditIloscSubChem),
                       static_cast<QWidget *>(ui->AdvOfficeComboBoxJednostka)}) {
        w->hide();
    }
    ui->AdvDateTimePickerDataRealizacji->setDate(Clock::today());
    ui->AdvDateTimePickerDataRealizacji->hide();
    ui->PanelReceptaRpw->setHtml(DaneRecepty::TekstRpw());
    ui->PanelReceptaRpw->hide();

    PopupMenuSzablony = new QMenu(this);
    PopupMenuSzablony->setObjectName(QStringLiteral("PopupMenuSzablony"));
    ui->AdvGlowButtonSzablon->setMenu(PopupMenuSzablony);
    // The menu is filled on each opening, so it lists the groups in the database at that moment.
    connect(PopupMenuSzablony, &QMenu::aboutToShow, this, &TFormDaneRecepty::PopupMenuSzablonyPopup);

    for (QPushButton *przycisk : findChildren<QPushButton *>()) {
        // Without this, Enter in a field would press an auto-default button; Enter in the name
        // field is handled in eventFilter instead.
        przycisk->setAutoDefault(false);
    }
    // Only widgets that exist now get the filter; a widget created later would bypass the key
    // handling.
    for (QWidget *kontrolka : findChildren<QWidget *>()) {
        kontrolka->installEventFilter(this);
    }

    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &TFormDaneRecepty::ButtonZapiszClick);
    connect(ui->Button6, &QPushButton::clicked, this, &TFormDaneRecepty::reject);
    // The two flags exclude each other through ProClick; the bool picks which box was clicked.
    connect(ui->AdvOfficeCheckBoxProFa, &QCheckBox::clicked, this, [this] { ProClick(true); });
    connect(ui->AdvOfficeCheckBoxProAuc, &QCheckBox::clicked, this, [this] { ProClick(false); });
    connect(ui->AdvOfficeCheckBoxCykliczna, &QCheckBox::clicked, this, &TFormDaneRecepty::OznaczZmiane);
    connect(ui->AdvOfficeCheckBoxDataRealizacji,
            &QCheckBox::clicked,
            this,
            &TFormDaneRecepty::AdvOfficeCheckBoxDataRealizacjiClick);
    // Programmatic changes also emit these signals, which is why OznaczZmiane checks
    // m_pokazywanie.
    for (QComboBox *combo : {ui->AdvOfficeComboBoxUpr, ui->AdvOfficeComboBoxOdzial}) {
        connect(combo, &QComboBox::currentTextChanged, this, &TFormDaneRecepty::OznaczZmiane);
    }
    for (PoleDaty *data : {ui->AdvDateTimePickerDataWystawienia, ui->AdvDateTimePickerDataRealizacji}) {
        connect(data, &PoleDaty::dateChanged, this, &TFormDaneRecepty::OznaczZmiane);
    }
    connect(ui->ListViewLeki->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormDaneRecepty::ListViewLekiSelectItem);
    connect(ui->BitBtnDodaj, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnDodajClick);
    connect(ui->BitBtnZmien, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnZmienClick);
    connect(ui->BitBtnUsunLek, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnUsunLekClick);
    connect(ui->BitBtnWyczysc, &QPushButton::clicked, this, &TFormDaneRecepty::BitBtnWyczyscClick);
    // A click passes false, so the drug base opens without a prefilled name; only Enter in the
    // name field searches by name.
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(false); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormDaneRecepty::SpeedButton1Click);
    // These boxes only recompute visibility: they do not mark a change, because line fields reach
    // m_dane only through Dodaj or Zmien.
    for (QCheckBox *pole : {ui->AdvOfficeCheckBoxReceptura,
                            ui->AdvOfficeCheckBoxLekPsychotropowy,
                            ui->AdvOfficeCheckBoxPrzekroczonaDJ,
                            ui->AdvOfficeCheckBoxPrzekroczonaDD}) {
        connect(pole, &QCheckBox::clicked, this, &TFormDaneRecepty::AdvOfficeCheckBoxRecepturaClick);
    }
    // Either the amount or the unit rewrites the in-words text, unless UstawKalkulator has set
    // BlokadaSlownie.
    connect(ui->AdvEditIloscSubChem, &QLineEdit::textChanged, this, &TFormDaneRecepty::AdvEditIloscSubChemChange);
    connect(ui->AdvOfficeComboBoxJednostka,
            &QComboBox::currentTextChanged,
            this,
            &TFormDaneRecepty::AdvEditIloscSubChemChange);
}

TFormDaneRecepty::~TFormDaneRecepty() = default;

int TFormDaneRecepty::Edytuj(_ReceptaInfo &recepta, int idProfilu, bool brakUprawnien,
                             const std::optional<QString> &szablon, bool pokaz, DaneRecepty::ZapisRecepty zapis)
{
    // Przygotuj below works on this copy, so the caller's prescription changes only at the end.
    m_dane.Recepta = recepta;
    Przygotuj(idProfilu, brakUprawnien, std::move(zapis));
    // Template lines are added after the reset so that they appear in the list and enable saving.
    if (szablon) {
        DodajLekiZGrupy(*szablon);
    }
    // Unshown, the store runs at once: a stored prescription gives mrOk, a failed one mrCancel.
    const int wynik = pokaz ? exec() : (Przechowaj() ? int(mrOk) : int(mrCancel));
    // Written back on every result, cancel included, so the caller also receives lines added from
    // the template.
    recepta = m_dane.Recepta;
    return wynik;
}

bool TFormDaneRecepty::Przechowaj()
{
    auto &zapis = m_dane.ZapisOkna();
    // Handed to ZapisEdytora::Zakoncz to reload the stored prescription into m_dane and show it as
    // freshly opened.
    const auto pokazZapisana = [&] {
        m_dane.WczytajZapisana(zapis.Zapisany());
        PokazOtwarta();
    };
    const bool zapisana = ZapisEdytora::Zakoncz(
        this, ZapisEdytora::Zapisz(this, zapis, m_dane.Przechowaj()), pokazZapisana, &DialogService::error);
    // Only a successful store is recorded in m_dane; on failure the dialog state stays as it was.
    if (zapisana) {
        m_dane.Zapisana();
    }
    return zapisana;
}

void TFormDaneRecepty::Przygotuj(int idProfilu, bool brakUprawnien, DaneRecepty::ZapisRecepty zapis)
{
    m_dane.Przygotuj(idProfilu, brakUprawnien, std::move(zapis));
    PokazOtwarta();
}

void TFormDaneRecepty::PokazOtwarta()
{
    // The line fields are cleared first; the save button is disabled last, after every setter has
    // run.
    WyczyscPolaLeku();
    PokazRecepte();
    ui->ButtonZapisz->setEnabled(false);
}

void TFormDaneRecepty::PokazRecepte()
{
    // QCheckBox::setChecked does not emit clicked, but the combo-box and date setters below do
    // emit their change signals; this flag makes OznaczZmiane ignore them.
    m_pokazywanie = true;
    const _ReceptaInfo &r = m_dane.Recepta;
    setWindowTitle(m_dane.Tytul());
    ui->AdvOfficeCheckBoxProFa->setChecked(r.proF);
    ui->AdvOfficeCheckBoxProAuc->setChecked(r.proA);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxUpr, r.uprawnienia);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxOdzial, r.oddzialNFZ);
    ui->AdvOfficeCheckBoxDataRealizacji->setChecked(r.Realizacja);
    ui->AdvDateTimePickerDataRealizacji->setDate(r.data_realizacji);
    ui->AdvDateTimePickerDataWystawienia->setDate(r.data);
    ui->AdvOfficeCheckBoxCykliczna->setChecked(r.cykliczna);
    ui->AdvDateTimePickerDataRealizacji->setVisible(r.Realizacja);
    // Passing -1 reloads the list with no line selected.
    OdswiezListeLekow(-1);
    ui->PanelReceptaRpw->setVisible(IsRpw(r));
    m_pokazywanie = false;
}

void TFormDaneRecepty::ButtonZapiszClick()
{
    // A date still being typed is committed first, so the header read below includes it; a refused
    // commit keeps the dialog open.
    if (!EdycjaWToku::Zatwierdz(this)) {
        return;
    }
    DaneRecepty::Naglowek n;
    n.proF = ui->AdvOfficeCheckBoxProFa->isChecked();
    n.proA = ui->AdvOfficeCheckBoxProAuc->isChecked();
    n.uprawnienia = ui->AdvOfficeComboBoxUpr->currentText();
    n.Realizacja = ui->AdvOfficeCheckBoxDataRealizacji->isChecked();
    n.data_realizacji = ui->AdvDateTimePickerDataRealizacji->date();
    n.oddzialNFZ = ui->AdvOfficeComboBoxOdzial->currentText();
    n.cykliczna = ui->AdvOfficeCheckBoxCykliczna->isChecked();
    n.data = ui->AdvDateTimePickerDataWystawienia->date();
    // The header goes into m_dane before the store, which then saves header and lines together.
    m_dane.Zapisz(n);
    if (Przechowaj()) {
        // A failed store leaves the dialog open with the user's data, as the header promises.
        done(mrOk);
    }
}

void TFormDaneRecepty::reject()
{
    // A date typed and not yet left counts as a change the close question asks about.
    if (!EdycjaWToku::Zatwierdz(this)) {
        return;
    }
    // The question is asked only when m_dane reports something to ask about; "No" keeps the dialog
    // open.
    if (m_dane.PytajPrzyZamknieciu() && !DialogService::ZapytajTakNie(DaneRecepty::PytanieOZamkniecie())) {
        return;
    }
    QDialog::reject();
}

void TFormDaneRecepty::OznaczZmiane()
{
    // Filling the controls from data is not a user change.
    if (m_pokazywanie) {
        return;
    }
    m_dane.OznaczZmiane();
    ui->ButtonZapisz->setEnabled(true);
}

void TFormDaneRecepty::ProClick(bool familia)
{
    QCheckBox *klikniete = familia ? ui->AdvOfficeCheckBoxProFa : ui->AdvOfficeCheckBoxProAuc;
    QCheckBox *drugie = familia ? ui->AdvOfficeCheckBoxProAuc : ui->AdvOfficeCheckBoxProFa;
    // Checking one box clears the other, while unchecking leaves the other alone. setChecked does
    // not emit clicked, so this does not recurse.
    if (klikniete->isChecked()) {
        drugie->setChecked(false);
    }
    OznaczZmiane();
}

void TFormDaneRecepty::AdvOfficeCheckBoxDataRealizacjiClick()
{
    // The date field shows only while its checkbox is ticked; PokazRecepte applies the same rule
    // on load.
    ui->AdvDateTimePickerDataRealizacji->setVisible(ui->AdvOfficeCheckBoxDataRealizacji->isChecked());
    OznaczZmiane();
}

void TFormDaneRecepty::OdswiezListeLekow(int indeks)
{
    // The model is reloaded from m_dane, and Zmien/Usun stay off until a row is selected.
    m_model->Ustaw(m_dane.Recepta.leki);
    ui->BitBtnZmien->setEnabled(false);
    ui->BitBtnUsunLek->setEnabled(false);
    // An index outside the list (including -1) leaves nothing selected; a valid one reselects that
    // row and moves focus to the list.
    if (indeks >= 0 && indeks < m_model->rowCount()) {
        const QModelIndex wiersz = m_model->index(indeks, 0);
        ui->ListViewLeki->setCurrentIndex(wiersz);
        ui->ListViewLeki->selectionModel()->select(wiersz,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ui->ListViewLeki->setFocus();
    }
}

int TFormDaneRecepty::WybranyWiersz() const
{
    const QModelIndexList wybrane = ui->ListViewLeki->selectionModel()->selectedRows();
    // With single selection, the first selected row is the only one; -1 means none.
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormDaneRecepty::ListViewLekiSelectItem()
{
    const int wiersz = WybranyWiersz();
    // A row beyond the prescription's line count is treated as no selection, clearing the fields
    // and disabling Zmien/Usun.
    if (wiersz < 0 || wiersz >= m_dane.Recepta.LiczbaLekow()) {
        WyczyscPolaLeku();
        ui->BitBtnZmien->setEnabled(false);
        ui->BitBtnUsunLek->setEnabled(false);
        return;
    }
    PokazLek(m_dane.Recepta.Lek(wiersz));
    ui->BitBtnZmien->setEnabled(true);
    ui->BitBtnUsunLek->setEnabled(true);
}

void TFormDaneRecepty::UstawKalkulator()
{
    // The lock keeps the two setters below from rewriting the in-words text through
    // AdvEditIloscSubChemChange, so callers can set or clear that text afterwards.
    m_dane.BlokadaSlownie = true;
    ListaPola::Ustaw(ui->AdvOfficeComboBoxJednostka, QString());
    ui->AdvEditIloscSubChem->setText(QStringLiteral("0"));
    m_dane.BlokadaSlownie = false;
}

void TFormDaneRecepty::PokazLek(const _LekInfo &lek)
{
    ui->AdvEditNazwa->setText(lek.nazwa);
    ui->AdvOfficeComboBoxDawkowanie->setText(lek.Dawakowanie);
    ui->AdvEditPostac->setText(lek.Postac);
    ui->AdvEditDawka->setText(lek.Dawka);
    ui->AdvEditIloscOpak->setText(lek.IloscWOpakowaniu);
    ui->AdvEditJM->setText(lek.JednostkaMiary);
    ui->AdvEditIlosc->setText(lek.Ilosc);
    ui->AdvOfficeCheckBoxNieZamieniac->setChecked(lek.NieZamieniac);
    ui->AdvOfficeCheckBoxCito->setChecked(lek.cCito);
    ui->AdvOfficeCheckBoxReceptura->setChecked(lek.receptura);
    ui->AdvOfficeCheckBoxLekPsychotropowy->setChecked(lek.psychotrop);
    ui->MemoReceptura->setPlainText(lek.trescRecptury);
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentText(DaneRecepty::OdplatnoscZListy(lek.odplatnosc));
    // The calculator is reset before the stored in-words text is assigned, so that text survives.
    UstawKalkulator();
    ui->AdvEditIloscSubChemT->setText(lek.calkowitaIloscSubstT);
    ui->AdvEditPrzekroczonaDJ->setText(lek.DawkaJednorazowa);
    ui->AdvEditPrzekroczonaDD->setText(lek.DawkaDobowa);
    // The exceeded-dose boxes are derived from the texts: a non-empty dose text means the box is
    // ticked.
    ui->AdvOfficeCheckBoxPrzekroczonaDJ->setChecked(!lek.DawkaJednorazowa.isEmpty());
    ui->AdvOfficeCheckBoxPrzekroczonaDD->setChecked(!lek.DawkaDobowa.isEmpty());
    // Field visibility is recomputed from the checkboxes just set.
    AdvOfficeCheckBoxRecepturaClick();
}

void TFormDaneRecepty::WyczyscPolaLeku()
{
    for (QLineEdit *pole : {ui->AdvEditNazwa,
                            ui->AdvOfficeComboBoxDawkowanie,
                            ui->AdvEditPostac,
                            ui->AdvEditDawka,
                            ui->AdvEditIloscOpak,
                            ui->AdvEditPrzekroczonaDJ,
                            ui->AdvEditPrzekroczonaDD}) {
        pole->clear();
    }
    ui->MemoReceptura->clear();
    // A new line starts with the configured default unit, quantity 1 and 100% payment.
    ui->AdvEditJM->setText(gKonfiguracja.Ustawienia.DomyslnyJM);
    ui->AdvEditIlosc->setText(QStringLiteral("1"));
    for (QCheckBox *pole : {ui->AdvOfficeCheckBoxNieZamieniac,
                            ui->AdvOfficeCheckBoxCito,
                            ui->AdvOfficeCheckBoxReceptura,
                            ui->AdvOfficeCheckBoxLekPsychotropowy,
                            ui->AdvOfficeCheckBoxPrzekroczonaDJ,
                            ui->AdvOfficeCheckBoxPrzekroczonaDD}) {
        pole->setChecked(false);
    }
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentText(QStringLiteral("100%"));
    UstawKalkulator();
    ui->AdvEditIloscSubChemT->clear();
    // With every box cleared, visibility returns to the plain-line layout.
    AdvOfficeCheckBoxRecepturaClick();
}

RegulyLeku::Linia TFormDaneRecepty::OdczytajLinie() const
{
    RegulyLeku::Linia l;
    l.receptura = ui->AdvOfficeCheckBoxReceptura->isChecked();
    l.psychotropZaznaczony = ui->AdvOfficeCheckBoxLekPsychotropowy->isChecked();
    l.nazwa = ui->AdvEditNazwa->text();
    l.dawkowanie = ui->AdvOfficeComboBoxDawkowanie->text();
    l.postac = ui->AdvEditPostac->text();
    l.dawka = ui->AdvEditDawka->text();
    l.wOpakowaniu = ui->AdvEditIloscOpak->text();
    l.jm = ui->AdvEditJM->text();
    l.ilosc = ui->AdvEditIlosc->text();
    l.cito = ui->AdvOfficeCheckBoxCito->isChecked();
    l.nieZamieniac = ui->AdvOfficeCheckBoxNieZamieniac->isChecked();
    l.slownie = ui->AdvEditIloscSubChemT->text();
    l.trescReceptury = ui->MemoReceptura->toPlainText();
    l.djZaznaczona = ui->AdvOfficeCheckBoxPrzekroczonaDJ->isChecked();
    l.dj = ui->AdvEditPrzekroczonaDJ->text();
    l.ddZaznaczona = ui->AdvOfficeCheckBoxPrzekroczonaDD->isChecked();
    l.dd = ui->AdvEditPrzekroczonaDD->text();
    l.odplatnosc = ui->AdvOfficeComboBoxOdplatnosc->currentText();
    return l;
}

void TFormDaneRecepty::BitBtnDodajClick()
{
    // Dodaj returns a refusal text, empty on success; the lambda answers the 100% question only if
    // m_dane asks it.
    const QString odmowa =
        m_dane.Dodaj(OdczytajLinie(), [] { return DialogService::ZapytajTakNie(DaneRecepty::PytanieOStoProcent()); });
    if (!odmowa.isEmpty()) {
        // After a refusal the fields are kept for correction, and PolePoOdmowie points at the
        // field m_dane names.
        DialogService::information(this, odmowa);
        PolePoOdmowie::Pokaz(this, m_dane.PoleOdmowy());
        return;
    }
    ui->ButtonZapisz->setEnabled(true);
    OdswiezListeLekow(-1);
    // After a successful add the fields are cleared and focus goes to the name field for the next
    // line.
    WyczyscPolaLeku();
    ui->AdvEditNazwa->setFocus();
}

void TFormDaneRecepty::BitBtnZmienClick()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0) {
        return;
    }
    const QString odmowa = m_dane.Zmien(
        wiersz, OdczytajLinie(), [] { return DialogService::ZapytajTakNie(DaneRecepty::PytanieOStoProcent()); });
    if (!odmowa.isEmpty()) {
        DialogService::information(this, odmowa);
        PolePoOdmowie::Pokaz(this, m_dane.PoleOdmowy());
        return;
    }
    ui->ButtonZapisz->setEnabled(true);
    // The edited row is reselected, so its fields stay shown.
    OdswiezListeLekow(wiersz);
}

void TFormDaneRecepty::BitBtnUsunLekClick()
{
    const int wiersz = WybranyWiersz();
    // Nothing is deleted without a selection and a "yes".
    if (wiersz < 0 || !DialogService::ZapytajTakNie(DaneRecepty::PytanieOUsuniecie())) {
        return;
    }
    m_dane.Usun(wiersz);
    ui->ButtonZapisz->setEnabled(true);
    OdswiezListeLekow(-1);
}

void TFormDaneRecepty::BitBtnWyczyscClick()
{
    WyczyscPolaLeku();
    // Clearing the selection also drops Zmien/Usun through ListViewLekiSelectItem.
    ui->ListViewLeki->clearSelection();
    ui->AdvEditNazwa->setFocus();
}

void TFormDaneRecepty::Button1Click(bool enter)
{
    // Nothing happens when the drug base form is not available.
    if (!FormBazaLekow) {
        return;
    }
    const QString nazwa = ui->AdvEditNazwa->text();
    // The name is passed as the search text only for Enter with a non-empty name; e.g. Enter on
    // "Apap" searches "Apap", and a button click opens the base unfiltered.
    const bool zNazwa = enter && !nazwa.isEmpty();
    const std::optional<wrLekDane> wybrany =
        FormBazaLekow->Wybierz(0, zNazwa ? std::optional<QString>(nazwa) : std::nullopt, zNazwa);
    if (!wybrany) {
        return;
    }
    const wrLekDane &lek = *wybrany;
    // Descriptive fields are cleared before the chosen drug fills them. The unit, the cito,
    // no-substitution and psychotropic boxes, and the exceeded doses are left as they were.
    for (QLineEdit *pole : {ui->AdvEditNazwa,
                            ui->AdvEditPostac,
                            ui->AdvEditDawka,
                            ui->AdvEditIloscOpak,
                            ui->AdvOfficeComboBoxDawkowanie}) {
        pole->clear();
    }
    ui->MemoReceptura->clear();
    UstawKalkulator();
    ui->AdvEditIloscSubChemT->clear();
    ui->AdvEditNazwa->setText(lek.nazwa);
    ui->AdvEditPostac->setText(lek.postac);
    ui->AdvEditDawka->setText(lek.dawka);
    ui->AdvEditIloscOpak->setText(lek.opakowanie);
    ui->AdvOfficeComboBoxDawkowanie->setText(lek.dawkowanie);
    ui->AdvEditIlosc->setText(lek.ilosc);
    ui->MemoReceptura->setPlainText(lek.tresc);
    ui->AdvOfficeCheckBoxReceptura->setChecked(lek.receptura);
    // The base's payment code is mapped to a combo text by DaneRecepty::OdplatnoscZBazy, not
    // OdplatnoscZListy as in PokazLek.
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentText(DaneRecepty::OdplatnoscZBazy(lek.odplatnosc));
    AdvOfficeCheckBoxRecepturaClick();
    // Focus moves to Dodaj, so the chosen drug can be added next.
    ui->BitBtnDodaj->setFocus();
}

void TFormDaneRecepty::AdvOfficeCheckBoxRecepturaClick()
{
    // RegulyLeku::Pokaz decides every group's visibility from Rpw, recipe and psychotropic alone;
    // the loops below only apply its answer.
    const RegulyLeku::Widocznosc w = RegulyLeku::Pokaz(IsRpw(m_dane.Recepta),
                                                       ui->AdvOfficeCheckBoxReceptura->isChecked(),
                                                       ui->AdvOfficeCheckBoxLekPsychotropowy->isChecked());
    ui->MemoReceptura->setVisible(w.sklad);
    ui->LabelReceptura->setVisible(w.sklad);
    for (QWidget *pole : std::initializer_list<QWidget *>{ui->AdvOfficeComboBoxDawkowanie,
                                                          ui->LabelDawkowanie,
                                                          ui->SpeedButton1,
                                                          ui->AdvEditPostac,
                                                          ui->LabelPostac,
                                                          ui->AdvEditDawka,
                                                          ui->LabelDawka,
                                                          ui->AdvEditIloscOpak,
                                                          ui->LabelIloscOpak,
                                                          ui->AdvEditJM,
                                                          ui->LabelJM,
                                                          ui->AdvEditIlosc,
                                                          ui->LabelIlosc,
                                                          ui->AdvOfficeCheckBoxNieZamieniac}) {
        pole->setVisible(w.daneLeku);
    }
    ui->AdvOfficeCheckBoxCito->setVisible(w.cito);
    for (QWidget *pole : std::initializer_list<QWidget *>{ui->AdvEditIloscSubChemT,
                                                          ui->LabelIloscSubChemT,
                                                          ui->AdvEditIloscSubChem,
                                                          ui->LabelIloscSubChem,
                                                          ui->AdvOfficeComboBoxJednostka}) {
        pole->setVisible(w.slownie);
    }
    for (QWidget *pole : std::initializer_list<QWidget *>{ui->AdvOfficeCheckBoxPrzekroczonaDJ,
                                                          ui->AdvEditPrzekroczonaDJ,
                                                          ui->AdvOfficeCheckBoxPrzekroczonaDD,
                                                          ui->AdvEditPrzekroczonaDD}) {
        pole->setVisible(w.dawkiMax);
    }
    ui->AdvOfficeCheckBoxLekPsychotropowy->setVisible(w.psychotrop);
}

void TFormDaneRecepty::AdvEditIloscSubChemChange()
{
    // Set by UstawKalkulator while it resets the calculator fields.
    if (m_dane.BlokadaSlownie) {
        return;
    }
    ui->AdvEditIloscSubChemT->setText(
        RegulyLeku::IloscSlownie(ui->AdvEditIloscSubChem->text(), ui->AdvOfficeComboBoxJednostka->currentText()));
}

void TFormDaneRecepty::PopupMenuSzablonyPopup()
{
    // The menu is rebuilt on each opening.
    PopupMenuSzablony->clear();
    QStringList grupy;
    if (DataModuleFak) {
        const Rezultat<QStringList> odczyt = BazaLekow::GrupyLekow(*DataModuleFak);
        if (odczyt) {
            grupy = *odczyt;
        } else {
            // A database error is reported, and the menu still gets its separator and help entry.
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
        }
    }
    for (const QString &grupa : grupy) {
        connect(
            PopupMenuSzablony->addAction(grupa), &QAction::triggered, this, [this, grupa] { DodajLekiZGrupy(grupa); });
    }
    PopupMenuSzablony->addSeparator();
    connect(PopupMenuSzablony->addAction(QStringLiteral("Jak utworzyć szablon?")), &QAction::triggered, this, [this] {
        DialogService::html(this, windowTitle(), DaneRecepty::TekstPomocy(), QStringLiteral("OK"));
    });
}

void TFormDaneRecepty::DodajLekiZGrupy(const QString &nazwa)
{
    if (!DataModuleFak) {
        return;
    }
    // The 100% question is passed in the same way as for Dodaj and Zmien.
    const Rezultat<> dodano = m_dane.DodajLekiZGrupy(
        *DataModuleFak, nazwa, [] { return DialogService::ZapytajTakNie(DaneRecepty::PytanieOStoProcent()); });
    if (!dodano) {
        // After an error the message is shown, and the list is still refreshed and saving enabled
        // below.
        DialogService::error(this, dodano.blad());
    }
    ui->ButtonZapisz->setEnabled(true);
    OdswiezListeLekow(-1);
}

void TFormDaneRecepty::SpeedButton1Click()
{
    if (FormSlownikWybor) {
        // Only runs when the dictionary form is available; the chosen dosage goes straight into
        // the dosage field.
        FormSlownikWybor->WybierzDoKontrolki(false,
                                             DaneRecepty::SlownikDawkowania(m_dane.IdProfilu),
                                             QStringLiteral("Dawkowanie"),
                                             ui->AdvOfficeComboBoxDawkowanie);
    }
}

bool TFormDaneRecepty::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only key presses are handled; every other event goes to QDialog.
    if (zdarzenie->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
    auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
    // Form shortcuts come first, so F5 and the package-count keys work from any child.
    if (FormShortCut(klawisz)) {
        return true;
    }
    const bool enter = klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
    // Enter in the name field searches the drug base by that name while the search button is
    // enabled.
    if (enter && obiekt == ui->AdvEditNazwa && ui->Button1->isEnabled()) {
        Button1Click(true);
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool TFormDaneRecepty::FormShortCut(QKeyEvent *klawisz)
{
    // The focused widget and the quantity field are handed over; a key this handler takes is
    // consumed.
    if (ZmienIloscOpakowanKlawiszem(*klawisz, focusWidget(), ui->AdvEditIlosc)) {
        return true;
    }
    switch (klawisz->key()) {
    case Qt::Key_F5:
        // A date typed into a field not yet left is a change too: taken first, it enables the save.
        if (!EdycjaWToku::Zatwierdz(this)) {
            return true;
        }
        // With nothing to save, F5 is not consumed and goes on to the widget.
        if (!ui->ButtonZapisz->isEnabled()) {
            return false;
        }
        ui->ButtonZapisz->click();
        return true;
    default:
        return false;
    }
}

