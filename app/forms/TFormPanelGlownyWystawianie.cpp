/*
 * The program's main panel lists the practice profiles as an HTML label and carries a ribbon for
 * settings, printer, data file, drug base download, database upgrade, prescription forms, help,
 * about and version check. Most of its state lives in m_logika, and the public getters simply
 * forward to it. The first showing queues FormActivate once. That sets the locale and the folder
 * layout (portable or installed), reads the settings and opens the databases through
 * PolaczZBazami, whose steps call back into this window to download drug bases and reload the
 * profile list. Clicking a profile either deletes it (in delete mode) or logs in and opens the
 * prescription window. Closing asks first and then writes the settings. The shared globals
 * gKonfiguracja, DataModuleFak and gWystawcyLista, plus the other forms' pointers, carry data
 * between these steps.
 */
#include "app/forms/TFormPanelGlownyWystawianie.h"

#include "app/AdresyBazLekow.h"
#include "app/ListaProfili.h"
#include "app/OdbiorKopiiDanych.h"
#include "app/PolaczenieZBazami.h"
#include "app/SprawdzanieWersji.h"
#include "app/UkladFolderow.h"
#include "app/UstawieniaIni.h"
#include "app/UstawieniaProgramu.h"
#include "app/forms/PobieranieBazLekow.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "common/Clock.h"
#include "common/IniFile.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/PlikZestawow.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/TDataModuleFak.h"
#include "issuing/WystawRecepte.h"
#include "issuing/eWUS.h"
#include "issuing/forms/TFormWystawRecepte.h"
#include "platform/OtwieraczPulpitu.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/HtmlLabel.h"
#include "platform/widgets/RibbonPager.h"
#include "registers/UsuwanieProfilu.h"
#include "registers/WystawcyLista.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "ui_TFormPanelGlownyWystawianie.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Starts null; code here dereferences it only through methods of the panel itself.
TFormPanelGlownyWystawianie *FormPanelGlownyWystawianie = nullptr;

TFormPanelGlownyWystawianie::TFormPanelGlownyWystawianie(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFormPanelGlownyWystawianie>())
    , m_logika(Clock::today(), gKonfiguracja.Aktualizacja)
{
    ui->setupUi(this);
    // Needs ui->AdvToolBarPager1 from setupUi, and must come before the fixed size below so that
    // the ribbon's buttons count in minimumSizeHint.
    budujWstazke();
    ui->HTMLabel5->setContentsMargins(8, 0, 8, 8);
    connect(ui->HTMLabel5, &HtmlLabel::anchorClicked, this, &TFormPanelGlownyWystawianie::HTMLabel5AnchorClick);
    connect(ui->AdvGlowButton1, &QPushButton::clicked, this, &TFormPanelGlownyWystawianie::AdvGlowButton1Click);
    connect(
        ui->AdvGlowButtonDelete, &QPushButton::clicked, this, &TFormPanelGlownyWystawianie::AdvGlowButtonDeleteClick);
    // Fixed as drawn, but never narrower than the ribbon's captions at the font in use.
    setFixedSize(QSize(684, 557).expandedTo(minimumSizeHint()));

    // Written into the shared configuration; the installed start later hands it to
    // TFormoprogramie::PokazWersjeWTytule.
    gKonfiguracja.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
    m_logika.UstawFoldery(PanelGlowny::FolderySystemu());

    // These hooks stand between the profile list and the prescription window. This one always
    // reports success, so the early return after it in HTMLabel5AnchorClick is taken only if
    // another function is assigned in its place.
    WczytajProfilOknaRecepty = [](int idProfilu, _ReceptaWystawcaInfo &profil) {
        profil = FormWystawRecepte->PrzygotujOtwarcie(idProfilu);
        return true;
    };
    PokazOknoRecepty = [] { FormWystawRecepte->exec(); };
    // Mode 1 with this window as parent; the returned flag decides in AdvGlowButton1Click whether
    // a freshly added profile row is kept or deleted again.
    EdytorProfilu = [this](_ReceptaWystawcaInfo &profil) { return EdytujProfil(profil, 1, this); };

    // The platform's help key opens the same documentation as the "Dokumentacja" button.
    auto *pomoc = new QShortcut(QKeySequence::HelpContents, this);
    connect(pomoc, &QShortcut::activated, this, &TFormPanelGlownyWystawianie::ApplicationEvents1Help);

    // Centring uses rect() of the size already fixed above; with no primary screen the window
    // keeps its default position.
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        move(ekran->availableGeometry().center() - rect().center());
    }
}

