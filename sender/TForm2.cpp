#include "sender/TForm2.h"

#include "sender/KopertaSoap.h"
#include "sender/PlikZapytania.h"
#include "sender/PlikiWyniku.h"
#include "sender/RequestReader.h"
#include "sender/Szablony.h"

#include "common/PlikiWymiany.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TForm2::Wersja = QStringLiteral("5.3.3.0");

namespace {

const QString kMaska = QStringLiteral("********");
const QStringList kKluczeHasel{
    PlikiWymiany::Zapytanie::CertTLSPass, PlikiWymiany::Zapytanie::CertWSSPass, PlikiWymiany::Zapytanie::CertUserPass};

struct Zakladka {
    const char *nazwa;
    const char *tytul;
    QStringList memo;
};

// Templates the document builder reads from its resources; shown for reading only.
QString tekstSzablonu(const QString &memo)
{
    for (const char *rozszerzenie : {".xml", ".txt", ".xsl"}) {
        const QString tekst = Szablony::tekst(memo + QLatin1String(rozszerzenie));
        if (!tekst.isEmpty()) {
            return tekst;
        }
    }
    return {};
}

} // namespace

TForm2::TForm2(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla,
               QWidget *parent)
    : QWidget(parent)
    , m_argumenty(argumenty)
    , m_ustawienia(ustawienia)
    , m_hasla(hasla)
    , m_wymiana(ustawienia)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Moduł E-Recepty"));
    zbudujOkno();
    m_wymiana.ustawObslugeZdarzen([] { QCoreApplication::processEvents(); });
}

TForm2::~TForm2() = default;

QPlainTextEdit *TForm2::dodajMemo(QWidget *strona, const QString &nazwa, const QString &tekst, bool tylkoDoOdczytu)
{
    auto *memo = new QPlainTextEdit(strona);
    memo->setObjectName(nazwa);
    memo->setPlainText(tekst);
    memo->setReadOnly(tylkoDoOdczytu);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    strona->layout()->addWidget(memo);
    m_memo.insert(nazwa, memo);
    return memo;
}

