/*
 * The main prescribing window. It shows the issuer profile and patient, the paper prescription
 * list, and two e-document pages made by the UtworzStrone hook. logika_, built on DataModuleFak
 * and gKonfiguracja, holds the profile, patient, list model and modes. The window turns clicks
 * into calls on logika_ and passes callback bundles (Interakcja, EdytorRecepty, Drukowanie) so
 * that the logic can show dialogs. The first show runs FormActivate once. A window without a
 * parent starts remote mode, answers the calling program through the clipboard and ends the
 * program on close. OdswiezListeRecept refreshes the print button, the list buttons and the
 * e-prescription page together, and an event filter on every child maps letter keys to buttons.
 */
#include "issuing/forms/TFormWystawRecepte.h"

#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/TDataModuleFak.h"
#include "issuing/WynikModalny.h"
#include "issuing/eWUS.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormZalecenia.h"
#include "platform/SchowekZewnetrzny.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PoleTekstowe.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormRaportGen.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "ui_TFormWystawRecepte.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

OknoNaZadanie<TFormWystawRecepte> FormWystawRecepte;
// Hooks set from outside this window; each call below checks that the hook is set, so a missing
// one only skips that step.
std::function<void()> TFormWystawRecepte::AktywujPanelGlowny;
std::function<void()> TFormWystawRecepte::ZamknijPanelGlowny;
std::function<StronaEDokumentow *(StronaEDokumentow::Rodzaj, const StronaEDokumentow::Okno &)>
    TFormWystawRecepte::UtworzStrone;

namespace {

// The width at which the edit shows the widest of the texts whole: the text, the edit's own inner
// margin (2 px a side), the cursor after the last character, the text margins and the frame.
int szerokoscDlaTekstow(const QLineEdit &pole, const QStringList &teksty)
{
    int najszerszy = 0;
    for (const QString &tekst : teksty) {
        najszerszy = std::max(najszerszy, pole.fontMetrics().horizontalAdvance(tekst));
    }
    const QMargins marginesy = pole.textMargins();
    // For example, a widest text of 150 px with zero text margins gives an inner width of 150 + 4
    // + 2 = 156; the style then adds the frame it draws.
    const QSize tresc(najszerszy + 2 * 2 + 2 + marginesy.left() + marginesy.right(), pole.fontMetrics().height());
    QStyleOptionFrame opcje;
    opcje.initFrom(&pole);
    opcje.lineWidth = pole.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcje, &pole);
    opcje.state |= QStyle::State_Sunken;
    return pole.style()->sizeFromContents(QStyle::CT_LineEdit, &opcje, tresc, &pole).width();
}

void ustawSzerokosci(QTreeView *lista, const std::vector<std::pair<int, int>> &szerokosci)
{
    // A column the model does not have is skipped, and without a model no width is set.
    const int kolumny = lista->model() ? lista->model()->columnCount() : 0;
    for (const auto &[kolumna, szerokosc] : szerokosci) {
        if (kolumna < kolumny) {
            lista->setColumnWidth(kolumna, szerokosc);
        }
    }
}

} // namespace

