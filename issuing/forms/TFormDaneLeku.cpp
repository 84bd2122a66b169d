/*
 * Edits one drug line of a prescription in a modal window. Dodaj or Edytuj put the caller's inputs
 * into m_dane (a ::DaneLeku) and choose which controls the kind shows; Pokaz runs the window and
 * returns m_dane.Wynik(). The controls are filled in showEvent through FormActivate, and only once
 * per preparation while m_dane.DoPrzygotowania is set. OdczytajKontrolki copies the controls into
 * a PozycjaLeku and UstawKontrolki writes one back; the EdytorLeku functions decide visibility,
 * refund and RPW state as plain structs that the handlers here apply. The recipe tab keeps its
 * ingredients in SkladnikiModel and reads the raw-material list on first use.
 */
#include "issuing/forms/TFormDaneLeku.h"
#include "ui_TFormDaneLeku.h"

#include "common/Clock.h"
#include "data/PodzialOpakowania.h"
#include "data/forms/TFormSlownikWybor.h"
#include "data/forms/ZapisEdytora.h"
#include "issuing/SkladnikiModel.h"
#include "issuing/WynikModalny.h"
#include "issuing/forms/IloscOpakowanZKlawiatury.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/EdycjaWToku.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"

#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>

OknoNaZadanie<TFormDaneLeku> FormDaneLeku;

// Only the path of the raw-material list is taken here; the list itself is read by Surowce when
// the recipe tab first searches or adds.
TFormDaneLeku::TFormDaneLeku(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormDaneLeku>())
    , m_plikSurowcow(Receptura::SciezkaListy())
{
    ui->setupUi(this);
    // The model is parented to the dialog, so it is destroyed with it; the three connections below
    // keep a current row for the remove buttons.
    m_skladniki = new SkladnikiModel(this);
    ui->AdvStringGridDane->setModel(m_skladniki);
    ui->AdvStringGridDane->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->AdvStringGridDane->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts a cell edit, but Delete never reaches the grid: the event filter installed
    // below takes it first.
    ui->AdvStringGridDane->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed);
    ui->AdvStringGridDane->verticalHeader()->hide();
    ui->AdvStringGridDane->verticalHeader()->setDefaultSectionSize(22);
    ui->AdvStringGridDane->setMinimumHeight(120);
    // While the grid has rows one of them is current and selected, so "Usuń wiersz" removes the row
    // it asks about: the row just added, the first of a list filled anew, a neighbour of one removed.
    connect(m_skladniki, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int, int ostatni) {
        UstawBiezacySkladnik(ostatni);
    });
    connect(m_skladniki, &QAbstractItemModel::modelReset, this, [this] { UstawBiezacySkladnik(0); });
    connect(m_skladniki, &QAbstractItemModel::rowsRemoved, this, [this] {
        // After a removal the current index may be -1 or past the end; UstawBiezacySkladnik clamps
        // it, so -1 becomes row 0.
        UstawBiezacySkladnik(ui->AdvStringGridDane->currentIndex().row());
    });
    ui->ListBoxLookup->setMaximumHeight(110);
    ui->ListBoxLookup->hide();
    // Hidden payer and entitlement columns give their room away, the level box keeps its size.
    ui->GridLayoutRefundacja->setColumnStretch(1, 1);
    ui->GridLayoutRefundacja->setColumnStretch(2, 2);
    ui->AdvDateTimePickerDataRealizacji->setDate(Clock::today());
    // The validator is parented to the edit it checks, so it is freed with that edit.
    ui->AdvEditIloscSubChem->setValidator(
        new QRegularExpressionValidator(EdytorLeku::WzorIlosciSubstancji(), ui->AdvEditIloscSubChem));
    ui->AdvEditIloscSubChem->setText(QStringLiteral("0"));
    // The package size is typed in digits alone; a stored line's other value is shown as it is and
    // refused by the save's check.
    ui->AdvEditIOpakWielkosc->setValidator(new QRegularExpressionValidator(
        QRegularExpression(PodzialOpakowania::WzorWielkosci()), ui->AdvEditIOpakWielkosc));

    // The date menu offers 1 to 6 months, each counted from today by N6miesicy1Click.
    PopupMenuDaty = new QMenu(this);
    PopupMenuDaty->setObjectName(QStringLiteral("PopupMenuDaty"));
    const QStringList miesiace = {QStringLiteral("1 miesiąć"),
                                  QStringLiteral("2 miesiące"),
                                  QStringLiteral("3 miesiące"),
                                  QStringLiteral("4 miesiące"),
                                  QStringLiteral("5 miesięcy"),
                                  QStringLiteral("6 miesięcy")};
    for (int i = 0; i < miesiace.size(); ++i) {
        QAction *akcja = PopupMenuDaty->addAction(miesiace.at(i));
        akcja->setData(i + 1);
        // The lambda passes i + 1, so the first entry gives one month and the sixth gives six.
        connect(akcja, &QAction::triggered, this, [this, i] { N6miesicy1Click(i + 1); });
    }

    // With auto-default off, Enter in an edit does not press a focused button; eventFilter decides
    // what Enter does.
    for (QPushButton *przycisk : findChildren<QPushButton *>()) {
        przycisk->setAutoDefault(false);
    }
    // The filter goes on every child widget that exists now, including those made by setupUi; a
    // widget created later is not filtered.
    for (QWidget *kontrolka : findChildren<QWidget *>()) {
        kontrolka->installEventFilter(this);
    }

    connect(ui->ButtonZapisz, &QPushButton::clicked, this, &TFormDaneLeku::ButtonZapiszClick);
    connect(ui->Button6, &QPushButton::clicked, this, &TFormDaneLeku::reject);
    connect(ui->ButtonSlownikLekow, &QPushButton::clicked, this, [this] { ButtonSlownikLekowClick(false); });
    // All three refund combos run the same handler, which blocks their signals while it sets them,
    // so it does not call itself again.
    for (QComboBox *combo :
         {ui->AdvOfficeComboBoxOdplatnosc, ui->AdvOfficeComboBoxPowod, ui->AdvOfficeComboBoxUprawnienia}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormDaneLeku::AdvOfficeComboBoxOdplatnoscChange);
    }
    // clicked fires only on a user click, not on setChecked, so code that sets these boxes calls
    // AdvOfficeCheckBoxRpwClick itself, with Klik::Brak.
    connect(ui->AdvOfficeCheckBoxRpw, &QCheckBox::clicked, this, [this] {
        AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik::Rpw);
    });
    connect(ui->AdvOfficeCheckBoxPsychotrop, &QCheckBox::clicked, this, [this] {
        AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik::Psychotrop);
    });
    // textChanged also fires on setText; AdvEditIloscSubChemChange skips the copy while
    // m_wypelnianie is true.
    connect(ui->AdvEditIloscSubChem, &QLineEdit::textChanged, this, &TFormDaneLeku::AdvEditIloscSubChemChange);
    // On leaving the field its text is replaced by the TekstKalkulatora result when that is
    // non-empty and differs; the new text then reaches the mirror field through textChanged.
    connect(ui->AdvEditIloscSubChem, &QLineEdit::editingFinished, this, [this] {
        const QString krotki = EdytorLeku::TekstKalkulatora(ui->AdvEditIloscSubChem->text());
        if (!krotki.isEmpty() && krotki != ui->AdvEditIloscSubChem->text()) {
            ui->AdvEditIloscSubChem->setText(krotki);
        }
    });
    // Each of the three boxes only refreshes the date picker and its shift button, which depend on
    // the first box alone.
    for (QCheckBox *pole :
         {ui->AdvOfficeCheckBoxDataRealizacji, ui->AdvOfficeCheckBoxWazna365, ui->AdvOfficeCheckBoxNieZamieniac}) {
        connect(pole, &QCheckBox::clicked, this, &TFormDaneLeku::AdvOfficeCheckBoxDataRealizacjiClick);
    }
    connect(ui->SpeedButtonDataRealizacjiPrzesun,
            &QToolButton::clicked,
            this,
            &TFormDaneLeku::SpeedButtonDataRealizacjiPrzesunClick);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormDaneLeku::SpeedButton1Click);

    connect(ui->AdvEditSurowiecSzukaj, &QLineEdit::textChanged, this, &TFormDaneLeku::AdvEditSurowiecSzukajChange);
    connect(ui->ListBoxLookup, &QListWidget::itemDoubleClicked, this, &TFormDaneLeku::ListBoxLookupWybierz);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormDaneLeku::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormDaneLeku::Button1Click);
    // Button3 removes the current row and ButtonUsunZlisty removes every row, each after a
    // question.
    connect(ui->Button3, &QPushButton::clicked, this, [this] { ButtonUsunZlistyClick(false); });
    connect(ui->ButtonUsunZlisty, &QPushButton::clicked, this, [this] { ButtonUsunZlistyClick(true); });
}

