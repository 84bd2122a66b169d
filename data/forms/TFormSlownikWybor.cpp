#include "data/forms/TFormSlownikWybor.h"

#include "common/Cp1250.h"
#include "data/Globals.h"
#include "data/ICD9List.h"
#include "data/ICD9ListModel.h"
#include "data/PolskieSortowanie.h"
#include "data/SL_SlownikList.h"
#include "data/SL_SlownikModel.h"
#include "data/TDataModuleFak.h"
#include "data/WyborZeSlownika.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "platform/widgets/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

TFormSlownikWybor *FormSlownikWybor = nullptr;
QStringList gTekstyDawkowania;

namespace {

const QString kWszystkie = QStringLiteral("<wszystkie>");
const QString kTypICD9 = QStringLiteral("ICD9");
const QString kTypICD10 = QStringLiteral("ICD10");
const QString kTypSkierowanieICD10 = QStringLiteral("SL_SKIEROWANIE_ICD10");
const QString kPytanieUwaga = QStringLiteral("Uwaga");

const QStringList &DomyslneBadaniaLab()
{
    static const QStringList badania = {
        QStringLiteral("Mocz-badanie ogólne"),
        QStringLiteral("OB"),
        QStringLiteral("Morfologia krwi"),
        QStringLiteral("Glukoza"),
        QStringLiteral("APTT, PT"),
        QStringLiteral("Fibrynogen"),
        QStringLiteral("Elektrolity (Na, K)"),
        QStringLiteral("Lipidogram"),
        QStringLiteral("Próby wątrobowe (ALT, AST, ALP, GTP, BIL)"),
        QStringLiteral("Amylaza"),
        QStringLiteral("Mocznik i kreatynina"),
        QStringLiteral("Kwas moczowy"),
        QStringLiteral("Proteinogram"),
        QStringLiteral("Ferrytyna"),
        QStringLiteral("Wapń całkowity, fosfor nieorganiczny"),
        QStringLiteral("Magnez"),
        QStringLiteral("hsCRP"),
        QStringLiteral("TSH"),
        QStringLiteral("HBs przeciwciała (anty-HBs)"),
        QStringLiteral("HCV przeciwciała (anty-HCV)"),
        QStringLiteral("IgE całkowite"),
    };
    return badania;
}

const QStringList &WbudowaneDawkowania()
{
    static const QStringList dawkowania = {
        QStringLiteral("1x1"),
        QStringLiteral("2x1"),
        QStringLiteral("2x2"),
        QStringLiteral("3x1"),
        QStringLiteral("1x1x1"),
        QStringLiteral("1x0x1"),
        QStringLiteral("0x0x1"),
    };
    return dawkowania;
}

// Polish alphabetical order ignoring case, so that "Ćwiczenia" stands before "Dom", as users read it.
int PorownajPoPolsku(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return PolskieSortowanie::porownaj(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

// Adds to a list kept sorted and free of duplicates, both ignoring case; the first spelling stays.
void DodajPosortowane(QStringList &lista, const QString &tekst)
{
    const auto mniejszy = [](const QString &a, const QString &b) { return PorownajPoPolsku(a, b) < 0; };
    const auto miejsce = std::lower_bound(lista.begin(), lista.end(), tekst, mniejszy);
    if (miejsce == lista.end() || PorownajPoPolsku(*miejsce, tekst) != 0) {
        lista.insert(miejsce, tekst);
    }
}

void WczytajTekstyDawkowania()
{
    gTekstyDawkowania.clear();
    QFile plik(gFolderUstawien + QStringLiteral("dawkowanie.txt"));
    if (plik.open(QIODevice::ReadOnly)) {
        for (const QString &linia : WyborZeSlownika::Linie(Cp1250::decode(plik.readAll()))) {
            DodajPosortowane(gTekstyDawkowania, linia);
        }
    }
    if (gTekstyDawkowania.isEmpty()) {
        for (const QString &tekst : WbudowaneDawkowania()) {
            DodajPosortowane(gTekstyDawkowania, tekst);
        }
    }
}

QString TekstPomocyImportu()
{
    return QStringLiteral(
        "<p>Import pozwala szybko wypełnić słownik tekstem skopiowanym wcześniej do schowka.</p>"
        "<p><b>Słownik ICD-10:</b> każda linia skopiowanego tekstu musi zawierać kod ICD-10 (3 lub 5 znaków) "
        "i nazwę tego kodu, oddzielone spacją, np. <i>I10 Nadciśnienie tętnicze (samoistne)</i>.</p>"
        "<p>Kody ICD-10 można wyszukać np. na stronie "
        "<a href=\"https://icd.who.int/browse10/2019/en\">icd.who.int</a>.</p>"
        "<p><b>Pozostałe słowniki:</b> format tekstu jest dowolny. Można wybrać, czy każda linia ma być "
        "oddzielną pozycją słownika, czy cały tekst ma być jedną pozycją.</p><hr>");
}

QTextDocument *DokumentMemo(QWidget *memo)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        return plain->document();
    }
    if (auto *rich = qobject_cast<QTextEdit *>(memo)) {
        return rich->document();
    }
    return nullptr;
}

QTextCursor KursorMemo(QWidget *memo)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        return plain->textCursor();
    }
    return qobject_cast<QTextEdit *>(memo)->textCursor();
}