TFormWystawRecepte::TFormWystawRecepte(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormWystawRecepte>())
    , logika_(*DataModuleFak, gKonfiguracja)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormWystawRecepte"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // No status of the eWUŚ check is cut ("osoba bez uprawnień", "uprawnienie do świadczeń DN").
    ui->AdvEditeWusStatus->setMinimumWidth(szerokoscDlaTekstow(*ui->AdvEditeWusStatus, eWUS::Statusy()));

    connect(ui->ButtonWybierzZBazy, &QPushButton::clicked, this, &TFormWystawRecepte::ButtonWybierzZBazyClick);
    connect(
        ui->ButtonEdytujDanePacjenta, &QPushButton::clicked, this, &TFormWystawRecepte::ButtonEdytujDanePacjentaClick);
    // The button passes itself so that a real check runs; Button4Click(nullptr) only recolours the
    // fields.
    connect(ui->Button4, &QPushButton::clicked, this, [this] { Button4Click(ui->Button4); });
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton3Click);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton1Click);
    connect(ui->PageControlRecepty, &QTabWidget::currentChanged, this, &TFormWystawRecepte::PageControlReceptyChange);
    // The list needs its model before its selection model can be connected, so UstawListy runs
    // before the selection-dependent parts.
    UstawListy();
    UtworzMenu();
    connect(ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton4Click);
    connect(ui->ListViewRecepty, &QTreeView::doubleClicked, this, &TFormWystawRecepte::ListViewReceptyDblClick);
    connect(ui->AdvGlowButtonUsun, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButtonUsunClick);
    connect(ui->AdvOfficeComboBoxZakres,
            &QComboBox::currentIndexChanged,
            this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(
        ui->AdvOfficeCheckBoxCykliczne, &QCheckBox::toggled, this, &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(ui->AdvOfficeComboBoxLiczbaRecept,
            &QComboBox::currentIndexChanged,
            this,
            &TFormWystawRecepte::AdvOfficeComboBoxZakresChange);
    connect(ui->AdvOfficeCheckBoxBezNumeru,
            &QCheckBox::toggled,
            this,
            &TFormWystawRecepte::AdvOfficeCheckBoxBezNumeruClick);
    connect(ui->AdvGlowButtonNowaRecepta, &QPushButton::clicked, this, [this] {
        NowaRecepta(QStringLiteral("Rp"), false, QString());
    });
    connect(ui->AdvGlowButtonNowaReceptaRpw, &QPushButton::clicked, this, [this] {
        // Rpw reuses the template name last stored in logika_.NazwaSzablonu by the template menu.
        NowaRecepta(QStringLiteral("Rpw"), false, logika_.NazwaSzablonu);
    });
    connect(ui->AdvGlowButtonEdytuj, &QPushButton::clicked, this, [this] {
        AdvGlowButtonEdytujClick(ui->AdvGlowButtonEdytuj);
    });
    connect(ui->AdvGlowButtonKopiuj, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButtonKopiujClick);
    connect(ui->AdvGlowButtonDrukuj, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButtonDrukujClick);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormWystawRecepte::AdvGlowButton2Click);
    connect(ui->AdvGlowButtonZalecenia, &QPushButton::clicked, this, &TFormWystawRecepte::DrukujZalecenia);
    // The paper list's pop-up menu: the reprint of the selected prescription.
    auto *menuRecepty = new QMenu(this);
    menuRecepty->setObjectName(QStringLiteral("PopupMenuRecepty"));
    QAction *ponownie = menuRecepty->addAction(QStringLiteral("Drukuj ponownie wybraną receptę"));
    ponownie->setObjectName(QStringLiteral("Drukujponowniewybranrecept1"));
    connect(ponownie, &QAction::triggered, this, &TFormWystawRecepte::Drukujponowniewybranrecept1Click);
    connect(ui->ListViewRecepty, &QWidget::customContextMenuRequested, this, [this, menuRecepty](const QPoint &p) {
        // The point arrives in viewport coordinates, so it is mapped from the viewport, not from
        // the tree view.
        menuRecepty->popup(ui->ListViewRecepty->viewport()->mapToGlobal(p));
    });

    // The pages are created before the filters are installed, so their children also get the
    // letter shortcuts.
    UtworzStrony();

    // Every key typed anywhere in the window passes the letter shortcuts first.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>()) {
        w->installEventFilter(this);
    }

    PokazDanePacjenta();
    UstawPrzyciskiRecept();
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        // The window is centred on the primary screen's free area; without a screen it keeps its
        // position.
        move(ekran->availableGeometry().center() - rect().center());
    }
}

TFormWystawRecepte::~TFormWystawRecepte() = default;

void TFormWystawRecepte::UstawListy()
{
    ui->ListViewRecepty->setModel(&logika_.ModelRecept);
    ustawSzerokosci(ui->ListViewRecepty, {{0, 90}, {1, 190}, {2, 50}, {3, 80}, {4, 50}});
    // selectionModel exists only after setModel, which is why this connection follows it.
    connect(ui->ListViewRecepty->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormWystawRecepte::ListViewReceptySelectItem);
}

void TFormWystawRecepte::UtworzStrony()
{
    if (!UtworzStrone) {
        return;
    }
    // The pages receive callbacks: refresh the paper list with an id, click the patient picker,
    // and open the profile editor at a given page.
    const StronaEDokumentow::Okno okno{this,
                                       logika_,
                                       [this](int ider) { OdswiezListeRecept(ider); },
                                       [this] { ui->ButtonWybierzZBazy->click(); },
                                       [this](int strona) { EdytujProfilNaStronie(strona); }};
    stronaERecept_ = UtworzStrone(StronaEDokumentow::Rodzaj::ERecepty, okno);
    stronaSkierowan_ = UtworzStrone(StronaEDokumentow::Rodzaj::Skierowania, okno);
    for (StronaEDokumentow *strona : {stronaERecept_, stronaSkierowan_}) {
        // Each page is added as a tab under its own window title.
        ui->PageControlRecepty->addTab(strona, strona->windowTitle());
    }
}

const _ReceptaWystawcaInfo &TFormWystawRecepte::PrzygotujOtwarcie(int idProfilu)
{
    // The profile id must be set before the load, which reads that profile.
    logika_.IdProfilu = idProfilu;
    WczytajProfilIPacjenta(true);
    logika_.Aktywowano = false;
    // The reference points into logika_ and is valid while the window exists.
    return logika_.Profil;
}

void TFormWystawRecepte::UstawStartZdalny(const QStringList &argumenty)
{
    logika_.ArgumentyZdalne = argumenty;
}

void TFormWystawRecepte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show; FormActivate does its work only when PierwszaAktywacja allows it.
    FormActivate();
}

