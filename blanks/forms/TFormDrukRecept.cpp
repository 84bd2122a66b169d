/*
 * Dialog over a DrukRecept object (logika_) that owns the table model, the list filter and the
 * database work. Each handler reads widgets into logika_'s filter or settings, calls logika_, and
 * then refills the list through OdswiezListeZestawow, which reselects a set by its id rather than
 * by row. Settings are loaded from gKonfiguracja.Recepta and gOpcjeDrukuBlankietow each time the
 * dialog is shown. They are written back on close and again before a print run. Button states come
 * from logika_ on every selection change. A print run goes through DrukZestawow, and its outcome
 * feeds PoWydruku, which marks the printed sets. New and edited sets go through FormReceptyZakres,
 * and imported ones through ImportZestawow.
 */
#include "blanks/forms/TFormDrukRecept.h"

#include "blanks/DrukZestawow.h"
#include "blanks/GeometriaArkusza.h"
#include "blanks/ImportZestawow.h"
#include "blanks/TFormPrzelew.h"
#include "blanks/forms/OknaImportuZestawow.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/Globals.h"
#include "data/SL_Miejsca.h"
#include "data/TDataModuleFak.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/TWaitCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/KolumnyTabeli.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/PlikNumerow.h"
#include "registers/forms/PlikNumerowXML.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "ui_TFormDrukRecept.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

OknoNaZadanie<TFormDrukRecept> FormDrukRecept;

namespace {

// The panel's colour lives in its "kolor" dynamic property, so reading it never parses the style
// sheet. A panel never given a colour yields an invalid QColor.
QColor kolorPanelu(const QPushButton *panel)
{
    return panel->property("kolor").value<QColor>();
}

// Keeps the stored property and the visible background in step. Every colour change on the
// settings page goes through here.
void ustawKolorPanelu(QPushButton *panel, const QColor &kolor)
{
    panel->setProperty("kolor", kolor);
    panel->setStyleSheet(QStringLiteral("background-color: %1;").arg(kolor.name()));
}

// True only for Yes, which is also the default button. No, Cancel and closing the box all count as
// a refusal.
bool tak(QWidget *okno, const QString &pytanie)
{
    return DialogService::ask(okno,
                              QStringLiteral("Uwaga"),
                              pytanie,
                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                              DialogService::Yes)
           == DialogService::Yes;
}

} // namespace

