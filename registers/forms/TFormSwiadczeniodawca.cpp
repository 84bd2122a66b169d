/*
 * Edits one provider profile across several pages: general data, print sets, e-prescription
 * settings, number pools and examination templates. The window keeps no rules of its own. The
 * logika_ object holds the profile, the mode and the change flags; widgets are filled from it and
 * read back into it. EdytujProfil creates the window on first use and calls Edytuj, which opens
 * the profile in the database, fills every page through Przygotuj and runs the modal loop. Button3
 * assembles the save data from the widgets, checks it with ZapisProfilu::Sprawdz and saves. Pools
 * and templates are edited in their own dialogs, and the lists are reread after each change,
 * setting PuleZmienione or SzablonyZmienione.
 */
#include "registers/forms/TFormSwiadczeniodawca.h"

#include "common/PlikiWymiany.h"
#include "data/BadaniaTypWBazie.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/PuleWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/KolumnyTabeli.h"
#include "platform/widgets/ListaPola.h"
#include "platform/widgets/PolePoOdmowie.h"
#include "registers/ListyProfilu.h"
#include "registers/ModelPul.h"
#include "registers/ModelSzablonowBadan.h"
#include "registers/SzablonyBadan.h"
#include "registers/ZapisProfilu.h"
#include "registers/forms/NakladkiNumerow.h"
#include "registers/forms/PlikNumerowXML.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormObliczSubChemiczna.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "ui_TFormSwiadczeniodawca.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>

OknoNaZadanie<TFormSwiadczeniodawca> FormSwiadczeniodawca;
// Hooks may stay empty; BitBtn1Click and BitBtn2Click test them before calling.
std::function<void(int)> TFormSwiadczeniodawca::PokazZestawNadruku;
std::function<bool(const QString &, int)> TFormSwiadczeniodawca::EdytujZestawyWydruku;

namespace {

namespace Z = PlikiWymiany::Zapytanie;

// Names of the three certificate password edits; Przygotuj masks them and Button7Click switches
// all three together.
const QStringList kHaslaCertyfikatow = {
    QStringLiteral("CertTLSPass"), QStringLiteral("CertWSSPass"), QStringLiteral("CertUserPass")};

// Gives the text of a line edit or the current text of a combo box, and an empty string for any
// other widget or for null.
QString tekstKontrolki(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return QString();
}

// A combo box that is not editable is left unchanged, as is any other widget type or null.
void ustawTekstKontrolki(QWidget *w, const QString &tekst)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(tekst);
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable())
        ListaPola::Ustaw(c, tekst);
}

// Each name controls both the widget and its label named "lbl_" plus the same name; names with no
// matching child are skipped.
void ustawWidocznosc(QWidget *okno, const QStringList &nazwy, bool widoczne)
{
    for (const QString &n : nazwy) {
        if (auto *w = okno->findChild<QWidget *>(n))
            w->setVisible(widoczne);
        if (auto *w = okno->findChild<QWidget *>(QStringLiteral("lbl_") + n))
            w->setVisible(widoczne);
    }
}

} // namespace

TFormSwiadczeniodawca::TFormSwiadczeniodawca(QWidget *owner)
    : QDialog(owner)
    , NazwyZestawow(Swiadczeniodawca::NazwyZestawowProgramu)
    , ui(std::make_unique<Ui::TFormSwiadczeniodawca>())
{
    ui->setupUi(this);
    // Only digits pass the validator, and an empty field is allowed.
    ui->AdvEdittPWZ->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->AdvEdittPWZ));
    // The lists are filled before polacz connects the handlers, so adding items, which moves a
    // combo box from no selection to its first entry, triggers none of them.
    wypelnijListy();
    modelPul = new ModelPul(this);
    ui->ListViewPule->setModel(modelPul);
    ui->ListViewPule->verticalHeader()->hide();
    ui->ListViewPule->setWordWrap(false);
    ui->ListViewPule->horizontalHeader()->setStretchLastSection(false);
    KolumnyTabeli::PodpowiedziUcietych(*ui->ListViewPule);
    // Needs modelPul already set, since the widths are taken per column of the model.
    ustawKolumnyPul();
    modelSzablonow = new ModelSzablonowBadan(this);
    ui->ListViewBadaniaTypy->setModel(modelSzablonow);
    ui->ListViewBadaniaTypy->verticalHeader()->hide();
    ui->ListViewBadaniaTypy->setWordWrap(false);
    // The Pusta column gets zero width and the Id column is hidden, so neither is seen while both
    // stay in the model.
    ui->ListViewBadaniaTypy->setColumnWidth(ModelSzablonowBadan::Pusta, 0);
    ui->ListViewBadaniaTypy->setColumnWidth(ModelSzablonowBadan::Lp, 40);
    ui->ListViewBadaniaTypy->setColumnWidth(ModelSzablonowBadan::NazwaSkrot, 220);
    ui->ListViewBadaniaTypy->setColumnWidth(ModelSzablonowBadan::Nazwa, 220);
    ui->ListViewBadaniaTypy->setColumnWidth(ModelSzablonowBadan::Aktywne, 60);
    ui->ListViewBadaniaTypy->setColumnHidden(ModelSzablonowBadan::Id, true);
    // Filled before polacz, so the change handler does not run for the first entry here.
    ui->AdvComboBoxTyp->addItems(SzablonyBadan::Grupy());
    polacz();
}

