/*
 * Shows the e-prescription list of the exchange window and turns its buttons, menus and keys into
 * actions. The table shows the window logic's model. Decisions about rows and button states come
 * from a ZakladkaERecept built anew for each call, and sending and cancelling go to a
 * WysylkaERecept built anew for each click. Edits and deletions first run DokonczeniePrzedZmiana
 * and stop when it yields nothing. Actions that change stored rows end by refilling the list
 * through the window's callback. The button and menu states are worked out again on every change
 * of the current row or the selection.
 */
#include "edocs/forms/WidokERecept.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "edocs/ZalegleWyniki.h"
#include "edocs/forms/PodpowiedzStatusu.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/WynikModalny.h"
#include "issuing/WystawRecepte.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "platform/OtwieraczPulpitu.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/RichTextDelegate.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "ui_WidokERecept.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

#include <utility>

namespace {

using Siatka = ZakladkaERecept::Siatka;

// The object name lets UstawPrzyciskiERecept find the action again by name, so the names here and
// there have to match.
QAction *pozycja(QMenu *menu, const char *nazwa, const QString &tekst)
{
    QAction *a = menu->addAction(tekst);
    a->setObjectName(QLatin1String(nazwa));
    return a;
}

// The Yes/No question is handed to the tab logic and to the sender, so both ask through the same
// dialog.
ZakladkaERecept::Pytanie pytanieTakNie()
{
    return [](const QString &tekst) { return DialogService::ZapytajTakNie(tekst, 1); };
}

} // namespace

WidokERecept::WidokERecept(const Okno &okno, std::shared_ptr<ZalegleWyniki> zalegle, QWidget *parent)
    : StronaWymiany(okno, std::move(zalegle), parent)
    , ui(std::make_unique<Ui::WidokERecept>())
{
    ui->setupUi(this);
    UstawSiatke();
    // The user's choice only: loading a profile sets the item without storing it again.
    connect(ui->AdvComboBoxFiltrData, &QComboBox::activated, this, &WidokERecept::AdvComboBoxFiltrDataChange);
    // The menu is made before PolaczSiatke, because a row change calls UstawPrzyciskiERecept,
    // which looks up actions in popupMenu3_.
    UtworzMenu();
    PolaczPrzyciski();
    PolaczSiatke();
}

WidokERecept::~WidokERecept() = default;

void WidokERecept::UstawSiatke()
{
    QTableView *siatka = ui->AdvStringGridRecepty;
    // The model belongs to the window logic, and the view only shows it.
    siatka->setModel(&okno_.logika.ModelERecept);
    RichTextDelegate::Zastosuj(siatka, 44, 22);
    PodpowiedzStatusu::Zastosuj(siatka, EReceptyModel::KolumnaStatus);
    siatka->verticalHeader()->hide();
    // The name column takes the width the others leave, also when the window is resized.
    siatka->horizontalHeader()->setSectionResizeMode(EReceptyModel::KolumnaNazwa, QHeaderView::Stretch);
    // The hidden cells past the shown columns are read by the e-document commands only.
    for (int k = EReceptyModel::LiczbaWidocznych; k < EReceptyModel::LiczbaKolumn; ++k) {
        siatka->setColumnHidden(k, true);
    }
}

// A temporary made for each call, so it reads the context and the data module as they are at that
// moment.
ZakladkaERecept WidokERecept::Zakladka() const
{
    return ZakladkaERecept(okno_.logika.Kontekst(), *DataModuleFak);
}

SiatkaModelu WidokERecept::Wiersze() const
{
    QTableView *widok = ui->AdvStringGridRecepty;
    // The remover reads the model again when it runs, because the view may have been given another
    // model since the wrapper was made. It keeps the view's pointer, so the wrapper must not
    // outlive the view.
    return SiatkaModelu(widok->model(), [widok](int wiersz) {
        if (widok->model())
            widok->model()->removeRow(wiersz);
    });
}

void WidokERecept::WczytajProfil()
{
    ui->AdvComboBoxFiltrData->setCurrentIndex(okno_.logika.FiltrDaty());
}