void TFormWystawRecepte::FormActivate()
{
    if (!logika_.PierwszaAktywacja()) {
        return;
    }
    // A window without a parent is the program's main window and starts remotely; a false result
    // means the program is already ending.
    if (!parentWidget()) {
        if (!StartZdalny()) {
            return;
        }
    } else {
        logika_.TrybZdalny = false;
    }
    // Pools are checked and pages activated only after the profile has been settled above.
    SprawdzPule();
    for (StronaEDokumentow *strona : {stronaERecept_, stronaSkierowan_}) {
        if (strona) {
            strona->Aktywuj();
        }
    }
    UstawZakladki();
}

void TFormWystawRecepte::UstawZakladki()
{
    QTabWidget *zakladki = ui->PageControlRecepty;
    // The opening fills the lists itself.
    const QSignalBlocker bezOdswiezenia(zakladki);
    // The array is indexed by the Zakladka values from ZakladkaPapierowe to ZakladkaSkierowania.
    const QWidget *strony[] = {ui->TabSheetReceptyNormalne, stronaERecept_, stronaSkierowan_};
    for (int z = WystawRecepte::ZakladkaPapierowe; z <= WystawRecepte::ZakladkaSkierowania; ++z) {
        zakladki->setTabVisible(zakladki->indexOf(strony[z]),
                                logika_.ZakladkaWidoczna(static_cast<WystawRecepte::Zakladka>(z)));
    }
    zakladki->setCurrentIndex(zakladki->indexOf(strony[logika_.ZakladkaStartowa()]));
}

void TFormWystawRecepte::PageControlReceptyChange()
{
    // What another program sent or settled meanwhile shows on the page the user turns to.
    if (auto *strona = qobject_cast<StronaEDokumentow *>(ui->PageControlRecepty->currentWidget()))
        strona->Odswiez(-1);
}

void TFormWystawRecepte::WczytajProfilIPacjenta(bool stronaRecept)
{
    WystawRecepte::Interakcja interakcja;
    // The logic object shows messages and asks for a profile choice through these callbacks, not
    // directly.
    interakcja.komunikat = [this](const QString &tekst) { DialogService::information(this, tekst); };
    interakcja.wybierzProfil = [this](const QStringList &nazwy) {
        return DialogService::chooseItem(
            this, QStringLiteral("Wybierz profil"), QStringLiteral("Lista profili"), nazwy);
    };
    interakcja.zaloguj = [this](const _ReceptaWystawcaInfo &profil) {
        // The id and the password are copied now, so the hash saved after login belongs to the
        // profile that was logged in.
        const int id = profil.ids;
        const QString sprawdzone = profil.pass;
        return FormLogin->ZalogujDoProfilu(
            profil.PROFIL_NAZWA, profil.pass, [this, id, sprawdzone](const QString &skrot) {
                if (const Rezultat<> zapisano = WystawRecepte::ZapiszSkrotHasla(*DataModuleFak, id, skrot, sprawdzone);
                    !zapisano)
                    DialogService::information(this, zapisano.blad());
            });
    };
    logika_.WczytajProfilIPacjenta(interakcja);
    WypelnijListePul();
    // Picking a patient needs a profile.
    ui->ButtonWybierzZBazy->setEnabled(logika_.JestProfil());
    for (StronaEDokumentow *strona : {stronaERecept_, stronaSkierowan_}) {
        if (strona) {
            strona->WczytajProfil();
        }
    }
    // Patient, both lists and the pages all follow the profile just loaded.
    PokazDanePacjenta();
    OdswiezListeRecept(-1);
    OdswiezListeSkierowan(-1);
    ui->AdvOfficePager2->setCurrentWidget(stronaRecept ? ui->AdvOfficePage1 : ui->AdvOfficePage2);
}

void TFormWystawRecepte::PokazDanePacjenta()
{
    setWindowTitle(logika_.Tytul());
    ui->HTMLabelPacjent->setText(logika_.EtykietaPacjenta());
    const bool pacjent = logika_.JestPacjent();
    ui->ButtonEdytujDanePacjenta->setEnabled(pacjent);
    ui->AdvGlowButtonNowaRecepta->setEnabled(pacjent);
    ui->AdvGlowButtonNowaReceptaRpw->setEnabled(pacjent);
}

void TFormWystawRecepte::ButtonWybierzZBazyClick()
{
    // Before the picker, Button4Click(nullptr) only recolours the fields; the real check runs
    // after the choice at the end.
    if (gKonfiguracja.Ustawienia.EwusAktive) {
        Button4Click(nullptr);
    }
    if (const std::optional<int> idp = FormBazaPacjentow->WybierzPacjenta()) {
        if (const Rezultat<> odczyt = logika_.WybierzPacjenta(*idp); !odczyt)
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
        PokazDanePacjenta();
        OdswiezListeRecept(-1);
        OdswiezListeSkierowan(-1);
    } else {
        // The register may have changed or deleted the current patient.
        if (const Rezultat<> odczyt = logika_.PrzeladujPacjenta(); !odczyt)
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
        PokazDanePacjenta();
        OdswiezListeRecept(-1);
    }
    // Focus goes to "new prescription" only when a patient makes it usable.
    if (ui->AdvGlowButtonNowaRecepta->isEnabled()) {
        ui->AdvGlowButtonNowaRecepta->setFocus();
    }
    if (gKonfiguracja.Ustawienia.EwusAktive) {
        Button4Click(ui->Button4);
    }
}

