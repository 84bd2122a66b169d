#include "app/forms/TFormUstawieniaProgramu.h"

#include "app/SchowekHasel.h"
#include "app/forms/OknaOczekujace.h"

#include "data/Globals.h"
#include "data/ReceptyWymiary.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/PoleHasla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TFormUstawieniaProgramu *FormUstawieniaProgramu = nullptr;
std::function<void(bool, bool)> TFormUstawieniaProgramu::UstawSzablonyEwus = ::UstawSzablonyEwus;

namespace {

using Okno = TFormUstawieniaProgramu;

const QStringList kOddzialyNfz = {QString(),
                                  QStringLiteral("X"),
                                  QStringLiteral("01"),
                                  QStringLiteral("02"),
                                  QStringLiteral("03"),
                                  QStringLiteral("04"),
                                  QStringLiteral("05"),
                                  QStringLiteral("06"),
                                  QStringLiteral("07"),
                                  QStringLiteral("08"),
                                  QStringLiteral("09"),
                                  QStringLiteral("10"),
                                  QStringLiteral("11"),
                                  QStringLiteral("12"),
                                  QStringLiteral("13"),
                                  QStringLiteral("14"),
                                  QStringLiteral("15"),
                                  QStringLiteral("16")};
const QStringList kProgi = {QStringLiteral("nie pokazuj komunikatu"),
                            QStringLiteral("10"),
                            QStringLiteral("20"),
                            QStringLiteral("30"),
                            QStringLiteral("40"),
                            QStringLiteral("50"),
                            QStringLiteral("100")};
const QString kHasloTylkoNaSesje =
    QStringLiteral("Brak systemowego magazynu haseł: hasło będzie pamiętane tylko do zamknięcia programu.");
// Branches whose eWUŚ log-in needs neither the contractor type nor the provider identifier.
const QStringList kOddzialyBezTypu = {QString(),
                                      QStringLiteral("02"),
                                      QStringLiteral("03"),
                                      QStringLiteral("07"),
                                      QStringLiteral("10"),
                                      QStringLiteral("13"),
                                      QStringLiteral("14"),
                                      QStringLiteral("15"),
                                      QStringLiteral("16")};

template <typename W>
W *nazwany(W *w, const char *nazwa)
{
    w->setObjectName(QString::fromLatin1(nazwa));
    return w;
}

QSpinBox *liczba(QWidget *rodzic, const char *nazwa, int min = -9999, int max = 9999)
{
    auto *s = nazwany(new QSpinBox(rodzic), nazwa);
    s->setRange(min, max);
    return s;
}

QCheckBox *pole(QWidget *rodzic, const char *nazwa, const QString &tekst)
{
    return nazwany(new QCheckBox(tekst, rodzic), nazwa);
}

QLineEdit *haslo(QWidget *rodzic, const char *nazwa)
{
    auto *e = nazwany(new QLineEdit(rodzic), nazwa);
    PoleHasla::Ustaw(e);
    return e;
}

QComboBox *lista(QWidget *rodzic, const char *nazwa, const QStringList &pozycje, bool edytowalna)
{
    auto *c = nazwany(new QComboBox(rodzic), nazwa);
    c->addItems(pozycje);
    c->setEditable(edytowalna);
    return c;
}

QWidget *zPrzyciskiem(QWidget *rodzic, QLineEdit *edycja, QPushButton *przycisk)
{
    auto *w = new QWidget(rodzic);
    auto *u = new QHBoxLayout(w);
    u->setContentsMargins(0, 0, 0, 0);
    u->addWidget(edycja);
    u->addWidget(przycisk);
    return w;
}

} // namespace

