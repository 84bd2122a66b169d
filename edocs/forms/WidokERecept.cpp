#include "edocs/forms/WidokERecept.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/WynikModalny.h"
#include "issuing/WystawRecepte.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "platform/widgets/DialogService.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "ui_TFormWystawRecepte.h"

#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

namespace {

using Siatka = ZakladkaERecept::Siatka;

QAction *pozycja(QMenu *menu, const char *nazwa, const QString &tekst)
{
    QAction *a = menu->addAction(tekst);
    a->setObjectName(QLatin1String(nazwa));
    return a;
}

ZakladkaERecept::Pytanie pytanieTakNie()
{
    return [](const QString &tekst) { return DialogService::ZapytajTakNie(tekst, 1); };
}

} // namespace

WidokERecept::WidokERecept(Okno okno)
    : QObject(okno.okno)
    , okno_(std::move(okno))
{
    UtworzMenu();
    PolaczPrzyciski();
    PolaczSiatki();
}

ZakladkaERecept WidokERecept::Zakladka() const
{
    return ZakladkaERecept(okno_.logika, *DataModuleFak);
}

SiatkaModelu WidokERecept::Wiersze(Siatka siatka) const
{
    QTableView *widok = siatka == Siatka::Recepty ? okno_.ui->AdvStringGridRecepty : okno_.ui->AdvStringGridSkierowania;
    return SiatkaModelu(widok->model(), [this, siatka](int wiersz) { okno_.usunWierszSiatki(siatka, wiersz); });
}

void WidokERecept::UtworzMenu()
{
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
    connect(popupMenu2_, &QMenu::aboutToShow, this, &WidokERecept::PopupMenu2Popup);
}

void WidokERecept::PolaczPrzyciski()
{
    Ui::TFormWystawRecepte *ui = okno_.ui;
    connect(ui->ButtonWiecejAkcji, &QPushButton::clicked, this, &WidokERecept::ButtonWiecejAkcjiClick);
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
    for (QPushButton *b : {ui->Button1, ui->Button7})
        connect(b, &QPushButton::clicked, this, &WidokERecept::Button1Click);
    for (QPushButton *b : {ui->Button3, ui->Button11})
        connect(b, &QPushButton::clicked, this, &WidokERecept::ZamknijErecepty);
    for (QPushButton *b : {ui->Button5, ui->Button16})
        connect(b, &QPushButton::clicked, this, &WidokERecept::Button5Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('G')); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('W')); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { DodajLek(QLatin1Char('S')); });
    connect(ui->BitBtn5, &QPushButton::clicked, this, &WidokERecept::Lekrecepturowy1Click);
    for (QPushButton *b : {ui->BitBtn6, ui->BitBtn1})
        connect(b, &QPushButton::clicked, this, &WidokERecept::BitBtn1Click);
}

void WidokERecept::PolaczSiatki()
{
    QTableView *recepty = okno_.ui->AdvStringGridRecepty;
    PodlaczWyborSiatek();
    connect(recepty, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        AdvStringGridReceptyDblClickCell(i.row());
    });
    recepty->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(recepty, &QWidget::customContextMenuRequested, this, [this, recepty](const QPoint &p) {
        popupMenu3_->popup(recepty->viewport()->mapToGlobal(p));
    });
}

void WidokERecept::PodlaczWyborSiatek()
{
    PolaczSiatke(okno_.ui->AdvStringGridRecepty, [this](int wiersz) { UstawPrzyciskiERecept(wiersz); });
    PolaczSiatke(okno_.ui->AdvStringGridSkierowania, [this](int wiersz) {
        if (UstawPrzyciskiSkierowan)
            UstawPrzyciskiSkierowan(wiersz);
    });
}

void WidokERecept::PolaczSiatke(QTableView *siatka, const std::function<void(int)> &ustaw)
{
    siatka->installEventFilter(this);
    QItemSelectionModel *wybor = siatka->selectionModel();
    if (!wybor)
        return;
    disconnect(wybor, nullptr, this, nullptr);
    connect(
        wybor, &QItemSelectionModel::currentRowChanged, this, [ustaw](const QModelIndex &nowy) { ustaw(nowy.row()); });
    connect(
        wybor, &QItemSelectionModel::selectionChanged, this, [this, siatka, ustaw] { ustaw(BiezacyWiersz(siatka)); });
}