TFormSwiadczeniodawca::~TFormSwiadczeniodawca()
{
    // Clears the global handle only while it still refers to this window.
    if (FormSwiadczeniodawca.Istniejace() == this)
        FormSwiadczeniodawca = nullptr;
}

void TFormSwiadczeniodawca::ustawKolumnyPul()
{
    // Whole 22-digit numbers, every column at least as wide as drawn. The window opens wide enough
    // to show them all; on a narrower screen the list scrolls them within itself, so the page and
    // its buttons stay in view.
    QTableView &lista = *ui->ListViewPule;
    // Polishing first makes the measurements below use the font and style the list will draw with.
    lista.ensurePolished();
    const auto wzor = [&lista](const QString &tekst) { return KolumnyTabeli::SzerokoscTekstu(lista, tekst); };
    // Twenty-two zeros measure the widest pool number the columns must show.
    const int numer = wzor(QString(22, QLatin1Char('0')));
    // Each floor applies to one column by model index; e.g. a date text measuring 110 px raises
    // the first column to 110, while one measuring 80 px leaves it at 95.
    const int najmniejsze[] = {qMax(95, wzor(QStringLiteral("00-00-0000 00:00"))),
                               qMax(150, numer),
                               qMax(150, numer),
                               qMax(50, wzor(QStringLiteral("0000000"))),
                               65,
                               55};
    QList<int> szerokosci;
    for (int k = 0; k < modelPul->columnCount(); ++k)
        szerokosci.append(qMax(najmniejsze[k], static_cast<const QAbstractItemView &>(lista).sizeHintForColumn(k)));
    KolumnyTabeli::UstawSzerokosci(lista, szerokosci);
}

void TFormSwiadczeniodawca::wypelnijListy()
{
    ui->AdvOfficeComboBoxZestaw->addItems(ListyProfilu::ZestawyWymiarow());
    ui->AdvComboBoxTypUzytkownika->addItems(ListyProfilu::TypyWystawcy());
    // Each name must match a combo box in the form and a label called "lbl_" plus that name, since
    // both lookups are used directly.
    const QStringList listy = {Z::idRolaBiznesowa,
                               Z::specjalizacja_1,
                               Z::specjalizacja_2,
                               Z::specjalizacja_3,
                               Z::izba_praktyki,
                               Z::zawodMedyczny,
                               QStringLiteral("AdvComboBoxAutorRefundacja")};
    for (const QString &n : listy) {
        auto *c = findChild<QComboBox *>(n);
        QStringList pozycje = ListyProfilu::Lista(n);
        // Entries are sorted before they are added, so the list order does not depend on
        // ListyProfilu.
        Swiadczeniodawca::Posortuj(pozycje);
        c->addItems(pozycje);
        // The save takes only an entry of the list, named by the field's label as its refusal is.
        ListaPola::TylkoZListy(c, findChild<QLabel *>(QStringLiteral("lbl_") + n)->text());
    }
}

void TFormSwiadczeniodawca::polacz()
{
    connect(ui->Button3, &QPushButton::clicked, this, &TFormSwiadczeniodawca::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    // wstrzymajZmianeTypu blocks this handler while pokazProfil loads the saved settings;
    // pokazProfil then calls it once itself.
    connect(ui->AdvComboBoxTypUzytkownika, &QComboBox::currentIndexChanged, this, [this] {
        if (!wstrzymajZmianeTypu)
            AdvComboBoxTypUzytkownikaChange();
    });
    // The three checkboxes share one handler, which recomputes the enabled states from all of them
    // at once.
    for (QCheckBox *box :
         {ui->AdvOfficeCheckBoxKD, ui->AdvOfficeCheckBoxBezRefundacji, ui->AdvOfficeCheckBoxReceptyBezNumerow})
        connect(box, &QCheckBox::clicked, this, &TFormSwiadczeniodawca::AdvOfficeCheckBoxKDClick);
    // Tag 2 works on AdvEditLog and tag 1 on AdvEditLogo, for both choosing a file and clearing.
    connect(ui->Button1, &QPushButton::clicked, this, [this] { WstawPlikZmien(2); });
    connect(ui->Button5, &QPushButton::clicked, this, [this] { WstawPlikZmien(1); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(2); });
    connect(ui->Button6, &QPushButton::clicked, this, [this] { Button2Click(1); });
    connect(
        ui->AdvOfficeCheckBoxTestowa, &QCheckBox::clicked, this, &TFormSwiadczeniodawca::AdvOfficeCheckBoxTestowaClick);
    connect(ui->Button7, &QPushButton::clicked, this, &TFormSwiadczeniodawca::Button7Click);
    connect(ui->AdvEditProfil, &QLineEdit::textChanged, this, &TFormSwiadczeniodawca::AdvEditProfilChange);
    // The selection models exist only after setModel in the constructor, so these connections have
    // to come after it.
    connect(ui->ListViewPule->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormSwiadczeniodawca::ListViewPuleSelectItem);
    connect(ui->ListViewPule, &QTableView::doubleClicked, this, &TFormSwiadczeniodawca::ButtonEdytujClick);
    connect(ui->ButtonEdytuj, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonEdytujClick);
    connect(ui->ButtonDodaj, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonDodajClick);
    connect(ui->ButtonUsun, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonUsunClick);
    connect(ui->ButtonImportuj, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonImportujClick);
    connect(ui->ListViewBadaniaTypy->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormSwiadczeniodawca::ListViewBadaniaTypySelectItem);
    connect(ui->ListViewBadaniaTypy, &QTableView::doubleClicked, this, &TFormSwiadczeniodawca::ButtonEdytujBadTypClick);
    connect(ui->ButtonDodajBadanie, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonDodajBadanieClick);
    connect(ui->ButtonEdytujBadTyp, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonEdytujBadTypClick);
    connect(ui->ButtonUsunBadTyp, &QPushButton::clicked, this, &TFormSwiadczeniodawca::ButtonUsunBadTypClick);
    connect(ui->AdvComboBoxTyp, &QComboBox::currentIndexChanged, this, &TFormSwiadczeniodawca::AdvComboBoxTypChange);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormSwiadczeniodawca::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormSwiadczeniodawca::BitBtn2Click);
    connect(ui->CertTLSWybierz, &QPushButton::clicked, this, [this] { wybierzCertyfikat(QStringLiteral("CertTLS")); });
    connect(ui->CertWSSWybierz, &QPushButton::clicked, this, [this] { wybierzCertyfikat(QStringLiteral("CertWSS")); });
    connect(
        ui->CertUserWybierz, &QPushButton::clicked, this, [this] { wybierzCertyfikat(QStringLiteral("CertUser")); });
}