TFormPanelGlownyWystawianie::~TFormPanelGlownyWystawianie() = default;

// These members only forward to m_logika, which holds the folders, counts, delete mode, file names
// and download addresses.
void TFormPanelGlownyWystawianie::UstawFoldery(const PanelGlowny::Foldery &foldery)
{
    m_logika.UstawFoldery(foldery);
}

bool TFormPanelGlownyWystawianie::PierwszaAktywacja() const
{
    return m_logika.PierwszaAktywacja();
}

void TFormPanelGlownyWystawianie::UstawPierwszaAktywacje(bool pierwsza)
{
    m_logika.UstawPierwszaAktywacje(pierwsza);
}

int TFormPanelGlownyWystawianie::LiczbaProfili() const
{
    return m_logika.LiczbaProfili();
}

bool TFormPanelGlownyWystawianie::TrybUsuwania() const
{
    return m_logika.TrybUsuwania();
}

QString TFormPanelGlownyWystawianie::NazwaPlikuRejestru() const
{
    return m_logika.NazwaPlikuRejestru();
}

QString TFormPanelGlownyWystawianie::PlikRejestru() const
{
    return m_logika.PlikRejestru();
}

QString TFormPanelGlownyWystawianie::AdresRefundacji() const
{
    return m_logika.AdresRefundacji();
}

QString TFormPanelGlownyWystawianie::AdresRejestru() const
{
    return m_logika.AdresRejestru();
}