TFormDaneLeku::~TFormDaneLeku()
{
    // The controls outlive this body; a focused edit losing its focus while they are destroyed must not
    // reach the handlers of a window already half gone.
    ui->AdvEditIloscSubChem->disconnect(this);
}

std::optional<::DaneLeku::Linia> TFormDaneLeku::Dodaj(const QString &typ, const QString &rodzaj,
                                                      const std::optional<wrLekDane> &lek, bool kodPlatnika,
                                                      int slownikDawkowania, ::DaneLeku::ZapisLinii zapis)
{
    // The flags are set before NowaPozycja and before the window shows, where FormActivate and the
    // refund and dosage handlers read m_dane.
    m_dane.JestKodPlatnika = kodPlatnika;
    m_dane.NumerSlownikaDawkowania = slownikDawkowania;
    m_dane.NowaPozycja(typ, rodzaj, std::move(zapis), lek);
    UstawWidocznoscPoRodzaju();
    return Pokaz();
}

std::optional<::DaneLeku::Linia> TFormDaneLeku::Edytuj(const QString &rekord, bool kodPlatnika, int slownikDawkowania,
                                                       ::DaneLeku::ZapisLinii zapis)
{
    // The stored record text is put in m_dane before EdytujPozycje, and the window reads the line
    // back from m_dane when it is prepared.
    m_dane.Rekord.setText(rekord);
    m_dane.JestKodPlatnika = kodPlatnika;
    m_dane.NumerSlownikaDawkowania = slownikDawkowania;
    EdytujPozycje(std::move(zapis));
    return Pokaz();
}

