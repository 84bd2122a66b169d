/*
 * Shows the e-referral list in a table bound to the window logic's referral model, and runs the
 * buttons, the kind menu, the Delete key and double clicks on that list. Each action builds a
 * fresh ZakladkaSkierowan from the window context, the global data module and the shared pending
 * results, and row deletes go through ZakladkaERecept. Actions that change or open a row first
 * call DokonczeniePrzedZmiana and stop when it gives nothing. After a save, Odswiez refills the
 * list with the saved id, and UstawBiezacyWiersz makes that row current and resets the buttons
 * through UstawPrzyciskiSkierowan.
 */
#include "edocs/forms/WidokSkierowan.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "data/WyborZeSlownika.h"
#include "data/eReceptyLista.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZalegleWyniki.h"
#include "edocs/forms/PobierzPlik.h"
#include "edocs/forms/PodpowiedzStatusu.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/WystawRecepte.h"
#include "platform/OtwieraczPulpitu.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/RichTextDelegate.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "ui_WidokSkierowan.h"

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

#include <utility>

namespace {

// The owner of the referral editor: the window's owner (the main window), else the window itself.
QWidget *wlasciciel(QWidget *okno)
{
    return okno->parentWidget() ? okno->parentWidget() : okno;
}

// A question defaulting to "Nie"; true for "Tak".
bool pytanieSkierowan(const QString &tekst)
{
    return DialogService::ZapytajTakNie(tekst, 1);
}

} // namespace

WidokSkierowan::WidokSkierowan(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent)
    : StronaWymiany(okno, std::move(zalegle), parent)
    , ui(std::make_unique<Ui::WidokSkierowan>())
{
    // setupUi must run first, because UstawSiatke and PolaczPrzyciski read the widgets it creates.
    ui->setupUi(this);
    UstawSiatke();
    PolaczPrzyciski();
}

WidokSkierowan::~WidokSkierowan() = default;

void WidokSkierowan::UstawSiatke()
{
    QTableView *siatka = ui->AdvStringGridSkierowania;
    // The grid shows the model owned by the window logic, so a refill done there shows here
    // without resetting the view.
    siatka->setModel(&okno_.logika.ModelSkierowan);
    RichTextDelegate::Zastosuj(siatka, 44, 22);
    PodpowiedzStatusu::Zastosuj(siatka, SkierowaniaModel::KolumnaStatus);
    siatka->verticalHeader()->hide();
    // The name column takes the width the others leave, also when the window is resized.
    siatka->horizontalHeader()->setSectionResizeMode(SkierowaniaModel::KolumnaNazwa, QHeaderView::Stretch);
    // The hidden cells past the shown columns are read by the e-document commands only.
    for (int k = SkierowaniaModel::LiczbaWidocznych; k < SkierowaniaModel::LiczbaKolumn; ++k) {
        siatka->setColumnHidden(k, true);
    }
    // Lets eventFilter below see the grid's keys, which is how Delete reaches the row delete.
    siatka->installEventFilter(this);
    // The selection model belongs to the model just set, so these connections must come after
    // setModel.
    QItemSelectionModel *wybor = siatka->selectionModel();
    // An invalid new index gives row -1, which UstawPrzyciskiSkierowan receives as is.
    connect(wybor, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &nowy) {
        UstawPrzyciskiSkierowan(nowy.row());
    });
    // Catches selection changes that leave the current row unchanged, which currentRowChanged does
    // not report.
    connect(wybor, &QItemSelectionModel::selectionChanged, this, [this] { UstawPrzyciskiSkierowan(BiezacyWiersz()); });
}