void WidokERecept::Odswiez(int ider)
{
    // The current row stays current by its id (or moves to the given row) across the refill.
    const int id = ider >= 0 ? ider : BiezaceId();
    // Results runs could not store are stored before the list shows the rows; the rows live runs hold show so.
    const ZalegleWyniki::Dokonczenie zalegle = DokonczZalegle();
    // The date filter is read from the combo itself, and the running claims and unchecked markers
    // come from the pickup just done.
    const Rezultat<int> odswiezono = okno_.logika.OdswiezERecepty(
        id, ui->AdvComboBoxFiltrData->currentIndex(), zalegle.trwajace, zalegle.NiesprawdzoneOznaczenia());
    // The current row is set again before any error is shown, so a failed refill still leaves a
    // defined selection.
    UstawBiezacyWiersz(id);
    if (!odswiezono)
        PokazBlad(odswiezono.blad());
}

void WidokERecept::Aktywuj()
{
    QTableView *siatka = ui->AdvStringGridRecepty;
    const int status = EReceptyModel::KolumnaStatus;
    // Pairs whose column the model lacks are skipped. With 6 columns, for example, only 0, 1, 2,
    // 3, 5 and 4 get widths.
    const int kolumny = siatka->model() ? siatka->model()->columnCount() : 0;
    for (const auto &[kolumna, szerokosc] : std::initializer_list<std::pair<int, int>>{
             {0, 90}, {1, 40}, {2, 50}, {3, 30}, {5, 60}, {status, 90}, {7, 90}, {8, 0}, {4, siatka->width() - 480}}) {
        if (kolumna < kolumny) {
            siatka->setColumnWidth(kolumna, szerokosc);
        }
    }
    // The buttons are set again from the current row whenever the page is activated.
    UstawPrzyciskiERecept(BiezacyWiersz());
}

void WidokERecept::UtworzMenu()
{
    // Both menus are owned by the outer window, not by this page.
    popupMenu3_ = new QMenu(okno_.okno);
    popupMenu3_->setObjectName(QStringLiteral("PopupMenu3"));
    connect(pozycja(popupMenu3_, "MenuEdytuj1", QStringLiteral("Edytuj")),
            &QAction::triggered,
            this,
            &WidokERecept::MenuEdytuj1Click);
    popupMenu3_->addSeparator();
    connect(pozycja(popupMenu3_, "MenuPowiel1", QStringLiteral("Powiel")),
            &QAction::triggered,
            this,
            &WidokERecept::MenuPowiel1Click);
    connect(pozycja(popupMenu3_, "Powielreceptyzostatniejwizyty1", QStringLiteral("Powiel recepty z ostatniej wizyty")),
            &QAction::triggered,
            this,
            &WidokERecept::Powielreceptyzostatniejwizyty1Click);
    popupMenu3_->addSeparator();
    connect(pozycja(popupMenu3_, "Drukujwybranypakietrecept1", QStringLiteral("Drukuj tylko wybrany pakiet recept")),
            &QAction::triggered,
            this,
            [this] { DrukujReceptyElektroniczne(true); });
    popupMenu3_->addSeparator();
    connect(pozycja(popupMenu3_, "MenuButtonEReceptaUsunLek", QStringLiteral("Usuń")),
            &QAction::triggered,
            this,
            &WidokERecept::UsunZListy);

    popupMenu2_ = new QMenu(okno_.okno);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    // The receptury menu is filled anew each time just before it opens.
    connect(popupMenu2_, &QMenu::aboutToShow, this, &WidokERecept::PopupMenu2Popup);
}

