#include "sender/TForm2.h"

#include "ui_TForm2.h"

#include "sender/KopertaSoap.h"
#include "sender/Szablony.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cstdio>

TForm2 *Form2 = nullptr;

namespace {

struct Zakladka {
    const char *nazwa;
    const char *tytul;
    QStringList memo;
};

// The template file a memo shows: the document builder reads the same file, or its edit.
QString plikSzablonu(const QString &memo)
{
    if (memo == QLatin1String("MemoCDA_PL_IG_131")) {
        return WymianaP1::kArkusz;
    }
    for (const char *rozszerzenie : {".xml", ".txt"}) {
        const QString plik = memo + QLatin1String(rozszerzenie);
        if (!Szablony::dane(plik).isEmpty()) {
            return plik;
        }
    }
    return {};
}

// A memo's text as typed: the plain-text view would turn no-break spaces into blanks.
QString tekstMemo(const QPlainTextEdit *memo)
{
    return memo->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QPlainTextEdit *dodajMemo(QWidget *strona, const QString &nazwa, const QString &tekst)
{
    auto *memo = new QPlainTextEdit(strona);
    memo->setObjectName(nazwa);
    memo->setPlainText(tekst);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    strona->layout()->addWidget(memo);
    return memo;
}

// Where a page's memos go: the page itself, or for a page of many memos a scrolled column of
// them, so the window still fits a small screen.
QWidget *miejsceNaMemo(QWidget *strona, qsizetype liczbaMemo)
{
    constexpr qsizetype kBezPrzewijania = 5;
    if (liczbaMemo <= kBezPrzewijania) {
        return strona;
    }
    auto *przewijanie = new QScrollArea(strona);
    przewijanie->setWidgetResizable(true);
    przewijanie->setFrameShape(QFrame::NoFrame);
    auto *kolumna = new QWidget(przewijanie);
    new QVBoxLayout(kolumna);
    przewijanie->setWidget(kolumna);
    strona->layout()->addWidget(przewijanie);
    return kolumna;
}

} // namespace

TForm2::TForm2(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla,
               QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TForm2>())
    , m_logika(argumenty, ustawienia, hasla)
{
    // A client run starts before the window exists; the window only shows what is already running.
    m_klientWTle = m_logika.uruchomKlientaWTle(
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { ui->Label2->setText(m_logika.etykietaWersji()); }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_klientZakonczony = true;
                    if (m_petla) {
                        m_petla->quit();
                    }
                },
                Qt::QueuedConnection);
        });
    ui->setupUi(this);
    ui->Button2->setText(QStringLiteral("Sign and send [platforma %1]").arg(ustawienia.hostProdukcyjny));
    ui->Button1->hide();
    ui->PanelKomunikacja->hide();
    // A white panel by palette: a style sheet would set up the style sheet engine for every run.
    QPalette biala = ui->PanelKomunikacja->palette();
    biala.setColor(QPalette::Window, Qt::white);
    ui->PanelKomunikacja->setPalette(biala);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

TForm2::~TForm2()
{
    // The worker's last call reaches this window.
    m_logika.czekajNaKlienta();
}