std::optional<::DaneLeku::Linia> TFormDaneLeku::Pokaz()
{
    // exec blocks until done is called; the result is taken from m_dane whichever way the window
    // closed, and only a successful save closes it with mrOk.
    exec();
    return m_dane.Wynik();
}

NameValueList &TFormDaneLeku::DaneLeku()
{
    return m_dane.Rekord;
}

const QString &TFormDaneLeku::ReceptaTyp() const
{
    return m_dane.ReceptaTyp;
}

const QString &TFormDaneLeku::ReceptaRodzaj() const
{
    return m_dane.ReceptaRodzaj;
}

bool TFormDaneLeku::JestKodPlatnika() const
{
    return m_dane.JestKodPlatnika;
}

void TFormDaneLeku::UstawJestKodPlatnika(bool jest)
{
    m_dane.JestKodPlatnika = jest;
}

int TFormDaneLeku::NumerSlownikaDawkowania() const
{
    return m_dane.NumerSlownikaDawkowania;
}

void TFormDaneLeku::UstawNumerSlownikaDawkowania(int numer)
{
    m_dane.NumerSlownikaDawkowania = numer;
}

bool TFormDaneLeku::Zapisano() const
{
    return m_dane.Zapisano;
}

bool TFormDaneLeku::TrybEdycji() const
{
    return m_dane.TrybEdycji;
}

bool TFormDaneLeku::RpwMozliwa() const
{
    return m_dane.RpwMozliwa();
}

bool TFormDaneLeku::Wypelnianie() const
{
    // True only while WczytajWybranyLek resets the substance amount to "0".
    return m_wypelnianie;
}

bool TFormDaneLeku::DoPrzygotowania() const
{
    return m_dane.DoPrzygotowania;
}

bool TFormDaneLeku::JestRodzaj(QChar rodzaj) const
{
    return m_dane.JestRodzaj(rodzaj);
}

void TFormDaneLeku::UstawPlikSurowcow(const QString &sciezka)
{
    m_plikSurowcow = sciezka;
    // Dropping the cached list makes the next Surowce call read the new file.
    m_surowce.reset();
}

void TFormDaneLeku::NowaPozycja(const QString &typ, const QString &rodzaj, ::DaneLeku::ZapisLinii zapis)
{
    // Unlike Dodaj this does not show the window; the controls are filled at the next show.
    m_dane.NowaPozycja(typ, rodzaj, std::move(zapis));
    UstawWidocznoscPoRodzaju();
}

void TFormDaneLeku::EdytujPozycje(::DaneLeku::ZapisLinii zapis)
{
    m_dane.EdytujPozycje(std::move(zapis));
    UstawWidocznoscPoRodzaju();
}

void TFormDaneLeku::reject()
{
    done(mrCancel);
}

void TFormDaneLeku::UstawWidocznoscPoRodzaju()
{
    // Called from Dodaj, NowaPozycja and EdytujPozycje, so these three controls are set before the
    // window shows.
    const EdytorLeku::Widocznosc w = EdytorLeku::PoRodzaju(m_dane.ReceptaRodzaj);
    ui->AdvOfficeCheckBoxWazna365->setVisible(w.wazna365);
    ui->PanelDawka->setVisible(w.dawka);
    ui->AdvOfficeCheckBoxNieZamieniac->setVisible(w.nieZamieniac);
}

void TFormDaneLeku::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base handler runs first, then FormActivate on every show, which returns at once unless a
    // new line or an edit is pending.
    FormActivate();
}

