/*
 * Tests for the print preview window: page buttons, printing through the page-range dialog to a
 * fake printer backend, PDF and RTF export, the scale box, and the reset on each showing. The
 * first fixture runs with test-mode dialogs and a counted page source, and records every export it
 * would open. Each test starts on page 1 of 5, a page count that comes from StronyLiczone. The
 * second fixture keeps the program's own dialogs and answers the real save dialog through
 * ZapisNaEkranie. Its exports go to a temporary folder and are recorded rather than opened.
 */
#include "printouts/forms/TfrmPreview.h"
#include "fakes/DrukarkiFake.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "printouts/StronyLiczone.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "support/OknaTestowe.h"
#include "support/OtwieraczTestowy.h"
#include "support/TestSupport.h"
#include "support/TrybTestowyDialogow.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZapisNaEkranie.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class TfrmPreviewTest : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override
    {
        // The fake printer backend is installed for each test, and TearDown removes it with
        // Ustaw(nullptr).
        fake = &DrukarkiFake::Zainstaluj();
        okna.Osobne(FormPostepWydruku);
        okno = std::make_unique<TfrmPreview>();
        // The real opener is kept so TearDown, and one test, can put it back. The replacement
        // records each path and reports success.
        m_otworzPlik = PodgladStron::OtworzPlik;
        PodgladStron::OtworzPlik = [this](const QUrl &url) {
            otwarte << url.toLocalFile();
            return true;
        };
        // The same order as a real showing: attach the pages, go to the first page, then show.
        okno->PodlaczWydruk(&strony);
        okno->Button1Click();
        okno->show();
    }
    void TearDown() override
    {
        // The window goes before its helper forms are closed and before the globals it uses are
        // restored.
        okno.reset();
        okna.Zamknij();
        PodgladStron::OtworzPlik = m_otworzPlik;
        DrukarkiBackend::Ustaw(nullptr);
        DialogService::reset();
    }

    template <typename T>
    T *pole(QWidget *w, const char *nazwa)
    {
        T *p = w->findChild<T *>(QLatin1String(nazwa));
        EXPECT_NE(p, nullptr) << nazwa;
        return p;
    }

    // Clicks "Drukuj" and answers the page-range dialog inside its modal loop.
    void drukuj(const std::function<void()> &wDialogu)
    {
        // The shot runs inside the range dialog's modal loop. If the steps leave the dialog open,
        // it is rejected, so nothing prints.
        QTimer::singleShot(0, FormPostepWydruku, [wDialogu] {
            wDialogu();
            if (FormPostepWydruku->isVisible())
                FormPostepWydruku->reject();
        });
        QTest::mouseClick(pole<QPushButton>(okno.get(), "Button5"), Qt::LeftButton);
    }

    // Goes into the scale box, types the text over its field and leaves it with the key, each key
    // sent where the user's keys go: to the widget with the focus.
    void wpiszSkale(const QString &tekst, Qt::Key klawisz = Qt::Key_Return)
    {
        // Key clicks go to the focus widget, which only receives them while the window is active.
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), TestSupport::kCzekanieMs));
        pole<QComboBox>(okno.get(), "cmb")->setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the current scale text, so the typed text replaces it rather than adding
        // to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), klawisz);
    }

    DrukarkiFake *fake = nullptr;
    StronyLiczone strony;
    std::unique_ptr<TfrmPreview> okno;
    QStringList otwarte;
    OknaTestowe okna;
    std::function<void(const QUrl &)> m_otworzPlik;
};

// Where the top left corner of page 1, the topmost page of the preview's one column, stands in the view.
QPoint rogPierwszejStrony(const QGraphicsView *widok)
{
    // Pages are ordered by their scene y, so the first one is the topmost. An empty scene gives a
    // null point.
    QList<QGraphicsItem *> strony = widok->scene()->items();
    std::sort(
        strony.begin(), strony.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->y() < b->y(); });
    return strony.isEmpty() ? QPoint() : widok->mapFromScene(strony.first()->pos());
}