void TFormPanelGlownyWystawianie::budujWstazke()
{
    RibbonPager *AdvToolBarPager1 = ui->AdvToolBarPager1;
    // addPage returns the page index that each addButton below uses to place its button on "Plik"
    // or "Pomoc".
    const int plik = AdvToolBarPager1->addPage(QStringLiteral("Plik"), QStringLiteral("AdvToolBarPagerPlik"));
    const int pomoc = AdvToolBarPager1->addPage(QStringLiteral("Pomoc"), QStringLiteral("AdvToolBarPagerPomoc"));
    const QString dane = QStringLiteral("Dane programu");
    const QString grupaPomoc = QStringLiteral("Pomoc");
    auto ikona = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };

    AdvToolBarButton2 = AdvToolBarPager1->addButton(plik,
                                                    QString(),
                                                    QStringLiteral("AdvToolBarButton2"),
                                                    QStringLiteral("Ustawienia programu"),
                                                    ikona(QStyle::SP_FileDialogDetailedView));
    AdvToolBarButton7 = AdvToolBarPager1->addButton(plik,
                                                    QString(),
                                                    QStringLiteral("AdvToolBarButton7"),
                                                    QStringLiteral("Drukarka"),
                                                    ikona(QStyle::SP_ComputerIcon));
    AdvToolBarButton1 = AdvToolBarPager1->addButton(plik,
                                                    QString(),
                                                    QStringLiteral("AdvToolBarButton1"),
                                                    QStringLiteral("Zamknij"),
                                                    ikona(QStyle::SP_DialogCloseButton));
    AdvToolBarButton3 = AdvToolBarPager1->addButton(
        plik, dane, QStringLiteral("AdvToolBarButton3"), QStringLiteral("  Nowy plik  "), ikona(QStyle::SP_FileIcon));
    AdvToolBarButton4 = AdvToolBarPager1->addButton(plik,
                                                    dane,
                                                    QStringLiteral("AdvToolBarButton4"),
                                                    QStringLiteral("  Otwórz  "),
                                                    ikona(QStyle::SP_DialogOpenButton));
    AdvToolBarButton5 = AdvToolBarPager1->addButton(plik,
                                                    dane,
                                                    QStringLiteral("AdvToolBarButton5"),
                                                    QStringLiteral("Pobierz bazy leków"),
                                                    ikona(QStyle::SP_ArrowDown));
    AdvToolBarButton11 = AdvToolBarPager1->addButton(plik,
                                                     dane,
                                                     QStringLiteral("AdvToolBarButton11"),
                                                     QStringLiteral("Aktualizuj bazę danych"),
                                                     ikona(QStyle::SP_BrowserReload));
    AdvToolBarButtonDrukiRecept = AdvToolBarPager1->addButton(plik,
                                                              QStringLiteral("Druki recept"),
                                                              QStringLiteral("AdvToolBarButtonDrukiRecept"),
                                                              QStringLiteral("Druki recept"),
                                                              ikona(QStyle::SP_FileDialogListView));
    AdvToolBarButton6 = AdvToolBarPager1->addButton(pomoc,
                                                    grupaPomoc,
                                                    QStringLiteral("AdvToolBarButton6"),
                                                    QStringLiteral("Dokumentacja"),
                                                    ikona(QStyle::SP_DialogHelpButton));
    AdvToolBarButton8 = AdvToolBarPager1->addButton(pomoc,
                                                    grupaPomoc,
                                                    QStringLiteral("AdvToolBarButton8"),
                                                    QStringLiteral("O programie"),
                                                    ikona(QStyle::SP_MessageBoxInformation));
    AdvToolBarButton9 = AdvToolBarPager1->addButton(pomoc,
                                                    grupaPomoc,
                                                    QStringLiteral("AdvToolBarButton9"),
                                                    QStringLiteral("Sprawdź czy jest nowa wersja"),
                                                    ikona(QStyle::SP_BrowserReload));
    // The ribbon opens on the "Plik" page.
    AdvToolBarPager1->setCurrentIndex(plik);

    connect(AdvToolBarButton1, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton1Click);
    connect(AdvToolBarButton2, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton2Click);
    // Buttons 3, 4 and 5 pass their own pointer as sender, so their handlers can tell a click from
    // the calls with a null sender made during the start.
    connect(AdvToolBarButton3, &QToolButton::clicked, this, [this] { AdvToolBarButton3Click(AdvToolBarButton3); });
    connect(AdvToolBarButton4, &QToolButton::clicked, this, [this] { AdvToolBarButton4Click(AdvToolBarButton4); });
    connect(AdvToolBarButton5, &QToolButton::clicked, this, [this] { PobierzBazeLekow(AdvToolBarButton5); });
    connect(AdvToolBarButton6, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton6Click);
    connect(AdvToolBarButton7, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton7Click);
    connect(AdvToolBarButton8, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton8Click);
    connect(AdvToolBarButton9, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::SprawdzNowaWersja);
    connect(AdvToolBarButton11, &QToolButton::clicked, this, &TFormPanelGlownyWystawianie::AdvToolBarButton11Click);
    connect(AdvToolBarButtonDrukiRecept,
            &QToolButton::clicked,
            this,
            &TFormPanelGlownyWystawianie::AdvToolBarButtonDrukiReceptClick);
}

void TFormPanelGlownyWystawianie::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only while the first activation is still pending; later showings do nothing here.
    if (m_logika.PierwszaAktywacja()) {
        // After the window has painted, so messages of the start appear over it.
        QTimer::singleShot(0, this, [this] { FormActivate(this); });
    }
}

void TFormPanelGlownyWystawianie::closeEvent(QCloseEvent *event)
{
    // A non-null sender makes FormClose ask the user; No or Cancel ignores the event and keeps the
    // window open.
    if (FormClose(this)) {
        event->accept();
    } else {
        event->ignore();
    }
}

// --- first activation

void TFormPanelGlownyWystawianie::FormActivate(QObject *)
{
    // Guards against a second run, for example when the window is shown again before the queued
    // call has fired.
    if (!m_logika.ZacznijPierwszaAktywacje()) {
        return;
    }
    // The Polish locale for names and order; dates and numbers are shown with FormatyProgramu. The C
    // numeric locale stays, so libraries keep the decimal point.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Stored before the layout check, which reads this folder from the configuration.
    gKonfiguracja.Foldery.FolderProgramu = m_logika.FolderProgramuZUkosnikiem();
    if (UkladFolderow::JestPrzenosny(gKonfiguracja.Foldery.FolderProgramu)) {
        krokiPrzenosne();
    } else {
        krokiZainstalowane();
    }
    // Runs after either layout branch; only a Yes answer counts as consent, while No and Cancel
    // both give false.
    SprawdzanieWersji::SprawdzPrzyStarcie(gKonfiguracja, [this](const QString &pytanie) {
        const auto przyciski = DialogService::Yes | DialogService::No | DialogService::Cancel;
        return DialogService::ask(this, QStringLiteral("Uwaga"), pytanie, przyciski, DialogService::Yes)
               == DialogService::Yes;
    });
}