// The mode is set before anything reads logika_, and ZacznijEdycje runs only after the profile and
// both lists are on screen.
void TFormSwiadczeniodawca::Przygotuj(bool, bool, bool naPuli, int tryb)
{
    logika_.UstawTryb(tryb);
    for (const QString &n : kHaslaCertyfikatow)
        findChild<QLineEdit *>(n)->setEchoMode(QLineEdit::Password);
    pokazProfil();

    const Swiadczeniodawca::WidokOtwarcia otwarcie = logika_.Otwarcie();
    if (otwarcie.szablony)
        OdswiezListeTypowBadan();
    ui->Button3->setVisible(otwarcie.zapis);
    OdswiezListePul();
    logika_.ZacznijEdycje();

    // The e-prescription page wins when the logic asks for it; otherwise naPuli picks the pools
    // page over the doctor's data page.
    if (logika_.OtworzERecepty)
        ui->AdvOfficePager1->setCurrentWidget(ui->AdvOfficePageERecepty);
    else
        ui->AdvOfficePager2->setCurrentWidget(naPuli ? ui->AdvOfficePagePule : ui->AdvOfficePageDaneLekarza);
}

void TFormSwiadczeniodawca::pokazProfil()
{
    setWindowTitle(logika_.Profil.PROFIL_NAZWA);
    ui->AdvEditProfil->setText(logika_.Profil.PROFIL_NAZWA);
    ui->AdvEditNazwa1->setText(logika_.Profil.nazwa1);
    ui->AdvEditNazwa2->setText(logika_.Profil.nazwa2);
    ui->AdvEditNazwa3->setText(logika_.Profil.nazwa3);
    ui->AdvEditNazwa4->setText(logika_.Profil.nazwa4);
    ui->AdvEditNazwa5->setText(logika_.Profil.nazwa5);
    ui->AdvEditNazwa6->setText(logika_.Profil.nazwa6);
    ui->AdvEditID->setText(logika_.Profil.ID_OU_SW);
    ui->AdvEditLekImie->setText(logika_.Profil.LekarzImie);
    ui->AdvEditLekNaz->setText(logika_.Profil.LekarzaNaz);
    ui->AdvEditNazwaSpec->setText(logika_.Profil.LekarzSpecjalizacja);
    ui->AdvEdittPWZ->setText(logika_.Profil.LekarzPWZ);
    ui->AdvEdittTEL->setText(logika_.Profil.LekarzTelefon);
    ui->AdvEditLog->setText(logika_.Profil.Pieczatka);
    ui->AdvEditLogo->setText(logika_.Profil.logoBadanie);
    ui->AdvEditMsc->setText(logika_.Profil.msc);
    const Swiadczeniodawca::PolaOgolne pola = logika_.PolaZProfilu();
    ui->MemoNaglowek->setPlainText(pola.naglowek);

    ui->AdvOfficeComboBoxZestaw->setCurrentIndex(pola.indeksWymiarow);
    // The names are rebuilt for every profile, and the index from the logic selects the profile's
    // saved set.
    const Swiadczeniodawca::Zestawy zestawy = logika_.ZestawyParametrow(NazwyZestawow());
    ui->AdvOfficeComboBoxParametry->clear();
    ui->AdvOfficeComboBoxParametry->addItems(zestawy.nazwy);
    ui->AdvOfficeComboBoxParametry->setCurrentIndex(zestawy.wybrany);

    ui->AdvOfficeCheckBoxBezRefundacji->setChecked(pola.bezRefundacji);
    ui->AdvOfficeCheckBoxPokazKody->setChecked(pola.pokazKody);
    ui->AdvOfficeCheckBoxReceptyBezNumerow->setChecked(pola.receptyBezNumerow);
    ui->AdvOfficeCheckBoxLekarzPokazDane->setChecked(pola.lekarzPokazDane);

    // Only a hash of the password is stored: the edits stay empty, and empty edits keep it.
    ui->AdvEditPass1KD->clear();
    ui->AdvEditPass2KD->clear();
    // With no value from Otwarcie the checkbox keeps its state; the handler is called directly
    // because setChecked does not emit clicked.
    if (const std::optional<bool> haslo = logika_.Otwarcie().hasloZaznaczone)
        ui->AdvOfficeCheckBoxKD->setChecked(*haslo);
    AdvOfficeCheckBoxKDClick();

    // The flag stops the connected handler while the type index is set, and the direct call below
    // updates the pages even when the index did not change and no signal fired.
    wstrzymajZmianeTypu = true;
    pokazUstawienia(UstawieniaERecepty::Czytaj(logika_.Profil.ereceptadane));
    wstrzymajZmianeTypu = false;
    AdvComboBoxTypUzytkownikaChange();
}

