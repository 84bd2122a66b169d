/*
 * Drives the prescription printing window against a fake printer backend, whose recorded jobs
 * carry the PDF bytes sent. SetUp installs the fake, connects the program's windows, resets
 * gKonfiguracja, creates the window and gives it rysujTestowo as its drawing function. Some tests
 * swap in the program's own renderer instead. A test fills the prescription list, calls
 * UstawWydruk, clicks buttons and then writes each job's PDF into the temporary folder. The PDF is
 * checked with the pdfinfo, pdftotext and pdftoppm tools. Scripted DialogService answers stand in
 * for the user, and QTimer::singleShot(0) callbacks act inside modal windows once their event loop
 * runs.
 */
#include "app/forms/StartProgramu.h"
#include "app/forms/TFormUstawieniaProgramu.h"
#include "data/Globals.h"
#include "data/eReceptyLista.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukDoPliku.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/HtmlLabel.h"
#include "printouts/Rendery.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "support/OknaTestowe.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Draws "R<number>" near the slot's top left corner and, with a frame chosen, the slot's outline.
void rysujTestowo(QPainter &p, const RysunekSlotu &r)
{
    // u is pixels per millimetre, so every length below is given in millimetres. The frame is 98
    // by 200 mm, drawn from the slot's offset.
    const double u = r.pikseleNaMm;
    if (r.ramka == 1) {
        p.setPen(QPen(Qt::black, 1 * u));
        p.drawRect(QRectF(r.offsetX, 0, 98 * u, 200 * u));
    }
    // With no number nothing is written, so a slot without a number shows only its frame, which
    // the overprint test relies on.
    if (!r.nosnik.numer.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(int(8 * u));
        p.setFont(f);
        // Prefixing "R" gives words like "R0" that the tests find again in pdftotext output.
        p.drawText(QPointF(r.offsetX + 10 * u, 20 * u), QStringLiteral("R") + r.nosnik.numer);
    }
}

class DrukowanieReceptFormTest : public ::testing::Test
{
protected:
    // Constructed before SetUp and kept for the whole test.
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        fake = &DrukarkiFake::Zainstaluj();
        StartProgramu::PolaczOknaProgramu();
        gKonfiguracja.UstawDomyslne();
        okna.Osobne(FormUstawieniaProgramu);
        okno = new TFormDrukowanieRecept;
        // Replaces the window's drawing function, so the PDFs hold only the marks drawn by
        // rysujTestowo.
        okno->Logika().Rysuj = rysujTestowo;
    }
    void TearDown() override
    {
        // The window is deleted before the test windows are closed.
        delete okno;
        okna.Zamknij();
    }
    void recepty(int n, bool numery = true)
    {
        for (int i = 0; i < n; ++i) {
            _ReceptaInfo r;
            // Numbers "0", "1", ... become the printed words "R0", "R1", ...
            r.numer = numery ? QString::number(i) : QString();
            okno->Recepty.Dodaj(r);
        }
    }
    template <typename T>
    T *pole(const char *nazwa)
    {
        // Looked up by object name. EXPECT rather than ASSERT, so a missing widget fails the test
        // and gives back null.
        T *w = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(w, nullptr) << nazwa;
        return w;
    }
    void drukuj()
    {
        // Shown first so that the click goes to a visible button.
        okno->show();
        QTest::mouseClick(pole<QPushButton>("ButtonDrukuj"), Qt::LeftButton);
    }
    QString zapiszPdf(int zadanie)
    {
        const QString plik = katalog.filePath(QStringLiteral("zadanie%1.pdf").arg(zadanie));
        TestSupport::writeAll(plik, fake->zadania.at(zadanie).pdf);
        return plik;
    }
    static QString uruchom(const QString &program, const QStringList &argumenty)
    {
        QProcess p;
        p.start(program, argumenty);
        // Only standard output is returned; a tool that does not finish fails the test after
        // kCzekanieMs.
        EXPECT_TRUE(p.waitForFinished(TestSupport::kCzekanieMs)) << qPrintable(program);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Dark pixels of the job's first page at 20 dpi.
    int ciemnePiksele(int zadanie)
    {
        const QString pdf = zapiszPdf(zadanie);
        const QString png = katalog.filePath(QStringLiteral("strona%1").arg(zadanie));
        // -singlefile writes one file for the first page and adds ".png" to the given name, hence
        // the suffix below.
        uruchom(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"),
                 QStringLiteral("20"),
                 QStringLiteral("-png"),
                 QStringLiteral("-singlefile"),
                 pdf,
                 png});
        const QImage obraz(png + QStringLiteral(".png"));
        EXPECT_FALSE(obraz.isNull());
        int ciemne = 0;
        for (int y = 0; y < obraz.height(); ++y) {
            for (int x = 0; x < obraz.width(); ++x) {
                // A pixel counts as dark below grey level 128. A landscape A4 page at 20 dpi is
                // about 234 by 165 pixels.
                ciemne += qGray(obraz.pixel(x, y)) < 128;
            }
        }
        return ciemne;
    }

    DrukarkiFake *fake = nullptr;
    TFormDrukowanieRecept *okno = nullptr;
    QTemporaryDir katalog;
    OknaTestowe okna;
};