void TFormPanelGlownyWystawianie::ustawFolderLekow(const QString &folder)
{
    m_logika.UstawFolderLekow(folder);
    // Plain concatenation, so the folder must end with a separator: "C:/k/leki/" gives
    // "C:/k/leki/icd9_2020_12.xml".
    gKonfiguracja.Foldery.PlikICD9 = folder + QStringLiteral("icd9_2020_12.xml");
}

void TFormPanelGlownyWystawianie::krokiPrzenosne()
{
    // Order matters: the folders are laid out before the settings are read, and the data file is
    // taken from the portable layout after the read, so the layout's value wins over any DataFile
    // the settings set.
    ustawFolderLekow(UkladFolderow::UstawPrzenosny(gKonfiguracja, gKonfiguracja.Foldery.FolderProgramu));
    WczytajUstawienia();
    gKonfiguracja.BazaDanych.DataFile = UkladFolderow::DataFilePrzenosny(gKonfiguracja);
    PolaczZBazami();
}

void TFormPanelGlownyWystawianie::krokiZainstalowane()
{
    // The installed layout places folders under the user's data and documents folders held by
    // m_logika.
    ustawFolderLekow(UkladFolderow::UstawZainstalowany(gKonfiguracja,
                                                       gKonfiguracja.Foldery.FolderProgramu,
                                                       m_logika.FolderyStartu().daneUzytkownika,
                                                       m_logika.FolderyStartu().dokumentyUzytkownika));
    WczytajUstawienia();
    // When the settings name a drug folder, the drug folder and the ICD-9 path are worked out
    // again from the configuration.
    if (!gKonfiguracja.BazaDanych.FolderLeki.isEmpty()) {
        ustawFolderLekow(UkladFolderow::FolderLekow(gKonfiguracja, QString()));
    }
    TFormoprogramie::PokazWersjeWTytule(gKonfiguracja.Foldery.WersjaProgramu);
    // Why no file could be made from the template, told under the missing file's message.
    QString powodBraku;
    // The template is tried only when no data file is set at all. For example, a failed attempt
    // that leaves DataFile empty goes into the "Brak pliku" message, while a failure with a path
    // already set gives its own warning.
    if (gKonfiguracja.BazaDanych.DataFile.isEmpty()) {
        // A file made but not recorded is said here, unless the settings file was told unreadable
        // at the start.
        const Rezultat<> plik = UkladFolderow::PrzygotujDataFile(gKonfiguracja);
        if (!plik && gKonfiguracja.BazaDanych.DataFile.isEmpty())
            powodBraku = plik.blad();
        else if (!plik && !gKonfiguracja.Foldery.UstawieniaNieodczytane)
            DialogService::warning(this, plik.blad());
    }
    // A missing file leads to the file chooser with a null sender, which connects to the databases
    // even when the user cancels it.
    if (QFile::exists(gKonfiguracja.BazaDanych.DataFile)) {
        PolaczZBazami();
    } else {
        DialogService::information(
            this,
            ZPowodem(QStringLiteral("Brak pliku z danymi: [") + gKonfiguracja.BazaDanych.DataFile + QStringLiteral("]"),
                     powodBraku));
        AdvToolBarButton3Click(nullptr);
    }
}

// --- settings