TFormUstawieniaProgramu::TFormUstawieniaProgramu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUstawieniaProgramu"));
    setWindowTitle(QStringLiteral("Ustawienia programu"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl1 = nazwany(new QTabWidget(this), "PageControl1");
    TabSheetOgolne = budujStroneOgolne();
    TabSheetNadruk = budujStroneNadruku();
    TabSheetEwus = budujStroneEwus();
    TabSheetPoczta = budujStronePoczty();
    PageControl1->addTab(TabSheetOgolne, QStringLiteral("Ogólne"));
    PageControl1->addTab(TabSheetNadruk, QStringLiteral(" Ustawienia do nadruku  "));
    PageControl1->addTab(TabSheetEwus, QStringLiteral("eWUŚ"));
    PageControl1->addTab(TabSheetPoczta, QStringLiteral("Poczta"));
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPoczta), false);

    ButtonZapisz = nazwany(new QPushButton(QStringLiteral("Zapisz"), this), "ButtonZapisz");
    ButtonZamknij = nazwany(new QPushButton(QStringLiteral("Zamknij"), this), "ButtonZamknij");
    ButtonZapisz->setAutoDefault(false);
    ButtonZamknij->setAutoDefault(false);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ButtonZapisz);
    przyciski->addWidget(ButtonZamknij);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1);
    uklad->addLayout(przyciski);

    // Never shown: the portable flag is only mirrored and the barcode scale keeps its value.
    AdvOfficeCheckBoxLokal->hide();
    AdvEditSkala->hide();
    Label1->hide();

    connect(ButtonZapisz, &QPushButton::clicked, this, &Okno::ButtonZapiszClick);
    connect(ButtonZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(AdvOfficeComboBoxZestaw, &QComboBox::currentIndexChanged, this, &Okno::AdvOfficeComboBoxZestawChange);
    connect(Button1, &QPushButton::clicked, this, &Okno::Button1Click);
    connect(CheckBoxeWus, &QCheckBox::clicked, this, &Okno::CheckBoxeWusClick);
    connect(AdvEditDomain, &QComboBox::editTextChanged, this, &Okno::AdvEditDomainChange);
    connect(AdvEditType, &QComboBox::editTextChanged, this, &Okno::AdvEditDomainChange);
    connect(AdvOfficeComboBoxWolneRecepty, &QComboBox::currentIndexChanged, this, &Okno::AdvEditDomainChange);
    connect(ButtonWskazFolderLeki, &QPushButton::clicked, this, &Okno::ButtonWskazFolderLekiClick);
    connect(ButtonWskazFolderEwus, &QPushButton::clicked, this, &Okno::ButtonWskazFolderEwusClick);
}