void TFormWystawRecepte::ButtonEdytujDanePacjentaClick()
{
    // PacjentDoEdycji's error text explains why editing is not possible.
    if (const Rezultat<> odczyt = logika_.PacjentDoEdycji(); !odczyt) {
        DialogService::information(this, odczyt.blad());
        return;
    }
    const QString pesel = logika_.Pacjent.pesel;
    const std::optional<WierszPacjenta> zapisany = FormPacjentDodaj->Edytuj(false, logika_.Pacjent.idp);
    if (!zapisany) {
        return;
    }
    // A patient another program deleted meanwhile may have been saved as a new one.
    if (const Rezultat<> odczyt = logika_.WybierzPacjenta(zapisany->idp); !odczyt)
        DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
    PokazDanePacjenta();
    OdswiezListeRecept(-1);
    // eWUŚ is checked again only when the PESEL changed during the edit.
    if (logika_.Pacjent.pesel != pesel && gKonfiguracja.Ustawienia.EwusAktive) {
        Button4Click(ui->Button4);
    }
}

void TFormWystawRecepte::AdvGlowButton3Click()
{
    EdytujProfilNaStronie(1);
}

void TFormWystawRecepte::EdytujProfilNaStronie(int strona)
{
    // -1 means no profile is loaded.
    if (logika_.IdProfilu == -1) {
        DialogService::information(this, QStringLiteral("Błędny identyfikator Profilu!"));
        return;
    }
    _ReceptaWystawcaInfo profil = logika_.Profil;
    bool puleZmienione = false;
    // The editor works on a copy and returns whether it saved. The pool flag is reported
    // separately, so pools are reloaded even when the profile was not saved.
    if (EdytujProfil(profil, strona, parentWidget() ? parentWidget() : this, &puleZmienione)) {
        if (const Rezultat<> odczyt = logika_.PrzeladujProfil(); !odczyt)
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
        PokazDanePacjenta();
    }
    if (puleZmienione) {
        if (const Rezultat<> odczyt = logika_.PrzeladujPule(); !odczyt)
            DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
        WypelnijListePul();
    }
}

void TFormWystawRecepte::AdvGlowButton1Click()
{
    // The close button goes through reject and so through done.
    reject();
}

void TFormWystawRecepte::done(int wynik)
{
    // Outside remote mode, closing only warns about pools. In remote mode the main panel closes,
    // the answer goes to the clipboard and the program ends, and QDialog::done still runs.
    if (!logika_.TrybZdalny) {
        SprawdzPule();
    } else {
        if (ZamknijPanelGlowny) {
            ZamknijPanelGlowny();
        }
        PrzekazOdpowiedz(logika_.OdpowiedzZdalna());
        // As the application's main window its close ends the program.
        ZakonczProgram();
    }
    QDialog::done(wynik);
}

void TFormWystawRecepte::PrzekazOdpowiedz(const QString &odpowiedz)
{
    // A failed hand-over is only a warning; the close goes on.
    if (const Rezultat<> przekazanie = SchowekZewnetrzny::Przekaz(odpowiedz); !przekazanie)
        DialogService::warning(this, ZPowodem(WystawRecepte::kOdpowiedzNiePrzekazana, przekazanie.blad()));
}

bool TFormWystawRecepte::StartZdalny()
{
    logika_.TrybZdalny = true;
    // The remote PESEL is cleared before UstawStartZdalny reads this run's arguments, whose lines
    // the memo shows.
    logika_.PeselZdalny.clear();
    ui->MemoPacjentDane->setPlainText(logika_.UstawStartZdalny().join(QLatin1Char('\n')));
    // The clipboard answers this run from now on: a run that ends before the close leaves no
    // answer of an earlier run for the calling program to take as its own.
    PrzekazOdpowiedz(logika_.OdpowiedzBezWynikow());
    if (AktywujPanelGlowny) {
        AktywujPanelGlowny();
    }
    // Without the database, and below without a profile, the program ends and FormActivate stops.
    if (!WystawRecepte::BazaOtwarta(DataModuleFak)) {
        DialogService::information(this, QStringLiteral("Nie można połączyć się z bazą danych!"));
        ZakonczProgram();
        return false;
    }
    WczytajProfilIPacjenta(true);
    if (!logika_.JestProfil()) {
        ZakonczProgram();
        return false;
    }
    if (logika_.JestPacjent()) {
        // In remote mode the eWUŚ status comes from the caller's EWUS value, not from a check.
        ui->AdvEditeWusStatus->setText(logika_.Zdalne.Wartosc(QStringLiteral("EWUS")));
        ui->AdvEditeWusOperacja->clear();
        KolorujEwus();
    }
    logika_.TrybAuto = logika_.Zdalne.Auto();
    // Auto mode copies the newest prescription only when the patient already has one.
    if (logika_.TrybAuto && logika_.JestPacjent() && logika_.ModelRecept.rowCount() > 0) {
        KopiaAutomatyczna(logika_.Zdalne.Drukuj());
    }
    // A real eWUŚ check runs only when the caller sent no status.
    if (gKonfiguracja.Ustawienia.EwusAktive && ui->AdvEditeWusStatus->text().isEmpty()) {
        Button4Click(ui->Button4);
    }
    return true;
}