// The corner stands a little inside the view's top left corner, as where Qt puts a page it moves to.
::testing::AssertionResult rogWidoczny(const QPoint &rog)
{
    // A 21 by 21 square at the view's origin accepts the corner. For example, (10, 10) passes
    // while (0, -300) fails.
    if (QRect(0, 0, 21, 21).contains(rog))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the corner of page 1 stands at " << rog.x() << ", " << rog.y();
}

// The preview of a document with the program's own dialogs, not their test mode; its exports go to
// a folder of the test's and are not opened.
class EksportPodgladuNaEkranieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last PDF folder is set to the temporary folder so the real save dialog opens there.
        // TearDown forgets it.
        FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Pdf, katalog.filePath(QStringLiteral("ostatni.pdf")));
        QTextCursor(&dokument).insertText(QStringLiteral("Zaświadczenie"));
        okno.Dokument = &dokument;
        okno.PodlaczWydruk(&strony);
        okno.show();
    }
    void TearDown() override { FolderyPlikow::Wyczysc(); }

    QTemporaryDir katalog;
    QStringList otwarte;
    // otwarte is declared first, so the list exists before the recorder that fills it is
    // installed.
    const TestSupport::ZachowanaWartosc<std::function<void(const QUrl &)>> otworzPlik{
        PodgladStron::OtworzPlik, [this](const QUrl &url) { otwarte << url.toLocalFile(); }};
    QTextDocument dokument;
    StronyLiczone strony;
    // Declared last, so the window is destroyed before the document and the pages it points to.
    TfrmPreview okno;
};

} // namespace

TEST_F(TfrmPreviewTest, PrintsTheCurrentPageChosenInTheRangeDialogAndACancelPrintsNothing)
{
    EXPECT_EQ(pole<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("1 z 5"));
    QTest::mouseClick(pole<QPushButton>(okno.get(), "Button3"), Qt::LeftButton);
    QTest::mouseClick(pole<QPushButton>(okno.get(), "Button3"), Qt::LeftButton);
    EXPECT_EQ(pole<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("3 z 5"));
    // The label and the preview widget agree on page 3 after two clicks on "next".
    EXPECT_EQ(pole<QPrintPreviewWidget>(okno.get(), "rvpp")->currentPage(), 3);

    // Clearing the flag first shows that Wydrukowano is set by this print and not left over from
    // before.
    okno->UstawFlageWydruku(false);
    strony.malowane.clear();
    drukuj([this] {
        EXPECT_EQ(FormPostepWydruku->LiczbaStron, 5);
        // The first radio button chooses the current page and Button3 prints. Only page 3 is
        // painted, in one job titled "Wydruk".
        QTest::mouseClick(pole<QRadioButton>(FormPostepWydruku, "AdvOfficeRadioButton1"), Qt::LeftButton);
        QTest::mouseClick(pole<QPushButton>(FormPostepWydruku, "Button3"), Qt::LeftButton);
    });
    EXPECT_TRUE(okno->Wydrukowano);
    EXPECT_EQ(strony.malowane, QList<int>{3});
    ASSERT_EQ(fake->zadania.size(), 1);
    EXPECT_EQ(fake->zadania.first().zadanie.tytul, QStringLiteral("Wydruk"));

    okno->UstawFlageWydruku(false);
    // Button4 in the range dialog cancels, so the flag stays false and no job is added.
    drukuj([this] { QTest::mouseClick(pole<QPushButton>(FormPostepWydruku, "Button4"), Qt::LeftButton); });
    EXPECT_FALSE(okno->Wydrukowano);
    EXPECT_EQ(fake->zadania.size(), 1);

    // Button4 of the window goes to the last page.
    QTest::mouseClick(pole<QPushButton>(okno.get(), "Button4"), Qt::LeftButton);
    EXPECT_EQ(pole<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("5 z 5"));
}