TFormDrukRecept::TFormDrukRecept(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormDrukRecept>())
    , logika_(std::make_unique<DrukRecept>(*DataModuleFak))
{
    ui->setupUi(this);
    QTableView *lista = ui->ListViewZestawy;
    // The view shows logika_'s own model, so any refill done by logika_ appears here without
    // resetting the model on the view.
    lista->setModel(&logika_->Model());
    lista->setFont(QFont(QStringLiteral("Tahoma")));
    lista->verticalHeader()->setVisible(false);
    lista->setWordWrap(false);
    // The minimum section size is lowered first so that column 0 can really be squeezed to one
    // pixel. Without it the header would clamp the width.
    lista->horizontalHeader()->setMinimumSectionSize(1);
    lista->setColumnWidth(0, 1);
    KolumnyTabeli::UstawSzerokosci(*lista, {-1, 40, 85, 110, 110, 170, 170, -1, 60, 120});
    KolumnyTabeli::PodpowiedziUcietych(*lista);
    ui->AdvComboBoxSort->setCurrentIndex(1);
    ui->BitBtn4->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *kopiuj = PopupMenu1->addAction(QStringLiteral("Kopiuj dane zestawu /bez numerów recept/"));
    // PopupMenu1Popup finds this action by its object name to enable it for single selections, so
    // the name must stay as it is.
    kopiuj->setObjectName(QStringLiteral("Kopiujdanezestawubeznumerwrecept1"));
    PopupMenu1->addSeparator();
    QAction *wklejSw = PopupMenu1->addAction(
        QStringLiteral("Wklej tylko dane świadczeniodawcy do zaznaczonych zestawów /bez numerów recept/ "));
    wklejSw->setObjectName(QStringLiteral("Wklej1"));
    QAction *wklejLek = PopupMenu1->addAction(
        QStringLiteral("Wklej tylko dane lekarza do zaznaczonych zestawów /bez numerów recept/ "));
    wklejLek->setObjectName(QStringLiteral("Wklejdanewiadczeniodawcydozaznaczonychzestawwbeznumerwrecept1"));

    // The margins of the automatic blank geometry.
    PopupMenuAutoParametry = new QMenu(this);
    PopupMenuAutoParametry->setObjectName(QStringLiteral("PopupMenuAutoParametry"));
    const std::pair<const char *, int> marginesy[] = {{"Receptyzmarginesem3mm1", 3},
                                                      {"Receptyzmarginesem3mm2", 4},
                                                      {"Receptyzmarginesem5mm1", 5},
                                                      {"Receptyzmarginesem6mm1", 6}};
    // Each action passes its own millimetre value to Receptyzmarginesem6mm1Click. The init-capture
    // copies the bound value, because a structured binding can be captured by name only from C++20
    // on.
    for (const auto &[nazwa, mm] : marginesy) {
        QAction *a = PopupMenuAutoParametry->addAction(QStringLiteral("Recepty z marginesem %1 mm").arg(mm));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty("Tag", mm);
        connect(a, &QAction::triggered, this, [this, mm = mm] { Receptyzmarginesem6mm1Click(mm); });
    }
    ui->AdvGlowButtonSzablon->setMenu(PopupMenuAutoParametry);

    // Every selection change recomputes the enabled command buttons and the model's highlighted
    // rows.
    connect(lista->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormDrukRecept::ListViewZestawySelectItem);
    // A double-click reaches ButtonEdytujClick even when the edit button is disabled; that handler
    // checks the button state itself.
    connect(lista, &QAbstractItemView::doubleClicked, this, &TFormDrukRecept::ButtonEdytujClick);
    // The menu entries are enabled for the current selection before the menu opens. The point
    // arrives in viewport coordinates, hence the mapping through the viewport.
    connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1Popup();
        PopupMenu1->popup(ui->ListViewZestawy->viewport()->mapToGlobal(p));
    });
    connect(kopiuj, &QAction::triggered, this, &TFormDrukRecept::Kopiujdanezestawubeznumerwrecept1Click);
    connect(wklejSw, &QAction::triggered, this, [this] { Wklej(true); });
    connect(wklejLek, &QAction::triggered, this, [this] { Wklej(false); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormDrukRecept::Wyszukaj);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormDrukRecept::BitBtn3Click);
    for (QLineEdit *e : {ui->AdvEditLekNAz, ui->AdvEditSw})
        connect(e, &QLineEdit::returnPressed, this, &TFormDrukRecept::Wyszukaj);
    // activated fires only on a user's choice, not on setCurrentIndex. Programmatic changes in
    // FormActivate and BitBtn3Click therefore do not start a second search.
    for (QComboBox *c : {ui->AdvComboBoxData, ui->AdvComboBoxWydruk, ui->AdvComboBoxSort})
        connect(c, &QComboBox::activated, this, &TFormDrukRecept::Wyszukaj);
    connect(ui->ButtonZestawy, &QPushButton::clicked, this, &TFormDrukRecept::DrukujZestawy);
    connect(ui->AdvComboBoxLiczbaRecept, &QComboBox::activated, this, &TFormDrukRecept::AdvComboBoxLiczbaReceptChange);
    connect(ui->ButtonUsun, &QPushButton::clicked, this, &TFormDrukRecept::ButtonUsunClick);
    connect(ui->ButtonEdytuj, &QPushButton::clicked, this, &TFormDrukRecept::ButtonEdytujClick);
    connect(ui->ButtonPodziel, &QPushButton::clicked, this, &TFormDrukRecept::ButtonPodzielClick);
    // Both buttons share one handler and differ only in the integer in their "Tag" property. A
    // button without that property passes 0.
    for (QPushButton *b : {ui->ButtonWydrukowany, ui->ButtonOdblokuj})
        connect(b, &QPushButton::clicked, this, [this, b] { ZaznaczJakoWydrukowany(b->property("Tag").toInt()); });
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, [this] { ReceptyKodowaneClick(DrukRecept::Kodowane); });
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormDrukRecept::ck);
    connect(ui->AdvGlowButtonReceptyNieKodowaneRP, &QPushButton::clicked, this, [this] {
        ReceptyKodowaneClick(DrukRecept::NiekodowaneRp);
    });
    connect(ui->AdvGlowButtonReceptyNieKodowaneRpw, &QPushButton::clicked, this, [this] {
        ReceptyKodowaneClick(DrukRecept::NiekodowaneRpw);
    });
    // The three colour panels share one handler, which finds the clicked panel through sender().
    for (QPushButton *p : {ui->PanelKolorSw, ui->PanelKolorLekarz, ui->PanelKolorStopka})
        connect(p, &QPushButton::clicked, this, &TFormDrukRecept::PanelKolorStopkaClick);
    for (QPushButton *b : {ui->BitBtn2, ui->BitBtn4})
        connect(b, &QPushButton::clicked, this, &TFormDrukRecept::BitBtn2Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TFormDrukRecept::Button4Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TFormDrukRecept::BazaSwiadczeniodawcow);
    connect(ui->Button10, &QPushButton::clicked, this, [this] { ui->PageControl1->setCurrentIndex(1); });
    connect(ui->Button11, &QPushButton::clicked, this, [this] { ui->PageControl1->setCurrentIndex(0); });
    connect(
        ui->AdvOfficeCheckBoxRysujLinie, &QCheckBox::toggled, this, &TFormDrukRecept::AdvOfficeCheckBoxRysujLinieClick);
    connect(ui->AdvOfficeCheckBoxDrukuNumerPWZ,
            &QCheckBox::toggled,
            this,
            &TFormDrukRecept::AdvOfficeCheckBoxDrukuNumerPWZClick);
    // Button states start from a default Przyciski. ListViewZestawySelectItem replaces them once
    // the selection changes.
    ustawPrzyciski({});
}