QWidget *TFormUstawieniaProgramu::budujStroneOgolne()
{
    auto *strona = nazwany(new QWidget, "TabSheetOgolne");
    AdvOfficeCheckBoxSprawdzWersja =
        pole(strona,
             "AdvOfficeCheckBoxSprawdzWersja",
             QStringLiteral("Sprawdzaj czy jest nowa wersja programu przy uruchomieniu programu (co cztery dni)"));
    AdvOfficeCheckBoxLokal = pole(
        strona,
        "AdvOfficeCheckBoxLokal",
        QStringLiteral("Użyj lokalnych ustawień (włącz jeżeli program został zainstalowany na nośniku PEN-DRIVE )"));
    AdvOfficeCheckBoxLokal->setEnabled(false);
    // Wide range so a value read from the file shows as it is; "Zapisz" limits it.
    AdvEditSkala = liczba(strona, "AdvEditSkala", -999999, 999999);
    Label1 = nazwany(new QLabel(QStringLiteral("(wartość z przedziału 50-150)"), strona), "Label1");
    AdvOfficeComboBoxOddzialNFZ = lista(strona, "AdvOfficeComboBoxOddzialNFZ", kOddzialyNfz, true);
    AdvEditJM = nazwany(new QLineEdit(strona), "AdvEditJM");
    AdvOfficeCheckBoxBezNumerow =
        pole(strona, "AdvOfficeCheckBoxBezNumerow", QStringLiteral("Wystawiaj recepty bez numerów"));
    AdvOfficeCheckBoxBezNumerow->setEnabled(false);
    auto *uwagaBezNumerow = new QLabel(QStringLiteral("Od wersji 2.12.2.0 opcja dostępna w edycji profilu"), strona);
    AdvOfficeCheckBoxWspolnePule = pole(
        strona, "AdvOfficeCheckBoxWspolnePule", QStringLiteral("Wspólne pule numerów recept dla wszystkich profili"));
    AdvOfficeCheckBoxBlokuj100 =
        pole(strona, "AdvOfficeCheckBoxBlokuj100", QStringLiteral("Nie drukuj na recepcie poziomu odpłatności 100%"));
    AdvOfficeComboBoxWolneRecepty = lista(strona, "AdvOfficeComboBoxWolneRecepty", kProgi, false);
    AdvOfficeCheckBoxWylaczBLR =
        pole(strona, "AdvOfficeCheckBoxWylaczBLR", QStringLiteral("Wyłącz obsługę bazy leków refundowanych"));
    AdvDirectoryEditFolderLeki = nazwany(new QLineEdit(strona), "AdvDirectoryEditFolderLeki");
    ButtonWskazFolderLeki = nazwany(new QPushButton(QStringLiteral("..."), strona), "ButtonWskazFolderLeki");
    ButtonWskazFolderLeki->setToolTip(QStringLiteral("Wskaż folder"));
    AdvOfficeCheckBoxLekiRecepturoweAllProfile =
        pole(strona,
             "AdvOfficeCheckBoxLekiRecepturoweAllProfile",
             QStringLiteral("Twórz słownik leków recepturowych ze wszystkich profili"));
    AdvOfficeCheckBoxLekiRecepturoweAllProfile->hide();

    LabelSkala = nazwany(new QLabel(QStringLiteral("Skala kodów paskowych"), strona), "LabelSkala");
    AdvEditSkala->installEventFilter(this);
    auto *skala = new QHBoxLayout;
    skala->addWidget(LabelSkala);
    skala->addWidget(AdvEditSkala);
    skala->addWidget(Label1);
    skala->addStretch();
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Domyślny oddział NFZ"), AdvOfficeComboBoxOddzialNFZ);
    formularz->addRow(QStringLiteral("Domyślna JM"), AdvEditJM);

    auto *uklad = new QVBoxLayout(strona);
    uklad->addWidget(AdvOfficeCheckBoxLokal);
    uklad->addWidget(AdvOfficeCheckBoxSprawdzWersja);
    uklad->addLayout(skala);
    uklad->addLayout(formularz);
    uklad->addWidget(AdvOfficeCheckBoxBezNumerow);
    uklad->addWidget(uwagaBezNumerow);
    uklad->addWidget(AdvOfficeCheckBoxWspolnePule);
    uklad->addWidget(AdvOfficeCheckBoxBlokuj100);
    uklad->addWidget(
        new QLabel(QStringLiteral("Pokaż komunikat gdy wolnych numerów recept w pulach jest mniej niż"), strona));
    uklad->addWidget(AdvOfficeComboBoxWolneRecepty);
    uklad->addWidget(AdvOfficeCheckBoxWylaczBLR);
    uklad->addWidget(new QLabel(QStringLiteral("Folder na bazy leków"), strona));
    uklad->addWidget(zPrzyciskiem(strona, AdvDirectoryEditFolderLeki, ButtonWskazFolderLeki));
    uklad->addWidget(AdvOfficeCheckBoxLekiRecepturoweAllProfile);
    uklad->addStretch();
    return strona;
}