void WidokSkierowan::PolaczPrzyciski()
{
    // Parented to the window, so Qt deletes the menu with it; the page only keeps a raw pointer.
    popupMenuSkieorwanie_ = new QMenu(okno_.okno);
    popupMenuSkieorwanie_->setObjectName(QStringLiteral("PopupMenuSkieorwanie"));
    // The menu's actions are built on its first show, in PopupMenuSkieorwaniePopup.
    connect(popupMenuSkieorwanie_, &QMenu::aboutToShow, this, &WidokSkierowan::PopupMenuSkieorwaniePopup);
    connect(ui->ButtonDodajSkierowanie, &QPushButton::clicked, this, &WidokSkierowan::DodajSkierowanie);
    connect(ui->ButtonWyslijSkierowanie, &QPushButton::clicked, this, [this] {
        SkierowanieWyslij(ZakladkaSkierowan::Tryb::Wyslij);
    });
    connect(ui->ButtonAnulujSkierowanie, &QPushButton::clicked, this, [this] {
        SkierowanieWyslij(ZakladkaSkierowan::Tryb::Anuluj);
    });
    connect(ui->ButtonPodglad, &QPushButton::clicked, this, &WidokSkierowan::ButtonPodgladClick);
    connect(ui->ButtonEdytujSkierowanie, &QPushButton::clicked, this, &WidokSkierowan::EdytujSkierowanie);
    connect(ui->ButtonDrukujSkierowanie, &QPushButton::clicked, this, &WidokSkierowan::SkierowanieDrukuj);
    connect(ui->ButtonUsunSkierowanie, &QPushButton::clicked, this, &WidokSkierowan::SkierowanieUsun);
    connect(ui->ButtonSkierowanieKopiuj, &QPushButton::clicked, this, &WidokSkierowan::ButtonSkierowanieKopiujClick);
    connect(ui->AdvStringGridSkierowania, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        AdvStringGridSkierowaniaDblClickCell(i.row());
    });
    connect(ui->Button7, &QPushButton::clicked, this, [this] { okno_.edytujProfil(10); });
    // Rejecting the dialog closes the whole prescription window, not just this page.
    connect(ui->Button11, &QPushButton::clicked, okno_.okno, &QDialog::reject);
    connect(ui->Button16, &QPushButton::clicked, this, [] {
        OtwieraczPulpitu::Otworz(QUrl(ZakladkaERecept::AdresPomocy(gKonfiguracja.Aktualizacja)));
    });
}

bool WidokSkierowan::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Delete on the grid is always consumed, even when the pickup stops it or the delete is
    // refused; all other events go to the base class.
    if (obiekt == ui->AdvStringGridSkierowania && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete) {
        const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
        if (!zalegle)
            return true;
        SiatkaModelu siatka = Wiersze();
        // Deletes at the current row, asking through pytanieSkierowan; a refusal is told and the
        // list refilled.
        if (const Rezultat<> usunieto = UsuwanieWierszy().UsunKlawiszem(
                ZakladkaERecept::Siatka::Skierowania, siatka, BiezacyWiersz(), *zalegle, pytanieSkierowan);
            !usunieto)
            OdmowaUsuniecia(usunieto.blad());
        return true;
    }
    return StronaWymiany::eventFilter(obiekt, zdarzenie);
}

SiatkaModelu WidokSkierowan::Wiersze() const
{
    QTableView *widok = ui->AdvStringGridSkierowania;
    // The removal callback removes the row straight from the model and checks the model again at
    // call time, as it may be run later.
    return SiatkaModelu(widok->model(), [widok](int wiersz) {
        if (widok->model())
            widok->model()->removeRow(wiersz);
    });
}

void WidokSkierowan::Odswiez(int ider)
{
    // A negative ider keeps the current row's id, so Odswiez(-1) refills without moving the
    // selection.
    const int id = ider >= 0 ? ider : BiezaceId();
    // Results runs could not store are stored before the list shows the rows; the rows live runs hold show so.
    const ZalegleWyniki::Dokonczenie zalegle = DokonczZalegle();
    const Rezultat<int> odswiezono =
        okno_.logika.OdswiezSkierowania(id, zalegle.trwajace, zalegle.NiesprawdzoneOznaczenia());
    // The current row and buttons are restored even when the refill failed, before the error is
    // shown.
    UstawBiezacyWiersz(id);
    if (!odswiezono)
        DialogService::error(okno_.okno, odswiezono.blad());
}