TFormDrukRecept::~TFormDrukRecept() = default;

// FormActivate runs on every show, so settings and the list are reloaded from the globals each
// time the dialog opens.
void TFormDrukRecept::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// done is reached by accept, reject, Escape and the close button alike. Settings are therefore
// saved however the dialog ends, before it hides.
void TFormDrukRecept::done(int wynik)
{
    FormClose();
    QDialog::done(wynik);
}

void TFormDrukRecept::FormActivate()
{
    // The stored folder of number files is normalised by FolderPlikowNumerow and written back
    // before anything else reads it.
    gKonfiguracja.Recepta.ReceptyPath =
        DrukRecept::FolderPlikowNumerow(gKonfiguracja.Recepta.ReceptyPath, gKonfiguracja.Foldery);
    pokazUstawienia(UstawieniaDrukuRecept::Biezace(gKonfiguracja.Recepta, gOpcjeDrukuBlankietow));
    const int okres = logika_->ZapamietanyOkres;
    // The remembered period is used only if it indexes an existing entry. For example, a stored 5
    // with four entries, or a negative value, falls back to the last seven days.
    ui->AdvComboBoxData->setCurrentIndex(
        okres >= 0 && okres < ui->AdvComboBoxData->count() ? okres : ZestawyListaWBazie::Ostatnie7Dni);
    // toggled fires only when setChecked changes the state. These calls therefore resync the
    // dependent check boxes with the values just loaded.
    AdvOfficeCheckBoxRysujLinieClick();
    AdvOfficeCheckBoxDrukuNumerPWZClick();
    // -1 asks for no particular set, so the list selects its first row.
    OdswiezListeZestawow(-1);
}

void TFormDrukRecept::FormClose()
{
    Ustawienia().ZapiszPrzyZamknieciu(gKonfiguracja.Recepta, gOpcjeDrukuBlankietow);
    // Kept in logika_, which lives as long as the dialog object, so the next FormActivate can
    // restore the period.
    logika_->ZapamietanyOkres = ui->AdvComboBoxData->currentIndex();
}

void TFormDrukRecept::pokazUstawienia(const UstawieniaDrukuRecept &u)
{
    // Must stay the mirror of Ustawienia(). Every widget written here is read back there, so a
    // field added to one side needs the other. Some values sit in u itself and some in u.opcje.
    const OpcjeDrukuBlankietow &o = u.opcje;
    ui->AdvEditRecSzer->setValue(o.RecSzer);
    ui->AdvEditRecWys->setValue(o.RecWys);
    ui->AdvEditWysRamkaDaneLekarz->setValue(o.WysRamkaDaneLekarz);
    ui->AdvEditOdstepStopka->setValue(o.OdstepStopka);
    ui->AdvEditWysRamkaPacjent->setValue(o.WysRamkaPacjent);
    ui->AdvEditZwiekszRamkeDaneLekarza->setValue(o.ZwiekszRamkeDaneLekarza);
    ui->AdvEditWysRamkaSwiadczeniodawca->setValue(o.WysRamkaSwiadczeniodawca);
    ui->AdvEditOdstepRegon->setValue(o.OdstepRegon);
    ui->AdvEditWysRamkaDataWystawienia->setValue(o.WysRamkaDataWystawienia);
    ui->AdvEditSzerRamkaOddzial->setValue(o.SzerRamkaOddzial);
    ui->AdvEditWysokoscPolaNaLek->setValue(o.WysokoscPolaNaLek);
    ui->AdvEditWysokoscPolaNaLekOdstep->setValue(o.WysokoscPolaNaLekOdstep);
    ui->AdvEditRecMargX->setValue(o.RecMargX);
    ui->AdvEditRecMargY->setValue(o.RecMargY);
    ui->AdvEditOdstep->setValue(o.Odstep);
    ui->AdvEditPrzesuniecieDolnejLiniiRecept->setValue(o.PrzesuniecieDolnejLiniiRecept);
    ui->AdvOfficeCheckBoxRamka->setChecked(u.ReceptyRamka);
    ui->AdvOfficeCheckBoxRysujLinie->setChecked(u.ReceptyElementyGraf);
    ui->AdvOfficeCheckBoxPogrubioneLinie->setChecked(u.ReceptyDrukujPogrubioneLinie);
    ui->AdvOfficeCheckBoxLiniePodzialu->setChecked(u.ReceptyLiniePodzialow);
    ui->AdvOfficeCheckBoxDrukujOddzial->setChecked(o.DrukujOddzial);
    ui->AdvOfficeCheckBoxCentrujSwiadcz->setChecked(u.CentrujNaglowek);
    ui->AdvOfficeCheckBoxDrukujPESEL->setChecked(o.DrukujPESEL);
    ui->AdvOfficeCheckBoxDrukuNumerPWZ->setChecked(o.DrukujNumerPWZ);
    ui->AdvOfficeCheckBoxDrukujKodPWZ_REGON_ZAKOD->setChecked(o.DrukujKodPWZ_REGON_ZAKOD);
    ustawKolorPanelu(ui->PanelKolorSw, o.KolorSw);
    ustawKolorPanelu(ui->PanelKolorLekarz, o.KolorLekarz);
    ustawKolorPanelu(ui->PanelKolorStopka, o.KolorStopka);
    ui->AdvEditPrefiksPWZ->setText(o.PrefiksPWZ);
    ui->AdvEditPrefiksTELEFON->setText(o.PrefiksTELEFON);
    ui->AdvComboBoxLiczbaRecept->setCurrentIndex(u.ReceptyLiczba);
    ui->AdvOfficeCheckBoxPokwitowanie->setChecked(u.DrukujPokwitowanie);
    ui->AdvComboBoxLiczbaReceptWBloczku->setCurrentIndex(o.LiczbaReceptWBloczku);
    ui->AdvComboBoxNumeracjaBloczkow->setCurrentIndex(o.NumeracjaBloczkow);
    ui->AdvOfficeCheckBoxStosCombo->setCurrentIndex(u.ReceptyStos);
    ui->AdvComboBoxOkladkaBloczka->setCurrentIndex(o.OkladkaBloczka);
    ui->AdvEditStopka1->setText(u.ReceptyStopka);
    ui->AdvEditStopka2->setText(o.Stopka2);
    ui->AdvComboBoxWysokosc->setCurrentIndex(o.WielkoscCzcionkiStopki);
}