QWidget *TFormUstawieniaProgramu::budujStroneNadruku()
{
    auto *strona = nazwany(new QWidget, "TabSheetNadruk");
    AdvOfficeComboBoxZestaw =
        lista(strona,
              "AdvOfficeComboBoxZestaw",
              {QStringLiteral("Zestaw 1"), QStringLiteral("Zestaw 2"), QStringLiteral("Zestaw 3")},
              false);
    auto *grupa = nazwany(new QGroupBox(QStringLiteral("  Parametry [mm] "), strona), "GroupBoxParametry");
    AdvEditNazwa = nazwany(new QLineEdit(grupa), "AdvEditNazwa");
    AdvEditMargX = liczba(grupa, "AdvEditMargX");
    AdvEditMargY = liczba(grupa, "AdvEditMargY");
    AdvEditWysRamkaSw = liczba(grupa, "AdvEditWysRamkaSw");
    AdvEditSzerRamkaPacjent = liczba(grupa, "AdvEditSzerRamkaPacjent");
    AdvEditWysRamkaDataW = liczba(grupa, "AdvEditWysRamkaDataW");
    AdvEditWysRamkaDataR = liczba(grupa, "AdvEditWysRamkaDataR");
    AdvEditWysRamkaPac = liczba(grupa, "AdvEditWysRamkaPac");
    AdvEditRecSzerokosc = liczba(grupa, "AdvEditRecSzerokosc");
    AdvEditRecWysokosc = liczba(grupa, "AdvEditRecWysokosc");
    AdvEditWysRamkaOddzial = liczba(grupa, "AdvEditWysRamkaOddzial");
    AdvEditOdstepLiniaLekiPLek = liczba(grupa, "AdvEditOdstepLiniaLekiPLek");
    AdvEditWysLekiPoz = liczba(grupa, "AdvEditWysLekiPoz");
    AdvEditOdstepStopka = liczba(grupa, "AdvEditOdstepStopka");
    AdvOfficeCheckBoxUkryjDate =
        pole(grupa, "AdvOfficeCheckBoxUkryjDate", QStringLiteral("Ukryj na wydruku datę wystawienia"));

    const std::pair<const char *, QWidget *> pola[] = {
        {"Nazwa", AdvEditNazwa},
        {"Margines X", AdvEditMargX},
        {"Margines Y", AdvEditMargY},
        {"Wys. ramki świad.", AdvEditWysRamkaSw},
        {"Ramka pacjent: szer.", AdvEditSzerRamkaPacjent},
        {"Wys. ramki data wyst.", AdvEditWysRamkaDataW},
        {"Wys. ramki data realiz.", AdvEditWysRamkaDataR},
        {"Ramka pacjent: wys.", AdvEditWysRamkaPac},
        {"Szer. recepty", AdvEditRecSzerokosc},
        {"Wys. recepty", AdvEditRecWysokosc},
        {"Wys. ramki oddział.", AdvEditWysRamkaOddzial},
        {"Odstęp do pierwszej linii leków", AdvEditOdstepLiniaLekiPLek},
        {"Wys. linii leku", AdvEditWysLekiPoz},
        {"Odstęp stopki", AdvEditOdstepStopka},
    };
    auto *siatka = new QGridLayout(grupa);
    siatka->addWidget(
        new QLabel(QStringLiteral("Suma poniższych pól to wysokość ramki  danych lekarza"), grupa), 0, 0, 1, 4);
    const int wiersze = (int(std::size(pola)) + 1) / 2;
    for (int i = 0; i < int(std::size(pola)); ++i) {
        const int wiersz = 1 + i % wiersze;
        const int kolumna = 2 * (i / wiersze);
        siatka->addWidget(new QLabel(QString::fromUtf8(pola[i].first), grupa), wiersz, kolumna);
        siatka->addWidget(pola[i].second, wiersz, kolumna + 1);
    }
    siatka->addWidget(AdvOfficeCheckBoxUkryjDate, wiersze + 1, 0, 1, 4);

    Button1 = nazwany(new QPushButton(QStringLiteral("Przywróc wartości domyślne"), strona), "Button1");
    Button1->setAutoDefault(false);
    AdvOfficeCheckBoxNadrukujBold = pole(strona,
                                         "AdvOfficeCheckBoxNadrukujBold",
                                         QStringLiteral("Używaj czcionki pogrubionej podczas drukowania recept"));
    AdvEditInterlinia = liczba(strona, "AdvEditInterlinia", 0, 999);

    auto *wybor = new QHBoxLayout;
    wybor->addWidget(new QLabel(QStringLiteral("Wybierz zestaw"), strona));
    wybor->addWidget(AdvOfficeComboBoxZestaw);
    wybor->addStretch();
    wybor->addWidget(Button1);
    auto *interlinia = new QHBoxLayout;
    interlinia->addWidget(new QLabel(
        QStringLiteral(" Interlinia dla wpisów gdy przekroczona dawka jedn. i/lub dobowa dla recept Rpw [mm]"),
        strona));
    interlinia->addWidget(AdvEditInterlinia);
    interlinia->addStretch();
    auto *uklad = new QVBoxLayout(strona);
    uklad->addLayout(wybor);
    uklad->addWidget(grupa);
    uklad->addWidget(AdvOfficeCheckBoxNadrukujBold);
    uklad->addLayout(interlinia);
    uklad->addStretch();
    return strona;
}