void TFormWystawRecepte::ZakonczProgram()
{
    // The window is hidden at once, and the quit is queued.
    hide();
    // After the current event: nothing of this window runs any more.
    QTimer::singleShot(0, this, [] { QCoreApplication::quit(); });
}

bool TFormWystawRecepte::SkrotKlawisza(int klawisz, bool tylkoSprawdz)
{
    // An empty name means the key has no button in WystawRecepte's table.
    const QString nazwa = WystawRecepte::PrzyciskSkrotu(klawisz);
    if (nazwa.isEmpty()) {
        return false;
    }
    auto *przycisk = findChild<QPushButton *>(nazwa);
    // A missing or disabled button leaves the key to the widget.
    if (!przycisk || !przycisk->isEnabled()) {
        return false;
    }
    if (!tylkoSprawdz) {
        przycisk->click();
    }
    return true;
}

bool TFormWystawRecepte::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    // Both key presses and shortcut overrides pass through, because a mnemonic is resolved during
    // the override.
    if (typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride) {
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
    auto *w = qobject_cast<QWidget *>(obiekt);
    // Keys in other windows and in widgets that take text keep their normal meaning.
    if (!w || w->window() != this || PrzyjmujeTekst(w)) {
        return false;
    }
    auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
    if (typ == QEvent::ShortcutOverride) {
        // A letter of the table wins over a button's mnemonic ("&Zamknij" for Z).
        if (SkrotKlawisza(klawisz->key(), true)) {
            // Accepting the override stops Qt from firing the mnemonic and sends the key as a
            // KeyPress, which the last line then turns into a click.
            klawisz->accept();
        }
        return false;
    }
    return SkrotKlawisza(klawisz->key(), false);
}

void TFormWystawRecepte::SprawdzPule()
{
    const QString ostrzezenie = logika_.OstrzezenieOPulach();
    if (!ostrzezenie.isEmpty()) {
        DialogService::warning(this, ostrzezenie);
    }
}

void TFormWystawRecepte::WypelnijListePul(int wybrana)
{
    QComboBox *pule = ui->AdvOfficeComboBoxPula;
    pule->clear();
    for (const auto &pozycja : logika_.PozycjePul()) {
        pule->addItem(pozycja.opis, pozycja.idpuli);
    }
    // -1 leaves no pool selected, and so does a pool id that is no longer listed, since findData
    // then returns -1.
    pule->setCurrentIndex(wybrana < 0 ? -1 : pule->findData(wybrana));
}

void TFormWystawRecepte::OdswiezListeRecept(int idRecepty)
{
    // The list reloads with the range chosen in the combo and the cyclical filter.
    if (const Rezultat<> odczyt = logika_.OdswiezRecepty(ui->AdvOfficeComboBoxZakres->currentIndex(),
                                                         ui->AdvOfficeCheckBoxCykliczne->isChecked());
        !odczyt)
        DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
    ui->AdvGlowButtonDrukuj->setText(logika_.TekstPrzyciskuDrukuj());
    UstawPrzyciskiRecept();
    if (stronaERecept_) {
        // The e-prescription page receives the id, so a given prescription can be selected there.
        stronaERecept_->Odswiez(idRecepty);
    }
}

void TFormWystawRecepte::UstawPrzyciskiRecept()
{
    const bool pacjent = logika_.JestPacjent();
    ui->AdvGlowButtonZalecenia->setEnabled(pacjent);
    ui->AdvGlowButtonDrukuj->setEnabled(pacjent && logika_.DrukujWlaczony());
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->LabeleWus, ui->AdvEditeWusStatus, ui->LabeleWusOperacja, ui->AdvEditeWusOperacja, ui->Button4}) {
        w->setVisible(pacjent);
    }
    // The selection-dependent buttons and the description are recomputed as well.
    ListViewReceptySelectItem();
}

int TFormWystawRecepte::WybranaRecepta() const
{
    const QModelIndexList wybrane = ui->ListViewRecepty->selectionModel()->selectedRows();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormWystawRecepte::ListViewReceptySelectItem()
{
    const bool pacjent = logika_.JestPacjent();
    const int pozycja = WybranaRecepta();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->AdvGlowButtonNowaRecepta,
                                                       ui->AdvGlowButtonNowaReceptaRpw,
                                                       ui->AdvGlowButtonSzablon,
                                                       ui->AdvGlowButtonDokumenty}) {
        // New, template and document buttons need a patient; copy, edit and delete also need a
        // selected row.
        w->setEnabled(pacjent);
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->AdvGlowButtonKopiuj, ui->AdvGlowButtonEdytuj, ui->AdvGlowButtonUsun}) {
        w->setEnabled(pacjent && pozycja >= 0);
    }
    // With no row selected, OpisRecepty receives -1.
    ui->MemoTrescRecepty->setPlainText(logika_.OpisRecepty(pozycja));
}