UstawieniaDrukuRecept TFormDrukRecept::Ustawienia() const
{
    // Starts from the stored settings, so any field this page does not show keeps its stored
    // value. Nothing is written to the globals here.
    UstawieniaDrukuRecept u = UstawieniaDrukuRecept::Biezace(gKonfiguracja.Recepta, gOpcjeDrukuBlankietow);
    OpcjeDrukuBlankietow &o = u.opcje;
    o.RecSzer = ui->AdvEditRecSzer->value();
    o.RecWys = ui->AdvEditRecWys->value();
    o.WysRamkaDaneLekarz = ui->AdvEditWysRamkaDaneLekarz->value();
    o.OdstepStopka = ui->AdvEditOdstepStopka->value();
    o.WysRamkaPacjent = ui->AdvEditWysRamkaPacjent->value();
    o.ZwiekszRamkeDaneLekarza = ui->AdvEditZwiekszRamkeDaneLekarza->value();
    o.WysRamkaSwiadczeniodawca = ui->AdvEditWysRamkaSwiadczeniodawca->value();
    o.OdstepRegon = ui->AdvEditOdstepRegon->value();
    o.WysRamkaDataWystawienia = ui->AdvEditWysRamkaDataWystawienia->value();
    o.SzerRamkaOddzial = ui->AdvEditSzerRamkaOddzial->value();
    o.WysokoscPolaNaLek = ui->AdvEditWysokoscPolaNaLek->value();
    o.WysokoscPolaNaLekOdstep = ui->AdvEditWysokoscPolaNaLekOdstep->value();
    o.RecMargX = ui->AdvEditRecMargX->value();
    o.RecMargY = ui->AdvEditRecMargY->value();
    o.Odstep = ui->AdvEditOdstep->value();
    o.PrzesuniecieDolnejLiniiRecept = ui->AdvEditPrzesuniecieDolnejLiniiRecept->value();
    u.ReceptyRamka = ui->AdvOfficeCheckBoxRamka->isChecked();
    u.ReceptyElementyGraf = ui->AdvOfficeCheckBoxRysujLinie->isChecked();
    u.ReceptyDrukujPogrubioneLinie = ui->AdvOfficeCheckBoxPogrubioneLinie->isChecked();
    u.ReceptyLiniePodzialow = ui->AdvOfficeCheckBoxLiniePodzialu->isChecked();
    o.DrukujOddzial = ui->AdvOfficeCheckBoxDrukujOddzial->isChecked();
    u.CentrujNaglowek = ui->AdvOfficeCheckBoxCentrujSwiadcz->isChecked();
    o.DrukujPESEL = ui->AdvOfficeCheckBoxDrukujPESEL->isChecked();
    o.DrukujNumerPWZ = ui->AdvOfficeCheckBoxDrukuNumerPWZ->isChecked();
    o.DrukujKodPWZ_REGON_ZAKOD = ui->AdvOfficeCheckBoxDrukujKodPWZ_REGON_ZAKOD->isChecked();
    o.KolorSw = kolorPanelu(ui->PanelKolorSw);
    o.KolorLekarz = kolorPanelu(ui->PanelKolorLekarz);
    o.KolorStopka = kolorPanelu(ui->PanelKolorStopka);
    o.PrefiksPWZ = ui->AdvEditPrefiksPWZ->text();
    o.PrefiksTELEFON = ui->AdvEditPrefiksTELEFON->text();
    u.ReceptyLiczba = ui->AdvComboBoxLiczbaRecept->currentIndex();
    u.DrukujPokwitowanie = ui->AdvOfficeCheckBoxPokwitowanie->isChecked();
    o.LiczbaReceptWBloczku = ui->AdvComboBoxLiczbaReceptWBloczku->currentIndex();
    o.NumeracjaBloczkow = ui->AdvComboBoxNumeracjaBloczkow->currentIndex();
    u.ReceptyStos = ui->AdvOfficeCheckBoxStosCombo->currentIndex();
    o.OkladkaBloczka = ui->AdvComboBoxOkladkaBloczka->currentIndex();
    u.ReceptyStopka = ui->AdvEditStopka1->text();
    o.Stopka2 = ui->AdvEditStopka2->text();
    o.WielkoscCzcionkiStopki = ui->AdvComboBoxWysokosc->currentIndex();
    return u;
}