QWidget *TFormUstawieniaProgramu::budujStroneEwus()
{
    auto *strona = nazwany(new QWidget, "TabSheetEwus");
    CheckBoxeWus = pole(strona, "CheckBoxeWus", QStringLiteral("Integruj program z systemem eWUŚ"));
    PanelEwus = nazwany(new QWidget(strona), "PanelEwus");
    AdvEditUser = nazwany(new QLineEdit(PanelEwus), "AdvEditUser");
    AdvEditHaslo = haslo(PanelEwus, "AdvEditHaslo");
    QStringList oddzialy = kOddzialyNfz.mid(2);
    AdvEditDomain = lista(PanelEwus, "AdvEditDomain", oddzialy, true);
    AdvEditType = lista(PanelEwus, "AdvEditType", {QStringLiteral("SWD"), QStringLiteral("LEK")}, true);
    LabelType = nazwany(new QLabel(QStringLiteral("Typ kontrahenta"), PanelEwus), "LabelType");
    AdvEditIdSWD = nazwany(new QLineEdit(PanelEwus), "AdvEditIdSWD");
    LabelIdSWD =
        nazwany(new QLabel(QStringLiteral("Identyfikator Świadczeniodawcy lub Lekarza"), PanelEwus), "LabelIdSWD");
    AdvDirectoryEditEwusFolder = nazwany(new QLineEdit(PanelEwus), "AdvDirectoryEditEwusFolder");
    ButtonWskazFolderEwus = nazwany(new QPushButton(QStringLiteral("..."), PanelEwus), "ButtonWskazFolderEwus");
    ButtonWskazFolderEwus->setToolTip(QStringLiteral("Wskaż folder"));
    AdvOfficeCheckBoxEwusAutoCheck =
        pole(PanelEwus,
             "AdvOfficeCheckBoxEwusAutoCheck",
             QStringLiteral("Automatycznie weryfikuj uprawnienia świadczeniobiorców podczas nowej wizyty"));
    AdvOfficeCheckBoxEwusWersja3 =
        pole(PanelEwus, "AdvOfficeCheckBoxEwusWersja3", QStringLiteral("Wersja 3.0 (bez informacji o kwarantanie)"));

    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Login"), AdvEditUser);
    formularz->addRow(QStringLiteral("Hasło"), AdvEditHaslo);
    formularz->addRow(QStringLiteral("Oddział"), AdvEditDomain);
    formularz->addRow(LabelType, AdvEditType);
    formularz->addRow(LabelIdSWD, AdvEditIdSWD);
    formularz->addRow(QStringLiteral("Folder na pliki potwierdzeń"),
                      zPrzyciskiem(PanelEwus, AdvDirectoryEditEwusFolder, ButtonWskazFolderEwus));
    auto *panel = new QVBoxLayout(PanelEwus);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Dane do logowania do systemu eWUŚ:"), PanelEwus));
    panel->addLayout(formularz);
    LabelHasloSesji = nazwany(new QLabel(kHasloTylkoNaSesje, PanelEwus), "LabelHasloSesji");
    panel->addWidget(LabelHasloSesji);
    panel->addWidget(AdvOfficeCheckBoxEwusAutoCheck);
    panel->addWidget(AdvOfficeCheckBoxEwusWersja3);

    auto *uklad = new QVBoxLayout(strona);
    uklad->addWidget(CheckBoxeWus);
    uklad->addWidget(PanelEwus);
    uklad->addStretch();
    return strona;
}

QWidget *TFormUstawieniaProgramu::budujStronePoczty()
{
    auto *strona = nazwany(new QWidget, "TabSheetPoczta");
    EditSMTPSerwer = nazwany(new QLineEdit(strona), "EditSMTPSerwer");
    EditSMTPPort = liczba(strona, "EditSMTPPort", 0, 65535);
    EditSMTPUser = nazwany(new QLineEdit(strona), "EditSMTPUser");
    EditSMTPPass = haslo(strona, "EditSMTPPass");
    EditSMTPOd = nazwany(new QLineEdit(strona), "EditSMTPOd");
    EditSMTPEmail = nazwany(new QLineEdit(strona), "EditSMTPEmail");
    auto *formularz = new QFormLayout(strona);
    formularz->addRow(QStringLiteral("Serwer SMTP"), EditSMTPSerwer);
    formularz->addRow(QStringLiteral("Port"), EditSMTPPort);
    formularz->addRow(QStringLiteral("Użytkownik"), EditSMTPUser);
    formularz->addRow(QStringLiteral("Hasło"), EditSMTPPass);
    formularz->addRow(QStringLiteral("Od"), EditSMTPOd);
    formularz->addRow(QStringLiteral("E-mail"), EditSMTPEmail);
    LabelHasloSesjiPoczta = nazwany(new QLabel(kHasloTylkoNaSesje, strona), "LabelHasloSesjiPoczta");
    formularz->addRow(LabelHasloSesjiPoczta);
    return strona;
}