// Without a database, or when the read fails, the list is shown empty; a failed read also shows
// its error.
void TFormSwiadczeniodawca::OdswiezListePul()
{
    QList<PuleWBazie::WierszPuli> pule;
    if (DataModuleFak) {
        const Rezultat<QList<PuleWBazie::WierszPuli>> wczytane = logika_.PuleProfilu(*DataModuleFak);
        if (wczytane)
            pule = *wczytane;
        else
            DialogService::error(this, wczytane.blad());
    }
    modelPul->Ustaw(pule);
    // Widths are measured again because new rows can change the column size hints.
    ustawKolumnyPul();
    // Button states are recomputed for whatever selection remains after the model is refilled.
    ListViewPuleSelectItem();
}

int TFormSwiadczeniodawca::wybranaPula() const
{
    const QModelIndexList wybrane = ui->ListViewPule->selectionModel()->selectedRows();
    // The row of the first selected line, or -1 when nothing is selected.
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormSwiadczeniodawca::ListViewPuleSelectItem()
{
    const bool wybrana = wybranaPula() >= 0;
    ui->ButtonEdytuj->setEnabled(wybrana);
    ui->ButtonUsun->setEnabled(wybrana);
}

void TFormSwiadczeniodawca::edytujPule(int idPuli)
{
    // The pool dialog is created once with this window as parent and reused afterwards.
    if (!FormPulaDodaj)
        FormPulaDodaj = new TFormPulaDodaj(this);
    if (!FormPulaDodaj->Edytuj(logika_.Profil.ids, idPuli))
        return;
    OdswiezListePul();
    // Set only after a save; Edytuj reports it to the caller.
    logika_.PuleZmienione = true;
}

void TFormSwiadczeniodawca::ButtonEdytujClick()
{
    const int wiersz = wybranaPula();
    if (wiersz >= 0)
        edytujPule(modelPul->IdPuli(wiersz));
}

void TFormSwiadczeniodawca::ButtonDodajClick()
{
    edytujPule(-1);
}

void TFormSwiadczeniodawca::ButtonUsunClick()
{
    const int wiersz = wybranaPula();
    if (wiersz < 0 || !DataModuleFak)
        return;
    // No is the default answer, and No or Cancel both leave the pool in place.
    const auto odpowiedz = DialogService::ask(this,
                                              QStringLiteral("Uwaga"),
                                              QStringLiteral("Czy chcesz usunąć wybraną pulę?"),
                                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                                              DialogService::No,
                                              DialogService::Icon::Warning);
    if (odpowiedz != DialogService::Yes)
        return;
    if (const Rezultat<> usunieto = Swiadczeniodawca::UsunPule(*DataModuleFak, modelPul->IdPuli(wiersz)); !usunieto) {
        DialogService::error(this, usunieto.blad());
        return;
    }
    // Only the model row is removed; the list is not reread from the database.
    modelPul->Usun(wiersz);
    ListViewPuleSelectItem();
    logika_.PuleZmienione = true;
}

void TFormSwiadczeniodawca::ButtonImportujClick()
{
    if (!DataModuleFak)
        return;
    const auto [wybrany, plik] = WybierzPlikNumerow(this);
    // An empty plik means the choice was cancelled.
    if (plik.isEmpty())
        return;
    // Each error gets its own message and the import stops there.
    const QStringList bledy = logika_.WczytajPlikPul(plik);
    if (!bledy.isEmpty()) {
        for (const QString &k : bledy)
            DialogService::information(this, k);
        return;
    }
    if (!FormPodsumowanieW)
        FormPodsumowanieW = new TFormPodsumowanieW(this);
    const std::optional<QSet<int>> wybrane = FormPodsumowanieW->Wybierz(logika_.PodsumowaniePliku());
    if (!wybrane)
        return;
    // The predicate takes the 1-based line numbers chosen in the summary dialog.
    const auto zaznaczony = [&wybrane](int n) { return wybrane->contains(n); };
    if (!potwierdzNumeryWZestawach(zaznaczony))
        return;
    const ImportPul::Wynik wynik = logika_.ImportujPule(*DataModuleFak, zaznaczony);
    for (const QString &k : wynik.komunikaty)
        DialogService::information(this, k);
    // The folder of the chosen file is remembered with a trailing slash; e.g. /dane/pule.xml gives
    // /dane/.
    gKonfiguracja.Recepta.ReceptyPath = QFileInfo(wybrany).absolutePath() + QLatin1Char('/');
    OdswiezListePul();
    DialogService::information(this, Swiadczeniodawca::KomunikatImportu(wynik.zapisane));
}

bool TFormSwiadczeniodawca::potwierdzNumeryWZestawach(const std::function<bool(int)> &zaznaczony)
{
    // Called only from ButtonImportujClick after the database has been checked there, since it
    // dereferences DataModuleFak.
    const Rezultat<QStringList> nakladki = logika_.NumeryPulWZestawach(*DataModuleFak, zaznaczony);
    if (!nakladki) {
        DialogService::error(this, KomunikatBleduBazy(nakladki.blad()));
        return false;
    }
    return NakladkiNumerow::Zgoda(this, *nakladki);
}

void TFormSwiadczeniodawca::OdswiezListeTypowBadan()
{
    // Cleared first so that a failed or skipped read shows an empty list.
    logika_.Szablony.clear();
    if (DataModuleFak) {
        if (const Rezultat<> odczyt = logika_.WczytajSzablony(*DataModuleFak); !odczyt)
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
    }
    modelSzablonow->Ustaw(logika_.Szablony);
    ListViewBadaniaTypySelectItem();
}

int TFormSwiadczeniodawca::wybranySzablon() const
{
    const QModelIndexList wybrane = ui->ListViewBadaniaTypy->selectionModel()->selectedRows();
    // Returns the template's id rather than its row, or -1 when nothing is selected.
    return wybrane.isEmpty() ? -1 : modelSzablonow->IdSzablonu(wybrane.first().row());
}

void TFormSwiadczeniodawca::ListViewBadaniaTypySelectItem()
{
    const bool wybrany = wybranySzablon() != -1;
    ui->ButtonEdytujBadTyp->setEnabled(wybrany);
    ui->ButtonUsunBadTyp->setEnabled(wybrany);
}

void TFormSwiadczeniodawca::edytujSzablon(bool nowy, int idSzablonu)
{
    if (!FormBadanieTyp)
        FormBadanieTyp = new TFormBadanieTyp(this);
    if (!FormBadanieTyp->Edytuj(logika_.Profil.ids, idSzablonu, nowy))
        return;
    OdswiezListeTypowBadan();
    logika_.SzablonyZmienione = true;
}

void TFormSwiadczeniodawca::ButtonDodajBadanieClick()
{
    edytujSzablon(true, -1);
}

void TFormSwiadczeniodawca::ButtonEdytujBadTypClick()
{
    const int id = wybranySzablon();
    if (id != -1)
        edytujSzablon(false, id);
}

void TFormSwiadczeniodawca::ButtonUsunBadTypClick()
{
    const int id = wybranySzablon();
    if (id == -1 || !DataModuleFak)
        return;
    const auto odpowiedz = DialogService::ask(this,
                                              QStringLiteral("Uwaga"),
                                              QStringLiteral("Czy chcesz usunąć wybrany szablon?"),
                                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                                              DialogService::No,
                                              DialogService::Icon::Warning);
    if (odpowiedz != DialogService::Yes)
        return;
    const Rezultat<BadaniaTypWBazie::WynikUsuniecia> usuniecie = Swiadczeniodawca::UsunSzablon(*DataModuleFak, id);
    if (!usuniecie) {
        DialogService::error(this, usuniecie.blad());
        return;
    }
    // Usunieto reloads the list and sets the flag; Uzywany only explains that examinations based
    // on the template block the deletion.
    switch (*usuniecie) {
    case BadaniaTypWBazie::WynikUsuniecia::Usunieto:
        OdswiezListeTypowBadan();
        logika_.SzablonyZmienione = true;
        break;
    case BadaniaTypWBazie::WynikUsuniecia::Uzywany:
        DialogService::information(this,
                                   QStringLiteral("Nie można usunąć tego szablonu ponieważ są utworzone badania "
                                                  "oparte na tym szablonie!"));
        break;
    }
}

void TFormSwiadczeniodawca::AdvComboBoxTypChange()
{
    const int grupa = ui->AdvComboBoxTyp->currentIndex();
    // Entry 0 and no selection do nothing, and without a database the group cannot be added.
    if (grupa <= 0 || !DataModuleFak)
        return;
    logika_.WypelnijListeDomyslna(grupa);
    if (!FormObliczSubChemiczna)
        FormObliczSubChemiczna = new TFormObliczSubChemiczna(this);
    // The default entries are joined one per line for review; no value means the review was
    // cancelled.
    const std::optional<QString> przejrzane =
        FormObliczSubChemiczna->Przejrzyj(logika_.ListaSzablonow.join(QLatin1Char('\n')));
    if (!przejrzane)
        return;
    // The reviewed text is turned back into entries, so lines removed in review are not inserted.
    logika_.ListaSzablonow = SzablonyBadan::Wpisy(*przejrzane);
    if (logika_.ListaSzablonow.isEmpty()) {
        DialogService::information(this, QStringLiteral("Nie wybrano badań do wstawienia"));
        return;
    }
    const auto odpowiedz = DialogService::ask(
        this,
        QStringLiteral("Uwaga"),
        SzablonyBadan::PytanieOGrupe(int(logika_.ListaSzablonow.size()), ui->AdvComboBoxTyp->currentText()),
        DialogService::Yes | DialogService::No | DialogService::Cancel,
        DialogService::No);
    if (odpowiedz != DialogService::Yes)
        return;
    if (const Rezultat<> dodano = logika_.DodajSzablonyGrupy(*DataModuleFak); !dodano) {
        DialogService::error(this, dodano.blad());
        return;
    }
    OdswiezListeTypowBadan();
    logika_.SzablonyZmienione = true;
}

void TFormSwiadczeniodawca::BitBtn1Click()
{
    // qMax turns -1, no selected set, into 0.
    if (PokazZestawNadruku)
        PokazZestawNadruku(qMax(0, ui->AdvOfficeComboBoxZestaw->currentIndex()));
}

void TFormSwiadczeniodawca::BitBtn2Click()
{
    if (!EdytujZestawyWydruku)
        return;
    if (EdytujZestawyWydruku(ui->AdvOfficeComboBoxParametry->currentText(),
                             qMax(0, ui->AdvOfficeComboBoxZestaw->currentIndex()))) {
        // The print sets are written to the settings file only when the editor reports a change;
        // the parameter list is rebuilt either way.
        if (const Rezultat<> zapisano = Swiadczeniodawca::ZapiszZestawyWydrukow(gKonfiguracja.Foldery.PlikUstawien);
            !zapisano)
            DialogService::error(this, zapisano.blad());
    }
    const Swiadczeniodawca::Zestawy zestawy =
        Swiadczeniodawca::ZestawyPoEdycji(NazwyZestawow(), ui->AdvOfficeComboBoxParametry->currentText());
    ui->AdvOfficeComboBoxParametry->clear();
    ui->AdvOfficeComboBoxParametry->addItems(zestawy.nazwy);
    ui->AdvOfficeComboBoxParametry->setCurrentIndex(zestawy.wybrany);
}

void TFormSwiadczeniodawca::pokazUstawienia(const UstawieniaERecepty &u)
{
    // Every control named by Kontrolki gets its value, and widgets that are missing or of another
    // kind are skipped by ustawTekstKontrolki.
    for (const QString &n : UstawieniaERecepty::Kontrolki())
        ustawTekstKontrolki(findChild<QWidget *>(n), u.pole(n));
    // Setting the index would run the type handler, but pokazProfil holds wstrzymajZmianeTypu
    // while this runs.
    ui->AdvComboBoxTypUzytkownika->setCurrentIndex(u.typ);
    ui->AdvOfficeCheckBoxTestowa->setChecked(u.platformaTestowa);
    ui->AdvOfficeCheckBoxPokazErecepty->setChecked(u.pokazErecepty);
    ui->AdvOfficeCheckBoxTworzTesty->setChecked(u.zapiszRecepte);
}

UstawieniaERecepty TFormSwiadczeniodawca::ustawienia() const
{
    UstawieniaERecepty u;
    // The type comes from logika_.TypWystawcy, which the type handler keeps in step with the combo
    // box.
    u.typ = logika_.TypWystawcy;
    for (const QString &n : UstawieniaERecepty::Kontrolki())
        u.pola[n] = tekstKontrolki(findChild<QWidget *>(n));
    u.platformaTestowa = ui->AdvOfficeCheckBoxTestowa->isChecked();
    u.pokazErecepty = ui->AdvOfficeCheckBoxPokazErecepty->isChecked();
    u.zapiszRecepte = ui->AdvOfficeCheckBoxTworzTesty->isChecked();
    return u;
}

void TFormSwiadczeniodawca::showEvent(QShowEvent *event)
{
    // Fixed as drawn, but wide enough for the pool list's columns at the font in use.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
    // Runs after the base show on every show, so mode-dependent pages are set again each time.
    FormActivate();
}

void TFormSwiadczeniodawca::FormActivate()
{
    const Swiadczeniodawca::WidokTrybu w = logika_.Aktywacja();
    // When the mode changes nothing, the pages stay as they were drawn.
    if (!w.zmienia)
        return;
    QTabWidget *p1 = ui->AdvOfficePager1;
    p1->setTabVisible(p1->indexOf(ui->AdvOfficePagerOgolne), true);
    p1->setTabVisible(p1->indexOf(ui->AdvOfficePageBadania), false);
    p1->setCurrentWidget(w.naERecepty ? ui->AdvOfficePageERecepty : ui->AdvOfficePagerOgolne);
    ui->AdvOfficePager2->setTabVisible(ui->AdvOfficePager2->indexOf(ui->AdvOfficePage1), w.stronaHasla);
    p1->setTabText(p1->indexOf(ui->AdvOfficePagerOgolne), w.tytulOgolne);
    ui->AdvEditProfil->setVisible(w.nazwaProfilu);
    ui->lbl_AdvEditProfil->setVisible(w.nazwaProfilu);
}

void TFormSwiadczeniodawca::AdvComboBoxTypUzytkownikaChange()
{
    logika_.TypWystawcy = ui->AdvComboBoxTypUzytkownika->currentIndex();
    const Swiadczeniodawca::WidokTypu w = Swiadczeniodawca::Widok(logika_.TypWystawcy);
    QTabWidget *strony = ui->PageControlDaneWystawcy;
    const int dane = strony->indexOf(ui->TabSheetDanePraktyki);
    strony->setTabVisible(dane, w.zakladkaDanych);
    // The data tab is selected and renamed only while it is visible.
    if (w.zakladkaDanych) {
        strony->setCurrentIndex(dane);
        strony->setTabText(dane, w.tytulZakladki);
    }
    const QStringList praktyka = {Z::izba_praktyki,
                                  QStringLiteral("LabelMp"),
                                  Z::panstwo_praktyki_miejsce_pracy,
                                  Z::kod_pocztowy_praktyki_miejsce_pracy,
                                  Z::miasto_praktyki_miejsce_pracy,
                                  Z::ulica_praktyki_miejsce_pracy,
                                  Z::numerDomu_praktyki_miejsce_pracy,
                                  Z::numerLokalu_praktyki_miejsce_pracy};
    // Practice address fields and the unit name and code fields are shown alternately, never both.
    ustawWidocznosc(this, praktyka, w.praktyka);
    ustawWidocznosc(this, {QStringLiteral("AdvEditNazwaJedKom"), QStringLiteral("AdvEditKomorkaKod")}, !w.praktyka);
    ui->LabelAdresRejPodmiotu->setText(w.etykietaAdresu);
    ui->lbl_nazwa_p->setText(w.etykietaNazwy);
    ui->LabelRegonHint->setText(w.podpowiedzRegon);
}

void TFormSwiadczeniodawca::AdvOfficeCheckBoxKDClick()
{
    const bool haslo = ui->AdvOfficeCheckBoxKD->isChecked();
    ui->AdvEditPass1KD->setEnabled(haslo);
    ui->AdvEditPass2KD->setEnabled(haslo);
    // Showing codes is enabled only while BezRefundacji is ticked; its ticked state is kept when
    // it is disabled.
    ui->AdvOfficeCheckBoxPokazKody->setEnabled(ui->AdvOfficeCheckBoxBezRefundacji->isChecked());
}

void TFormSwiadczeniodawca::WstawPlikZmien(int tag)
{
    const QString plik = DialogService::openFileName(
        this, QStringLiteral("Otwórz"), QString(), QStringLiteral("Obrazy JPEG (*.jpg *.jpeg);;Wszystkie pliki (*)"));
    if (plik.isEmpty())
        return;
    // The image is copied into the documents folder, and the name it returns goes into the field,
    // not the path chosen.
    const Rezultat<QString> nazwa = Swiadczeniodawca::KopiujObraz(plik, gKonfiguracja.Foldery.FolderDokumentow);
    if (!nazwa) {
        DialogService::warning(this, nazwa.blad());
        return;
    }
    (tag == 2 ? ui->AdvEditLog : ui->AdvEditLogo)->setText(*nazwa);
}

void TFormSwiadczeniodawca::Button2Click(int tag)
{
    (tag == 2 ? ui->AdvEditLog : ui->AdvEditLogo)->clear();
}

void TFormSwiadczeniodawca::AdvOfficeCheckBoxTestowaClick()
{
    if (ui->AdvOfficeCheckBoxTestowa->isChecked())
        DialogService::information(this,
                                   QStringLiteral("UWAGA! Jeżeli opcja jest włączona to komunikacja odbywać "
                                                  "się będzie z testowym serwerem P1 przeznaczonym dla "
                                                  "integratorów."));
}

void TFormSwiadczeniodawca::Button7Click()
{
    // AdvEditCertTLSPass serves as the reference: if it is masked all three are shown, otherwise
    // all three are masked.
    const bool pokaz = ui->CertTLSPass->echoMode() == QLineEdit::Password;
    for (const QString &n : kHaslaCertyfikatow)
        findChild<QLineEdit *>(n)->setEchoMode(pokaz ? QLineEdit::Normal : QLineEdit::Password);
}

void TFormSwiadczeniodawca::AdvEditProfilChange()
{
    setWindowTitle(ui->AdvEditProfil->text());
}

void TFormSwiadczeniodawca::wybierzCertyfikat(const QString &kontrolka)
{
    // kontrolka names the edit to fill and picks the file filter; the edit's current text is the
    // dialog's starting path.
    auto *edycja = findChild<QLineEdit *>(kontrolka);
    const QString plik = DialogService::openFileName(
        this, QStringLiteral("Otwórz"), edycja->text(), Swiadczeniodawca::FiltrCertyfikatu(kontrolka));
    if (!plik.isEmpty())
        edycja->setText(plik);
}

_ReceptaWystawcaInfo TFormSwiadczeniodawca::wartosciOgolne() const
{
    // Starting from the profile keeps the fields this form does not show.
    _ReceptaWystawcaInfo w = logika_.Profil;
    Swiadczeniodawca::PolaOgolne pola;
    pola.naglowek = ui->MemoNaglowek->toPlainText();
    pola.bezRefundacji = ui->AdvOfficeCheckBoxBezRefundacji->isChecked();
    pola.receptyBezNumerow = ui->AdvOfficeCheckBoxReceptyBezNumerow->isChecked();
    pola.pokazKody = ui->AdvOfficeCheckBoxPokazKody->isChecked();
    pola.lekarzPokazDane = ui->AdvOfficeCheckBoxLekarzPokazDane->isChecked();
    pola.indeksWymiarow = ui->AdvOfficeComboBoxZestaw->currentIndex();
    // UstawPola runs before the single fields are copied, and its result is kept in w.
    Swiadczeniodawca::UstawPola(w, pola);
    w.msc = ui->AdvEditMsc->text();
    w.nazwa1 = ui->AdvEditNazwa1->text();
    w.nazwa2 = ui->AdvEditNazwa2->text();
    w.nazwa3 = ui->AdvEditNazwa3->text();
    w.nazwa4 = ui->AdvEditNazwa4->text();
    w.nazwa5 = ui->AdvEditNazwa5->text();
    w.nazwa6 = ui->AdvEditNazwa6->text();
    w.ID_OU_SW = ui->AdvEditID->text();
    w.Pieczatka = ui->AdvEditLog->text();
    w.LekarzImie = ui->AdvEditLekImie->text();
    w.LekarzaNaz = ui->AdvEditLekNaz->text();
    w.logoBadanie = ui->AdvEditLogo->text();
    w.LekarzSpecjalizacja = ui->AdvEditNazwaSpec->text();
    w.LekarzPWZ = ui->AdvEdittPWZ->text();
    w.LekarzTelefon = ui->AdvEdittTEL->text();
    w.receptaDrukZestaw = ui->AdvOfficeComboBoxParametry->currentText();
    return w;
}

void TFormSwiadczeniodawca::pokazBlad(const BladZapisu &blad)
{
    DialogService::information(this, blad.komunikat);
    PolePoOdmowie::Pokaz(this, blad.kontrolka);
    if (blad.wstawPrefiksOid) {
        ui->idLokalnePodmiotu->setText(ZapisProfilu::PrefiksOid());
        // The prefix goes in and end(false) moves the cursor after it without selecting, so typing
        // continues past it.
        ui->idLokalnePodmiotu->end(false);
    }
}

void TFormSwiadczeniodawca::Button3Click()
{
    DaneZapisuProfilu dane;
    dane.ustawienia = ustawienia();
    dane.tryb = logika_.Tryb;
    dane.nazwaProfilu = ui->AdvEditProfil->text();
    dane.hasloWlaczone = ui->AdvOfficeCheckBoxKD->isChecked();
    dane.haslo1 = ui->AdvEditPass1KD->text();
    dane.haslo2 = ui->AdvEditPass2KD->text();
    dane.zapisaneHaslo = logika_.Profil.pass;
    dane.wczytany = logika_.Wczytany;
    // Validation runs before the database check, so input errors are shown even without a
    // connection.
    if (const auto blad = ZapisProfilu::Sprawdz(dane)) {
        pokazBlad(*blad);
        return;
    }
    if (!DataModuleFak) {
        DialogService::error(this, QStringLiteral("Brak połączenia z bazą danych."));
        return;
    }
    Swiadczeniodawca::Zapis zapis(logika_, *DataModuleFak, dane, wartosciOgolne());
    // pokazProfil is handed over to redraw the form from the profile; the window closes with
    // Accepted only when Zakoncz returns true.
    if (ZapisEdytora::Zakoncz(
            this, ZapisEdytora::Zapisz(this, zapis), [this] { pokazProfil(); }, &DialogService::error))
        accept();
}

bool TFormSwiadczeniodawca::Edytuj(_ReceptaWystawcaInfo &profil, int tryb, bool *puleZmienione)
{
    logika_.Profil = profil;
    // Cleared so no earlier profile's loaded state reaches the save.
    logika_.Wczytany.reset();
    // Without a database the form opens with the profile as passed.
    if (DataModuleFak) {
        if (const Rezultat<> otwarty = logika_.Otworz(*DataModuleFak, profil); !otwarty) {
            // The parent shows the error, since this window is not on screen yet.
            DialogService::error(parentWidget(), otwarty.blad());
            return false;
        }
    }
    Przygotuj(false, false, false, tryb);
    const bool zapisano = exec() == QDialog::Accepted;
    // Reported even on cancel, because pool changes are saved by their own dialog at once.
    if (puleZmienione)
        *puleZmienione = logika_.PuleZmienione;
    if (zapisano)
        profil = logika_.Profil;
    return zapisano;
}

bool EdytujProfil(_ReceptaWystawcaInfo &profil, int tryb, QWidget *wlasciciel, bool *puleZmienione)
{
    // The window is created once, with the first owner passed as its parent, and later owners are
    // not used.
    if (!FormSwiadczeniodawca)
        FormSwiadczeniodawca = new TFormSwiadczeniodawca(wlasciciel);
    return FormSwiadczeniodawca->Edytuj(profil, tryb, puleZmienione);
}