void TFormWystawRecepte::ListViewReceptyDblClick()
{
    AdvGlowButtonEdytujClick(nullptr);
}

void TFormWystawRecepte::AdvGlowButtonUsunClick()
{
    // The result carries an error, a declined question (false) or a deletion.
    const Rezultat<bool> usunieto = logika_.UsunRecepte(
        WybranaRecepta(), [](const QString &pytanie) { return DialogService::ZapytajTakNie(pytanie, 1); });
    if (!usunieto) {
        DialogService::error(this, usunieto.blad());
    } else if (!*usunieto) {
        return;
    }
    OdswiezListeRecept(-1);
}

void TFormWystawRecepte::AdvOfficeComboBoxZakresChange()
{
    OdswiezListeRecept(-1);
}

void TFormWystawRecepte::AdvOfficeCheckBoxBezNumeruClick()
{
    // The pool choice matters only for numbered forms.
    const bool numerowane = !ui->AdvOfficeCheckBoxBezNumeru->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Label1, ui->AdvOfficeComboBoxPula, ui->Label3}) {
        w->setVisible(numerowane);
    }
}

void TFormWystawRecepte::OdswiezListeSkierowan(int idSkierowania)
{
    if (stronaSkierowan_) {
        stronaSkierowan_->Odswiez(idSkierowania);
    }
}

void TFormWystawRecepte::UtworzMenu()
{
    PopupMenuSzablony = new QMenu(this);
    PopupMenuSzablony->setObjectName(QStringLiteral("PopupMenuSzablony"));
    connect(PopupMenuSzablony, &QMenu::aboutToShow, this, &TFormWystawRecepte::PopupMenuSzablonyPopup);
    ui->AdvGlowButtonSzablon->setMenu(PopupMenuSzablony);

    PopupMenuDokumenty = new QMenu(this);
    PopupMenuDokumenty->setObjectName(QStringLiteral("PopupMenuDokumenty"));
    QMenu *podmenu = nullptr;
    // Every entry with a group name goes into one submenu, created at the first such entry and
    // titled with that entry's group.
    for (const auto &pozycja : WystawRecepte::PozycjeDokumentow()) {
        QMenu *menu = PopupMenuDokumenty;
        if (!pozycja.grupa.isEmpty()) {
            if (!podmenu) {
                podmenu = PopupMenuDokumenty->addMenu(pozycja.grupa);
            }
            menu = podmenu;
        }
        const int rodzaj = pozycja.rodzaj;
        menu->addAction(pozycja.tekst, this, [this, rodzaj] { Dokument(rodzaj); });
    }
    PopupMenuDokumenty->addAction(QStringLiteral("Informacja dla pacjenta [brak uprawnień]"),
                                  this,
                                  &TFormWystawRecepte::Informacjadlapacjentabrakuprawnie1Click);
    ui->AdvGlowButtonDokumenty->setMenu(PopupMenuDokumenty);
}

void TFormWystawRecepte::PopupMenuSzablonyPopup()
{
    PopupMenuSzablony->clear();
    const Rezultat<QStringList> szablony = logika_.SzablonyReceptur();
    // After a database error only the fixed entries are listed.
    if (!szablony)
        DialogService::error(this, KomunikatBleduBazy(szablony.blad()));
    for (const QString &nazwa : szablony ? *szablony : QStringList()) {
        QAction *pozycja = PopupMenuSzablony->addAction(WystawRecepte::TekstPozycjiSzablonu(nazwa));
        // The entry text is built by TekstPozycjiSzablonu, while the plain name is kept as the
        // action's data.
        pozycja->setData(nazwa);
        connect(pozycja, &QAction::triggered, this, [this, nazwa] { ZszablonuRecepta1Click(nazwa); });
    }
    PopupMenuSzablony->addSeparator();
    PopupMenuSzablony->addAction(
        QStringLiteral("Jak utworzyć szablon?"), this, &TFormWystawRecepte::JakUtworzycSzablon);
    PopupMenuSzablony->addSeparator();
    PopupMenuSzablony->addAction(
        QStringLiteral("Pusta recepta (bez leków)"), this, &TFormWystawRecepte::Pustarecetpta1Click);
}

void TFormWystawRecepte::ZszablonuRecepta1Click(const QString &nazwa)
{
    // Stored in logika_ so that the Rpw button later uses the same template.
    logika_.NazwaSzablonu = nazwa;
    NowaRecepta(QStringLiteral("Rp"), true, logika_.NazwaSzablonu);
}

void TFormWystawRecepte::Pustarecetpta1Click()
{
    // The empty-prescription choice is stored the same way, as WystawRecepte::PustaRecepta.
    logika_.NazwaSzablonu = WystawRecepte::PustaRecepta;
    NowaRecepta(QStringLiteral("Rp"), true, logika_.NazwaSzablonu);
}