// The workbench's memos, built when the developer window opens: a client run never shows them, and 35 text
// editors filled with templates would cost every run a good part of its time.
void TForm2::zbudujZakladki()
{
    if (!m_memo.isEmpty()) {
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
    // Every memo can be edited; an edited template is what the next document is built from.
    for (const Zakladka &z : zakladki) {
        QWidget *strona =
            miejsceNaMemo(ui->PageControl1->findChild<QWidget *>(QString::fromLatin1(z.nazwa)), z.memo.size());
        for (const QString &memo : z.memo) {
            const QString plik = plikSzablonu(memo);
            const QString tekst = plik.isEmpty()
                                      ? QString()
                                      : Szablony::tekst(plik).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QPlainTextEdit *pole = dodajMemo(strona, memo, tekst);
            m_memo.insert(memo, pole);
            if (!plik.isEmpty()) {
                m_plikSzablonu.insert(memo, plik);
                m_pokazany.insert(memo, tekstMemo(pole));
            }
        }
    }
    for (OperacjaP1 op : {OperacjaP1::ZapisRecept,
                          OperacjaP1::WeryfikacjaRecept,
                          OperacjaP1::AnulowanieRecepty,
                          OperacjaP1::Skierowanie,
                          OperacjaP1::AnulowanieSkierowania}) {
        memo(KopertaSoap::nazwaSzablonu(op))->setPlainText(KopertaSoap::szablon(op));
    }
}

void TForm2::PokazOknoKomunikacji()
{
    ui->PanelTop->hide();
    ui->PageControl1->hide();
    ui->PanelKomunikacja->show();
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
    if (QPlainTextEdit *log = memo(QStringLiteral("MemoResponse"))) {
        log->appendPlainText(tekst);
    }
}

bool TForm2::FormActivate()
{
    if (m_klientWTle) {
        m_klientWTle = false;
        PokazOknoKomunikacji();
        czekajNaKlienta();
        const Rezultat<> zapisany = m_logika.zapiszWynik();
        QApplication::restoreOverrideCursor();
        if (!zapisany) {
            // The result file is the only answer Kardelo reads; without it the caller reports a missing one.
            std::fputs(qPrintable(zapisany.blad() + QLatin1Char('\n')), stderr);
            m_kodWyjscia = 1;
        }
        QCoreApplication::quit();
        return false;
    }
    switch (m_logika.rozpoznajTryb()) {
    case Nadawca::Tryb::Koniec:
        break;
    case Nadawca::Tryb::Deweloper: {
        const Rezultat<> otwarty = m_logika.otworzWarsztat(QCoreApplication::applicationDirPath());
        zbudujZakladki();
        memo(QStringLiteral("MemoDane"))->setPlainText(m_logika.widokZapytania());
        if (!otwarty) {
            DodajLog(otwarty.blad());
        }
        ui->PanelKomunikacja->hide();
        ui->PanelTop->show();
        ui->PageControl1->show();
        show();
        return true;
    }
    case Nadawca::Tryb::Klient:
        // The exchange would have started with the window: there is no folder to answer into.
        break;
    }
    QCoreApplication::quit();
    return false;
}

// The window keeps painting (user input held back) until the exchange's thread has ended.
void TForm2::czekajNaKlienta()
{
    if (!m_klientZakonczony) {
        QEventLoop petla;
        m_petla = &petla;
        petla.exec(QEventLoop::ExcludeUserInputEvents);
        m_petla = nullptr;
    }
    m_logika.czekajNaKlienta();
}

void TForm2::signAndSend()
{
    if (!m_logika.deweloper()) {
        m_logika.wyslij(ui->CheckBoxPodpisz->isChecked());
        return;
    }
    const QString zapytanie = memo(QStringLiteral("MemoDane"))->toPlainText();
    const QString szablon = memo(KopertaSoap::nazwaSzablonu(Nadawca::operacja(zapytanie)))->toPlainText();
    m_logika.wyslijZWarsztatu(zapytanie, ui->CheckBoxPodpisz->isChecked(), szablon, zmienioneSzablony());
    pokazTeksty();
}

// The template memos edited since they were shown, by template file.
QHash<QString, QString> TForm2::zmienioneSzablony() const
{
    QHash<QString, QString> zmienione;
    for (auto it = m_plikSzablonu.constBegin(); it != m_plikSzablonu.constEnd(); ++it) {
        const QString tekst = tekstMemo(memo(it.key()));
        if (tekst != m_pokazany.value(it.key())) {
            zmienione.insert(it.value(), tekst);
        }
    }
    return zmienione;
}

void TForm2::pokazTeksty()
{
    memo(QStringLiteral("MemoResponse"))->clear();
    for (const QString &linia : m_logika.wymiana().log()) {
        DodajLog(linia);
    }
    memo(QStringLiteral("MemoReceptaPodpisana"))->setPlainText(QString::fromUtf8(m_logika.wymiana().dokument()));
    memo(QStringLiteral("MemoOutput"))->setPlainText(m_logika.wymiana().koperta());
    memo(QStringLiteral("MemoOutputFromServer"))->setPlainText(m_logika.wymiana().odpowiedz());
}

void TForm2::Button2Click()
{
    m_logika.wybierzHostProdukcyjny();
    signAndSend();
}

void TForm2::Button3Click()
{
    m_logika.wybierzHostTestowy();
    signAndSend();
}