TEST_F(TfrmPreviewTest, PdfButtonExportsTheDocumentByTheChosenName)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("list.doc"));
    // One name is scripted, but with no document the click neither opens a dialog nor writes a
    // file.
    DialogService::scriptFileNames({plik});
    QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(plik)) << "no document: nothing is asked or written";

    QTextDocument dokument;
    QTextCursor(&dokument).insertText(QStringLiteral("Zaświadczenie"));
    okno->Dokument = &dokument;
    QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(plik));
    // The file is written under the name as chosen, ".doc" included, and is then opened once.
    EXPECT_EQ(otwarte, QStringList{plik});

    DialogService::scriptFileNames({katalog.filePath(QStringLiteral("a.txt"))});
    QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
    // A ".txt" name is refused with the format message, and nothing new is opened.
    EXPECT_EQ(DialogService::shownTexts(), QStringList{PodgladStron::kZlyFormat});
    EXPECT_EQ(otwarte.size(), 1);
    EXPECT_EQ(TestSupport::FiltryZPowtorzonymWzorcem(DialogService::fileDialogFilters()), QStringList());
}

// An export the desktop has no viewer for is named as saved: the user must not think it was lost.
TEST_F(TfrmPreviewTest, AnExportTheDesktopCannotShowIsToldAsSaved)
{
    // The real opener is restored so OtwieraczTestowy takes over opening in each pass.
    PodgladStron::OtworzPlik = m_otworzPlik;
    QTemporaryDir katalog;
    QTextDocument dokument;
    QTextCursor(&dokument).insertText(QStringLiteral("Zaświadczenie"));
    okno->Dokument = &dokument;
    for (const char *nazwa : {"zaświadczenie.pdf", "zaświadczenie.doc"}) {
        SCOPED_TRACE(nazwa);
        const QString plik = katalog.filePath(QString::fromUtf8(nazwa));
        OtwieraczTestowy opener(3); // no viewer for the file
        DialogService::scriptFileNames({plik});
        QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(plik));
        EXPECT_EQ(opener.Otwarte(), QStringList{plik});
        EXPECT_EQ(opener.Komunikaty(), QStringList{OtwieraczPulpitu::ZapisanyNieOtwarty(plik, 3)});
    }
}

TEST_F(TfrmPreviewTest, ExportDialogStartsInTheDocumentsThenWhereTheLastPdfWent)
{
    // Forgetting the last folder makes the first dialog open in Documents. The second dialog must
    // then open where a.pdf was written.
    FolderyPlikow::Wyczysc();
    QTextDocument dokument;
    QTextCursor(&dokument).insertText(QStringLiteral("Zaświadczenie"));
    okno->Dokument = &dokument;
    QTemporaryDir katalog;
    DialogService::scriptFileNames({katalog.filePath(QStringLiteral("a.pdf"))});
    QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
    QTest::mouseClick(pole<QPushButton>(okno.get(), "PDF"), Qt::LeftButton);
    EXPECT_EQ(DialogService::fileDialogFolders(), (QStringList{FolderyPlikow::Dokumenty(), katalog.path()}));
    // Checks that Documents is not the application's own folder.
    EXPECT_NE(FolderyPlikow::Dokumenty(), QCoreApplication::applicationDirPath());
    FolderyPlikow::Wyczysc();
}