void TFormUstawieniaProgramu::UstawStrone(int strona)
{
    Strona = strona;
    IndeksZestawu = 0;
}

void TFormUstawieniaProgramu::PokazUstawieniaProgramu()
{
    UstawStrone(1);
    AdvOfficeCheckBoxLekiRecepturoweAllProfile->show();
    exec();
}

void TFormUstawieniaProgramu::PokazZestawNadruku(int indeksZestawu)
{
    UstawStrone(2);
    IndeksZestawu = indeksZestawu;
    exec();
}

void TFormUstawieniaProgramu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

bool TFormUstawieniaProgramu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const auto typ = zdarzenie->type();
    if (obiekt == AdvEditSkala && (typ == QEvent::HideToParent || typ == QEvent::ShowToParent))
        LabelSkala->setVisible(typ == QEvent::ShowToParent);
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TFormUstawieniaProgramu::FormActivate()
{
    if (Strona == 1)
        PageControl1->setCurrentWidget(TabSheetOgolne);
    else if (Strona == 2) {
        PageControl1->setCurrentWidget(TabSheetNadruk);
        AdvOfficeComboBoxZestaw->setCurrentIndex(std::clamp(IndeksZestawu, 0, 2));
    } else if (Strona == 3)
        PageControl1->setCurrentWidget(TabSheetPoczta);
    wypelnijZestaw();
    wypelnijUstawienia();
    LabelHasloSesji->setVisible(!SchowekHasel::KeyringDostepny());
    LabelHasloSesjiPoczta->setVisible(!SchowekHasel::KeyringDostepny());
    CheckBoxeWusClick();
    AdvEditDomainChange();
}

_ReceptyWymiary &TFormUstawieniaProgramu::wybranyZestaw() const
{
    switch (AdvOfficeComboBoxZestaw->currentIndex()) {
    case 1:
        return gReceptyWymiary2;
    case 2:
        return gReceptyWymiary3;
    default:
        return gReceptyWymiary1;
    }
}

QList<QPair<QSpinBox *, int _ReceptyWymiary::*>> TFormUstawieniaProgramu::polaZestawu() const
{
    return {
        {AdvEditMargX, &_ReceptyWymiary::cMargX},
        {AdvEditMargY, &_ReceptyWymiary::cMargY},
        {AdvEditWysRamkaSw, &_ReceptyWymiary::cWysRamkaSw},
        {AdvEditSzerRamkaPacjent, &_ReceptyWymiary::cSzerRamkaPacjent},
        {AdvEditWysRamkaDataW, &_ReceptyWymiary::cWysRamkaDataW},
        {AdvEditWysRamkaDataR, &_ReceptyWymiary::cWysRamkaDataR},
        {AdvEditWysRamkaPac, &_ReceptyWymiary::cWysRamkaPac},
        {AdvEditRecSzerokosc, &_ReceptyWymiary::cRecSzerokosc},
        {AdvEditRecWysokosc, &_ReceptyWymiary::cRecWysokosc},
        {AdvEditWysRamkaOddzial, &_ReceptyWymiary::cWysRamkaOddzial},
        {AdvEditOdstepLiniaLekiPLek, &_ReceptyWymiary::cOdstepLiniaLekiPLek},
        {AdvEditWysLekiPoz, &_ReceptyWymiary::cWysLekiPoz},
        {AdvEditOdstepStopka, &_ReceptyWymiary::cOdstepStopka},
    };
}

void TFormUstawieniaProgramu::wypelnijZestaw()
{
    const _ReceptyWymiary &z = wybranyZestaw();
    AdvEditNazwa->setText(z.cNazwa);
    for (const auto &[kontrolka, wartosc] : polaZestawu())
        kontrolka->setValue(z.*wartosc);
    AdvOfficeCheckBoxUkryjDate->setChecked(z.cUkryjDateWystawienia);
}

void TFormUstawieniaProgramu::zapiszZestaw()
{
    _ReceptyWymiary &z = wybranyZestaw();
    z.cNazwa = AdvEditNazwa->text();
    for (const auto &[kontrolka, wartosc] : polaZestawu())
        z.*wartosc = kontrolka->value();
    z.cUkryjDateWystawienia = AdvOfficeCheckBoxUkryjDate->isChecked();
    z.cSzerRamkaOddzial = z.cRecSzerokosc - z.cSzerRamkaPacjent;
}