void TFormDaneLeku::FormActivate()
{
    // A second show of the same line keeps what was typed, because the flag is cleared at the end
    // of this method.
    if (!m_dane.DoPrzygotowania) {
        return;
    }
    const QString &rodzaj = m_dane.ReceptaRodzaj;
    m_dane.RodzajPokazany = rodzaj;
    const EdytorLeku::Widocznosc w = EdytorLeku::PoRodzaju(rodzaj);

    ui->AdvOfficeCheckBoxRpw->setChecked(m_dane.TypRpw());
    ui->AdvComboBoxRodzajRecepty->setCurrentIndex(0);
    ui->PanelInformacjaDlaOsobyWydajacej->setVisible(w.informacja);
    ui->AdvOfficeCheckBoxPsychotrop->setChecked(false);
    ui->ButtonSlownikLekow->setVisible(w.slownik);

    {
        // Blocking the payer combo keeps the refund handler from running while the panels are
        // reset one by one.
        const QSignalBlocker b1(ui->AdvOfficeComboBoxPowod);
        const QSignalBlocker b2(ui->AdvComboBoxTypDokumetu);
        ui->PanelPowod->hide();
        ui->AdvOfficeComboBoxPowod->setCurrentIndex(-1);
        ui->AdvOfficeCheckBoxWazna365->setChecked(false);
        ui->AdvOfficeCheckBoxNieZamieniac->setChecked(false);
        ui->AdvEditNumerDokumentu->clear();
        ui->PanelNumerDokumentu->hide();
        ui->AdvOfficeComboBoxDawkowanie->clear();
        ui->PanelUprawnienia->hide();
        ui->AdvComboBoxTypDokumetu->setCurrentIndex(0);
        ui->PanelTypDokumetu->hide();
    }

    setWindowTitle(w.tytul);

    QTabWidget *strony = ui->PageControlDaneRecepty;
    const int dane = strony->indexOf(ui->TabSheetLekWyrob);
    const int receptura = strony->indexOf(ui->TabSheetReceptura);
    strony->setTabVisible(dane, !w.zakladkaReceptury);
    strony->setTabVisible(receptura, w.zakladkaReceptury);
    strony->setCurrentIndex(w.zakladkaReceptury ? receptura : dane);
    if (w.zakladkaReceptury) {
        QTableView *siatka = ui->AdvStringGridDane;
        // The first column gets the grid width less 270 and the others fixed widths; a grid 700 px
        // wide gives the first column 430.
        const QList<int> szerokosci = {siatka->width() - 270, 80, 50, 50, 80};
        for (int k = 0; k < szerokosci.size(); ++k) {
            siatka->setColumnWidth(k, szerokosci.at(k));
        }
        // Ingredients are emptied on each preparation of a recipe line; an edit refills them
        // through UstawKontrolki in WczytajDaneLeku.
        m_skladniki->Wyczysc();
    }

    if (m_dane.TrybEdycji) {
        WczytajDaneLeku();
    } else {
        // A new line starts with today's date, the date box unchecked, and then the drug chosen in
        // the drug base, if any.
        ui->AdvDateTimePickerDataRealizacji->setDate(Clock::today());
        ui->AdvOfficeCheckBoxDataRealizacji->setChecked(false);
        // setChecked does not emit clicked, so the date controls are refreshed by a direct call.
        AdvOfficeCheckBoxDataRealizacjiClick();
        WczytajWybranyLek();
        AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik::Brak);
    }

    // Focus goes to the name only if that edit is both shown and enabled for this kind.
    if (ui->AdvEditNazwa->isVisible() && ui->AdvEditNazwa->isEnabled()) {
        ui->AdvEditNazwa->setFocus();
    }
    m_dane.DoPrzygotowania = false;
}

void TFormDaneLeku::WczytajWybranyLek()
{
    // The controls are read before the amount is reset, so p keeps the mirrored amount that was
    // already there.
    PozycjaLeku p = OdczytajKontrolki();
    // With m_wypelnianie set, the "0" below is not copied into AdvEditIloscSubChemT.
    m_wypelnianie = true;
    ui->AdvEditIloscSubChem->setText(QStringLiteral("0"));
    m_wypelnianie = false;
    const QString komunikat = EdytorLeku::WczytajWybranyLek(p, m_dane.WybranyLek);
    UstawKontrolki(p);
    // A non-empty message from EdytorLeku is shown; the line type it chose is kept and the RPW
    // boxes are worked out again for it.
    if (!komunikat.isEmpty()) {
        DialogService::information(this, komunikat);
        m_dane.ReceptaTyp = p.typ;
        AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik::Brak);
    }
    // UstawKontrolki blocked the refund combos' signals, so the refund panels are brought up to
    // date here.
    AdvOfficeComboBoxOdplatnoscChange();
}

void TFormDaneLeku::WczytajDaneLeku()
{
    const ::DaneLeku::WynikWczytania wynik = m_dane.WczytajDaneLeku();
    const PozycjaLeku &p = wynik.pozycja;
    UstawKontrolki(p);
    // A refunded level opens the panel with "NFZ"; the stored payer and entitlement then
    // replace it while the payer box is shown.
    AdvOfficeComboBoxOdplatnoscChange();
    {
        const QSignalBlocker b1(ui->AdvOfficeComboBoxPowod);
        const QSignalBlocker b2(ui->AdvOfficeComboBoxUprawnienia);
        // The stored reason is restored only for a refunded level; the entitlement is restored in
        // every case.
        if (p.Refundowany()) {
            ui->AdvOfficeComboBoxPowod->setCurrentIndex(p.powod);
        }
        ui->AdvOfficeComboBoxUprawnienia->setCurrentIndex(p.uprawnienia);
    }
    // Second pass: the panels now follow the restored reason and entitlement.
    AdvOfficeComboBoxOdplatnoscChange();
    {
        const QSignalBlocker b(ui->AdvEditNumerDokumentu);
        ui->AdvEditNumerDokumentu->setText(p.numerDokumentu);
    }
    // The checkbox states came from setChecked, which emits no clicked, so the dependent controls
    // are refreshed directly.
    AdvOfficeCheckBoxDataRealizacjiClick();
    AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik::Brak);
    // The warning comes after every control is filled, so it is shown over the complete line.
    if (!wynik.ostrzezenie.isEmpty()) {
        DialogService::warning(this, wynik.ostrzezenie);
    }
}

void TFormDaneLeku::ButtonZapiszClick()
{
    // When EdycjaWToku::Zatwierdz returns false the save stops before anything is read.
    if (!EdycjaWToku::Zatwierdz(this)) {
        return;
    }
    // m_dane checks the controls' values; with no line to save it gives a message and the field to
    // focus.
    const ::DaneLeku::WynikZapisu wynik = m_dane.ButtonZapiszClick(OdczytajKontrolki());
    if (!wynik.zapis) {
        DialogService::information(this, wynik.komunikat);
        UstawFokus(wynik.pole);
        return;
    }
    auto &zapis = m_dane.Zapis();
    // Reloads the controls from the line the store saved; ZapisEdytora::Zakoncz decides whether to
    // call it.
    const auto pokazZapisana = [&] {
        m_dane.WczytajZapisana(zapis.Zapisany());
        WczytajDaneLeku();
    };
    // Only when Zakoncz returns true is the line marked saved and the window closed with mrOk;
    // otherwise it stays open with the user's values.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, zapis, *wynik.zapis), pokazZapisana, &DialogService::error)) {
        m_dane.Zapisana();
        done(mrOk);
    }
}