// --- the list

void TFormDrukRecept::OdswiezListeZestawow(int idz)
{
    // Updates stay off during the refill. No path returns early, so they are always switched back
    // on.
    TWaitCursor kursor;
    QTableView *lista = ui->ListViewZestawy;
    lista->setUpdatesEnabled(false);
    ustawPrzyciski({});
    // The filter is written into logika_ before the refill, which reads it from there.
    ZestawyListaWBazie::Filtr &f = logika_->Filtr;
    f.okres = ui->AdvComboBoxData->currentIndex();
    f.lekarz = ui->AdvEditLekNAz->text();
    f.swiadczeniodawca = ui->AdvEditSw->text();
    f.wydrukowany = ui->AdvComboBoxWydruk->currentIndex();
    f.sortowanie = ui->AdvComboBoxSort->currentIndex();
    const Rezultat<int> wiersz = logika_->OdswiezListeZestawow(idz);
    // A result below zero means there is nothing to select, for example on an empty list.
    if (wiersz && *wiersz >= 0) {
        lista->selectRow(*wiersz);
        // Making the row current as well as selected gives keyboard navigation and
        // ListViewZestawySelectItem the same row.
        lista->setCurrentIndex(logika_->Model().index(*wiersz, ZestawyModel::Lp));
        lista->scrollTo(logika_->Model().index(*wiersz, ZestawyModel::Lp));
    }
    // The list is repainted before any error box, so the box never sits over a frozen list.
    lista->setUpdatesEnabled(true);
    if (!wiersz)
        DialogService::error(this, wiersz.blad());
}

QList<int> TFormDrukRecept::ZaznaczoneWiersze() const
{
    QList<int> wiersze;
    // selectedRows returns only fully selected rows, in selection order. Sorting makes first() the
    // top row and last() the bottom row for the callers.
    for (const QModelIndex &i : ui->ListViewZestawy->selectionModel()->selectedRows())
        wiersze << i.row();
    std::sort(wiersze.begin(), wiersze.end());
    return wiersze;
}

void TFormDrukRecept::ustawPrzyciski(const DrukRecept::Przyciski &p)
{
    ui->ButtonEdytuj->setEnabled(p.edytuj);
    ui->ButtonZestawy->setEnabled(p.drukuj);
    ui->ButtonUsun->setEnabled(p.usun);
    ui->ButtonWydrukowany->setEnabled(p.wydrukowany);
    ui->ButtonOdblokuj->setEnabled(p.odblokuj);
    ui->ButtonPodziel->setEnabled(p.podziel);
}

void TFormDrukRecept::ListViewZestawySelectItem()
{
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    const QModelIndex biezacy = ui->ListViewZestawy->currentIndex();
    // An invalid current index gives row -1 and counts as unselected. So does a current row the
    // user has deselected with Ctrl.
    const bool zaznaczony = biezacy.isValid() && zaznaczone.contains(biezacy.row());
    ustawPrzyciski(logika_->ZmianaZaznaczenia(biezacy.row(), zaznaczony, zaznaczone));
    logika_->Model().ustawZaznaczone(QSet<int>(zaznaczone.begin(), zaznaczone.end()));
}

void TFormDrukRecept::Wyszukaj()
{
    // Keeps the set tracked by IdBiezacegoZestawu selected if the new filter still lists it.
    OdswiezListeZestawow(logika_->IdBiezacegoZestawu);
}

// Resets every filter except the sort order, then searches.
void TFormDrukRecept::BitBtn3Click()
{
    ui->AdvComboBoxData->setCurrentIndex(ZestawyListaWBazie::Ostatnie7Dni);
    ui->AdvEditLekNAz->clear();
    ui->AdvEditSw->clear();
    ui->AdvComboBoxWydruk->setCurrentIndex(ZestawyListaWBazie::Wszystkie);
    Wyszukaj();
}