void WidokERecept::PolaczPrzyciski()
{
    connect(ui->ButtonWiecejAkcji, &QPushButton::clicked, this, &WidokERecept::ButtonWiecejAkcjiClick);
    // The three send buttons share one handler and differ only in the mode they pass.
    connect(ui->ButtonSendERecepta, &QPushButton::clicked, this, [this] {
        ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijJedna);
    });
    connect(ui->ButtonWszystkie, &QPushButton::clicked, this, [this] {
        ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie);
    });
    connect(ui->ButtonWeryfikacja, &QPushButton::clicked, this, [this] {
        ButtonSendEReceptaClick(WysylkaERecept::Tryb::Weryfikuj);
    });
    connect(ui->ButtonAnulujRecepte, &QPushButton::clicked, this, &WidokERecept::ButtonAnulujRecepteClick);
    connect(ui->ButtonDrukuj, &QPushButton::clicked, this, [this] { DrukujReceptyElektroniczne(false); });
    connect(ui->Button1, &QPushButton::clicked, this, [this] { okno_.edytujProfil(10); });
    // Closes the whole outer dialog as rejected.
    connect(ui->Button3, &QPushButton::clicked, okno_.okno, &QDialog::reject);
    connect(ui->Button5, &QPushButton::clicked, this, &WidokERecept::Button5Click);
    // Each button passes its own letter as the kind, and that letter is used both for the picker
    // and for the new line.
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('G')); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('W')); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('S')); });
    connect(ui->BitBtn5, &QPushButton::clicked, this, &WidokERecept::Lekrecepturowy1Click);
    // Both buttons open the receptury history menu under the button that was clicked.
    for (QPushButton *b : {ui->BitBtn6, ui->BitBtn1})
        connect(b, &QPushButton::clicked, this, &WidokERecept::BitBtn1Click);
}

void WidokERecept::PolaczSiatke()
{
    QTableView *recepty = ui->AdvStringGridRecepty;
    // The Delete key on the table is caught in eventFilter.
    recepty->installEventFilter(this);
    QItemSelectionModel *wybor = recepty->selectionModel();
    // currentRowChanged gives the new row directly. A change of selection alone reads the current
    // row again.
    connect(wybor, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &nowy) {
        UstawPrzyciskiERecept(nowy.row());
    });
    connect(wybor, &QItemSelectionModel::selectionChanged, this, [this] { UstawPrzyciskiERecept(BiezacyWiersz()); });
    connect(recepty, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        AdvStringGridReceptyDblClickCell(i.row());
    });
    recepty->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the table.
    connect(recepty, &QWidget::customContextMenuRequested, this, [this, recepty](const QPoint &p) {
        popupMenu3_->popup(recepty->viewport()->mapToGlobal(p));
    });
}

int WidokERecept::BiezacyWiersz() const
{
    // Gives -1 when the table has no current index.
    return ui->AdvStringGridRecepty->currentIndex().row();
}

bool WidokERecept::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The key is always consumed here, even when the pickup stops the change or the deletion is
    // refused, so the table never handles Delete itself.
    if (obiekt == ui->AdvStringGridRecepty && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete) {
        const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
        if (!zalegle)
            return true;
        SiatkaModelu siatka = Wiersze();
        if (const Rezultat<> usunieto =
                Zakladka().UsunKlawiszem(Siatka::Recepty, siatka, BiezacyWiersz(), *zalegle, pytanieTakNie());
            !usunieto)
            OdmowaUsuniecia(usunieto.blad());
        return true;
    }
    return StronaWymiany::eventFilter(obiekt, zdarzenie);
}

void WidokERecept::UstawBiezacyWiersz(int ider)
{
    QTableView *widok = ui->AdvStringGridRecepty;
    // A negative row clears the current index, and the buttons are then set for row -1.
    const int wiersz = Wiersze().WierszPoOdswiezeniu(ider);
    widok->setCurrentIndex(wiersz >= 0 ? widok->model()->index(wiersz, 0) : QModelIndex());
    UstawPrzyciskiERecept(wiersz);
}

int WidokERecept::BiezaceId() const
{
    return Wiersze().Id(BiezacyWiersz());
}