void TFormWystawRecepte::JakUtworzycSzablon()
{
    DialogService::html(this, QString(), WystawRecepte::PomocSzablonow(), QStringLiteral("OK"));
}

void TFormWystawRecepte::Dokument(int rodzaj)
{
    // A plain document has no preset fields.
    PokazGenerator({rodzaj, {}});
}

void TFormWystawRecepte::Informacjadlapacjentabrakuprawnie1Click()
{
    PokazGenerator(WystawRecepte::InformacjaBrakUprawnien());
}

void TFormWystawRecepte::PokazGenerator(const WystawRecepte::ZlecenieDokumentu &zlecenie)
{
    FormRaportGen->Generuj(logika_.Profil, logika_.Pacjent, zlecenie.rodzaj, zlecenie.pola);
}

void TFormWystawRecepte::AdvGlowButton4Click()
{
    FormBazaLekow->Przegladaj();
}

void TFormWystawRecepte::Button4Click(QObject *sender)
{
    // Without a sender, no check runs: the fields are only coloured from the status they already
    // show.
    if (!sender) {
        KolorujEwus();
        return;
    }
    const WystawRecepte::SprawdzenieEwus wynik = logika_.SprawdzEwus(gEwus);
    // The fields change only when the check says so; its messages are shown one at a time either
    // way.
    if (wynik.zmienPola) {
        ui->AdvEditeWusStatus->setText(wynik.status);
        ui->AdvEditeWusOperacja->setText(wynik.operacja);
        KolorujEwus();
    }
    for (const QString &komunikat : wynik.komunikaty) {
        DialogService::information(this, komunikat);
    }
}

void TFormWystawRecepte::KolorujEwus()
{
    // Both fields get the background colour of the current status text.
    const QColor kolor = eWUS::StatusKolor(ui->AdvEditeWusStatus->text());
    for (QLineEdit *pole : {ui->AdvEditeWusStatus, ui->AdvEditeWusOperacja}) {
        QPalette paleta = pole->palette();
        paleta.setColor(QPalette::Base, kolor);
        pole->setPalette(paleta);
    }
}

bool TFormWystawRecepte::BrakUprawnienEwus() const
{
    // Decided from the status text shown, which may have come from the remote caller.
    return WystawRecepte::BrakUprawnienEwus(ui->AdvEditeWusStatus->text());
}

void TFormWystawRecepte::UstawPrzyciskiERecept(int wiersz)
{
    if (stronaERecept_) {
        stronaERecept_->UstawPrzyciski(wiersz);
    }
}

void TFormWystawRecepte::UstawPrzyciskiSkierowan(int wiersz)
{
    if (stronaSkierowan_) {
        stronaSkierowan_->UstawPrzyciski(wiersz);
    }
}

WystawRecepte::EdytorRecepty TFormWystawRecepte::EdytorRecepty()
{
    WystawRecepte::EdytorRecepty e;
    e.edytuj = [this](_ReceptaInfo &recepta,
                      bool brakUprawnien,
                      const std::optional<QString> &szablon,
                      bool pokaz,
                      const DaneRecepty::ZapisRecepty &zapis) {
        // Without the editor form an edit counts as cancelled.
        if (!FormDaneRecepty) {
            return int(mrCancel);
        }
        // The editor receives the id of the current profile.
        return FormDaneRecepty->Edytuj(recepta, logika_.Profil.ids, brakUprawnien, szablon, pokaz, zapis);
    };
    e.komunikat = [this](const QString &tekst) { DialogService::information(this, tekst); };
    // The 1 is handed to ZapytajTakNie as given.
    e.pytanie = [](const QString &pytanie) { return DialogService::ZapytajTakNie(pytanie, 1); };
    return e;
}

void TFormWystawRecepte::NowaRecepta(const QString &typ, bool zSzablonu, const QString &nazwaSzablonu)
{
    const bool zapisana =
        logika_.NowaRecepta(typ, zSzablonu, nazwaSzablonu, ui->AdvEditeWusStatus->text(), EdytorRecepty());
    // The pool list is refilled whether or not a prescription was saved; the prescription list
    // only when one was.
    WypelnijListePul();
    if (zapisana) {
        OdswiezListeRecept(-1);
    }
}

void TFormWystawRecepte::AdvGlowButtonEdytujClick(QObject *)
{
    if (logika_.EdytujRecepte(WybranaRecepta(), ui->AdvEditeWusStatus->text(), EdytorRecepty())) {
        OdswiezListeRecept(-1);
    }
}

void TFormWystawRecepte::AdvGlowButtonKopiujClick()
{
    const bool zapisana = logika_.KopiujRecepte(WybranaRecepta(), ui->AdvEditeWusStatus->text(), EdytorRecepty());
    WypelnijListePul();
    if (zapisana) {
        OdswiezListeRecept(-1);
    }
}