void TFormPanelGlownyWystawianie::WczytajUstawienia()
{
    IniFile ini(gKonfiguracja.Foldery.PlikUstawien);
    const Rezultat<> wczytany = ini.load();
    // The flag is read later by krokiZainstalowane to keep a template warning from being repeated
    // after the unreadable file was reported.
    gKonfiguracja.Foldery.UstawieniaNieodczytane = !wczytany.ok();
    if (!wczytany) {
        // An unreadable file counts as a missing one: every setting at its default. It is said
        // once, and the file is kept as it is.
        ini = IniFile(gKonfiguracja.Foldery.PlikUstawien);
        DialogService::warning(this,
                               wczytany.blad()
                                   + QStringLiteral("\n\nProgram działa z ustawieniami domyślnymi, a plik "
                                                    "pozostawiono bez zmian."));
    }
    // Cleared before the read, so a password from an earlier read does not outlive a file that no
    // longer holds it.
    gKonfiguracja.Ustawienia.EwusHaslo.clear();
    gKonfiguracja.Poczta.SMTPPass.clear();
    // Passwords the file does not hold come from the keyring when first needed (UstawieniaIni::WczytajHasla).
    UstawieniaIni::Wczytaj(ini, gKonfiguracja);
    // The keys a message names are in the file from the first start; an unreadable file stays as it is.
    if (wczytany) {
        if (const Rezultat<> dopisane = UstawieniaIni::ZapiszBrakujace(gKonfiguracja); !dopisane)
            DialogService::warning(this, dopisane.blad());
    }

    // The eWUŚ mode follows the settings on every read, and the test-mode notice appears each time
    // the settings are read.
    const bool test = UstawieniaProgramu::EwusTestowy(gKonfiguracja.Ustawienia);
    gEwus.UstawZUstawien(gKonfiguracja, test, true);
    if (test) {
        DialogService::information(this, QStringLiteral("System działa z testową wersją eWUŚ!"));
    }

    // The print set file's path is derived from the settings file's path; a failure leaves the
    // default set in use.
    if (const Rezultat<> zestawy = WczytajZestawyWydrukow(SciezkaPlikuZestawow(gKonfiguracja.Foldery.PlikUstawien));
        !zestawy) {
        DialogService::warning(
            this,
            zestawy.blad()
                + QStringLiteral("\n\nWydruki recept korzystają z zestawu domyślnego, a plik pozostawiono bez zmian."));
    }

    // The maker's server is a setting: the download addresses follow the one just read.
    m_logika.OdswiezAdresy(gKonfiguracja.Aktualizacja);
    // Set at the end of every settings read.
    QCoreApplication::setApplicationName(QStringLiteral("Kardelo"));
}

bool TFormPanelGlownyWystawianie::FormClose(QObject *sender)
{
    if (sender) {
        const auto odpowiedz = DialogService::ask(this,
                                                  QStringLiteral("Uwaga"),
                                                  QStringLiteral("Czy zamknąć program?"),
                                                  DialogService::Yes | DialogService::No | DialogService::Cancel,
                                                  DialogService::Yes);
        // No and Cancel both refuse the close.
        if (odpowiedz != DialogService::Yes) {
            return false;
        }
    }
    // The close without a sender ends a start by another program, which waits for the answer: no
    // message may hold it back, so that close writes what it can in silence.
    zapiszUstawienia(sender != nullptr);
    return true;
}

void TFormPanelGlownyWystawianie::zapiszUstawienia(bool zglaszajBledy)
{
    // Everything is written whether or not errors are to be reported; zglaszajBledy only controls
    // the messages.
    const UstawieniaIni::ZapisWszystkich zapis = UstawieniaIni::ZapiszWszystkie(gKonfiguracja);
    if (!zglaszajBledy) {
        return;
    }
    // A write failure on a file that was unreadable from the start is not reported again, since
    // the read already said so.
    if (!zapis.plik && !zapis.nieodczytanyOdStartu) {
        DialogService::warning(this, zapis.plik.blad());
    }
    // A failure to store the passwords is reported separately from the file write.
    if (!zapis.hasla) {
        DialogService::warning(this, zapis.hasla.blad());
    }
}

// --- databases and the profile list