void UstawKursorMemo(QWidget *memo, const QTextCursor &kursor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(memo)) {
        plain->setTextCursor(kursor);
    } else {
        qobject_cast<QTextEdit *>(memo)->setTextCursor(kursor);
    }
}

void WylaczDomyslnyPrzycisk(const QList<QPushButton *> &przyciski)
{
    // Enter belongs to the edits and lists of this window, never to a button.
    for (QPushButton *przycisk : przyciski) {
        przycisk->setAutoDefault(false);
    }
}

QToolButton *PrzyciskNarzedzia(QWidget *rodzic, const QString &nazwa, const QString &znak, const QString &podpowiedz)
{
    auto *przycisk = new QToolButton(rodzic);
    przycisk->setObjectName(nazwa);
    przycisk->setText(znak);
    przycisk->setToolTip(podpowiedz);
    przycisk->setMinimumSize(32, 28);
    return przycisk;
}

// Enter runs the action and is used up; every other key goes on to the control.
template <typename Akcja>
bool NaEnter(const QKeyEvent *klawisz, Akcja akcja)
{
    if (klawisz->key() != Qt::Key_Return && klawisz->key() != Qt::Key_Enter) {
        return false;
    }
    akcja();
    return true;
}

} // namespace

TFormSlownikWybor::TFormSlownikWybor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSlownikWybor"));
    setWindowTitle(QStringLiteral("Wybór ze słownika"));
    UtworzKontrolki();
}

// ---------------------------------------------------------------- layout

void TFormSlownikWybor::UtworzKontrolki()
{
    resize(920, 600);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetSlownik = UtworzStroneSlownika();
    TabSheetKody = UtworzStroneKodow();
    PageControl1->addTab(TabSheetSlownik, QString());
    PageControl1->addTab(TabSheetKody, QString());
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(PageControl1);
}