void TFormDrukRecept::ZaznaczJakoWydrukowany(int tryb)
{
    TWaitCursor kursor;
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    if (zaznaczone.isEmpty()) {
        DialogService::information(this, QStringLiteral("Nie wybrano żadnego zestawu!"));
        return;
    }
    // logika_ may narrow the selection to the sets the mode applies to. The question shows that
    // count, not the number of selected rows.
    const QList<int> zestawy = logika_->DoOznaczenia(tryb, zaznaczone);
    if (!tak(this, DrukRecept::PytanieOznaczenia(tryb, int(zestawy.size()))))
        return;
    // An error is shown as an error text. A successful but non-empty result is a report for the
    // user, and an empty one is shown as nothing.
    if (const Rezultat<QString> r = logika_->Oznacz(tryb, zestawy); !r)
        DialogService::information(this, r.blad());
    else if (!r->isEmpty())
        DialogService::information(this, *r);
    // The row's id is read before the refill while rows still match the old model. The bottom
    // selected set is then reselected after the refill.
    OdswiezListeZestawow(logika_->IdWiersza(zaznaczone.last()));
}

void TFormDrukRecept::PoWydruku(const DrukZestawow &druk)
{
    TWaitCursor kursor;
    const QList<int> &zestawy = druk.Zestawy();
    const StronyWydruku strony = druk.Strony();
    // Part of the pages printed: Enter marks nothing printed that the printer never had.
    const DialogService::Button odpowiedz =
        DialogService::ask(this,
                           QStringLiteral("Uwaga"),
                           DrukRecept::PytanieOznaczenia(DrukRecept::PoWydruku, int(zestawy.size()), strony),
                           DialogService::Yes | DialogService::No | DialogService::Cancel,
                           strony.Czesciowo() ? DialogService::No : DialogService::Yes);
    if (odpowiedz != DialogService::Cancel) {
        // Yes keeps the sets marked after printing, No unlocks them again, and Cancel leaves their
        // state as it is. The list is refreshed in every case.
        const int tryb = odpowiedz == DialogService::Yes ? DrukRecept::PoWydruku : DrukRecept::Odblokuj;
        if (const Rezultat<QString> r = logika_->Oznacz(tryb, zestawy, druk.Wczytane(), druk.Znak()); !r)
            DialogService::information(this, r.blad());
        else if (!r->isEmpty())
            DialogService::information(this, *r);
    }
    // zestawy holds set ids, so the last printed set is reselected. With no sets the first row is
    // selected.
    OdswiezListeZestawow(zestawy.isEmpty() ? -1 : zestawy.last());
}

void TFormDrukRecept::ButtonUsunClick()
{
    TWaitCursor kursor;
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    if (zaznaczone.isEmpty()) {
        DialogService::information(this, QStringLiteral("Wybierz zestaw do usunięcia!"));
        return;
    }
    if (!tak(this, DrukRecept::PytanieUsun(int(zaznaczone.size()))))
        return;
    if (const Rezultat<> usunieto = logika_->Usun(zaznaczone); !usunieto)
        DialogService::information(this, usunieto.blad());
    // The deleted rows are gone, so the selection falls back to the first row.
    OdswiezListeZestawow(-1);
}

// --- settings page and small buttons

void TFormDrukRecept::PanelKolorStopkaClick()
{
    // The handler must only be connected to panel buttons; any other sender would give a null
    // panel.
    auto *panel = qobject_cast<QPushButton *>(sender());
    QColor kolor = kolorPanelu(panel);
    if (DialogService::chooseColor(this, kolor))
        ustawKolorPanelu(panel, kolor);
    // Colours reach the globals at once, even when the colour dialog was cancelled. Other settings
    // wait for close or a print run.
    gOpcjeDrukuBlankietow.KolorSw = kolorPanelu(ui->PanelKolorSw);
    gOpcjeDrukuBlankietow.KolorLekarz = kolorPanelu(ui->PanelKolorLekarz);
    gOpcjeDrukuBlankietow.KolorStopka = kolorPanelu(ui->PanelKolorStopka);
}

void TFormDrukRecept::BitBtn2Click()
{
    // The program's printer name is stored only when the setup dialog is confirmed.
    if (DialogService::printerSetup(this))
        gKonfiguracja.Wydruk.Drukarka = DrukarkaProgramu().nazwa;
}

void TFormDrukRecept::Button4Click()
{
    FormBazaLekarzy->Przegladaj();
}

void TFormDrukRecept::BazaSwiadczeniodawcow()
{
    FormBazaSwiadczeniodawcow->Przegladaj();
}

void TFormDrukRecept::AdvOfficeCheckBoxRysujLinieClick()
{
    // Bold lines only make sense when lines are drawn at all.
    ui->AdvOfficeCheckBoxPogrubioneLinie->setEnabled(ui->AdvOfficeCheckBoxRysujLinie->isChecked());
}