void TForm2::zbudujOkno()
{
    auto *uklad = new QVBoxLayout(this);

    m_panelTop = new QWidget(this);
    m_panelTop->setObjectName(QStringLiteral("PanelTop"));
    auto *gora = new QHBoxLayout(m_panelTop);
    m_checkBoxPodpisz = new QCheckBox(QStringLiteral("Podpisz recepte"), m_panelTop);
    m_checkBoxPodpisz->setObjectName(QStringLiteral("CheckBoxPodpisz"));
    auto *button2 =
        new QPushButton(QStringLiteral("Sign and send [platforma %1]").arg(m_ustawienia.hostProdukcyjny), m_panelTop);
    button2->setObjectName(QStringLiteral("Button2"));
    // The workbench never sends to the production service.
    button2->setEnabled(false);
    auto *button3 = new QPushButton(QStringLiteral("Sign and send [platforma integracyjna]"), m_panelTop);
    button3->setObjectName(QStringLiteral("Button3"));
    m_button1 = new QPushButton(QStringLiteral("Analiza Odpowiedzi"), m_panelTop);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->hide();
    gora->addWidget(m_checkBoxPodpisz);
    gora->addWidget(button2);
    gora->addWidget(button3);
    gora->addStretch();
    connect(button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    uklad->addWidget(m_panelTop);

    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    uklad->addWidget(m_pageControl);

    m_panelKomunikacji = new QWidget(this);
    m_panelKomunikacji->setObjectName(QStringLiteral("PanelKomunikacja"));
    m_panelKomunikacji->setAutoFillBackground(true);
    m_panelKomunikacji->setStyleSheet(QStringLiteral("#PanelKomunikacja { background: white; }"));
    auto *srodek = new QVBoxLayout(m_panelKomunikacji);
    m_label2 = new QLabel(m_panelKomunikacji);
    m_label2->setObjectName(QStringLiteral("Label2"));
    auto *napis = new QLabel(QStringLiteral("Trwa komunikacja z platformą P1"), m_panelKomunikacji);
    napis->setObjectName(QStringLiteral("LabelKomunikacja"));
    QFont gruba = napis->font();
    gruba.setBold(true);
    napis->setFont(gruba);
    napis->setAlignment(Qt::AlignCenter);
    m_labelStatus = new QLabel(QStringLiteral("-"), m_panelKomunikacji);
    m_labelStatus->setObjectName(QStringLiteral("LabelStatus"));
    srodek->addWidget(m_label2);
    srodek->addStretch();
    srodek->addWidget(napis);
    srodek->addStretch();
    srodek->addWidget(m_labelStatus);
    m_panelKomunikacji->hide();
    uklad->addWidget(m_panelKomunikacji);
    resize(1000, 700);
}

// The workbench's pages and memos, built when the developer window opens: a client run never shows them.
void TForm2::zbudujZakladki()
{
    if (m_pageControl->count() > 0) {
        return;
    }
    const Zakladka zakladki[] = {
        {"TabSheetOdpowiedz", "Odpowiedź", {QStringLiteral("MemoResponse")}},
        {"TabSheet3",
         "Szablon recepty",
         {QStringLiteral("MemoReceptaGRS"), QStringLiteral("MemoReceptaW"), QStringLiteral("MemoReceptaAnulacjaPFPA")}},
        {"TabSheet1",
         "Szablon koperty SOAP",
         {QStringLiteral("MemoXMLWeryfikacjaRecept"),
          QStringLiteral("MemoXMLZapisRecept"),
          QStringLiteral("MemoXMLAnulowanieRecepty"),
          QStringLiteral("MemoXMLSkierowanie"),
          QStringLiteral("MemoXMLSkierowanieAnulowanie")}},
        {"TabSheet4", "Recepta podpisana", {QStringLiteral("MemoReceptaPodpisana")}},
        {"TabSheet2", "Koperta SOAP z receptą", {QStringLiteral("MemoOutput")}},
        {"TabSheet6", "Dane wejściowe", {QStringLiteral("MemoDane")}},
        {"TabSheet7", "Odpowiedź od csioz.gov.pl", {QStringLiteral("MemoOutputFromServer")}},
        {"TabSheetDaneSlowniki",
         "TabSheetDaneSlowniki",
         {QStringLiteral("MemoJP"),
          QStringLiteral("MemoPM"),
          QStringLiteral("MemoRpwSubstancjaCzynna"),
          QStringLiteral("MemoDaneProduktu"),
          QStringLiteral("MemoRefundacjaAutorDane"),
          QStringLiteral("MemoRefundacjaOdplatnosc"),
          QStringLiteral("MemoDaneSlownik"),
          QStringLiteral("MemoRecepta365"),
          QStringLiteral("MemoInformacjaDlaOsobyWydajacej"),
          QStringLiteral("MemoStosowanie"),
          QStringLiteral("MemoNieZamieniac"),
          QStringLiteral("MemoReceptaRodzajReceptyProFProAcure"),
          QStringLiteral("MemoJPSkierowanie"),
          QStringLiteral("MemoJP_Komorka")}},
        {"TabSheet5",
         "Refundacja",
         {QStringLiteral("MemoRefundacjaUprawnieniaDodatkowe"),
          QStringLiteral("MemoRefundacjaUprawnieniaUEiKP"),
          QStringLiteral("MemoRefundacjaTylkoUbezieczenie")}},
        {"TabSheet9", "Transformata", {QStringLiteral("MemoCDA_PL_IG_131")}},
    };
    const QStringList robocze{QStringLiteral("MemoResponse"),
                              QStringLiteral("MemoReceptaPodpisana"),
                              QStringLiteral("MemoOutput"),
                              QStringLiteral("MemoDane"),
                              QStringLiteral("MemoOutputFromServer")};
    const QString koperty = QStringLiteral("MemoXML");
    for (const Zakladka &z : zakladki) {
        auto *strona = new QWidget(m_pageControl);
        strona->setObjectName(QString::fromLatin1(z.nazwa));
        strona->setLayout(new QVBoxLayout);
        for (const QString &memo : z.memo) {
            if (robocze.contains(memo) || memo.startsWith(koperty)) {
                dodajMemo(strona, memo, QString(), false);
            } else if (memo == QLatin1String("MemoCDA_PL_IG_131")) {
                dodajMemo(strona, memo, Szablony::tekst(WymianaP1::kArkusz), true);
            } else {
                dodajMemo(strona, memo, tekstSzablonu(memo), true);
            }
        }
        m_pageControl->addTab(strona, QString::fromUtf8(z.tytul));
    }
    for (OperacjaP1 op : {OperacjaP1::ZapisRecept,
                          OperacjaP1::WeryfikacjaRecept,
                          OperacjaP1::AnulowanieRecepty,
                          OperacjaP1::Skierowanie,
                          OperacjaP1::AnulowanieSkierowania}) {
        m_memo.value(KopertaSoap::nazwaSzablonu(op))->setPlainText(KopertaSoap::szablon(op));
    }
    m_pageControl->setCurrentWidget(m_pageControl->findChild<QWidget *>(QStringLiteral("TabSheet5")));
}

void TForm2::PokazOknoKomunikacji()
{
    m_panelTop->hide();
    m_pageControl->hide();
    m_panelKomunikacji->show();
    layout()->setContentsMargins(0, 0, 0, 0);
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(350, 200);
    if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->geometry();
        move(r.width() / 2 - width() / 2, int(r.height() * 0.3));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
}

void TForm2::DodajLog(const QString &tekst)
{
    m_memo.value(QStringLiteral("MemoResponse"))->appendPlainText(tekst);
}

bool TForm2::wczytajZapytanie(const QString &sciezka)
{
    PlikZapytania plik;
    if (!plik.wczytaj(sciezka)) {
        return false;
    }
    m_zapytanie = plik.lista();
    m_utf8 = plik.utf8();
    for (const QString &klucz : kKluczeHasel) {
        if (m_hasla.contains(klucz)) {
            m_zapytanie.setValue(klucz, m_hasla.value(klucz));
        }
    }
    if (!m_deweloper) {
        return true;
    }
    // The request tab never shows a password.
    NameValueList widok = m_zapytanie;
    for (const QString &klucz : kKluczeHasel) {
        if (!widok.value(klucz).isEmpty()) {
            widok.setValue(klucz, kMaska);
        }
    }
    m_memo.value(QStringLiteral("MemoDane"))->setPlainText(widok.text(QStringLiteral("\n")));
    return true;
}

NameValueList TForm2::zapytanieZOkna() const
{
    NameValueList z(m_memo.value(QStringLiteral("MemoDane"))->toPlainText());
    for (const QString &klucz : kKluczeHasel) {
        if (z.value(klucz) == kMaska) {
            z.setValue(klucz, m_zapytanie.value(klucz));
        }
    }
    return z;
}

bool TForm2::FormActivate()
{
    m_wynik = WynikWymiany{};
    if (m_argumenty.size() != 2) {
        QCoreApplication::quit();
        return false;
    }
    const QString tryb = m_argumenty.at(0);
    if (!m_ustawienia.kodDewelopera.isEmpty() && tryb == m_ustawienia.kodDewelopera) {
        const QString folderProgramu = QCoreApplication::applicationDirPath();
        m_sciezkaZapytania = QDir(folderProgramu).filePath(m_argumenty.at(1));
        m_folderZapytania = QFileInfo(m_sciezkaZapytania).absolutePath();
        m_deweloper = true;
        zbudujZakladki();
        wczytajZapytanie(m_sciezkaZapytania);
        m_host = m_ustawienia.hostTestowy;
        m_panelKomunikacji->hide();
        m_panelTop->show();
        m_pageControl->show();
        show();
        return true;
    }
    if (tryb != QLatin1String("client")) {
        QCoreApplication::quit();
        return false;
    }
    m_deweloper = false;
    const QFileInfo info(m_argumenty.at(1));
    m_folderZapytania = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (m_folderZapytania.isEmpty()) {
        // No folder to answer into: nothing can be written.
        QCoreApplication::quit();
        return false;
    }
    m_sciezkaZapytania = QDir(m_folderZapytania).filePath(info.fileName());
    PokazOknoKomunikacji();
    try {
        if (wczytajZapytanie(m_sciezkaZapytania)) {
            RequestFields pola;
            const QString blad = RequestReader::czytajDane(m_zapytanie, QStringLiteral("1_"), pola);
            if (!blad.isEmpty()) {
                m_wynik.blad(blad);
            } else {
                m_host = pola.platforma_testowa ? m_ustawienia.hostTestowy : m_ustawienia.hostProdukcyjny;
                m_label2->setText(QStringLiteral("Wersja ") + Wersja + QStringLiteral(" [") + m_host
                                  + QStringLiteral("]"));
                // The access code of a stored package lives only in the result file: nothing is sent
                // unless the result file can be written, and a stale one is replaced by "INIT" first.
                if (ZapiszWynik(m_sciezkaZapytania)) {
                    signAndSend();
                }
            }
        }
    } catch (...) {
        // The result file below is the answer in every case.
    }
    ZapiszWynik(m_sciezkaZapytania);
    QApplication::restoreOverrideCursor();
    QCoreApplication::quit();
    return false;
}

void TForm2::signAndSend()
{
    WymianaP1::Wejscie we;
    we.zapytanie = m_deweloper ? zapytanieZOkna() : m_zapytanie;
    we.folderZapytania = m_folderZapytania;
    we.sciezkaZapytania = m_sciezkaZapytania;
    we.host = m_host;
    we.deweloper = m_deweloper;
    we.folderProgramu = QCoreApplication::applicationDirPath();
    we.podpiszWeryfikacje = m_checkBoxPodpisz->isChecked();
    if (m_deweloper) {
        RequestFields pola;
        RequestReader::czytajDane(we.zapytanie, QStringLiteral("1_"), pola);
        we.szablonKoperty = m_memo.value(KopertaSoap::nazwaSzablonu(KopertaSoap::operacja(pola)))->toPlainText();
    }
    m_wymiana.wykonaj(we, m_wynik);
    // The working texts are seen only in the developer window.
    if (m_deweloper) {
        pokazTeksty();
    }
}

void TForm2::pokazTeksty()
{
    QPlainTextEdit *log = m_memo.value(QStringLiteral("MemoResponse"));
    log->clear();
    for (const QString &linia : m_wymiana.log()) {
        DodajLog(linia);
    }
    m_memo.value(QStringLiteral("MemoReceptaPodpisana"))->setPlainText(QString::fromUtf8(m_wymiana.dokument()));
    m_memo.value(QStringLiteral("MemoOutput"))->setPlainText(m_wymiana.koperta());
    m_memo.value(QStringLiteral("MemoOutputFromServer"))->setPlainText(m_wymiana.odpowiedz());
}

bool TForm2::ZapiszWynik(const QString &sciezkaZapytania)
{
    return PlikiWyniku::zapiszWynik(sciezkaZapytania, m_wynik, Wersja, m_utf8);
}

void TForm2::Button3Click()
{
    m_host = m_ustawienia.hostTestowy;
    signAndSend();
}