TEST_F(DrukowanieReceptFormTest, PrintsThreePrescriptionsOnTwoPagesTheThirdAtTheLeft)
{
    recepty(3);
    okno->UstawWydruk(false, false, false);
    EXPECT_EQ(pole<QPushButton>("ButtonDrukuj")->text(), QStringLiteral("Drukuj (3)"));
    // Answers Yes to the closing question "Czy wszystkie recepty...", checked at the end.
    DialogService::scriptAnswers({DialogService::Yes});
    drukuj();
    ASSERT_EQ(fake->zadania.size(), 1);
    EXPECT_TRUE(okno->Wydrukowano);
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    const QString pdf = zapiszPdf(0);
    EXPECT_TRUE(
        uruchom(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString bbox = uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A4 landscape is 842 points wide; the slots start at the 5 mm margin, 98 mm apart.
    const QRegularExpression slowo(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>R(\\d)<"));
    QMap<int, double> x;
    for (auto m = slowo.globalMatch(bbox); m.hasNext();) {
        const auto d = m.next();
        x[d.captured(2).toInt()] = d.captured(1).toDouble();
    }
    ASSERT_EQ(x.size(), 3);
    // Points per millimetre. The 15 mm expected below is the 5 mm margin plus the 10 mm text
    // offset, about 42.5 pt. The second slot is 98 mm further, at 113 mm, about 320 pt. The third
    // goes back to the left on page two.
    const double mm = 72 / 25.4;
    EXPECT_NEAR(x[0], 15 * mm, 2);
    EXPECT_NEAR(x[1], 113 * mm, 2);
    EXPECT_NEAR(x[2], 15 * mm, 2);
    EXPECT_TRUE(DialogService::shownTexts().last().contains(QStringLiteral("Czy wszystkie recepty")));
}

TEST_F(DrukowanieReceptFormTest, ProgramsRendererPrintsTheThirdFixedLayoutPrescriptionAloneAtTheLeft)
{
    // The program's renderer, instead of the test drawing, prints a "Recepta" title on each form.
    okno->Logika().Rysuj = DrukowanieRecept(gKonfiguracja).Rysuj;
    okno->Profil.TYP_PROFILU = 1;
    recepty(3);
    okno->UstawWydruk(false, false, true);
    drukuj();
    ASSERT_EQ(fake->zadania.size(), 1);
    const QString bbox =
        uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), zapiszPdf(0), QStringLiteral("-")});
    // Each form's title word, page by page.
    QList<QList<double>> strony;
    // Splitting on "<page" and dropping the leading part leaves one chunk per page.
    for (const QString &strona : bbox.split(QStringLiteral("<page")).mid(1)) {
        QList<double> x;
        const QRegularExpression tytul(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>Recepta<"));
        for (auto m = tytul.globalMatch(strona); m.hasNext();) {
            x << m.next().captured(1).toDouble();
        }
        strony << x;
    }
    ASSERT_EQ(strony.size(), 2);
    ASSERT_EQ(strony[0].size(), 2);
    ASSERT_EQ(strony[1].size(), 1);
    const double mm = 72 / 25.4;
    // Two forms on page one, 98 mm apart (about 278 pt), and the third on page two under the
    // first.
    EXPECT_NEAR(strony[0][1] - strony[0][0], 98 * mm, 1);
    EXPECT_NEAR(strony[1][0], strony[0][0], 1);
    EXPECT_LT(strony[1][0], 30 * mm);
}

TEST_F(DrukowanieReceptFormTest, WithoutAPrintQueueTheInformationSheetGoesToAPdfFile)
{
    // An empty list of queues, so the only printer on offer is printing to a PDF file.
    fake = &DrukarkiFake::Zainstaluj({});
    // Held for the whole test, like listaERecept below, because both globals are changed here.
    const TestSupport::ZachowanaWartosc wybierzPlik(DrukDoPliku::WybierzPlik);
    DialogService::connectPrintToFile();
    const QString plik = katalog.filePath(QStringLiteral("informacja.pdf"));
    // The scripted file name answers the save dialog, so the sheet goes to plik.
    DialogService::scriptFileNames({plik});
    const QString klucz = QStringLiteral("99998888777766665555444433332222111100000001");
    const TestSupport::ZachowanaWartosc listaERecept(gEReceptyLista, eReceptyLista());
    gEReceptyLista.Dodaj(QStringLiteral("11112222333344445555666677778888999900001234"),
                         QStringLiteral("1234ABCD"),
                         QStringLiteral("20240305"),
                         QStringLiteral("05-03-2024"),
                         QString(),
                         false,
                         QString(),
                         QStringLiteral("Apap tabletki 20 szt."),
                         klucz,
                         QStringLiteral("Rp"));
    okno->Logika().Rysuj = DrukowanieRecept(gKonfiguracja).Rysuj;
    okno->Pacjent.imie = QStringLiteral("Anna");
    okno->Pacjent.nazwisko = QStringLiteral("Kos");
    okno->Profil.ereceptadane =
        QStringLiteral("imie1Pracownik=Ewa\r\nnazwiskoPracownik=Lis\r\nidPracownikaExt=1234567\r\n");
    okno->UstawWydruk(false, true, false);
    // With no queues the window names the print-to-PDF printer.
    EXPECT_EQ(pole<HtmlLabel>("HTMLabelProfil")->html(), QStringLiteral("Drukarka: <B>Drukuj do pliku PDF"));
    drukuj();
    // Unlike the unknown tray case, no printer or tray change is attempted here.
    EXPECT_FALSE(DialogService::shownTexts().contains(QStringLiteral("Nie można zmienić drukarki lub podajnika!")));
    const QString tekst = Rendery::TekstPdf(plik);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Anna Kos"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("1234")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Ewa Lis")));
    // Read from a 300 dpi rendering of the PDF: two barcodes, in this order.
    EXPECT_EQ(Rendery::Zbar(Rendery::StronaPdf(plik, 300)),
              (QStringList{QStringLiteral("11112222333344445555666677778888999900001234"), klucz}));
    // Nothing went to the fake printer; the sheet exists only as the file.
    EXPECT_TRUE(fake->zadania.isEmpty());
}