void TFormPanelGlownyWystawianie::PolaczZBazami(bool wymusAktualizacje)
{
    // The module's steps are filled first, then this window's hooks are assigned; any hook of the
    // same name the module set is replaced. The module's own messages use no parent window.
    PolaczenieZBazami::Kroki kroki;
    PanelGlowny::UstawKrokiModulu(kroki, *DataModuleFak, {wymusAktualizacje, [](const QString &tekst) {
                                                              DialogService::information(nullptr, tekst);
                                                          }});
    kroki.pobierzBazyLekow = [this] { PobierzBazeLekow(nullptr); };
    kroki.wczytajListeProfili = [this] { WczytajListeProfili(); };
    kroki.pokazStronePlik = [this] { ui->AdvToolBarPager1->showPage(QStringLiteral("Plik")); };
    kroki.ustawTytul = [this](const QString &tytul) { setWindowTitle(tytul); };
    kroki.informuj = [this](const QString &tekst) { DialogService::information(this, tekst); };
    kroki.ostrzez = [this](const QString &tekst) { DialogService::warning(this, tekst); };
    PolaczenieZBazami::Polacz(kroki, gKonfiguracja, m_logika.PlikRejestru(), m_logika.PlikRefundacji());
}

void TFormPanelGlownyWystawianie::WczytajListeProfili()
{
    // The profile count is updated even when the read fails, from whatever gWystawcyLista then
    // holds.
    const Rezultat<> odczyt = ListaProfili::Wczytaj(*DataModuleFak, gWystawcyLista);
    m_logika.UstawLiczbeProfili(gWystawcyLista.Liczba());
    if (odczyt) {
        // The list is rendered with the current delete mode.
        ui->HTMLabel5->setHtml(ListaProfili::Html(gWystawcyLista, m_logika.TrybUsuwania()));
        return;
    }
    // The list says why it shows no profiles. A read that failed on an open database is told at
    // once as well; a database that is not open was told when its opening failed.
    ui->HTMLabel5->setHtml(ListaProfili::HtmlBledu(KomunikatBleduBazy(odczyt.blad())));
    if (PanelGlowny::BazaPolaczona(*DataModuleFak))
        DialogService::error(this, KomunikatBleduBazy(odczyt.blad()));
}

void TFormPanelGlownyWystawianie::HTMLabel5AnchorClick(const QString &anchor)
{
    // Anchors carry the profile id; a non-numeric anchor gives 0.
    const int id = anchor.toInt();
    if (m_logika.TrybUsuwania()) {
        // Delete mode ends after one click, whatever the outcome.
        m_logika.ZakonczTrybUsuwania();
        // A profile no longer stored leaves nothing to delete; the list read again drops it.
        const Rezultat<std::optional<_ReceptaWystawcaInfo>> profil = PanelGlowny::Profil(*DataModuleFak, id);
        if (!profil) {
            DialogService::error(this, KomunikatBleduBazy(profil.blad()));
        } else if (profil->has_value() && (*profil)->pass.isEmpty()) {
            const auto pytanie = [this](const QString &tekst) {
                return DialogService::ask(this,
                                          QStringLiteral("Uwaga"),
                                          tekst,
                                          DialogService::Yes | DialogService::No | DialogService::Cancel,
                                          DialogService::Yes)
                       == DialogService::Yes;
            };
            const auto komunikat = [this](const QString &tekst) { DialogService::information(this, tekst); };
            if (const Rezultat<bool> usuniecie = UsuwanieProfilu::Usun(*DataModuleFak, id, pytanie, komunikat);
                !usuniecie)
                DialogService::error(this, KomunikatBleduBazy(usuniecie.blad()));
        } else if (profil->has_value()) {
            DialogService::information(this,
                                       QStringLiteral("Profil jest zabezpieczony hasłem. Przed usunięciem "
                                                      "profilu należy usunąć hasło!"));
        }
        // In every delete-mode case, the list is read again and the button's label is restored.
        WczytajListeProfili();
        ui->AdvGlowButtonDelete->setText(QStringLiteral("Usuń profil"));
        return;
    }

    _ReceptaWystawcaInfo profil;
    // Fills profil for the prescription window; a false result stops before any log-in.
    if (!WczytajProfilOknaRecepty(id, profil)) {
        return;
    }
    // The callback captures profil by reference; this is sound because it runs only inside
    // ZalogujDoProfilu, while profil is still alive.
    if (!profil.pass.isEmpty()) {
        const bool zgodne =
            FormLogin->ZalogujDoProfilu(profil.PROFIL_NAZWA, profil.pass, [this, id, &profil](const QString &skrot) {
                if (const Rezultat<> zapisano =
                        WystawRecepte::ZapiszSkrotHasla(*DataModuleFak, id, skrot, profil.pass);
                    !zapisano)
                    DialogService::information(this, zapisano.blad());
            });
        if (!zgodne) {
            return;
        }
    }
    // The prescription window runs modally; the list is read again afterwards, since profiles may
    // have changed there.
    PokazOknoRecepty();
    WczytajListeProfili();
}