void WidokSkierowan::Aktywuj()
{
    QTableView *siatka = ui->AdvStringGridSkierowania;
    const int status = SkierowaniaModel::KolumnaStatus;
    // Without a model the count is 0 and no width is set; widths for columns past the count are
    // skipped.
    const int kolumny = siatka->model() ? siatka->model()->columnCount() : 0;
    for (const auto &[kolumna, szerokosc] : std::initializer_list<std::pair<int, int>>{
             {0, 90}, {2, 60}, {status, 90}, {SkierowaniaModel::KolumnaPin, 90}, {1, siatka->width() - 360}}) {
        if (kolumna < kolumny) {
            siatka->setColumnWidth(kolumna, szerokosc);
        }
    }
}

ZakladkaSkierowan WidokSkierowan::Zakladka() const
{
    // Built anew on every call; zalegle_ is dereferenced, so it must be set.
    return ZakladkaSkierowan(okno_.logika.Kontekst(), *DataModuleFak, *zalegle_);
}

ZakladkaERecept WidokSkierowan::UsuwanieWierszy() const
{
    // Deleting uses the shared e-prescription rules, which take no pending results.
    return ZakladkaERecept(okno_.logika.Kontekst(), *DataModuleFak);
}

int WidokSkierowan::BiezacyWiersz() const
{
    // Gives -1 when the grid has no current index.
    return ui->AdvStringGridSkierowania->currentIndex().row();
}

int WidokSkierowan::BiezaceId() const
{
    // A read-only view of the model; no removal callback is needed to read an id.
    return SiatkaModelu(ui->AdvStringGridSkierowania->model(), {}).Id(BiezacyWiersz());
}

ZakladkaSkierowan::Interakcja WidokSkierowan::Interakcja()
{
    ZakladkaSkierowan::Interakcja i;
    // The callbacks let the send logic talk to the user and refill this list (odswiezListe calls
    // Odswiez) without knowing the widgets.
    i.komunikat = [this](const QString &t) { DialogService::information(okno_.okno, t); };
    i.pytanie = pytanieSkierowan;
    i.pokazBlad = [](const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze) {
        TFormaEmpty::PokazWynik(status, wiersze);
    };
    i.otworzStrone = [](const QString &strona) { OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(strona)); };
    i.odswiezListe = [this](int ider) { Odswiez(ider); };
    return i;
}

void WidokSkierowan::UstawPrzyciskiSkierowan(int wiersz)
{
    const SiatkaModelu siatka(ui->AdvStringGridSkierowania->model(), {});
    const ZakladkaSkierowan::StanPrzyciskow s = Zakladka().UstawPrzyciskiSkierowan(siatka, wiersz);
    ui->ButtonDrukujSkierowanie->setEnabled(s.drukuj);
    ui->ButtonEdytujSkierowanie->setEnabled(s.edytuj);
    ui->ButtonUsunSkierowanie->setEnabled(s.usun);
    ui->ButtonWyslijSkierowanie->setEnabled(s.wyslij);
    ui->ButtonAnulujSkierowanie->setEnabled(s.anuluj);
    ui->ButtonSkierowanieKopiuj->setEnabled(s.kopiuj);
}

void WidokSkierowan::UstawBiezacyWiersz(int ider)
{
    QTableView *widok = ui->AdvStringGridSkierowania;
    // WierszPoOdswiezeniu gives the row to show, or -1 for an empty list, which clears the current
    // index.
    const int wiersz = SiatkaModelu(widok->model(), {}).WierszPoOdswiezeniu(ider);
    widok->setCurrentIndex(wiersz >= 0 ? widok->model()->index(wiersz, 0) : QModelIndex());
    UstawPrzyciskiSkierowan(wiersz);
}