void TFormDaneLeku::UstawFokus(::DaneLeku::Pole pole)
{
    using P = ::DaneLeku::Pole;
    // Each field of ::DaneLeku::Pole maps to its control; Brak leaves the focus where it is.
    QWidget *cel = nullptr;
    switch (pole) {
    case P::Brak:
        return;
    case P::IloscSubChemT:
        cel = ui->AdvEditIloscSubChemT;
        break;
    case P::Jednostka:
        cel = ui->AdvOfficeComboBoxJednostka;
        break;
    case P::Nazwa:
        cel = ui->AdvEditNazwa;
        break;
    case P::RecepturaIlosc:
        cel = ui->AdvComboBoxRecepturaIlosc;
        break;
    case P::RecepturaJednostka:
        cel = ui->AdvComboBoxRecepturaIloscJednostka;
        break;
    case P::RecepturaOpakowanie:
        cel = ui->ComboBoxRecepturaOpakowaniePostac;
        break;
    case P::RecepturaOpakowanieLiczba:
        cel = ui->AdvComboBoxRecepturaOpakowanieLiczba;
        break;
    case P::RecepturaPodsumowanie:
        cel = ui->AdvComboBoxRecepturaPodsumowanie;
        break;
    case P::Powod:
        cel = ui->AdvOfficeComboBoxPowod;
        break;
    case P::NumerDokumentu:
        cel = ui->AdvEditNumerDokumentu;
        break;
    case P::Dawkowanie:
        cel = ui->AdvOfficeComboBoxDawkowanie;
        break;
    case P::OpakWielkosc:
        cel = ui->AdvEditIOpakWielkosc;
        break;
    case P::OpakJedWielkosc:
        cel = ui->AdvEditIOpakJedWielkosc;
        break;
    case P::Ilosc:
        cel = ui->AdvEditIlosc;
        break;
    case P::Sklad:
        cel = ui->AdvStringGridDane;
        break;
    case P::Odplatnosc:
        cel = ui->AdvOfficeComboBoxOdplatnosc;
        break;
    case P::DataRealizacji:
        cel = ui->AdvDateTimePickerDataRealizacji;
        break;
    }
    PolePoOdmowie::Pokaz(cel);
}

void TFormDaneLeku::ButtonSlownikLekowClick(bool sciezkaEnter)
{
    // Does nothing when FormBazaLekow has no window to offer.
    if (!FormBazaLekow) {
        return;
    }
    const QString nazwa = ui->AdvEditNazwa->text();
    // The name is passed as the search text only on the Enter path and only when non-empty; the
    // button opens the base without one.
    const std::optional<QString> szukaj =
        sciezkaEnter && !nazwa.isEmpty() ? std::optional<QString>(nazwa) : std::nullopt;
    std::optional<wrLekDane> lek = FormBazaLekow->Wybierz(m_dane.TypWyboru(), szukaj, true);
    // When nothing is chosen, the chosen drug and the controls stay as they were.
    if (lek) {
        m_dane.WybranyLek = std::move(lek);
        WczytajWybranyLek();
    }
}

void TFormDaneLeku::AdvOfficeComboBoxOdplatnoscChange()
{
    // The refund state is worked out from the current level text, whether the payer panel is
    // shown, and the reason and entitlement indexes.
    const EdytorLeku::PanelRefundacji r = EdytorLeku::Refundacja(ui->AdvOfficeComboBoxOdplatnosc->currentText(),
                                                                 !ui->PanelPowod->isHidden(),
                                                                 ui->AdvOfficeComboBoxPowod->currentIndex(),
                                                                 ui->AdvOfficeComboBoxUprawnienia->currentIndex());
    // The blockers keep the setCurrentIndex calls below from re-entering this handler.
    const QSignalBlocker b1(ui->AdvOfficeComboBoxPowod);
    const QSignalBlocker b2(ui->AdvOfficeComboBoxUprawnienia);
    ui->PanelPowod->setVisible(r.platnikWidoczny);
    ui->AdvOfficeComboBoxPowod->setCurrentIndex(r.powod);
    ui->AdvOfficeComboBoxUprawnienia->setCurrentIndex(r.uprawnienia);
    ui->PanelUprawnienia->setVisible(r.uprawnieniaWidoczne);
    if (r.wyczyscNumer) {
        ui->AdvEditNumerDokumentu->clear();
    }
    ui->PanelTypDokumetu->setVisible(r.typWidoczny);
    // The document-number panel is re-placed in row 1, in column 1 under the payer or in column 2
    // beside it.
    ui->GridLayoutRefundacja->removeWidget(ui->PanelNumerDokumentu);
    ui->GridLayoutRefundacja->addWidget(ui->PanelNumerDokumentu, 1, r.numerPodPlatnikiem ? 1 : 2);
    ui->PanelNumerDokumentu->setVisible(r.numerWidoczny);
}