void WidokERecept::UstawPrzyciskiERecept(int wiersz)
{
    const SiatkaModelu siatka = Wiersze();
    const ZakladkaERecept::StanPrzyciskow s = Zakladka().UstawPrzyciskiERecept(siatka, wiersz);
    ui->ButtonSendERecepta->setEnabled(s.wyslijJedna);
    ui->ButtonWeryfikacja->setEnabled(s.weryfikacja);
    ui->ButtonAnulujRecepte->setEnabled(s.anuluj);
    ui->ButtonDrukuj->setEnabled(s.drukuj);
    ui->ButtonWszystkie->setEnabled(s.wszystkie);
    // Hidden as well as disabled when not allowed, with its caption taken from the state.
    ui->ButtonWszystkie->setVisible(s.wszystkie);
    ui->ButtonWszystkie->setText(s.podpisWszystkie);
    const auto akcja = [this](const char *nazwa) { return popupMenu3_->findChild<QAction *>(QLatin1String(nazwa)); };
    akcja("MenuEdytuj1")->setEnabled(s.edytuj);
    akcja("MenuButtonEReceptaUsunLek")->setEnabled(s.usun);
    akcja("MenuPowiel1")->setEnabled(s.powiel);
    akcja("Drukujwybranypakietrecept1")->setEnabled(s.drukujPakiet);
    QAction *dzien = akcja("Powielreceptyzostatniejwizyty1");
    // The caption is replaced only when the item is shown, so a hidden item keeps its old text.
    if (s.dzien)
        dzien->setText(s.podpisDnia);
    dzien->setVisible(s.dzien);
}

void WidokERecept::AdvComboBoxFiltrDataChange()
{
    // The refill reads the combo directly, so it already uses the new filter before the choice is
    // saved.
    okno_.odswiezListeRecept(-1);
    Zakladka().ZapiszFiltr(gKonfiguracja, ui->AdvComboBoxFiltrData->currentIndex());
}

void WidokERecept::ButtonWiecejAkcjiClick()
{
    QPushButton *b = ui->ButtonWiecejAkcji;
    // The button's bottom-left corner, given in its parent's coordinates, is mapped to the screen
    // so the menu drops below it.
    popupMenu3_->popup(b->parentWidget()->mapToGlobal(b->geometry().bottomLeft()));
}

void WidokERecept::Button5Click()
{
    // The help address depends on gKonfiguracja.Aktualizacja.
    OtwieraczPulpitu::Otworz(QUrl(ZakladkaERecept::AdresPomocy(gKonfiguracja.Aktualizacja)));
}

bool WidokERecept::SprawdzPacjenta(const QString &komunikat)
{
    // Without a patient the user is told, the patient picker opens and false is returned, so the
    // caller stops even if a patient is then chosen.
    if (okno_.logika.JestPacjent())
        return true;
    DialogService::information(okno_.okno, komunikat);
    okno_.wybierzPacjenta();
    return false;
}

void WidokERecept::PokazBlad(const QString &blad)
{
    DialogService::error(okno_.okno, blad);
}

void WidokERecept::DodajLek(QChar rodzaj)
{
    // The two messages differ only in the exclamation mark, which is left out for kind 'S'.
    const QString komunikat = rodzaj == QLatin1Char('S') ? QStringLiteral("Wybierz pacjenta z bazy")
                                                         : QStringLiteral("Wybierz pacjenta z bazy!");
    if (!SprawdzPacjenta(komunikat))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    // A cancelled pick adds nothing. TypNowegoLeku is read again afterwards, so the value it holds
    // once the pick is over is the one passed on.
    if (!FormBazaLekow->Wybierz(ZakladkaERecept::RodzajWyboru(rodzaj), QString(), false))
        return;
    DodajLekERecepty(okno_.logika.TypNowegoLeku, QString(rodzaj), false, QString());
}

void WidokERecept::Lekrecepturowy1Click()
{
    if (!SprawdzPacjenta(QStringLiteral("Wybierz pacjenta z bazy!")))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    // A compounded drug has no drug from the base, so the last pick is cleared and not passed to
    // the add dialog.
    FormBazaLekow->WyczyscWybranyLek();
    DodajLekERecepty(okno_.logika.TypNowegoLeku, QStringLiteral("R"), false, QString());
}