namespace {

// Check boxes and the setting each one shows and saves.
struct PoleWyboru {
    QCheckBox *Okno::*kontrolka;
    bool *ustawienie;
};

struct PoleTekstu {
    QLineEdit *Okno::*kontrolka;
    QString *ustawienie;
};

} // namespace

void TFormUstawieniaProgramu::wypelnijUstawienia()
{
    const PoleWyboru wybory[] = {
        {&Okno::AdvOfficeCheckBoxSprawdzWersja, &NowaWersjaCheck},
        {&Okno::AdvOfficeCheckBoxWspolnePule, &gWspolnePuleRecept},
        {&Okno::AdvOfficeCheckBoxBlokuj100, &gBlokuj100Proc},
        {&Okno::AdvOfficeCheckBoxWylaczBLR, &gWylaczBLR},
        {&Okno::AdvOfficeCheckBoxLekiRecepturoweAllProfile, &gRecepturyWszystkieProfile},
        {&Okno::AdvOfficeCheckBoxNadrukujBold, &gNadrukujBold},
        {&Okno::CheckBoxeWus, &gEwusAktive},
        {&Okno::AdvOfficeCheckBoxEwusAutoCheck, &gEwusAutoCheck},
        {&Okno::AdvOfficeCheckBoxEwusWersja3, &gEwusWersja3},
    };
    for (const PoleWyboru &p : wybory)
        (this->*p.kontrolka)->setChecked(*p.ustawienie);
    const PoleTekstu teksty[] = {
        {&Okno::AdvEditJM, &DomyslnyJM},
        {&Okno::AdvDirectoryEditFolderLeki, &FolderLeki},
        {&Okno::AdvEditUser, &gEwusUser},
        {&Okno::AdvEditHaslo, &gEwusHaslo},
        {&Okno::AdvEditIdSWD, &gEwusidWSD},
        {&Okno::AdvDirectoryEditEwusFolder, &gEwusFolder},
        {&Okno::EditSMTPSerwer, &SMTPSerwer},
        {&Okno::EditSMTPUser, &SMTPUser},
        {&Okno::EditSMTPPass, &SMTPPass},
        {&Okno::EditSMTPOd, &SMTPOd},
        {&Okno::EditSMTPEmail, &SMTPEmail},
    };
    for (const PoleTekstu &p : teksty)
        (this->*p.kontrolka)->setText(*p.ustawienie);

    AdvOfficeCheckBoxLokal->setChecked(gWersjaPrzenosna);
    AdvOfficeCheckBoxBezNumerow->setChecked(false);
    AdvEditSkala->setValue(Skala);
    AdvOfficeComboBoxOddzialNFZ->setCurrentText(DomyslnyOddzialNFZ);
    // A hand-edited index outside the list shows no item and is kept by "Zapisz".
    AdvOfficeComboBoxWolneRecepty->setCurrentIndex(
        gKomunikatWolneRecepty >= 0 && gKomunikatWolneRecepty < kProgi.size() ? gKomunikatWolneRecepty : -1);
    AdvEditInterlinia->setValue(gInterlinia);
    AdvEditDomain->setCurrentText(gEwusDomain);
    AdvEditType->setCurrentText(gEwusType);
    EditSMTPPort->setValue(SMTPPort);
}