TEST_F(DrukowanieReceptFormTest, OverprintPrintsNoFrame)
{
    // The frame is switched on for both prints; only the overprint setting changes between them.
    gKonfiguracja.Wydruk.RecDrukRamka = 1;
    // Without numbers, the frame is all the test drawing can make dark.
    recepty(1, false);
    okno->UstawWydruk(false, false, true);
    drukuj();
    gKonfiguracja.Wydruk.RecNadruk = true;
    okno->UstawWydruk(false, false, true);
    drukuj();
    ASSERT_EQ(fake->zadania.size(), 2);
    EXPECT_GT(ciemnePiksele(0), 50);
    // The overprint job has no dark pixel, so its frame was left out, while the first job's frame
    // gives over 50.
    EXPECT_EQ(ciemnePiksele(1), 0);
}

TEST_F(DrukowanieReceptFormTest, UnknownTrayGivesTheMessageAndAJob)
{
    // A tray the fake printer does not have.
    gKonfiguracja.Wydruk.DrukarkaPodajnik = QStringLiteral("Szuflada");
    recepty(1);
    okno->UstawWydruk(false, false, true);
    EXPECT_EQ(pole<QComboBox>("AdvComboBoxPodajniki")->currentText(), QStringLiteral("Szuflada"));
    drukuj();
    // The message is shown, and the print still goes out as one job.
    EXPECT_TRUE(DialogService::shownTexts().contains(QStringLiteral("Nie można zmienić drukarki lub podajnika!")));
    EXPECT_EQ(fake->zadania.size(), 1);
}