void WidokERecept::DodajLekERecepty(const QString &typ, const QString &rodzaj, bool edycja, const QString &tekst)
{
    // True when the profile has a payer code.
    const bool kodPlatnika = !okno_.logika.Profil.BrakKoduPlatnika();
    // ider starts at -1, goes to the save step of the line, and is what the refill after a save
    // receives.
    int ider = -1;
    DaneLeku::ZapisLinii dodaj = Zakladka().ZapisNowejLinii(rodzaj, ider);
    const std::optional<DaneLeku::Linia> zapis =
        edycja ? FormDaneLeku->Edytuj(tekst, kodPlatnika, okno_.logika.IdProfilu, std::move(dodaj))
               : FormDaneLeku->Dodaj(
                   typ, rodzaj, FormBazaLekow->WybranyLek(), kodPlatnika, okno_.logika.IdProfilu, std::move(dodaj));
    // The list is refilled only when the dialog returned a line.
    if (zapis)
        okno_.odswiezListeRecept(ider);
}

void WidokERecept::BitBtn1Click()
{
    if (!SprawdzPacjenta(QStringLiteral("Wybierz pacjenta z bazy!")))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    auto *przycisk = qobject_cast<QPushButton *>(sender());
    // With no sending button, as in a direct call, the menu opens under BitBtn6.
    if (!przycisk)
        przycisk = ui->BitBtn6;
    popupMenu2_->popup(przycisk->parentWidget()->mapToGlobal(przycisk->geometry().bottomLeft()));
}

void WidokERecept::PopupMenu2Popup()
{
    // When the history fails to load, the error is shown and the menu stays empty.
    popupMenu2_->clear();
    if (const Rezultat<> historia =
            Zakladka().WczytajHistorieReceptur(gKonfiguracja.Ustawienia.RecepturyWszystkieProfile);
        !historia) {
        PokazBlad(historia.blad());
        return;
    }
    const MyStrStrList &historia = okno_.logika.HistoriaReceptur;
    for (int i = 0; i < historia.Count(); ++i) {
        QAction *a = popupMenu2_->addAction(historia.KeyAt(i));
        // Each item keeps its own index, so choosing it opens entry i of the history.
        connect(a, &QAction::triggered, this, [this, i] { recepturaZHisotii(i); });
    }
}

void WidokERecept::recepturaZHisotii(int pozycja)
{
    // A history entry is opened as a compounded line in edit mode, with its stored text as the
    // starting content.
    DodajLekERecepty(QStringLiteral("Rp"), QStringLiteral("R"), true, okno_.logika.HistoriaReceptur.ValueAt(pozycja));
}

void WidokERecept::AdvStringGridReceptyDblClickCell(int wiersz)
{
    // Which claims live runs hold is known once the pickup has run; rows it changed are shown first.
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
    if (!zalegle)
        return;
    const SiatkaModelu siatka = Wiersze();
    const Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> doEdycji =
        Zakladka().LiniaDoEdycji(siatka, wiersz, *zalegle);
    // Told as the send and the delete tell the same refusals.
    if (!doEdycji) {
        DialogService::information(okno_.okno, doEdycji.blad());
        return;
    }
    // No value and no error means there is nothing to edit, and nothing is shown.
    if (!doEdycji->has_value())
        return;
    const WczytanyWiersz<WierszERecepty> linia = **doEdycji;
    int ider = -1;
    // The line's stored text is edited. The save step gets the line and ider, and a saved line
    // refills the list with that ider.
    const std::optional<DaneLeku::Linia> zapis = FormDaneLeku->Edytuj(linia.rekord.tresc,
                                                                      !okno_.logika.Profil.BrakKoduPlatnika(),
                                                                      okno_.logika.IdProfilu,
                                                                      Zakladka().ZapisEdycjiLinii(linia, ider));
    if (zapis)
        okno_.odswiezListeRecept(ider);
}

void WidokERecept::MenuEdytuj1Click()
{
    // The Edit item behaves like a double click on the current row.
    AdvStringGridReceptyDblClickCell(BiezacyWiersz());
}

void WidokERecept::UsunWybranaPozycje(int wiersz, bool usun)
{
    const std::optional<ZalegleWyniki::Dokonczenie> zalegle = DokonczeniePrzedZmiana();
    if (!zalegle)
        return;
    SiatkaModelu siatka = Wiersze();
    if (const Rezultat<bool> usunieto =
            Zakladka().UsunWybranaPozycje(Siatka::Recepty, siatka, wiersz, usun, *zalegle, pytanieTakNie());
        !usunieto)
        OdmowaUsuniecia(usunieto.blad());
}