void TFormUstawieniaProgramu::zapiszUstawienia()
{
    NowaWersjaCheck = AdvOfficeCheckBoxSprawdzWersja->isChecked();
    gWspolnePuleRecept = AdvOfficeCheckBoxWspolnePule->isChecked();
    gBlokuj100Proc = AdvOfficeCheckBoxBlokuj100->isChecked();
    gWylaczBLR = AdvOfficeCheckBoxWylaczBLR->isChecked();
    gRecepturyWszystkieProfile = AdvOfficeCheckBoxLekiRecepturoweAllProfile->isChecked();
    gNadrukujBold = AdvOfficeCheckBoxNadrukujBold->isChecked();
    gEwusAktive = CheckBoxeWus->isChecked();
    gEwusAutoCheck = AdvOfficeCheckBoxEwusAutoCheck->isChecked();
    gEwusWersja3 = AdvOfficeCheckBoxEwusWersja3->isChecked();
    DomyslnyJM = AdvEditJM->text();
    FolderLeki = AdvDirectoryEditFolderLeki->text();
    gEwusUser = AdvEditUser->text();
    gEwusHaslo = AdvEditHaslo->text();
    gEwusidWSD = AdvEditIdSWD->text();
    gEwusFolder = AdvDirectoryEditEwusFolder->text();
    SMTPSerwer = EditSMTPSerwer->text();
    SMTPUser = EditSMTPUser->text();
    SMTPPass = EditSMTPPass->text();
    SMTPOd = EditSMTPOd->text();
    SMTPEmail = EditSMTPEmail->text();
    Skala = std::clamp(AdvEditSkala->value(), 50, 150);
    DomyslnyOddzialNFZ = AdvOfficeComboBoxOddzialNFZ->currentText();
    if (AdvOfficeComboBoxWolneRecepty->currentIndex() >= 0)
        gKomunikatWolneRecepty = AdvOfficeComboBoxWolneRecepty->currentIndex();
    gInterlinia = AdvEditInterlinia->value();
    gEwusDomain = AdvEditDomain->currentText();
    gEwusType = AdvEditType->currentText();
    SMTPPort = EditSMTPPort->value();
}

void TFormUstawieniaProgramu::ButtonZapiszClick()
{
    const auto ewus = [] {
        return std::make_tuple(gEwusUser, gEwusDomain, gEwusType, gEwusidWSD, gEwusHaslo, gEwusWersja3);
    };
    const auto ewusPrzed = ewus();
    zapiszUstawienia();
    // The eWUŚ client keeps its session unless a log-in value changed.
    if (UstawSzablonyEwus)
        UstawSzablonyEwus(gEwusTest || gEwusUser == QLatin1String(kEwusLoginTestowy), ewus() != ewusPrzed);
    zapiszZestaw();
    // On the overprint page several sets may be saved one after another.
    if (PageControl1->currentWidget() != TabSheetNadruk)
        accept();
}

void TFormUstawieniaProgramu::AdvOfficeComboBoxZestawChange()
{
    wypelnijZestaw();
}

void TFormUstawieniaProgramu::Button1Click()
{
    _ReceptyWymiary domyslny;
    domyslny.cNazwa = AdvEditNazwa->text();
    domyslny.cSzerRamkaOddzial = domyslny.cRecSzerokosc - domyslny.cSzerRamkaPacjent;
    wybranyZestaw() = domyslny;
    wypelnijZestaw();
}

void TFormUstawieniaProgramu::CheckBoxeWusClick()
{
    PanelEwus->setVisible(CheckBoxeWus->isChecked());
}

void TFormUstawieniaProgramu::AdvEditDomainChange()
{
    const bool widoczne = !kOddzialyBezTypu.contains(AdvEditDomain->currentText());
    for (QWidget *w : {static_cast<QWidget *>(LabelType),
                       static_cast<QWidget *>(AdvEditType),
                       static_cast<QWidget *>(LabelIdSWD),
                       static_cast<QWidget *>(AdvEditIdSWD)})
        w->setVisible(widoczne);
}

QString TFormUstawieniaProgramu::wskazFolder(const QString &obecny)
{
    return DialogService::existingDirectory(this, QStringLiteral("Wskaż folder"), obecny);
}

void TFormUstawieniaProgramu::ButtonWskazFolderLekiClick()
{
    const QString folder = wskazFolder(AdvDirectoryEditFolderLeki->text());
    if (!folder.isEmpty())
        AdvDirectoryEditFolderLeki->setText(folder);
}

void TFormUstawieniaProgramu::ButtonWskazFolderEwusClick()
{
    const QString folder = wskazFolder(AdvDirectoryEditEwusFolder->text());
    if (!folder.isEmpty())
        AdvDirectoryEditEwusFolder->setText(folder);
}

bool TFormUstawieniaProgramu::SprawdzProgWolnychNumerow(int wolne, int &prog) const
{
    if (gKomunikatWolneRecepty == 0)
        return true;
    bool liczba = false;
    const int wartosc = AdvOfficeComboBoxWolneRecepty->itemText(gKomunikatWolneRecepty).toInt(&liczba);
    prog = liczba ? wartosc : 10;
    return prog < wolne;
}