void TFormPanelGlownyWystawianie::AdvGlowButtonDeleteClick()
{
    // With no profiles the mode is left alone and only the list is redrawn.
    if (m_logika.LiczbaProfili() > 0) {
        // A true result is treated as delete mode now being on, and the button then offers to
        // cancel it.
        if (m_logika.PrzelaczTrybUsuwania()) {
            DialogService::information(this, QStringLiteral("Kliknij na profil, których chcesz usunąć"));
            ui->AdvGlowButtonDelete->setText(QStringLiteral("Anuluj usuwanie"));
        } else {
            ui->AdvGlowButtonDelete->setText(QStringLiteral("Usuń profil"));
        }
    }
    WczytajListeProfili();
}

void TFormPanelGlownyWystawianie::AdvGlowButton1Click()
{
    // Without a database there is nothing to add to; the list says there is none.
    if (PanelGlowny::BazaPolaczona(*DataModuleFak)) {
        Rezultat<_ReceptaWystawcaInfo> profil = PanelGlowny::NowyProfil(*DataModuleFak);
        if (!profil) {
            DialogService::error(this, profil.blad());
        } else if (!EdytorProfilu(*profil)) {
            if (const Rezultat<> usuniecie = DataModuleFak->UsunProfil(profil->ids); !usuniecie)
                DialogService::error(this, KomunikatBleduBazy(usuniecie.blad()));
        }
    }
    WczytajListeProfili();
}

// --- ribbon commands

void TFormPanelGlownyWystawianie::AdvToolBarButton1Click()
{
    // Goes through closeEvent, so the user is asked before the program ends.
    close();
}

void TFormPanelGlownyWystawianie::AdvToolBarButton2Click()
{
    // The settings window may not exist; the click then does nothing.
    TFormUstawieniaProgramu *okno = FormUstawieniaProgramu;
    if (!okno) {
        return;
    }
    okno->PokazUstawieniaProgramu();
}

void TFormPanelGlownyWystawianie::AdvToolBarButton3Click(QObject *sender)
{
    const QString tytul = QStringLiteral("Wskaż plik z danymi");
    const QString filtr = QStringLiteral("Baza danych Kardelo (*.rec)");
    // "Otwórz" picks an existing file; "Nowy plik" and the start also accept a new name. An existing
    // file is opened, never overwritten, so the save dialog must not ask about replacing it.
    QString plik =
        sender && sender == AdvToolBarButton4
            ? DialogService::openFileName(this, tytul, gKonfiguracja.Foldery.FolderDokumentow, filtr)
            : DialogService::saveFileName(
                this, tytul, gKonfiguracja.Foldery.FolderDokumentow, filtr, DialogService::Overwrite::DontAsk);
    // A cancel from the start (null sender) still connects, so the first activation opens whatever
    // file is set.
    if (plik.isEmpty()) {
        if (!sender) {
            PolaczZBazami();
        }
        return;
    }
    // A name without a suffix gets ".rec": "dane" becomes "dane.rec", while "dane.db" stays as
    // typed.
    if (QFileInfo(plik).suffix().isEmpty()) {
        plik += QStringLiteral(".rec");
    }
    // An existing file is adopted as it is; a new one is copied from the template in the program
    // folder, using the database password.
    if (QFile::exists(plik)) {
        gKonfiguracja.BazaDanych.DataFile = plik;
    } else if (const Rezultat<> kopia = UkladFolderow::UtworzZSzablonu(
                   gKonfiguracja.Foldery.FolderProgramu, plik, gKonfiguracja.BazaDanych.HasloBazyDanych);
               kopia) {
        gKonfiguracja.BazaDanych.DataFile = plik;
        DialogService::information(this,
                                   QStringLiteral("Utworzono nowy plik z danymi.\n\nNazwa pliku: [")
                                       + gKonfiguracja.BazaDanych.DataFile + QStringLiteral("]!"));
    } else {
        // The previous data file stays set and open as it is; the first activation, which has none
        // open, goes on to open the databases.
        DialogService::warning(this, kopia.blad());
        if (!sender) {
            PolaczZBazami();
        }
        return;
    }
    // Only the DataFile key is written at once; a failure is reported naming the settings file,
    // and the connection below still uses the new file.
    if (const Rezultat<> zapis =
            UstawieniaIni::ZapiszOdRazu(gKonfiguracja, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"));
        !zapis) {
        DialogService::warning(this,
                               UstawieniaIni::KomunikatNiezapisanych(gKonfiguracja.Foldery.PlikUstawien, zapis.blad()));
    }
    PolaczZBazami();
}

void TFormPanelGlownyWystawianie::AdvToolBarButton4Click(QObject *sender)
{
    // Forwards its own pointer, which makes AdvToolBarButton3Click use the open dialog instead of
    // the save dialog.
    AdvToolBarButton3Click(sender);
}

void TFormPanelGlownyWystawianie::AdvToolBarButton6Click()
{
    // A missing help file gives a message naming it instead of opening anything.
    const QString plik = PanelGlowny::PlikPomocy(gKonfiguracja.Foldery);
    if (!QFile::exists(plik)) {
        DialogService::information(this, PanelGlowny::BrakPlikuPomocy(plik));
        return;
    }
    OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(plik));
}