void TFormDrukRecept::AdvOfficeCheckBoxDrukuNumerPWZClick()
{
    // The code, REGON and similar checkbox is usable only while the PWZ number is printed.
    ui->AdvOfficeCheckBoxDrukujKodPWZ_REGON_ZAKOD->setEnabled(ui->AdvOfficeCheckBoxDrukuNumerPWZ->isChecked());
}

// --- set commands

void TFormDrukRecept::ReceptyKodowaneClick(int rodzaj)
{
    _DaneRecepty zestaw = DrukRecept::NowyZestaw(rodzaj);
    // ZapisZestawu(-1) stands for a set not yet stored. zestaw is taken by reference, so after a
    // successful save its idz selects the new row.
    if (FormReceptyZakres->Edytuj(zestaw, logika_->ZapisZestawu(-1)))
        OdswiezListeZestawow(zestaw.idz);
}

void TFormDrukRecept::ButtonEdytujClick()
{
    // Also reached by a double-click, which must not edit when the selection allows no editing.
    if (!ui->ButtonEdytuj->isEnabled())
        return;
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    if (zaznaczone.isEmpty()) {
        DialogService::information(this, QStringLiteral("Wybierz zestaw do edycji!"));
        return;
    }
    // Only the top selected set is edited when several are selected.
    const int idz = logika_->IdWiersza(zaznaczone.first());
    _DaneRecepty zestaw;
    StanWiersza stan;
    // stan, the state of the row as loaded, goes along with the save so that the save can compare
    // against it.
    if (const Rezultat<> wczytano = logika_->WczytajZestaw(idz, zestaw, stan); !wczytano) {
        DialogService::warning(this, DrukRecept::NieWczytanoZestawu(wczytano.blad()));
        return;
    }
    // An empty question means the set can be edited without asking.
    if (const QString pytanie = DrukZestawow::PytanieEdycji(zestaw);
        !pytanie.isEmpty() && !DialogService::ZapytajTakNie(pytanie, 1))
        return;
    if (FormReceptyZakres->Edytuj(zestaw, logika_->ZapisZestawu(idz, stan)))
        OdswiezListeZestawow(idz);
}

void TFormDrukRecept::ButtonPodzielClick()
{
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    // Splitting is offered for exactly one selected set. Any other selection does nothing.
    if (zaznaczone.size() != 1)
        return;
    const int wiersz = zaznaczone.first();
    if (!tak(this, DrukRecept::PytaniePodzialu(logika_->Model().wiersz(wiersz).recepty_ilosc)))
        return;
    // The id is taken before the split, because the split changes rows and a row index would no
    // longer point at this set.
    const int idz = logika_->IdWiersza(wiersz);
    const Rezultat<bool> podzielono = logika_->Podziel(wiersz);
    if (!podzielono)
        DialogService::warning(this, podzielono.blad());
    // A refusal may come from another program's change: the list shows the set as stored.
    if (!podzielono || *podzielono)
        OdswiezListeZestawow(idz);
}

void TFormDrukRecept::PopupMenu1Popup()
{
    const QList<int> zaznaczone = ZaznaczoneWiersze();
    const QList<QAction *> pozycje = PopupMenu1->actions();
    for (QAction *a : pozycje) {
        // The copy entry needs exactly one set. Every other non-separator entry is a paste entry,
        // enabled by WklejDostepne.
        if (a->objectName() == QLatin1String("Kopiujdanezestawubeznumerwrecept1"))
            a->setEnabled(zaznaczone.size() == 1);
        else if (!a->isSeparator())
            a->setEnabled(logika_->WklejDostepne(zaznaczone));
    }
}

void TFormDrukRecept::Kopiujdanezestawubeznumerwrecept1Click()
{
    logika_->Kopiuj(ZaznaczoneWiersze());
}

void TFormDrukRecept::Wklej(bool swiadczeniodawca)
{
    const Rezultat<QString> wklejono = logika_->Wklej(swiadczeniodawca, ZaznaczoneWiersze());
    if (!wklejono) {
        DialogService::information(this, wklejono.blad());
        return;
    }
    if (wklejono->isEmpty())
        return; // nothing was copied
    DialogService::information(this, *wklejono);
    OdswiezListeZestawow(logika_->IdKopiowanegoZestawu);
}

// --- sets from a number file