void TFormDaneLeku::AdvOfficeCheckBoxRpwClick(EdytorLeku::Klik klik)
{
    // klik names the box the user clicked, or Brak for a refresh made by code.
    const EdytorLeku::StanRpw s = EdytorLeku::Rpw(m_dane.ReceptaRodzaj,
                                                  ui->AdvOfficeCheckBoxRpw->isChecked(),
                                                  ui->AdvOfficeCheckBoxPsychotrop->isChecked(),
                                                  klik);
    ui->AdvOfficeCheckBoxRpw->setVisible(s.rpwWidoczny);
    ui->AdvOfficeCheckBoxPsychotrop->setVisible(s.psychotropWidoczny);
    ui->AdvOfficeCheckBoxRpw->setChecked(s.rpw);
    ui->AdvOfficeCheckBoxPsychotrop->setChecked(s.psychotrop);
    ui->PanelIlosciSubChem->setVisible(s.grupaIlosci);
}

void TFormDaneLeku::AdvEditIloscSubChemChange(const QString &tekst)
{
    if (!m_wypelnianie) {
        // AdvEditIloscSubChemT is the field OdczytajKontrolki reads, so a typed amount reaches the
        // saved line through this copy.
        ui->AdvEditIloscSubChemT->setText(tekst);
    }
}

void TFormDaneLeku::AdvOfficeCheckBoxDataRealizacjiClick()
{
    const bool zaznaczone = ui->AdvOfficeCheckBoxDataRealizacji->isChecked();
    // When unchecked the date is hidden but still read by OdczytajKontrolki; p.dataRealizacji
    // carries the checkbox state.
    ui->AdvDateTimePickerDataRealizacji->setVisible(zaznaczone);
    ui->SpeedButtonDataRealizacjiPrzesun->setVisible(zaznaczone);
}

void TFormDaneLeku::SpeedButtonDataRealizacjiPrzesunClick()
{
    QToolButton *przycisk = ui->SpeedButtonDataRealizacjiPrzesun;
    // The menu opens at the button's bottom-left corner.
    PopupMenuDaty->popup(przycisk->mapToGlobal(przycisk->rect().bottomLeft()));
}

void TFormDaneLeku::N6miesicy1Click(int miesiace)
{
    // Counted from today, not from the date shown: choosing 3 twice gives the same date both
    // times.
    ui->AdvDateTimePickerDataRealizacji->setDate(EdytorLeku::DataPlusMiesiace(Clock::today(), miesiace));
}

void TFormDaneLeku::SpeedButton1Click()
{
    if (!FormSlownikWybor) {
        return;
    }
    QLineEdit *dawkowanie = ui->AdvOfficeComboBoxDawkowanie;
    const TFormSlownikWybor::Wybor wybor = FormSlownikWybor->WybierzZeSlownika(
        false, m_dane.SlownikDawkowania(), QStringLiteral("Dawkowanie"), dawkowanie);
    // The dosage field is written only when the choice is confirmed.
    if (wybor.zatwierdzony) {
        TFormSlownikWybor::WpiszWybor(wybor, dawkowanie);
    }
}