void TFormPanelGlownyWystawianie::ApplicationEvents1Help()
{
    AdvToolBarButton6Click();
}

void TFormPanelGlownyWystawianie::AdvToolBarButton7Click()
{
    // The printer of the run is chosen here; what to print and how many copies is the printouts' business.
    DialogService::printerSetup(this);
}

void TFormPanelGlownyWystawianie::AdvToolBarButton8Click()
{
    // The about window may not exist; the click then does nothing.
    if (!Formoprogramie) {
        return;
    }
    Formoprogramie->PokazOProgramie();
}

void TFormPanelGlownyWystawianie::AdvToolBarButton11Click()
{
    // Forces the upgrade step of the connection; success is judged by whether the database is open
    // afterwards.
    PolaczZBazami(true);
    // Said only when the upgraded file is open again; a failure has been shown by then.
    if (PanelGlowny::BazaPolaczona(*DataModuleFak)) {
        DialogService::information(this, QStringLiteral("Baza została zaktualizowana!"));
    }
}

void TFormPanelGlownyWystawianie::AdvToolBarButtonDrukiReceptClick()
{
    // The prescription forms window runs modally.
    FormDrukRecept->exec();
}

void TFormPanelGlownyWystawianie::PobierzBazeLekow(QObject *sender)
{
    // The two lambdas hold dm by reference. The drug databases are closed before the download and
    // reopened through m_logika afterwards.
    TDataModuleFak &dm = *DataModuleFak;
    const PobieranieBazLekow::Bazy bazy{
        m_logika.PlikRefundacji(), m_logika.PlikRejestru(), m_logika.AdresRefundacji(), m_logika.AdresRejestru()};
    // The flag tells the downloader whether a click on button 5 started it or the database steps
    // did.
    PobieranieBazLekow::PobierzBazeLekow(
        this,
        ui->ProgressBarPostepBaza,
        bazy,
        sender != nullptr,
        [&dm] { PanelGlowny::ZamknijBazyLekow(dm); },
        [this, &dm] { m_logika.OtworzBazyLekow(dm); });
}

void TFormPanelGlownyWystawianie::SprawdzNowaWersja()
{
    SprawdzanieWersji::SprawdzNowaWersja(gKonfiguracja);
}

bool TFormPanelGlownyWystawianie::UruchomOdbiorDanych(const QString &nazwa)
{
    // The receiver is created and connected only once; later calls reuse it and return its Uruchom
    // result for the given name.
    if (!m_odbior) {
        m_odbior = new OdbiorKopiiDanych(this);
        connect(m_odbior, &OdbiorKopiiDanych::odebrano, this, &TFormPanelGlownyWystawianie::WMCopyData);
    }
    return m_odbior->Uruchom(nazwa);
}

void TFormPanelGlownyWystawianie::WMCopyData(const QByteArray &)
{
    // Every received copy shows the same fixed message.
    DialogService::information(this, QStringLiteral("GetData"));
}