void WidokSkierowan::DodajSkierowanie()
{
    // Without a patient the user is sent to pick one and the kind menu does not open.
    if (!okno_.logika.JestPacjent()) {
        DialogService::information(okno_.okno, QStringLiteral("Wybierz pacjenta z bazy!"));
        okno_.wybierzPacjenta();
        return;
    }
    // A missing ICD-9 dictionary is offered for download first; the menu opens whatever the
    // outcome.
    if (!QFile::exists(
            WyborZeSlownika::PlikICD9(gKonfiguracja.Foldery.PlikICD9, gKonfiguracja.Foldery.FolderProgramu))) {
        PobierzPlik(okno_.okno,
                    nullptr,
                    ZakladkaSkierowan::AdresICD9(gKonfiguracja.Aktualizacja),
                    gKonfiguracja.Foldery.PlikICD9,
                    ZakladkaSkierowan::kPytanieICD9,
                    ZakladkaSkierowan::kNazwaICD9,
                    &ZakladkaSkierowan::JestSlownikiemICD9);
    }
    QPushButton *b = ui->ButtonDodajSkierowanie;
    // Opens the menu just under the button, aligned to its left edge.
    popupMenuSkieorwanie_->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void WidokSkierowan::PopupMenuSkieorwaniePopup()
{
    // Called on every show, before the check that skips rebuilding the menu; its result is not
    // used here.
    TFormSkierowanie::Okno(wlasciciel(okno_.okno));
    // The actions are built once; later shows reuse them.
    if (!popupMenuSkieorwanie_->isEmpty())
        return;
    for (const ZakladkaSkierowan::PozycjaRodzaju &p : ZakladkaSkierowan::RodzajeSkierowan()) {
        if (p.podpis == QLatin1String("-")) {
            popupMenuSkieorwanie_->addSeparator();
            continue;
        }
        QAction *a = popupMenuSkieorwanie_->addAction(p.podpis);
        a->setEnabled(p.wlaczona);
        // Entries with no positive kind are shown with their enabled state but do nothing when
        // chosen.
        if (p.rodzaj > 0) {
            const int rodzaj = p.rodzaj;
            connect(a, &QAction::triggered, this, [this, rodzaj] { Skierowanie2Click(rodzaj); });
        }
    }
}

void WidokSkierowan::Skierowanie2Click(int rodzaj)
{
    // A new referral of the chosen kind: empty text and not a copy.
    NoweSkierowanie(rodzaj, okno_.logika.IdProfilu, QString(), false);
}

void WidokSkierowan::NoweSkierowanie(int rodzaj, int idProfilu, const QString &rekord, bool kopia)
{
    TFormSkierowanie *edytor = TFormSkierowanie::Okno(wlasciciel(okno_.okno));
    const WystawRecepte &w = okno_.logika;
    edytor->UstawPresety(w.RozpoznanieZdalne1, w.RozpoznanieZdalne2, w.Pacjent.telefon);
    // ider starts at -1 and is handed to the save; if it is still -1 after a save, Odswiez keeps
    // the current row.
    int ider = -1;
    // Id -1 marks a new referral to the editor; the list is refilled only when the editor reports
    // a save.
    if (edytor->Edytuj(rodzaj, -1, idProfilu, rekord, kopia, Zakladka().ZapisNowegoSkierowania(rodzaj, ider)))
        Odswiez(ider);
}

void WidokSkierowan::EdytujSkierowanie()
{
    AdvStringGridSkierowaniaDblClickCell(BiezacyWiersz());
}

void WidokSkierowan::AdvStringGridSkierowaniaDblClickCell(int wiersz)
{
    // Which claims live runs hold is known once the pickup has run; rows it changed are shown first.
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
    if (!zalegle)
        return;
    const SiatkaModelu siatka(ui->AdvStringGridSkierowania->model(), {});
    const Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> doEdycji =
        Zakladka().WierszDoEdycji(siatka, wiersz, *zalegle);
    // Told as the send and the delete tell the same refusals.
    if (!doEdycji) {
        DialogService::information(okno_.okno, doEdycji.blad());
        return;
    }
    // A successful result with no row means there is nothing to edit, and nothing is told.
    if (!doEdycji->has_value())
        return;
    const WczytanyWiersz<WierszSkierowania> wczytane = **doEdycji;
    const WierszSkierowania &s = wczytane.rekord;
    TFormSkierowanie *edytor = TFormSkierowanie::Okno(wlasciciel(okno_.okno));
    int ider = -1;
    if (edytor->Edytuj(
            s.typ, s.ider, okno_.logika.IdProfilu, s.tresc, false, Zakladka().ZapisEdycjiSkierowania(wczytane, ider)))
        Odswiez(ider);
}

void WidokSkierowan::ButtonSkierowanieKopiujClick()
{
    // Reads the current row again by id; an empty result, such as no current row, does nothing.
    const Rezultat<std::optional<WierszSkierowania>> s = Zakladka().Wiersz(BiezaceId());
    if (!s)
        DialogService::error(okno_.okno, s.blad());
    else if (s->has_value())
        NoweSkierowanie((*s)->typ, okno_.logika.IdProfilu, (*s)->tresc, true);
}

void WidokSkierowan::UsunWybranaPozycje(int wiersz, bool usun)
{
    // Same pickup as the Delete key; when it gives nothing, nothing is deleted.
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
    if (!zalegle)
        return;
    SiatkaModelu siatka = Wiersze();
    // Only a failure is handled here; a declined question or a done delete needs nothing more.
    if (const Rezultat<bool> usunieto = UsuwanieWierszy().UsunWybranaPozycje(
            ZakladkaERecept::Siatka::Skierowania, siatka, wiersz, usun, *zalegle, pytanieSkierowan);
        !usunieto)
        OdmowaUsuniecia(usunieto.blad());
}

void WidokSkierowan::OdmowaUsuniecia(const QString &blad)
{
    DialogService::information(okno_.okno, blad);
    // What another program did with the row shows in the list as stored now.
    Odswiez(-1);
}

void WidokSkierowan::SkierowanieUsun()
{
    // Deletes only when the list has rows; the buttons are reset either way, also after a row left
    // the grid.
    if (Wiersze().LiczbaWierszy() > 0)
        UsunWybranaPozycje(BiezacyWiersz(), true);
    UstawPrzyciskiSkierowan(BiezacyWiersz());
}

void WidokSkierowan::SkierowanieDrukuj()
{
    // A failure shows an error, false means there is nothing to print, and only true prints the
    // profile and patient information.
    const Rezultat<bool> wydruk = Zakladka().SkierowanieDrukuj(BiezaceId());
    if (!wydruk) {
        DialogService::error(okno_.okno, wydruk.blad());
        return;
    }
    if (!*wydruk) {
        DialogService::information(okno_.okno, ZakladkaSkierowan::kBrakDoWydruku);
        return;
    }
    FormDrukowanieRecept->DrukujInformacje(okno_.logika.Profil, okno_.logika.Pacjent, true);
}

void WidokSkierowan::SkierowanieWyslij(ZakladkaSkierowan::Tryb tryb)
{
    // Passes the removable rows, so the send can take a row out of the grid.
    Zakladka().SkierowanieWyslij(tryb, Wiersze(), BiezacyWiersz(), Interakcja());
}

void WidokSkierowan::ButtonPodgladClick()
{
    // The preview runs through the send logic in its own mode.
    SkierowanieWyslij(ZakladkaSkierowan::Tryb::Podglad);
}

void WidokSkierowan::PodgladSkierowania(bool otworz, const QString &strona)
{
    // Uses the configured folders and the same callbacks as sending.
    ZakladkaSkierowan::PodgladSkierowania(gKonfiguracja.Foldery, otworz, strona, Interakcja());
}