bool TFormDaneLeku::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only key presses are handled here; every other event goes to the base filter.
    if (zdarzenie->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
    auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
    // Shortcuts come first, so F5 and the arrow moves work in every filtered control.
    if (FormShortCut(klawisz)) {
        return true;
    }
    const bool enter = klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
    // Enter in the name, document-number or dosage field opens the drug base with the name as its
    // search text.
    if (enter
        && (obiekt == ui->AdvEditNazwa || obiekt == ui->AdvEditNumerDokumentu
            || obiekt == ui->AdvOfficeComboBoxDawkowanie)) {
        ButtonSlownikLekowClick(true);
        return true;
    }
    if (enter && obiekt == ui->ListBoxLookup) {
        ListBoxLookupWybierz();
        return true;
    }
    // Delete in the grid asks about and removes all rows, not only the current one.
    if (klawisz->key() == Qt::Key_Delete && obiekt == ui->AdvStringGridDane) {
        ButtonUsunZlistyClick(true);
        return true;
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool TFormDaneLeku::FormShortCut(QKeyEvent *klawisz)
{
    // The package-count key handler gets the first say over every key.
    if (ZmienIloscOpakowanKlawiszem(*klawisz, focusWidget(), ui->AdvEditIlosc)) {
        return true;
    }
    switch (klawisz->key()) {
    case Qt::Key_F5:
        if (ui->ButtonZapisz->isEnabled()) {
            ui->ButtonZapisz->click();
        }
        // F5 is taken even when saving is disabled, so it never reaches the focused control.
        return true;
    case Qt::Key_Down:
        if (ui->AdvEditSurowiecSzukaj->hasFocus() && ui->ListBoxLookup->isVisible()) {
            ui->ListBoxLookup->setFocus();
            return true;
        }
        return false;
    case Qt::Key_Up:
        // Up leaves the list only from its first row, and puts the caret at the end of the search
        // text without a selection.
        if (ui->ListBoxLookup->hasFocus() && ui->ListBoxLookup->currentRow() == 0) {
            ui->AdvEditSurowiecSzukaj->setFocus();
            ui->AdvEditSurowiecSzukaj->deselect();
            ui->AdvEditSurowiecSzukaj->end(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

const QList<Receptura::Surowiec> &TFormDaneLeku::Surowce()
{
    // The list is read once per path; UstawPlikSurowcow resets it.
    if (!m_surowce) {
        Rezultat<QList<Receptura::Surowiec>> lista = Receptura::WczytajPlik(m_plikSurowcow);
        if (!lista) {
            DialogService::error(this, lista.blad());
        }
        // A list that cannot be read is told once; the ingredients are then added as free text.
        m_surowce = lista ? std::move(lista).wartosc() : QList<Receptura::Surowiec>();
    }
    return *m_surowce;
}

void TFormDaneLeku::AdvEditSurowiecSzukajChange(const QString &tekst)
{
    QListWidget *lista = ui->ListBoxLookup;
    // An empty search hides the list and leaves its old items, which the next non-empty text
    // replaces.
    lista->setVisible(!tekst.isEmpty());
    if (tekst.isEmpty()) {
        return;
    }
    lista->clear();
    lista->addItems(Receptura::Szukaj(Surowce(), tekst));
    if (lista->count() > 0) {
        // The first match becomes current, so Enter in the list takes it at once.
        lista->setCurrentRow(0);
    }
}

void TFormDaneLeku::ListBoxLookupWybierz()
{
    // A double click or Enter adds only when an item is current.
    if (ui->ListBoxLookup->currentItem()) {
        Button2Click();
    }
}

void TFormDaneLeku::Button2Click()
{
    QListWidget *lista = ui->ListBoxLookup;
    QLineEdit *szukaj = ui->AdvEditSurowiecSzukaj;
    if (lista->isVisible() && lista->currentItem()) {
        // The search edit is blocked so that copying the chosen text does not refill and reshow
        // the list.
        const QSignalBlocker b(szukaj);
        szukaj->setText(lista->currentItem()->text());
        lista->hide();
    }
    // Receptura::Dodaj builds an ingredient from the search text; with none, the user is told and
    // the search keeps its text.
    const std::optional<PozycjaLeku::Skladnik> skladnik = Receptura::Dodaj(Surowce(), szukaj->text());
    if (!skladnik) {
        DialogService::information(this, Receptura::kBrakNazwy);
        szukaj->setFocus();
        return;
    }
    // The insert makes the new row current through rowsInserted; clearing the search then hides
    // the list.
    m_skladniki->Dodaj(*skladnik);
    szukaj->clear();
    szukaj->setFocus();
}

void TFormDaneLeku::Button1Click()
{
    if (!FormZalecenia) {
        return;
    }
    const std::optional<QString> sklad = FormZalecenia->WpiszSklad();
    if (!sklad) {
        return;
    }
    const Receptura::Tekst tekst = Receptura::Rozbierz(*sklad);
    // Each added ingredient becomes current in turn, so the last one ends selected.
    for (const PozycjaLeku::Skladnik &s : tekst.skladniki) {
        m_skladniki->Dodaj(s);
    }
    if (tekst.podsumowanie) {
        // The summary field is set only when the parsed text has one.
        ListaPola::Ustaw(ui->AdvComboBoxRecepturaPodsumowanie, *tekst.podsumowanie);
    }
}

void TFormDaneLeku::ButtonUsunZlistyClick(bool wszystko)
{
    // With no rows no question is asked.
    if (m_skladniki->rowCount() == 0) {
        return;
    }
    if (!DialogService::ZapytajTakNie(wszystko ? Receptura::kUsunWszystko : Receptura::kUsunWiersz, 1)) {
        return;
    }
    if (wszystko) {
        m_skladniki->Wyczysc();
    } else {
        // The current row is removed and rowsRemoved then makes a neighbour current.
        m_skladniki->Usun(ui->AdvStringGridDane->currentIndex().row());
    }
}

void TFormDaneLeku::UstawBiezacySkladnik(int wiersz)
{
    const int wiersze = m_skladniki->rowCount();
    if (wiersze == 0) {
        return;
    }
    QTableView *siatka = ui->AdvStringGridDane;
    const QModelIndex biezacy =
        m_skladniki->index(std::clamp(wiersz, 0, wiersze - 1), std::max(siatka->currentIndex().column(), 0));
    siatka->selectionModel()->setCurrentIndex(biezacy, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

PozycjaLeku TFormDaneLeku::OdczytajKontrolki() const
{
    PozycjaLeku p;
    p.typ = m_dane.ReceptaTyp;
    p.rodzaj = m_dane.ReceptaRodzaj;
    p.rpw = ui->AdvOfficeCheckBoxRpw->isChecked();
    // isHidden reads each box's own hidden flag, so it is right even before the window is shown.
    p.rpwWidoczny = !ui->AdvOfficeCheckBoxRpw->isHidden();
    p.psychotrop = ui->AdvOfficeCheckBoxPsychotrop->isChecked();
    p.psychotropWidoczny = !ui->AdvOfficeCheckBoxPsychotrop->isHidden();
    p.rodzajRecepty = ui->AdvComboBoxRodzajRecepty->currentIndex();
    p.iloscSubChemT = ui->AdvEditIloscSubChemT->text();
    p.jednostka = ui->AdvOfficeComboBoxJednostka->currentText();
    p.ean = ui->AdvEditEAN->text();
    p.nazwa = ui->AdvEditNazwa->text();
    p.postac = ui->AdvEditPostac->text();
    p.dawka = ui->AdvEditDawka->text();
    p.opakWielkosc = ui->AdvEditIOpakWielkosc->text();
    p.opakJedWielkosc = ui->AdvEditIOpakJedWielkosc->text();
    p.ilosc = ui->AdvEditIlosc->text();
    p.dawkowanie = ui->AdvOfficeComboBoxDawkowanie->text();
    p.odplatnosc = ui->AdvOfficeComboBoxOdplatnosc->currentText();
    p.powod = ui->AdvOfficeComboBoxPowod->currentIndex();
    // No entitlement selected (-1) is stored as 0.
    p.uprawnienia = std::max(0, ui->AdvOfficeComboBoxUprawnienia->currentIndex());
    p.numerDokumentu = ui->AdvEditNumerDokumentu->text();
    p.typDokumentu = ui->AdvComboBoxTypDokumetu->currentIndex();
    // A checked 365-day box counts only when the kind shows it.
    p.wazna365 = ui->AdvOfficeCheckBoxWazna365->isChecked() && !ui->AdvOfficeCheckBoxWazna365->isHidden();
    p.nieZamieniac = ui->AdvOfficeCheckBoxNieZamieniac->isChecked();
    p.dataRealizacji = ui->AdvOfficeCheckBoxDataRealizacji->isChecked();
    p.data = ui->AdvDateTimePickerDataRealizacji->date();
    p.informacjaDlaOsobyWydajacej = ui->AdvEditInformacjaDlaOsobyWydajacej->text();
    p.recepturaIlosc = ui->AdvComboBoxRecepturaIlosc->currentText();
    p.recepturaJednostka = ui->AdvComboBoxRecepturaIloscJednostka->currentText();
    p.recepturaOpakowanie = ui->ComboBoxRecepturaOpakowaniePostac->currentText();
    p.recepturaOpakowanieIlosc = ui->AdvComboBoxRecepturaOpakowanieLiczba->currentText();
    p.recepturaPodsumuj = ui->AdvComboBoxRecepturaPodsumowanie->currentText();
    p.skladniki = m_skladniki->Skladniki();
    return p;
}

void TFormDaneLeku::UstawKontrolki(const PozycjaLeku &p)
{
    // The refund combos are blocked so their handler does not run while only some fields are set;
    // the callers run it afterwards.
    const QSignalBlocker b1(ui->AdvOfficeComboBoxOdplatnosc);
    const QSignalBlocker b2(ui->AdvOfficeComboBoxPowod);
    const QSignalBlocker b3(ui->AdvOfficeComboBoxUprawnienia);
    m_dane.ReceptaTyp = p.typ;
    ui->AdvOfficeCheckBoxRpw->setChecked(p.rpw);
    ui->AdvOfficeCheckBoxPsychotrop->setChecked(p.psychotrop);
    ui->AdvComboBoxRodzajRecepty->setCurrentIndex(p.rodzajRecepty);
    ui->AdvEditIloscSubChemT->setText(p.iloscSubChemT);
    ListaPola::Ustaw(ui->AdvOfficeComboBoxJednostka, p.jednostka);
    ui->AdvEditEAN->setText(p.ean);
    ui->AdvEditNazwa->setText(p.nazwa);
    ui->AdvEditPostac->setText(p.postac);
    ui->AdvEditDawka->setText(p.dawka);
    ui->AdvEditIOpakWielkosc->setText(p.opakWielkosc);
    ui->AdvEditIOpakJedWielkosc->setText(p.opakJedWielkosc);
    ui->AdvEditIlosc->setText(p.ilosc);
    ui->AdvOfficeComboBoxDawkowanie->setText(p.dawkowanie);
    // A level text not among the items gives findText -1, which leaves no level selected.
    ui->AdvOfficeComboBoxOdplatnosc->setCurrentIndex(ui->AdvOfficeComboBoxOdplatnosc->findText(p.odplatnosc));
    ui->AdvComboBoxTypDokumetu->setCurrentIndex(p.typDokumentu);
    ui->AdvOfficeCheckBoxWazna365->setChecked(p.wazna365);
    ui->AdvOfficeCheckBoxNieZamieniac->setChecked(p.nieZamieniac);
    ui->AdvOfficeCheckBoxDataRealizacji->setChecked(p.dataRealizacji);
    // A line with no valid date shows today.
    ui->AdvDateTimePickerDataRealizacji->setDate(p.data.isValid() ? p.data : Clock::today());
    ui->AdvEditInformacjaDlaOsobyWydajacej->setText(p.informacjaDlaOsobyWydajacej);
    ListaPola::Ustaw(ui->AdvComboBoxRecepturaIlosc, p.recepturaIlosc);
    ListaPola::Ustaw(ui->AdvComboBoxRecepturaIloscJednostka, p.recepturaJednostka);
    ListaPola::Ustaw(ui->ComboBoxRecepturaOpakowaniePostac, p.recepturaOpakowanie);
    ListaPola::Ustaw(ui->AdvComboBoxRecepturaOpakowanieLiczba, p.recepturaOpakowanieIlosc);
    ListaPola::Ustaw(ui->AdvComboBoxRecepturaPodsumowanie, p.recepturaPodsumuj);
    m_skladniki->Ustaw(p.skladniki);
}