void TFormWystawRecepte::KopiaAutomatyczna(bool drukuj)
{
    // The list is newest first: its first entry is the newest prescription, and after the copy the copy.
    const auto zaznaczPierwsza = [this] {
        ui->ListViewRecepty->selectionModel()->select(logika_.ModelRecept.index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    zaznaczPierwsza();
    // The flag is cleared first, so only this copy can set it.
    logika_.KopiaUtworzona = false;
    AdvGlowButtonKopiujClick();
    // Nothing more happens when no copy was made or nothing is left unprinted.
    if (!logika_.KopiaUtworzona || !logika_.SaNiewydrukowane()) {
        return;
    }
    if (drukuj) {
        AdvGlowButtonDrukujClick();
    } else {
        // The copy is reselected before the editor opens, because the copy refreshed the list.
        zaznaczPierwsza();
        AdvGlowButtonEdytujClick(nullptr);
    }
}

WystawRecepte::Drukowanie TFormWystawRecepte::Drukowanie()
{
    WystawRecepte::Drukowanie d;
    // The print runs through FormDrukowanieRecept and fails when that form is missing.
    d.drukuj = [this](const _ReceptaWystawcaInfo &profil,
                      const _PacjentInfo &pacjent,
                      const _ReceptyLista &recepty,
                      bool puste,
                      bool bezPytania) {
        if (!FormDrukowanieRecept) {
            return false;
        }
        return FormDrukowanieRecept->Drukuj(profil, pacjent, recepty, puste, bezPytania, logika_.ZajecieDruku());
    };
    d.komunikat = [this](const QString &tekst) { DialogService::information(this, tekst); };
    // "Anuluj" by default: Enter changes nothing of a print another program may be running.
    d.niepotwierdzone = [this](const QString &pytanie) {
        // Yes marks the print as printed, No as not printed, and anything else, Cancel included,
        // changes nothing.
        switch (DialogService::ask(this,
                                   QStringLiteral("Uwaga"),
                                   pytanie,
                                   DialogService::Yes | DialogService::No | DialogService::Cancel,
                                   DialogService::Cancel,
                                   DialogService::Icon::Warning)) {
        case DialogService::Yes:
            return DrukReceptPacjenta::Odpowiedz::Wydrukowane;
        case DialogService::No:
            return DrukReceptPacjenta::Odpowiedz::Niewydrukowane;
        default:
            return DrukReceptPacjenta::Odpowiedz::BezZmian;
        }
    };
    // "Nie" by default: Enter prints no number twice.
    d.pytanie = [this](const QString &pytanie) {
        return DialogService::askYesNo(
            this, QStringLiteral("Uwaga"), pytanie, DialogService::No, DialogService::Icon::Warning);
    };
    // Without the recommendations form the edit counts as cancelled.
    d.zalecenia = [](QString &tekst, bool ponownie) {
        if (!FormZalecenia) {
            return int(mrCancel);
        }
        return FormZalecenia->EdytujZalecenia(tekst, ponownie);
    };
    return d;
}

void TFormWystawRecepte::AdvGlowButtonDrukujClick()
{
    // The list is refreshed only when the print reports a change.
    if (logika_.DrukujRecepty(Drukowanie())) {
        OdswiezListeRecept(-1);
    }
}

void TFormWystawRecepte::AdvGlowButton2Click()
{
    WystawRecepte::OpcjeBlankietow opcje;
    const QVariant pula = ui->AdvOfficeComboBoxPula->currentData();
    // -1 means no pool: nothing chosen, or data that is not valid.
    opcje.idPuli = ui->AdvOfficeComboBoxPula->currentIndex() >= 0 && pula.isValid() ? pula.toInt() : -1;
    // A non-numeric count becomes 0 through toInt.
    opcje.liczba = ui->AdvOfficeComboBoxLiczbaRecept->currentText().toInt();
    opcje.bezNumeru = ui->AdvOfficeCheckBoxBezNumeru->isChecked();
    opcje.daneSwiadczeniodawcy = ui->AdvOfficeCheckBoxDaneSwiadczeniodwacy->isChecked();
    opcje.daneLekarza = ui->AdvOfficeCheckBox2->isChecked();
    WystawRecepte::Drukowanie druk = Drukowanie();
    // What the print tells shows over the pools as they stand by then, and the pool chosen stays
    // chosen with its count.
    druk.komunikat = [this, pokaz = druk.komunikat, wybrana = opcje.idPuli](const QString &tekst) {
        WypelnijListePul(wybrana);
        pokaz(tekst);
    };
    logika_.DrukujBlankiety(opcje, druk);
    // The pools are refilled after the print too, keeping the chosen pool.
    WypelnijListePul(opcje.idPuli);
}

void TFormWystawRecepte::Drukujponowniewybranrecept1Click()
{
    // The selected row goes to the logic object, and -1 when nothing is selected.
    logika_.DrukujPonownie(WybranaRecepta(), Drukowanie());
}

void TFormWystawRecepte::DrukujZalecenia()
{
    // Recommendations print with the same callbacks as prescriptions.
    logika_.DrukujZalecenia(Drukowanie());
}