void WidokERecept::OdmowaUsuniecia(const QString &blad)
{
    // The list is refilled after every refusal, keeping the current row by its id.
    DialogService::information(okno_.okno, blad);
    // What another program did with the row shows in the list as stored now.
    okno_.odswiezListeRecept(-1);
}

void WidokERecept::UsunZListy()
{
    // Deletion runs only when the list has rows, but the buttons are set again either way.
    if (Wiersze().LiczbaWierszy() > 0)
        UsunWybranaPozycje(BiezacyWiersz(), true);
    UstawPrzyciskiERecept(BiezacyWiersz());
}

void WidokERecept::MenuPowiel1Click()
{
    const SiatkaModelu siatka = Wiersze();
    // The copy is made from the current row's id, and the list is refilled only on success.
    if (const Rezultat<> kopia = Zakladka().Powiel(siatka.Id(BiezacyWiersz())); !kopia) {
        PokazBlad(kopia.blad());
        return;
    }
    okno_.odswiezListeRecept(-1);
}

void WidokERecept::Powielreceptyzostatniejwizyty1Click()
{
    const Rezultat<ZakladkaERecept::WynikPowielenia> wynik = Zakladka().PowielDzien(pytanieTakNie());
    if (!wynik) {
        PokazBlad(wynik.blad());
        return;
    }
    switch (*wynik) {
    case ZakladkaERecept::WynikPowielenia::Brak:
        DialogService::information(okno_.okno, ZakladkaERecept::kBrakDoPowielenia);
        break;
    case ZakladkaERecept::WynikPowielenia::Powielono:
        okno_.odswiezListeRecept(-1);
        break;
    // The user declined, so nothing changes.
    case ZakladkaERecept::WynikPowielenia::Odmowa:
        break;
    }
}

WysylkaERecept::Interakcja WidokERecept::InterakcjaWysylki()
{
    // Callbacks through which the sender shows messages, asks questions, shows a failure in
    // TFormaEmpty, asks for a patient and refills the list.
    WysylkaERecept::Interakcja i;
    i.komunikat = [this](const QString &t) { DialogService::information(okno_.okno, t); };
    i.pytanie = pytanieTakNie();
    i.pokazBlad = [](const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze) {
        TFormaEmpty::PokazWynik(status, wiersze);
    };
    i.wybierzPacjenta = okno_.wybierzPacjenta;
    i.odswiezListe = okno_.odswiezListeRecept;
    return i;
}

void WidokERecept::ButtonSendEReceptaClick(WysylkaERecept::Tryb tryb)
{
    const SiatkaModelu siatka = Wiersze();
    // zalegle_ is dereferenced here, so it must be set before any send or cancel.
    WysylkaERecept(okno_.logika.Kontekst(), *DataModuleFak, *zalegle_)
        .ButtonSendEReceptaClick(tryb, siatka, BiezacyWiersz(), InterakcjaWysylki());
}

void WidokERecept::ButtonAnulujRecepteClick()
{
    const SiatkaModelu siatka = Wiersze();
    WysylkaERecept(okno_.logika.Kontekst(), *DataModuleFak, *zalegle_)
        .ButtonAnulujRecepteClick(siatka, BiezacyWiersz(), InterakcjaWysylki());
}

void WidokERecept::DrukujReceptyElektroniczne(bool poPakiecie)
{
    const SiatkaModelu siatka = Wiersze();
    // An error shows as an error dialog. A non-empty text is shown as information and nothing is
    // printed. Only an empty text goes on to printing.
    const Rezultat<QString> brak = Zakladka().DrukujReceptyElektroniczne(poPakiecie, siatka, BiezacyWiersz());
    if (!brak) {
        PokazBlad(brak.blad());
        return;
    }
    if (!brak->isEmpty()) {
        DialogService::information(okno_.okno, *brak);
        return;
    }
    FormDrukowanieRecept->DrukujInformacje(okno_.logika.Profil, okno_.logika.Pacjent, false);
}