int WidokERecept::BiezacyWiersz(const QTableView *siatka) const
{
    return siatka->currentIndex().row();
}

bool WidokERecept::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete) {
        const bool recepty = obiekt == okno_.ui->AdvStringGridRecepty;
        if (recepty || obiekt == okno_.ui->AdvStringGridSkierowania) {
            const Siatka rodzaj = recepty ? Siatka::Recepty : Siatka::Skierowania;
            SiatkaModelu siatka = Wiersze(rodzaj);
            QString komunikat;
            Zakladka().UsunKlawiszem(rodzaj, siatka, BiezacyWiersz(static_cast<QTableView *>(obiekt)), pytanieTakNie(),
                                     &komunikat);
            if (!komunikat.isEmpty())
                DialogService::information(okno_.okno, komunikat);
            return true;
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void WidokERecept::UstawBiezacyWiersz(int ider)
{
    QTableView *widok = okno_.ui->AdvStringGridRecepty;
    const int wiersz = Wiersze(Siatka::Recepty).WierszPoOdswiezeniu(ider);
    widok->setCurrentIndex(wiersz >= 0 ? widok->model()->index(wiersz, 0) : QModelIndex());
    UstawPrzyciskiERecept(wiersz);
}

int WidokERecept::BiezaceId() const
{
    return Wiersze(Siatka::Recepty).Id(BiezacyWiersz(okno_.ui->AdvStringGridRecepty));
}

void WidokERecept::UstawPrzyciskiERecept(int wiersz)
{
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    const ZakladkaERecept::StanPrzyciskow s = Zakladka().UstawPrzyciskiERecept(siatka, wiersz);
    Ui::TFormWystawRecepte *ui = okno_.ui;
    ui->ButtonSendERecepta->setEnabled(s.wyslijJedna);
    ui->ButtonWeryfikacja->setEnabled(s.weryfikacja);
    ui->ButtonAnulujRecepte->setEnabled(s.anuluj);
    ui->ButtonDrukuj->setEnabled(s.drukuj);
    ui->ButtonWszystkie->setEnabled(s.wszystkie);
    ui->ButtonWszystkie->setVisible(s.wszystkie);
    ui->ButtonWszystkie->setText(s.podpisWszystkie);
    const auto akcja = [this](const char *nazwa) { return popupMenu3_->findChild<QAction *>(QLatin1String(nazwa)); };
    akcja("MenuEdytuj1")->setEnabled(s.edytuj);
    akcja("MenuButtonEReceptaUsunLek")->setEnabled(s.usun);
    akcja("MenuPowiel1")->setEnabled(s.powiel);
    akcja("Drukujwybranypakietrecept1")->setEnabled(s.drukujPakiet);
    QAction *dzien = akcja("Powielreceptyzostatniejwizyty1");
    if (s.dzien)
        dzien->setText(s.podpisDnia);
    dzien->setVisible(s.dzien);
}

void WidokERecept::AdvComboBoxFiltrDataChange()
{
    okno_.odswiezListeRecept(-1);
    Zakladka().ZapiszFiltr(gPlikUstawien, okno_.ui->AdvComboBoxFiltrData->currentIndex());
}

void WidokERecept::ButtonWiecejAkcjiClick()
{
    QPushButton *b = okno_.ui->ButtonWiecejAkcji;
    popupMenu3_->popup(b->parentWidget()->mapToGlobal(b->geometry().bottomLeft()));
}

void WidokERecept::Button1Click()
{
    WystawRecepte &w = okno_.logika;
    if (w.IdProfilu == -1) {
        DialogService::information(okno_.okno, QStringLiteral("Błędny identyfikator Profilu!"));
        return;
    }
    _ReceptaWystawcaInfo profil = w.Profil;
    bool puleZmienione = false;
    QWidget *wlasciciel = okno_.okno->parentWidget() ? okno_.okno->parentWidget() : okno_.okno;
    if (EdytujProfil(profil, 10, wlasciciel, &puleZmienione)) {
        w.PrzeladujProfil();
        okno_.pokazDanePacjenta();
    }
    if (puleZmienione) {
        w.PrzeladujPule();
        okno_.wypelnijListePul();
    }
}

void WidokERecept::ZamknijErecepty()
{
    okno_.okno->reject();
}

void WidokERecept::Button5Click()
{
    QDesktopServices::openUrl(QUrl(ZakladkaERecept::AdresPomocy()));
}

bool WidokERecept::SprawdzPacjenta(const QString &komunikat)
{
    if (okno_.logika.JestPacjent())
        return true;
    DialogService::information(okno_.okno, komunikat);
    okno_.ui->ButtonWybierzZBazy->click();
    return false;
}

void WidokERecept::PokazBlad(const QString &blad)
{
    DialogService::error(okno_.okno, blad);
}

void WidokERecept::DodajLek(QChar rodzaj)
{
    const QString komunikat = rodzaj == QLatin1Char('S') ? QStringLiteral("Wybierz pacjenta z bazy")
                                                         : QStringLiteral("Wybierz pacjenta z bazy!");
    if (!SprawdzPacjenta(komunikat))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    if (!FormBazaLekow->Wybierz(ZakladkaERecept::RodzajWyboru(rodzaj), QString(), false))
        return;
    DodajLekERecepty(okno_.logika.TypNowegoLeku, QString(rodzaj), false, QString());
}

void WidokERecept::Lekrecepturowy1Click()
{
    if (!SprawdzPacjenta(QStringLiteral("Wybierz pacjenta z bazy!")))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    FormBazaLekow->WyczyscWybranyLek();
    DodajLekERecepty(okno_.logika.TypNowegoLeku, QStringLiteral("R"), false, QString());
}

void WidokERecept::DodajLekERecepty(const QString &typ, const QString &rodzaj, bool edycja, const QString &tekst)
{
    const bool kodPlatnika = !okno_.logika.Profil.BrakKoduPlatnika();
    const std::optional<DaneLeku::Linia> zapis =
        edycja ? FormDaneLeku->Edytuj(tekst, kodPlatnika, okno_.logika.IdProfilu)
               : FormDaneLeku->Dodaj(typ, rodzaj, FormBazaLekow->WybranyLek(), kodPlatnika, okno_.logika.IdProfilu);
    if (!zapis)
        return;
    int ider = -1;
    QString blad;
    if (!Zakladka().DodajLinie(rodzaj, zapis->rekord, zapis->typ, ider, blad)) {
        PokazBlad(blad);
        return;
    }
    okno_.odswiezListeRecept(ider);
}

void WidokERecept::BitBtn1Click()
{
    if (!SprawdzPacjenta(QStringLiteral("Wybierz pacjenta z bazy!")))
        return;
    okno_.logika.TypNowegoLeku = QStringLiteral("Rp");
    auto *przycisk = qobject_cast<QPushButton *>(sender());
    if (!przycisk)
        przycisk = okno_.ui->BitBtn6;
    popupMenu2_->popup(przycisk->parentWidget()->mapToGlobal(przycisk->geometry().bottomLeft()));
}

void WidokERecept::PopupMenu2Popup()
{
    Zakladka().WczytajHistorieReceptur(gRecepturyWszystkieProfile);
    popupMenu2_->clear();
    const MyStrStrList &historia = okno_.logika.HistoriaReceptur;
    for (int i = 0; i < historia.Count(); ++i) {
        QAction *a = popupMenu2_->addAction(historia.KeyAt(i));
        connect(a, &QAction::triggered, this, [this, i] { recepturaZHisotii(i); });
    }
}

void WidokERecept::recepturaZHisotii(int pozycja)
{
    DodajLekERecepty(QStringLiteral("Rp"), QStringLiteral("R"), true, okno_.logika.HistoriaReceptur.ValueAt(pozycja));
}

void WidokERecept::AdvStringGridReceptyDblClickCell(int wiersz)
{
    WierszERecepty linia;
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    if (!Zakladka().LiniaDoEdycji(siatka, wiersz, linia))
        return;
    const std::optional<DaneLeku::Linia> zapis =
        FormDaneLeku->Edytuj(linia.tresc, !okno_.logika.Profil.BrakKoduPlatnika(), okno_.logika.IdProfilu);
    if (!zapis)
        return;
    QString blad;
    if (!Zakladka().ZapiszEdycje(linia, zapis->rekord, zapis->typ, blad)) {
        PokazBlad(blad);
        return;
    }
    okno_.odswiezListeRecept(linia.ider);
}

void WidokERecept::MenuEdytuj1Click()
{
    AdvStringGridReceptyDblClickCell(BiezacyWiersz(okno_.ui->AdvStringGridRecepty));
}

void WidokERecept::UsunWybranaPozycje(bool recepty, int wiersz, bool usun)
{
    const Siatka rodzaj = recepty ? Siatka::Recepty : Siatka::Skierowania;
    SiatkaModelu siatka = Wiersze(rodzaj);
    QString komunikat;
    if (!Zakladka().UsunWybranaPozycje(rodzaj, siatka, wiersz, usun, pytanieTakNie(), &komunikat) && !komunikat.isEmpty())
        DialogService::information(okno_.okno, komunikat);
}

void WidokERecept::UsunZListy()
{
    QTableView *recepty = okno_.ui->AdvStringGridRecepty;
    if (Wiersze(Siatka::Recepty).LiczbaWierszy() > 0)
        UsunWybranaPozycje(true, BiezacyWiersz(recepty), true);
    UstawPrzyciskiERecept(BiezacyWiersz(recepty));
}

void WidokERecept::MenuPowiel1Click()
{
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    QString blad;
    if (!Zakladka().Powiel(siatka.Id(BiezacyWiersz(okno_.ui->AdvStringGridRecepty)), blad)) {
        PokazBlad(blad);
        return;
    }
    okno_.odswiezListeRecept(-1);
}

void WidokERecept::Powielreceptyzostatniejwizyty1Click()
{
    QString komunikat, blad;
    switch (Zakladka().PowielDzien(pytanieTakNie(), komunikat, blad)) {
    case ZakladkaERecept::WynikPowielenia::Brak:
        DialogService::information(okno_.okno, komunikat);
        break;
    case ZakladkaERecept::WynikPowielenia::Blad:
        PokazBlad(blad);
        break;
    case ZakladkaERecept::WynikPowielenia::Powielono:
        okno_.odswiezListeRecept(-1);
        break;
    case ZakladkaERecept::WynikPowielenia::Odmowa:
        break;
    }
}

WysylkaERecept::Interakcja WidokERecept::InterakcjaWysylki()
{
    WysylkaERecept::Interakcja i;
    i.komunikat = [this](const QString &t) { DialogService::information(okno_.okno, t); };
    i.pytanie = pytanieTakNie();
    i.pokazBlad = [](const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze) {
        TFormaEmpty::PokazWynik(status, wiersze);
    };
    i.wybierzPacjenta = [this] { okno_.ui->ButtonWybierzZBazy->click(); };
    i.odswiezListe = okno_.odswiezListeRecept;
    return i;
}

void WidokERecept::ButtonSendEReceptaClick(WysylkaERecept::Tryb tryb)
{
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    WysylkaERecept(okno_.logika, *DataModuleFak)
        .ButtonSendEReceptaClick(tryb, siatka, BiezacyWiersz(okno_.ui->AdvStringGridRecepty), InterakcjaWysylki());
}

void WidokERecept::ButtonAnulujRecepteClick()
{
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    WysylkaERecept(okno_.logika, *DataModuleFak)
        .ButtonAnulujRecepteClick(siatka, BiezacyWiersz(okno_.ui->AdvStringGridRecepty), InterakcjaWysylki());
}

void WidokERecept::DrukujReceptyElektroniczne(bool poPakiecie)
{
    const SiatkaModelu siatka = Wiersze(Siatka::Recepty);
    QString komunikat;
    if (!Zakladka().DrukujReceptyElektroniczne(
            poPakiecie, siatka, BiezacyWiersz(okno_.ui->AdvStringGridRecepty), komunikat)) {
        DialogService::information(okno_.okno, komunikat);
        return;
    }
    FormDrukowanieRecept->Profil = okno_.logika.Profil;
    FormDrukowanieRecept->Pacjent = okno_.logika.Pacjent;
    FormDrukowanieRecept->Recepty.Wyczysc();
    FormDrukowanieRecept->PusteRecepty = false;
    FormDrukowanieRecept->UstawWydruk(false, true, false);
    FormDrukowanieRecept->exec();
}