// Every showing goes to page 1 before it opens; the page's top left corner is shown a little inside the
// view's, as Qt shows a page it moves to, even when the last showing was zoomed or scrolled down it,
// as a blank-form set's preview at 100 % is.
TEST_F(TfrmPreviewTest, EachShowingOpensAtTheTopOfTheFirstPage)
{
    // The QGraphicsView inside the QPrintPreviewWidget, whose scrolling the test inspects.
    auto *widok = okno->findChild<QPrintPreviewWidget *>(QStringLiteral("rvpp"))->findChild<QGraphicsView *>();
    ASSERT_NE(widok, nullptr);
    QScrollBar *pionowy = widok->verticalScrollBar();
    const struct {
        const char *przed;
        std::function<void()> ustaw;
    } przypadki[] = {
        {"zoomed from 50 % to 100 %",
         [this] {
             okno->UstawSkale(50);
             okno->UstawSkale(100);
         }},
        {"scrolled down",
         [this, pionowy] {
             okno->UstawSkale(100);
             pionowy->setValue(pionowy->minimum() + 200);
         }},
        {"on page 3",
         [this] {
             okno->Button3Click();
             okno->Button3Click();
         }},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przed);
        p.ustaw();
        // Each setup must really move page 1's top out of view, or the check below would prove
        // nothing.
        ASSERT_LT(rogPierwszejStrony(widok).y(), 0) << "the last showing leaves the top of page 1 out of view";
        okno->hide();
        // The same steps as a real new showing in SetUp.
        okno->PodlaczWydruk(&strony);
        okno->Button1Click();
        okno->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(rogWidoczny(rogPierwszejStrony(widok)));
        EXPECT_EQ(pole<QLabel>(okno.get(), "Label1")->text(), QStringLiteral("1 z 5"));
    }
    // "Pierwsza" on page 1 scrolled down it goes back to its top too.
    pionowy->setValue(pionowy->minimum() + 200);
    QTest::mouseClick(pole<QPushButton>(okno.get(), "Button1"), Qt::LeftButton);
    EXPECT_TRUE(rogWidoczny(rogPierwszejStrony(widok)));
}

TEST_F(TfrmPreviewTest, ZoomTypedWithEnterAndARangeMessageForABadOne)
{
    auto *podglad = pole<QPrintPreviewWidget>(okno.get(), "rvpp");
    auto *cmb = pole<QComboBox>(okno.get(), "cmb");
    wpiszSkale(QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(podglad->zoomFactor(), 1.5);
    EXPECT_EQ(cmb->currentText(), QStringLiteral("150%"));
    wpiszSkale(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(podglad->zoomFactor(), 1.5);
    ASSERT_EQ(DialogService::shown().size(), 1);
    EXPECT_EQ(DialogService::shown().first().text, PodgladStron::kZlaSkala);
    EXPECT_EQ(DialogService::shown().first().title, QStringLiteral("Skala"));
    EXPECT_EQ(DialogService::shown().first().icon, DialogService::Icon::Error);

    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's pick
    // would emit it.
    cmb->setCurrentIndex(cmb->findText(QStringLiteral("Szerokość strony")));
    emit cmb->activated(cmb->currentIndex());
    EXPECT_EQ(podglad->zoomMode(), QPrintPreviewWidget::FitToWidth);
    EXPECT_EQ(cmb->currentText(), PodgladStron::TekstSkali(podglad->zoomFactor()));
}

// The scale is taken as typed, never completed to a longer entry of the list that starts with it,
// as the user leaves the box with Enter or Tab.
TEST_F(TfrmPreviewTest, ZoomIsTheTextAsTyped)
{
    auto *podglad = pole<QPrintPreviewWidget>(okno.get(), "rvpp");
    const struct {
        const char *tekst;
        Qt::Key klawisz;
        int procent; // 0: the range message, the zoom kept
    } przypadki[] = {{"10", Qt::Key_Return, 10}, {"15", Qt::Key_Return, 15}, {"2", Qt::Key_Return, 0},
                     {"5", Qt::Key_Return, 0},   {"25", Qt::Key_Return, 25}, {"Sz", Qt::Key_Return, 0},
                     {"600", Qt::Key_Return, 0}, {"abc", Qt::Key_Return, 0}, {"33", Qt::Key_Tab, 33},
                     {"5", Qt::Key_Tab, 0},      {"10%", Qt::Key_Tab, 10}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.tekst) + (p.klawisz == Qt::Key_Tab ? " + Tab" : " + Enter"));
        // Each case starts at 100% with no messages, so a refused scale is seen as the zoom
        // staying at 1.0.
        okno->UstawSkale(100);
        DialogService::reset();
        wpiszSkale(QString::fromLatin1(p.tekst), p.klawisz);
        // A 0 in the table expects the zoom kept at 100%. Per the cases, 10 to 25 and 33 are
        // taken, while 2, 5 and 600 are refused.
        EXPECT_DOUBLE_EQ(podglad->zoomFactor(), (p.procent ? p.procent : 100) / 100.0);
        EXPECT_EQ(DialogService::shownTexts().join(u'|').toStdString(),
                  p.procent ? std::string() : PodgladStron::kZlaSkala.toStdString());
    }
}