QWidget *TFormSlownikWybor::UtworzStroneSlownika()
{
    auto *strona = new QWidget;
    strona->setObjectName(QStringLiteral("TabSheetSlownik"));

    LabelGrupy = new QLabel(QStringLiteral("Grupy"), strona);
    LabelGrupy->setObjectName(QStringLiteral("LabelGrupy"));
    ListBoxGrupy = new QListWidget(strona);
    ListBoxGrupy->setObjectName(QStringLiteral("ListBoxGrupy"));
    ListBoxGrupy->setFixedWidth(200);

    auto *labelSzukaj = new QLabel(QStringLiteral("Szukaj w polu nazwa"), strona);
    AdvEditSzukaj = new QLineEdit(strona);
    AdvEditSzukaj->setObjectName(QStringLiteral("AdvEditSzukaj"));
    labelSzukaj->setBuddy(AdvEditSzukaj);
    Button2 = new QPushButton(QStringLiteral("Szukaj"), strona);
    Button2->setObjectName(QStringLiteral("Button2"));
    CheckBoxCalaNazwa = new QCheckBox(QStringLiteral("Szukaj w całej nazwie"), strona);
    CheckBoxCalaNazwa->setObjectName(QStringLiteral("CheckBoxCalaNazwa"));

    modelWpisow = new SL_SlownikModel(Zaznaczone, this);
    modelWpisow->UstawIkoneZaznaczenia(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ListViewWizyty = new QTreeView(strona);
    ListViewWizyty->setObjectName(QStringLiteral("ListViewWizyty"));
    ListViewWizyty->setModel(modelWpisow);
    ListViewWizyty->setRootIsDecorated(false);
    ListViewWizyty->setUniformRowHeights(true);
    ListViewWizyty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewWizyty->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewWizyty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewWizyty->setIconSize(QSize(16, 16));

    BitBtnDodaj = PrzyciskNarzedzia(
        strona, QStringLiteral("BitBtnDodaj"), QStringLiteral("+"), QStringLiteral("Dodaj  nową pozycję"));
    BitBtnEdytuj =
        PrzyciskNarzedzia(strona, QStringLiteral("BitBtnEdytuj"), QStringLiteral("✎"), QStringLiteral("Edytuj"));
    BitBtn3 = PrzyciskNarzedzia(strona, QStringLiteral("BitBtn3"), QStringLiteral("✕"), QStringLiteral("Usuń"));
    SpeedButtonUsunZaznaczenia = new QPushButton(QStringLiteral("Usuń wszystkie zaznaczenia"), strona);
    SpeedButtonUsunZaznaczenia->setObjectName(QStringLiteral("SpeedButtonUsunZaznaczenia"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto dodajWariant = [this](const QString &nazwa, const QString &podpis, int wariant) {
        QAction *akcja = PopupMenu1->addAction(podpis);
        akcja->setObjectName(nazwa);
        akcja->setData(wariant);
        return akcja;
    };
    WstawKodyICD10Trzyznakowe1 = dodajWariant(QStringLiteral("WstawKodyICD10Trzyznakowe1"),
                                              QStringLiteral("Wstaw skopiowane kody ICD-10 (tylko kody 3 znakowe)"),
                                              1);
    WstawKodyICD10Wszystkie1 = dodajWariant(QStringLiteral("WstawKodyICD10Wszystkie1"),
                                            QStringLiteral("Wstaw skopiowane kody ICD-10 (kody 3 i 5 znakowe)"),
                                            2);
    PopupMenu1->addSeparator();
    WstawTekstLinie1 =
        dodajWariant(QStringLiteral("WstawTekstLinie1"),
                     QStringLiteral("Wstaw skopiowany tekst  (każda linia to oddzielna pozycja słownika)"),
                     3);
    WstawTekstCalosc1 = dodajWariant(QStringLiteral("WstawTekstCalosc1"),
                                     QStringLiteral("Wstaw skopiowany tekst  (całość jako jedna pozycja w słowniku)"),
                                     4);
    PopupMenu1->addSeparator();
    Usuzawartosownika1 = PopupMenu1->addAction(QStringLiteral("Usuń zawartość słownika"));
    Usuzawartosownika1->setObjectName(QStringLiteral("Usuzawartosownika1"));
    PopupMenu1->addSeparator();
    Pomoc1 = PopupMenu1->addAction(QStringLiteral("Pomoc"));
    Pomoc1->setObjectName(QStringLiteral("Pomoc1"));

    SpeedButton2 = new QToolButton(strona);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Import do słownika"));
    SpeedButton2->setPopupMode(QToolButton::InstantPopup);
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton2->setMenu(PopupMenu1);

    BitBtnWybierz = new QPushButton(QStringLiteral("Wybierz"), strona);
    BitBtnWybierz->setObjectName(QStringLiteral("BitBtnWybierz"));
    BitBtnZamknij = new QPushButton(QStringLiteral("Zamknij"), strona);
    BitBtnZamknij->setObjectName(QStringLiteral("BitBtnZamknij"));
    WylaczDomyslnyPrzycisk({Button2, SpeedButtonUsunZaznaczenia, BitBtnWybierz, BitBtnZamknij});

    auto *grupy = new QVBoxLayout;
    grupy->addWidget(LabelGrupy);
    grupy->addWidget(ListBoxGrupy);

    auto *szukanie = new QHBoxLayout;
    szukanie->addWidget(labelSzukaj);
    szukanie->addWidget(AdvEditSzukaj, 1);
    szukanie->addWidget(Button2);
    szukanie->addWidget(CheckBoxCalaNazwa);

    auto *narzedzia = new QHBoxLayout;
    narzedzia->addWidget(BitBtnDodaj);
    narzedzia->addWidget(BitBtnEdytuj);
    narzedzia->addWidget(BitBtn3);
    narzedzia->addSpacing(12);
    narzedzia->addWidget(SpeedButtonUsunZaznaczenia);
    narzedzia->addWidget(SpeedButton2);
    narzedzia->addStretch();
    narzedzia->addWidget(BitBtnWybierz);
    narzedzia->addWidget(BitBtnZamknij);

    auto *wpisy = new QVBoxLayout;
    wpisy->addLayout(szukanie);
    wpisy->addWidget(ListViewWizyty, 1);
    wpisy->addLayout(narzedzia);

    auto *uklad = new QHBoxLayout(strona);
    uklad->addLayout(grupy);
    uklad->addLayout(wpisy, 1);

    // A click on the group already chosen counts too: it empties the search and shows the group.
    connect(ListBoxGrupy, &QListWidget::currentRowChanged, this, &TFormSlownikWybor::ListBoxGrupyClick);
    connect(ListBoxGrupy, &QListWidget::itemClicked, this, &TFormSlownikWybor::ListBoxGrupyClick);
    connect(AdvEditSzukaj, &QLineEdit::textChanged, this, &TFormSlownikWybor::Button2Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSlownikWybor::Button2Click);
    connect(ListViewWizyty, &QAbstractItemView::clicked, this, &TFormSlownikWybor::ListViewWizytyClick);
    connect(ListViewWizyty, &QAbstractItemView::doubleClicked, this, &TFormSlownikWybor::Wybierz);
    connect(BitBtnDodaj, &QToolButton::clicked, this, &TFormSlownikWybor::NowaPozycja);
    connect(BitBtnEdytuj, &QToolButton::clicked, this, &TFormSlownikWybor::Edycja);
    connect(BitBtn3, &QToolButton::clicked, this, &TFormSlownikWybor::BitBtn3Click);
    connect(
        SpeedButtonUsunZaznaczenia, &QPushButton::clicked, this, &TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick);
    for (QAction *wariant :
         {WstawKodyICD10Trzyznakowe1, WstawKodyICD10Wszystkie1, WstawTekstLinie1, WstawTekstCalosc1}) {
        connect(wariant, &QAction::triggered, this, [this, wariant] { SpeedButton2Click(wariant); });
    }
    connect(Usuzawartosownika1, &QAction::triggered, this, &TFormSlownikWybor::Usuzawartosownika1Click);
    connect(Pomoc1, &QAction::triggered, this, &TFormSlownikWybor::Pomoc1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormSlownikWybor::PopupMenu1Popup);
    connect(BitBtnWybierz, &QPushButton::clicked, this, &TFormSlownikWybor::Wybierz);
    connect(BitBtnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    AdvEditSzukaj->installEventFilter(this);
    ListViewWizyty->installEventFilter(this);
    return strona;
}

QWidget *TFormSlownikWybor::UtworzStroneKodow()
{
    auto *strona = new QWidget;
    strona->setObjectName(QStringLiteral("TabSheetKody"));

    auto *labelKod = new QLabel(QStringLiteral("Nazwa i/lub kod"), strona);
    AdvEditKod = new QLineEdit(strona);
    AdvEditKod->setObjectName(QStringLiteral("AdvEditKod"));
    labelKod->setBuddy(AdvEditKod);
    ButtonPokaz = new QPushButton(QStringLiteral("Pokaż"), strona);
    ButtonPokaz->setObjectName(QStringLiteral("ButtonPokaz"));

    modelKodow = new ICD9ListModel(gICD9Lista, ZaznaczoneICD, this);
    modelKodow->UstawIkoneZaznaczenia(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ListViewKody = new QTableView(strona);
    ListViewKody->setObjectName(QStringLiteral("ListViewKody"));
    ListViewKody->setModel(modelKodow);
    ListViewKody->setShowGrid(true);
    ListViewKody->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewKody->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewKody->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewKody->setWordWrap(false);
    ListViewKody->verticalHeader()->hide();
    ListViewKody->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListViewKody->verticalHeader()->setDefaultSectionSize(std::max(20, ListViewKody->fontMetrics().height() + 6));
    ListViewKody->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListViewKody->setColumnWidth(0, 150);
    ListViewKody->setColumnWidth(1, 700);

    LabelPodpowiedz =
        new QLabel(QStringLiteral("Aby zaznaczyć więcej pozycji, użyj klawisza CTRL+kliknięcie."), strona);
    LabelPodpowiedz->setObjectName(QStringLiteral("LabelPodpowiedz"));
    SpeedButtonUsunZaznaczeniaICD = new QPushButton(QStringLiteral("Wyczyść zaznaczenia (0)"), strona);
    SpeedButtonUsunZaznaczeniaICD->setObjectName(QStringLiteral("SpeedButtonUsunZaznaczeniaICD"));
    BitBtnICD9Wybierz = new QPushButton(QStringLiteral("Wybierz"), strona);
    BitBtnICD9Wybierz->setObjectName(QStringLiteral("BitBtnICD9Wybierz"));
    BitBtnICD9Zamknij = new QPushButton(QStringLiteral("Zamknij"), strona);
    BitBtnICD9Zamknij->setObjectName(QStringLiteral("BitBtnICD9Zamknij"));
    WylaczDomyslnyPrzycisk({ButtonPokaz, SpeedButtonUsunZaznaczeniaICD, BitBtnICD9Wybierz, BitBtnICD9Zamknij});

    auto *szukanie = new QHBoxLayout;
    szukanie->addWidget(labelKod);
    szukanie->addWidget(AdvEditKod, 1);
    szukanie->addWidget(ButtonPokaz);

    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(LabelPodpowiedz);
    przyciski->addStretch();
    przyciski->addWidget(SpeedButtonUsunZaznaczeniaICD);
    przyciski->addWidget(BitBtnICD9Wybierz);
    przyciski->addWidget(BitBtnICD9Zamknij);

    auto *uklad = new QVBoxLayout(strona);
    uklad->addLayout(szukanie);
    uklad->addWidget(ListViewKody, 1);
    uklad->addLayout(przyciski);

    connect(ButtonPokaz, &QPushButton::clicked, this, &TFormSlownikWybor::PokazSlowinkiLong);
    connect(ListViewKody, &QAbstractItemView::clicked, this, &TFormSlownikWybor::ListViewKodyClick);
    connect(ListViewKody, &QAbstractItemView::doubleClicked, this, &TFormSlownikWybor::ListViewKodyDblClick);
    connect(ListViewKody->selectionModel(),
            &QItemSelectionModel::selectionChanged,
            this,
            &TFormSlownikWybor::ListViewKodySelectItem);
    connect(SpeedButtonUsunZaznaczeniaICD, &QPushButton::clicked, this, &TFormSlownikWybor::UsunZaznaczeniaSlownik2);
    connect(BitBtnICD9Wybierz, &QPushButton::clicked, this, &TFormSlownikWybor::ICD9Wybierz);
    connect(BitBtnICD9Zamknij, &QPushButton::clicked, this, &QDialog::reject);
    AdvEditKod->installEventFilter(this);
    ListViewKody->installEventFilter(this);
    return strona;
}

// ---------------------------------------------------------------- opening and activation

TFormSlownikWybor::Wybor TFormSlownikWybor::WybierzZeSlownika(bool wyborWielokrotny, const QString &typ,
                                                              const QString &tytul, const QObject *kontrolka)
{
    Typ = typ;
    WyborWielokrotny = wyborWielokrotny;
    ZmianaKontrolki = kontrolka != OstatniaKontrolka.data();
    OstatniaKontrolka = const_cast<QObject *>(kontrolka);
    ZaladujSlownik(tytul, QString(), 0);
    KodyICD10.clear();
    if (exec() != QDialog::Accepted) {
        return {};
    }
    UzupelnijZaznaczeniaZWybranego();
    if (Typ == kTypICD10) {
        KodyICD10 = WyborZeSlownika::KodyICD10(Zaznaczone);
    }
    return {true, Typ, Zaznaczone, ZaznaczoneICD, KodyICD10};
}

void TFormSlownikWybor::WybierzDoKontrolki(bool wyborWielokrotny, const QString &typ, const QString &tytul,
                                           QWidget *cel)
{
    const Wybor wybor = WybierzZeSlownika(wyborWielokrotny, typ, tytul, cel);
    if (wybor.zatwierdzony) {
        WpiszWybor(wybor, cel);
    }
}

bool TFormSlownikWybor::StronaKodow() const
{
    return Typ == kTypICD9 || Typ == kTypSkierowanieICD10;
}

void TFormSlownikWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSlownikWybor::FormActivate()
{
    const bool kody = StronaKodow();
    QWidget *strona = kody ? TabSheetKody : TabSheetSlownik;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetKody), kody);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetSlownik), !kody);
    PageControl1->setCurrentWidget(strona);
    PageControl1->setTabText(PageControl1->indexOf(strona), Tytul);
    LabelPodpowiedz->setVisible(Typ == kTypICD9);
    SpeedButtonUsunZaznaczenia->setVisible(true);
    if (!kody) {
        ListViewWizyty->header()->setStretchLastSection(true);
        return;
    }
    SpeedButtonUsunZaznaczeniaICD->setText(QStringLiteral("Wyczyść zaznaczenia (0)"));
    SpeedButtonUsunZaznaczeniaICD->setVisible(WyborWielokrotny && !ZaznaczoneICD.isEmpty());
    BitBtnICD9Wybierz->setText(QStringLiteral("Wybierz"));
    if (ZmianaKontrolki) {
        AdvEditKod->clear();
    }
    PageControl1Change();
    AdvEditKod->setFocus();
}

// ---------------------------------------------------------------- dictionary page

void TFormSlownikWybor::ZaladujSlownik(const QString &tytul, const QString &grupa, int wskazowka)
{
    BiezacaGrupa = grupa;
    Tytul = tytul;
    {
        const QSignalBlocker blokada(ListBoxGrupy);
        ListBoxGrupy->clear();
    }
    Grupy.clear();
    Zaznaczone.clear();
    ZaznaczoneICD.clear();
    modelWpisow->Wyczysc();

    WczytajZBazy();
    if (gSlownikList.Liczba() == 0 && ZaproponujDomyslne()) {
        WczytajZBazy();
    }

    int wybrany = 0;
    {
        const QSignalBlocker blokada(ListBoxGrupy);
        ListBoxGrupy->addItem(kWszystkie);
        ListBoxGrupy->addItems(Grupy);
        if (!grupa.isEmpty()) {
            for (int i = 0; i < Grupy.size(); ++i) {
                if (QString::compare(Grupy.at(i), grupa, Qt::CaseInsensitive) == 0) {
                    wybrany = i + 1;
                    break;
                }
            }
        } else if (wskazowka > 0) {
            wybrany = std::max(0, int(Grupy.indexOf(QString())) + 1);
        }
        ListBoxGrupy->setCurrentRow(wybrany);
    }
    PokazWpisyGrupy();
    BitBtnWybierz->setEnabled(true);
    BitBtnWybierz->setVisible(true);
}

void TFormSlownikWybor::WczytajZBazy()
{
    Grupy.clear();
    DataModuleFak->WczytajSlownik(Typ);
    for (int i = 0; i < gSlownikList.Liczba(); ++i) {
        DodajPosortowane(Grupy, gSlownikList.Pozycja(i).grupa);
    }
}

// Offers the default contents of an empty dictionary; true when all of them were stored.
bool TFormSlownikWybor::ZaproponujDomyslne()
{
    QString pytanie;
    QStringList teksty;
    if (Typ == QStringLiteral("LAB_BADANIA")) {
        pytanie = QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny zestaw badań laboratoryjnych?");
        teksty = DomyslneBadaniaLab();
    } else if (Typ.startsWith(QStringLiteral("DAWKOWANIE_"))) {
        pytanie =
            QStringLiteral("Słownik jest pusty. Czy chcesz wczytać wcześniej utworzone wpisy dla pola [Dawkowanie]?");
        WczytajTekstyDawkowania();
        teksty = gTekstyDawkowania;
    } else if (Typ == QStringLiteral("ZNZ_ZGODA")) {
        pytanie = QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?");
        teksty = {QStringLiteral("Wyrażam zgodę na zabieg i oświadczam, że zostałem/am poinformowany/a o technice "
                                 "zabiegu i możliwych powikłaniach.")};
    } else if (Typ == QStringLiteral("ZNZ_OSWIADCZENIE")) {
        pytanie = QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?");
        teksty = {QStringLiteral("Niniejszym oświadczam, że zostałem/am poinformowany/a o szczepieniu przeciw "
                                 "żółtaczce i nie jestem zaszczepiony/a.\r\nNie wyrażam zgody na szczepienie.")};
    } else {
        return false;
    }
    const auto odpowiedz = DialogService::ask(this,
                                              kPytanieUwaga,
                                              pytanie,
                                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                                              DialogService::Yes);
    if (odpowiedz != DialogService::Yes) {
        return false;
    }
    return ZapiszNowe(teksty, QString());
}

// Stores each text as a new entry of the current dictionary; stops at the first failure.
bool TFormSlownikWybor::ZapiszNowe(const QStringList &nazwy, const QString &grupa)
{
    for (const QString &nazwa : nazwy) {
        SL_Item pozycja;
        pozycja.grupa = grupa;
        pozycja.nazwa = nazwa;
        pozycja.typ = Typ;
        if (!Zapisz(pozycja)) {
            return false;
        }
    }
    return true;
}

bool TFormSlownikWybor::Zapisz(const SL_Item &pozycja)
{
    if (DataModuleFak->ZapiszPozycjeSlownika(pozycja, IdProfilu)) {
        return true;
    }
    const QString blad = DataModuleFak->blad();
    DialogService::error(this, blad.isEmpty() ? QStringLiteral("Nie udało się zapisać pozycji słownika.") : blad);
    return false;
}

void TFormSlownikWybor::ListBoxGrupyClick()
{
    {
        const QSignalBlocker blokada(AdvEditSzukaj);
        AdvEditSzukaj->clear();
    }
    PokazWpisyGrupy();
}

void TFormSlownikWybor::PokazWpisyGrupy()
{
    const int wiersz = ListBoxGrupy->currentRow();
    const bool wszystkie = wiersz <= 0;
    const QString grupa = wszystkie ? QString() : ListBoxGrupy->item(wiersz)->text();
    const QString szukaj = AdvEditSzukaj->text();
    const bool wCalejNazwie = CheckBoxCalaNazwa->isChecked();

    QList<SL_SlownikModel::Wiersz> wiersze;
    for (int i = 0; i < gSlownikList.Liczba(); ++i) {
        const SL_Item pozycja = gSlownikList.Pozycja(i);
        if (!wszystkie && QString::compare(pozycja.grupa, grupa, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (!WyborZeSlownika::PasujeDoSzukania(pozycja.nazwa, szukaj, wCalejNazwie)) {
            continue;
        }
        wiersze.append({pozycja.id, pozycja.nazwa, SL_SlownikModel::Opis(pozycja.nazwa)});
    }
    modelWpisow->Ustaw(wiersze, WyborWielokrotny);
    BiezacaGrupa = grupa;
    if (!wiersze.isEmpty()) {
        const QModelIndex pierwszy = modelWpisow->index(0, 0);
        ListViewWizyty->selectionModel()->setCurrentIndex(
            pierwszy, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

int TFormSlownikWybor::WybranyWiersz() const
{
    const QModelIndexList wybrane = ListViewWizyty->selectionModel()->selectedRows();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormSlownikWybor::ListViewWizytyClick(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    const QString nazwa = modelWpisow->Pozycja(index.row()).nazwa;
    if (nazwa.isEmpty()) {
        return;
    }
    if (!WyborWielokrotny) {
        Zaznaczone = QStringList{nazwa};
        return;
    }
    if (!Zaznaczone.removeOne(nazwa)) {
        Zaznaczone.append(nazwa);
    }
    modelWpisow->OdswiezZaznaczenia();
}

void TFormSlownikWybor::Wybierz()
{
    if (WybranyWiersz() >= 0) {
        accept();
    } else {
        reject();
    }
}

void TFormSlownikWybor::SpeedButtonUsunZaznaczeniaClick()
{
    Zaznaczone.clear();
    modelWpisow->OdswiezZaznaczenia();
}

void TFormSlownikWybor::Button2Click()
{
    ZaladujSlownik(Tytul, QStringLiteral("###"), 0);
}

void TFormSlownikWybor::NowaPozycja()
{
    SL_Item pozycja;
    pozycja.grupa = BiezacaGrupa;
    TFormSlownikEdycja *edytor = FormSlownikEdycja;
    edytor->Przygotuj(pozycja, Grupy);
    if (edytor->exec() != QDialog::Accepted) {
        return;
    }
    pozycja.typ = Typ;
    if (Zapisz(pozycja)) {
        ZaladujSlownik(Tytul, pozycja.grupa, 100);
    }
}

void TFormSlownikWybor::Edycja()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0) {
        return;
    }
    SL_Item pozycja = gSlownikList.ZnajdzPoId(modelWpisow->Pozycja(wiersz).id);
    if (pozycja.id == -1) {
        DialogService::information(this, QStringLiteral("Pozycja jest już usunięta. Odśwież dane!"));
        return;
    }
    TFormSlownikEdycja *edytor = FormSlownikEdycja;
    edytor->Przygotuj(pozycja, Grupy);
    if (edytor->exec() != QDialog::Accepted) {
        return;
    }
    pozycja.typ = Typ;
    if (Zapisz(pozycja)) {
        ZaladujSlownik(Tytul, BiezacaGrupa, ListBoxGrupy->currentRow());
    }
}

void TFormSlownikWybor::BitBtn3Click()
{
    const int wiersz = WybranyWiersz();
    if (wiersz < 0) {
        return;
    }
    DataModuleFak->UsunPozycjeSlownika(modelWpisow->Pozycja(wiersz).id);
    ZaladujSlownik(Tytul, BiezacaGrupa, ListBoxGrupy->currentRow());
}

void TFormSlownikWybor::Usuzawartosownika1Click()
{
    if (!DialogService::ZapytajTakNie(QStringLiteral("Czy chcesz usunąć zawartość całego słownika?"), 1)) {
        return;
    }
    DataModuleFak->UsunSlownik(Typ);
    ZaladujSlownik(Tytul, QString(), 100);
}

void TFormSlownikWybor::PopupMenu1Popup()
{
    const bool icd10 = Typ == kTypICD10;
    WstawKodyICD10Trzyznakowe1->setVisible(icd10);
    WstawKodyICD10Wszystkie1->setVisible(icd10);
    WstawTekstLinie1->setVisible(!icd10);
    WstawTekstCalosc1->setVisible(!icd10);
}

void TFormSlownikWybor::SpeedButton2Click(QAction *pozycjaMenu)
{
    const auto wariant = WyborZeSlownika::Import(pozycjaMenu->data().toInt());
    const auto pozycje =
        WyborZeSlownika::PozycjeImportu(QApplication::clipboard()->text(), wariant, BiezacaGrupa, gSlownikList);
    for (const WyborZeSlownika::PozycjaImportu &p : pozycje) {
        if (!ZapiszNowe({p.nazwa}, p.grupa)) {
            return;
        }
    }
    ZaladujSlownik(Tytul, QString(), 100);
}

void TFormSlownikWybor::Pomoc1Click()
{
    DialogService::information(this, TekstPomocyImportu(), QStringLiteral("Import danych"));
}

// ---------------------------------------------------------------- code page

void TFormSlownikWybor::PageControl1Change()
{
    WczytajICD9();
    PokazSlowinkiLong();
}

void TFormSlownikWybor::WczytajICD9()
{
    WyborZeSlownika::WczytajICD9(gPlikICD9, gICD9Lista);
}

void TFormSlownikWybor::PokazSlowinkiLong()
{
    gICD9Lista.Szukaj(TylkoBadaniaLab, AdvEditKod->text());
    modelKodow->Odswiez();
}

int TFormSlownikWybor::WybranyWierszKodu() const
{
    const QModelIndexList wybrane = ListViewKody->selectionModel()->selectedRows();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

void TFormSlownikWybor::AktualizujPodpisyICD()
{
    const int n = int(ZaznaczoneICD.size());
    SpeedButtonUsunZaznaczeniaICD->setText(QStringLiteral("Wyczyść zaznaczenia (%1)").arg(n));
    BitBtnICD9Wybierz->setText(WyborWielokrotny ? QStringLiteral("Wybierz (%1)").arg(n) : QStringLiteral("Wybierz"));
    SpeedButtonUsunZaznaczeniaICD->setVisible(WyborWielokrotny && n > 0);
}

void TFormSlownikWybor::ListViewKodyClick(const QModelIndex &index)
{
    if (!index.isValid()) {
        return;
    }
    const QString klucz = gICD9Lista.PozycjaWidoczna(index.row()).KodINazwa();
    if (!WyborWielokrotny) {
        ZaznaczoneICD = QStringList{klucz};
    } else if (!ZaznaczoneICD.removeOne(klucz)) {
        ZaznaczoneICD.append(klucz);
    }
    modelKodow->OdswiezZaznaczenia();
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ListViewKodySelectItem(const QItemSelection &zaznaczone, const QItemSelection &odznaczone)
{
    if (!WyborWielokrotny) {
        if (!odznaczone.isEmpty()) {
            ZaznaczoneICD.clear();
        }
        for (const QModelIndex &index : zaznaczone.indexes()) {
            if (index.column() != 0) {
                continue;
            }
            const QString klucz = gICD9Lista.PozycjaWidoczna(index.row()).KodINazwa();
            if (!ZaznaczoneICD.removeOne(klucz)) {
                ZaznaczoneICD.append(klucz);
            }
        }
        modelKodow->OdswiezZaznaczenia();
    }
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ListViewKodyDblClick()
{
    ICD9Wybierz();
}

void TFormSlownikWybor::UsunZaznaczeniaSlownik2()
{
    ZaznaczoneICD.clear();
    modelKodow->OdswiezZaznaczenia();
    AktualizujPodpisyICD();
}

void TFormSlownikWybor::ICD9Wybierz()
{
    accept();
}

// ---------------------------------------------------------------- keys

bool TFormSlownikWybor::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(obiekt, zdarzenie);
    }
    auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
    if (FormShortCut(obiekt, klawisz)) {
        return true;
    }
    if (obiekt == AdvEditSzukaj) {
        return AdvEditSzukajKeyDown(klawisz);
    }
    if (obiekt == ListViewWizyty) {
        return ListViewWizytyKeyDown(klawisz);
    }
    if (obiekt == AdvEditKod) {
        return AdvEditKodKeyDown(klawisz);
    }
    if (obiekt == ListViewKody) {
        return ListViewKodyKeyDown(klawisz);
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

bool TFormSlownikWybor::FormShortCut(QObject *obiekt, QKeyEvent *klawisz)
{
    if (!StronaKodow()) {
        return false;
    }
    if (obiekt == AdvEditKod && klawisz->key() == Qt::Key_Down) {
        ListViewKody->setFocus();
        return true;
    }
    if (obiekt == ListViewKody && klawisz->key() == Qt::Key_Up && WybranyWierszKodu() == 0) {
        ListViewKody->clearSelection();
        AdvEditKod->setFocus();
        AdvEditKod->end(false);
        return true;
    }
    return false;
}

bool TFormSlownikWybor::AdvEditSzukajKeyDown(QKeyEvent *klawisz)
{
    return NaEnter(klawisz, [this] { Button2Click(); });
}

bool TFormSlownikWybor::ListViewWizytyKeyDown(QKeyEvent *klawisz)
{
    return NaEnter(klawisz, [this] { Wybierz(); });
}

bool TFormSlownikWybor::AdvEditKodKeyDown(QKeyEvent *klawisz)
{
    return NaEnter(klawisz, [this] { PokazSlowinkiLong(); });
}

bool TFormSlownikWybor::ListViewKodyKeyDown(QKeyEvent *klawisz)
{
    return NaEnter(klawisz, [this] {
        const int wiersz = WybranyWierszKodu();
        if (wiersz >= 0) {
            ListViewKodyClick(modelKodow->index(wiersz, 0));
        }
        if (!WyborWielokrotny) {
            ICD9Wybierz();
        }
    });
}

// ---------------------------------------------------------------- writing back

// With nothing marked, OK hands back the selected row, as the user sees it chosen.
void TFormSlownikWybor::UzupelnijZaznaczeniaZWybranego()
{
    if (StronaKodow()) {
        const int wiersz = WybranyWierszKodu();
        if (ZaznaczoneICD.isEmpty() && wiersz >= 0) {
            ZaznaczoneICD.append(gICD9Lista.PozycjaWidoczna(wiersz).KodINazwa());
        }
        return;
    }
    const int wiersz = WybranyWiersz();
    if (Zaznaczone.isEmpty() && wiersz >= 0 && !modelWpisow->Pozycja(wiersz).nazwa.isEmpty()) {
        Zaznaczone.append(modelWpisow->Pozycja(wiersz).nazwa);
    }
}

void TFormSlownikWybor::WpiszWybor(const Wybor &wybor, QWidget *cel)
{
    if (!cel) {
        return;
    }
    if (DokumentMemo(cel)) {
        const QStringList &wpisy = wybor.typ == kTypICD9 ? wybor.kody : wybor.wpisy;
        if (!wpisy.isEmpty()) {
            WstawDoMemo(wpisy.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), cel);
        }
        return;
    }
    auto *edycja = qobject_cast<QLineEdit *>(cel);
    if (!edycja) {
        return;
    }
    // Nothing chosen at all: the edit keeps what the user had.
    if (wybor.typ == kTypSkierowanieICD10) {
        if (!wybor.kody.isEmpty()) {
            edycja->setText(wybor.kody.last());
        }
    } else if (!wybor.wpisy.isEmpty()) {
        edycja->setText(wybor.wpisy.join(QLatin1Char(' ')).trimmed());
    }
}

void TFormSlownikWybor::WstawDoMemo(const QString &tekst, QWidget *memo)
{
    QTextDocument *dokument = DokumentMemo(memo);
    if (!dokument) {
        return;
    }
    QTextCursor kursor = KursorMemo(memo);
    const QString caly = dokument->toPlainText();
    const int p = kursor.position();
    const int poczatekLinii = p == 0 ? 0 : int(caly.lastIndexOf(QLatin1Char('\n'), p - 1)) + 1;
    int koniecLinii = int(caly.indexOf(QLatin1Char('\n'), p));
    const bool dalszaLinia = koniecLinii >= 0;
    if (!dalszaLinia) {
        koniecLinii = int(caly.size());
    }
    // Only the lines the insertion itself would leave blank are dropped: the part of the caret's
    // line before the caret and the part after it, when either holds nothing but blanks.
    const bool glowaPusta = caly.mid(poczatekLinii, p - poczatekLinii).trimmed().isEmpty();
    const bool ogonPusty = caly.mid(p, koniecLinii - p).trimmed().isEmpty();

    QString wstawka = QString(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!glowaPusta) {
        wstawka.prepend(QLatin1Char('\n'));
    }
    if (ogonPusty && dalszaLinia && wstawka.endsWith(QLatin1Char('\n'))) {
        wstawka.chop(1);
    }

    kursor.beginEditBlock();
    int poczatek = p;
    if (ogonPusty) {
        kursor.setPosition(p);
        kursor.setPosition(koniecLinii, QTextCursor::KeepAnchor);
        kursor.removeSelectedText();
    }
    if (glowaPusta) {
        kursor.setPosition(poczatekLinii);
        kursor.setPosition(p, QTextCursor::KeepAnchor);
        kursor.removeSelectedText();
        poczatek = poczatekLinii;
    }
    kursor.setPosition(poczatek);
    kursor.insertText(wstawka);
    kursor.endEditBlock();
    kursor.setPosition(poczatek + int(wstawka.size()));
    UstawKursorMemo(memo, kursor);
}