TEST_F(DrukowanieReceptFormTest, ChangeTakesTheChosenPrinterAndEmptiesTheTray)
{
    gKonfiguracja.Wydruk.DrukarkaPodajnik = QStringLiteral("Podajnik 1");
    okno->UstawWydruk(false, false, false);
    DialogService::scriptPrinters({QStringLiteral("Gabinet")});
    okno->show();
    // Button1 changes the printer; the scripted answer picks "Gabinet".
    QTest::mouseClick(pole<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(pole<HtmlLabel>("HTMLabelProfil")->html(), QStringLiteral("Drukarka: <B>Gabinet"));
    EXPECT_TRUE(pole<QComboBox>("AdvComboBoxPodajniki")->currentText().isEmpty());
    EXPECT_TRUE(pole<QRadioButton>("AdvOfficeRadioGroupKartka0")->isChecked());
    okno->reject();
    // Even after the window is rejected, the chosen printer and the emptied tray stay in
    // gKonfiguracja.
    EXPECT_EQ(gKonfiguracja.Wydruk.Drukarka, QStringLiteral("Gabinet"));
    EXPECT_TRUE(gKonfiguracja.Wydruk.DrukarkaPodajnik.isEmpty());
}

TEST_F(DrukowanieReceptFormTest, EnterAsTheWindowOpensPrintsRatherThanChangingThePrinter)
{
    _ReceptyLista lista;
    lista.Dodaj(_ReceptaInfo());
    QSignalSpy zmien(pole<QPushButton>("Button1"), &QPushButton::clicked);
    // Runs once Drukuj's modal loop has started. It presses Return in the focused widget and
    // rejects the window if it is still open, so the test cannot hang.
    QTimer::singleShot(0, okno, [&] {
        QWidget *klawisze = QApplication::focusWidget();
        QTest::keyClick(klawisze ? klawisze : okno, Qt::Key_Return);
        if (okno->isVisible())
            okno->reject();
    });
    EXPECT_TRUE(okno->Drukuj(_ReceptaWystawcaInfo(), _PacjentInfo(), lista, false, true));
    EXPECT_EQ(fake->zadania.size(), 1);
    // No click reached Button1, so Return started the print instead.
    EXPECT_EQ(zmien.count(), 0);
}

TEST_F(DrukowanieReceptFormTest, DotsOpenTheOverprintPageWithTheDialogsSet)
{
    okno->Profil.receptaDrukWymiary = QStringLiteral("2");
    okno->UstawWydruk(false, false, false);
    okno->show();
    bool sprawdzono = false;
    // An ASSERT here returns only from the lambda; sprawdzono then stays false, and that is caught
    // after the click.
    QTimer::singleShot(0, okno, [&] {
        auto *ustawienia = qobject_cast<TFormUstawieniaProgramu *>(QApplication::activeModalWidget());
        ASSERT_NE(ustawienia, nullptr);
        auto *strony = ustawienia->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        EXPECT_EQ(strony->tabText(strony->currentIndex()), QStringLiteral(" Ustawienia do nadruku  "));
        EXPECT_EQ(ustawienia->findChild<QComboBox *>(QStringLiteral("AdvOfficeComboBoxZestaw"))->currentIndex(), 2);
        EXPECT_FALSE(ustawienia->findChild<QWidget *>(QStringLiteral("AdvOfficeCheckBoxLokal"))->isVisible());
        EXPECT_FALSE(ustawienia->findChild<QWidget *>(QStringLiteral("AdvEditSkala"))->isVisible());
        sprawdzono = true;
        ustawienia->reject();
    });
    // Opens the settings window modally; the timer callback above runs inside its loop.
    QTest::mouseClick(pole<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_TRUE(sprawdzono);
}

} // namespace

TEST_F(DrukowanieReceptFormTest, PrintEntryPointTakesItsInputsAndSaysWhetherItPrinted)
{
    _ReceptaWystawcaInfo profil;
    profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
    _PacjentInfo pacjent;
    pacjent.imie = QStringLiteral("Anna");
    _ReceptyLista lista;
    for (const char *numer : {"1", "2"}) {
        _ReceptaInfo r;
        r.numer = QString::fromLatin1(numer);
        lista.Dodaj(r);
    }
    QString napis;
    // Runs inside Drukuj's modal loop: it reads the button label and then prints.
    QTimer::singleShot(0, okno, [&] {
        napis = pole<QPushButton>("ButtonDrukuj")->text();
        QTest::mouseClick(pole<QPushButton>("ButtonDrukuj"), Qt::LeftButton);
    });
    // Printing makes Drukuj return true and leaves the given profile and patient stored in the
    // window.
    EXPECT_TRUE(okno->Drukuj(profil, pacjent, lista, false, true));
    EXPECT_EQ(napis, QStringLiteral("Drukuj (2)"));
    EXPECT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(okno->Profil.PROFIL_NAZWA, QStringLiteral("Gabinet"));
    EXPECT_EQ(okno->Pacjent.imie, QStringLiteral("Anna"));

    // Rejecting without a print makes Drukuj return false and adds no job.
    QTimer::singleShot(0, okno, [&] { okno->reject(); });
    EXPECT_FALSE(okno->Drukuj(profil, pacjent, lista, false, true)) << "closed without printing";
    EXPECT_EQ(fake->zadania.size(), 1);
}