TEST_F(TfrmPreviewTest, PrinterButtonClosesWithTheRequestAndHiddenButtonsStayHidden)
{
    // The PDF button is hidden first to show that it stays hidden after the window is shown again.
    okno->PokazPrzyciskPDF(false);
    QTest::mouseClick(pole<QPushButton>(okno.get(), "Button6"), Qt::LeftButton);
    EXPECT_TRUE(okno->ZmianaDrukarki);
    EXPECT_FALSE(okno->isVisible());
    okno->show();
    // Showing the window again clears the printer-change request.
    EXPECT_FALSE(okno->ZmianaDrukarki);
    EXPECT_FALSE(pole<QPushButton>(okno.get(), "PDF")->isVisible());
    EXPECT_TRUE(pole<QPushButton>(okno.get(), "Button6")->isVisible());
}

// The file type chosen in the export's save dialog is the one written: a name typed without an
// extension gets the type's, PDF or RTF under DOC.
TEST_F(EksportPodgladuNaEkranieTest, TheFileTypeChosenInTheExportDialogIsTheOneWritten)
{
    const struct {
        QString rodzaj;
        QString plik;
        QByteArray poczatek;
    } wiersze[] = {
        {QStringLiteral("Pliki (*.pdf)"), QStringLiteral("0-raport.pdf"), "%PDF-"},
        {QStringLiteral("Plik (*.doc)"), QStringLiteral("1-raport.doc"), "{\\rtf"},
    };
    // wpis both picks the dialog's file type and numbers the typed name, so the first pass writes
    // a PDF and the second writes RTF under DOC.
    for (int wpis = 0; wpis < 2; ++wpis) {
        const auto &w = wiersze[wpis];
        SCOPED_TRACE(w.rodzaj.toStdString());
        // ZapisNaEkranie answers the save dialog when it opens, choosing file type wpis and typing
        // the name without an extension.
        const ZapisNaEkranie zapis(wpis, QStringLiteral("%1-raport").arg(wpis));
        QTest::mouseClick(okno.findChild<QPushButton *>(QStringLiteral("PDF")), Qt::LeftButton);
        ASSERT_FALSE(zapis.Porzucone());
        EXPECT_EQ(zapis.Rodzaje(), (QStringList{wiersze[0].rodzaj, wiersze[1].rodzaj}));
        EXPECT_EQ(zapis.Wybrany(), w.rodzaj);
        EXPECT_TRUE(zapis.Komunikaty().isEmpty()) << zapis.Komunikaty().join(QLatin1Char('\n')).toStdString();
        const QString plik = katalog.filePath(w.plik);
        // Content is checked by its first bytes: "%PDF-" for PDF and "{\rtf" for RTF.
        EXPECT_TRUE(TestSupport::readAll(plik).startsWith(w.poczatek));
        EXPECT_EQ(otwarte.value(wpis), plik);
    }
    // Exactly the two exports, and no other file, end up in the folder.
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), (QStringList{wiersze[0].plik, wiersze[1].plik}));
}