void TFormDrukRecept::ck()
{
    const auto [wybrany, plik] = WybierzPlikNumerow(this);
    // Remembered import data is invalidated even when the file choice is cancelled.
    logika_->Pamiec.wazna = false;
    if (plik.isEmpty())
        return;
    // The file fills logika_->Wniosek, which the import below reads.
    if (const Rezultat<> wczytano =
            PlikNumerow::CzytajPlikNumerow(plik, logika_->Wniosek, gMiejsca, PlikNumerow::Wariant::DrukRecept);
        !wczytano) {
        DialogService::information(this, wczytano.blad());
        DialogService::information(this, QStringLiteral("Nie można wczytać danych z pliku: ") + plik);
        return;
    }
    OknaImportuZestawow okna(this);
    ImportZestawow import(*DataModuleFak, okna, logika_->Wniosek, logika_->Pamiec);
    import.ProponujAktualizacje = gKonfiguracja.Foldery.ProponujAktualizacjeLekarzy;
    // Nothing more happens when the import is cancelled or fails, so the folder is not remembered
    // either.
    if (!import.Importuj())
        return;
    // The list is refilled only when a set was stored, and then shows the last stored one.
    if (import.LiczbaZapisanych() > 0)
        OdswiezListeZestawow(import.OstatniZestaw());
    // The folder of the chosen file is stored with a trailing slash, so later code can append a
    // file name to it.
    gKonfiguracja.Recepta.ReceptyPath = QFileInfo(wybrany).absolutePath() + QLatin1Char('/');
}

// --- the print run and the sheet geometry

void TFormDrukRecept::DrukujZestawy()
{
    // Settings from the page are saved before printing, so the run and the next session use what
    // the user sees.
    Ustawienia().ZapiszPrzyWydruku(gKonfiguracja.Recepta, gOpcjeDrukuBlankietow);
    OpcjeDrukuBlankietow &o = gOpcjeDrukuBlankietow;
    // OgraniczOpcje may change the frame sizes. The five fields it touches are written back so the
    // page shows what will be printed.
    DrukZestawow::OgraniczOpcje(o);
    ui->AdvEditWysRamkaPacjent->setValue(o.WysRamkaPacjent);
    ui->AdvEditSzerRamkaOddzial->setValue(o.SzerRamkaOddzial);
    ui->AdvEditWysRamkaSwiadczeniodawca->setValue(o.WysRamkaSwiadczeniodawca);
    ui->AdvEditWysRamkaDaneLekarz->setValue(o.WysRamkaDaneLekarz);
    ui->AdvEditZwiekszRamkeDaneLekarza->setValue(o.ZwiekszRamkeDaneLekarza);

    QList<WierszZestawu> wiersze;
    // ZaznaczoneWiersze is sorted, so sets are passed in list order.
    for (const int i : ZaznaczoneWiersze()) {
        const ZestawyListaWBazie::Wiersz &w = logika_->Model().wiersz(i);
        wiersze << WierszZestawu{w.idz,
                                 w.lek_nazwa,
                                 ZestawyModel::swiadczeniodawca(w),
                                 ZestawyModel::wydruk(w) == QLatin1String("tak"),
                                 w.niepotwierdzony,
                                 ZestawyModel::opis(w)};
    }
    DrukZestawow druk(gKonfiguracja.Recepta, gOpcjeDrukuBlankietow);
    druk.Komunikat = [this](const QString &tekst) { DialogService::information(this, tekst); };
    druk.PokazPole = [this](const QString &pole) { PolePoOdmowie::Pokaz(this, pole); };
    // "Nie" by default: Enter prints no blank number twice.
    druk.Pytanie = [this](const QString &pytanie) {
        return DialogService::askYesNo(
            this, QStringLiteral("Uwaga"), pytanie, DialogService::No, DialogService::Icon::Warning);
    };
    // PoWydruku runs only when DrukujZestawy reports a run; a run that ends early marks nothing.
    if (druk.DrukujZestawy(*DataModuleFak, *FormPrzelew, wiersze, ui->AdvOfficeCheckBoxPokwitowanie->isChecked()))
        PoWydruku(druk);
}

void TFormDrukRecept::Receptyzmarginesem6mm1Click(int margines)
{
    // The geometry depends on the margin, the current count of forms per sheet and the form
    // height.
    const ParametryRecepty p = GeometriaArkusza::WyznaczDlaDrukarki(
        margines, ui->AdvComboBoxLiczbaRecept->currentIndex(), ui->AdvEditRecWys->value());
    // The four fields change only when the geometry allows it, but its messages are shown in every
    // case.
    if (p.zapisz) {
        ui->AdvEditRecMargY->setValue(p.RecMargY);
        ui->AdvEditRecMargX->setValue(p.RecMargX);
        ui->AdvEditOdstep->setValue(p.Odstep);
        ui->AdvEditRecSzer->setValue(p.RecSzer);
    }
    for (const QString &komunikat : p.komunikaty)
        DialogService::information(this, komunikat);
}

void TFormDrukRecept::AdvComboBoxLiczbaReceptChange(int indeks)
{
    // ZmienLiczbeRecept may return a different index, for example when the user refuses the
    // question. setCurrentIndex does not emit activated, so this cannot call itself again.
    ui->AdvComboBoxLiczbaRecept->setCurrentIndex(GeometriaArkusza::ZmienLiczbeRecept(
        indeks, gKonfiguracja.Wydruk.Drukarka, [this](const QString &pytanie) { return tak(this, pytanie); }));
}
