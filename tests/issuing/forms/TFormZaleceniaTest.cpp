/*
 * Tests a TFormZalecenia dialog that UstawTresc puts in composition mode (flag true) or
 * recommendations mode (flag false). They check which labels show, the button caption, the memo's
 * text and caret, its colours and fonts, and what the modal helpers EdytujZalecenia and WpiszSklad
 * return. gtest builds a fresh fixture, and so a fresh dialog, for each TEST_F. The modal tests
 * queue a zero-delay timer before the blocking call, so its lambda runs inside the dialog's own
 * event loop, edits the memo and closes the dialog. The last test swaps the application palette
 * only for its own lifetime.
 */
#include "issuing/forms/TFormZalecenia.h"
#include "issuing/WynikModalny.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TFormZaleceniaTest : public ::testing::Test
{
protected:
    template <typename T>
    T *Kontrolka(const char *nazwa)
    {
        // Looks the child up by objectName; a missing or renamed widget gives null, which the
        // tests then dereference.
        return m_okno.findChild<T *>(QString::fromLatin1(nazwa));
    }
    // Visibility is judged relative to the dialog, so the check works even before the dialog is
    // shown.
    bool Widoczna(const char *nazwa) { return Kontrolka<QWidget>(nazwa)->isVisibleTo(&m_okno); }

    TFormZalecenia m_okno;
};

TEST_F(TFormZaleceniaTest, CompositionModeWithAnEmptyText)
{
    m_okno.UstawTresc(QString(), true);
    EXPECT_TRUE(Widoczna("LabelRec"));
    EXPECT_TRUE(Widoczna("LabelInfo1"));
    EXPECT_TRUE(Widoczna("LabelInfo2"));
    EXPECT_FALSE(Widoczna("LabelZalec"));
    EXPECT_EQ(Kontrolka<QPushButton>("ButtonDrukuj")->text(), "Zapisz");
    EXPECT_EQ(Kontrolka<QLabel>("LabelInfo1")->text(), "Każdy składnik receptury w oddzielnej linii.");
    EXPECT_EQ(m_okno.windowTitle(), "Zalecenia dla pacjenta");
    EXPECT_TRUE(m_okno.MemoNazwa()->toPlainText().isEmpty());
    EXPECT_EQ(m_okno.MemoNazwa()->textCursor().position(), 0);

    // A second call on the same dialog must switch modes, hiding the composition labels and
    // renaming the button.
    m_okno.UstawTresc(QStringLiteral("Pić dużo wody."), false);
    EXPECT_FALSE(Widoczna("LabelRec"));
    EXPECT_FALSE(Widoczna("LabelInfo1"));
    EXPECT_TRUE(Widoczna("LabelZalec"));
    EXPECT_EQ(Kontrolka<QPushButton>("ButtonDrukuj")->text(), "Drukuj");
    EXPECT_EQ(m_okno.windowTitle(), "Zalecenia dla pacjenta");
}

// The memo is drawn on the info-tip background; the two notes are bold, at their sizes, in the
// program's own font rather than one the system may lack.
TEST_F(TFormZaleceniaTest, MemoOnTheInfoTipBackgroundAndBoldNotesInTheProgramsFont)
{
    m_okno.UstawTresc(QString(), true);
    m_okno.show();
    // The memo must be exposed before grabbing it, or the grab may not show the painted
    // background.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_okno, TestSupport::kCzekanieMs));
    const QImage memo = m_okno.MemoNazwa()->viewport()->grab().toImage();
    // The memo is empty here, so its centre pixel can only be background.
    EXPECT_EQ(QColor(memo.pixel(memo.rect().center())).name().toStdString(),
              QApplication::palette().color(QPalette::ToolTipBase).name().toStdString());
    const struct {
        const char *nazwa;
        int piksele;
    } uwagi[] = {{"LabelInfo1", 13}, {"LabelInfo2", 12}};
    for (const auto &[nazwa, piksele] : uwagi) {
        const QFont czcionka = Kontrolka<QLabel>(nazwa)->font();
        EXPECT_EQ(czcionka.family().toStdString(), m_okno.font().family().toStdString()) << nazwa;
        // QFontInfo checks the font actually resolved, not only the weight that was requested.
        EXPECT_TRUE(QFontInfo(czcionka).bold()) << nazwa;
        EXPECT_EQ(czcionka.pixelSize(), piksele) << nazwa;
    }
}

TEST_F(TFormZaleceniaTest, TextIsTrimmedAndTheCaretFollowsTheLastLine)
{
    // Text made only of whitespace and CR LF pairs reads back as empty.
    m_okno.UstawTresc(QStringLiteral(" \r\n\t \r\n"), true);
    EXPECT_EQ(m_okno.PobierzTresc(), "");

    const QString tekst = QStringLiteral("Acidum boricum 3,0\r\nVaselinum ad 100,0\r\n");
    m_okno.UstawTresc(tekst, true);
    // In composition mode the caret goes after the last character; in recommendations mode it
    // stays at 0.
    EXPECT_EQ(m_okno.MemoNazwa()->textCursor().position(), m_okno.MemoNazwa()->toPlainText().size());
    // CR LF pairs become LF, and the trailing line break is dropped.
    EXPECT_EQ(m_okno.PobierzTresc(), "Acidum boricum 3,0\nVaselinum ad 100,0");

    m_okno.UstawTresc(QStringLiteral("bez końca linii"), false);
    EXPECT_EQ(m_okno.MemoNazwa()->textCursor().position(), 0);
}

TEST_F(TFormZaleceniaTest, ButtonsAndEscapeAndTheKeptText)
{
    m_okno.UstawTresc(QStringLiteral("Zalecenie"), false);
    // open() shows the dialog without blocking, so the test goes on while it is up.
    m_okno.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_okno, TestSupport::kCzekanieMs));
    EXPECT_TRUE(m_okno.MemoNazwa()->hasFocus());
    QTest::keyClick(m_okno.MemoNazwa(), Qt::Key_Escape);
    EXPECT_FALSE(m_okno.isVisible());
    // Escape in the memo closes the dialog as a cancel.
    EXPECT_EQ(m_okno.result(), mrCancel);

    // Shown again without new text: the memo keeps it; "Drukuj" gives mrOk.
    m_okno.open();
    EXPECT_EQ(m_okno.PobierzTresc(), "Zalecenie");
    QTest::mouseClick(Kontrolka<QPushButton>("ButtonDrukuj"), Qt::LeftButton);
    EXPECT_EQ(m_okno.result(), mrOk);
}

TEST_F(TFormZaleceniaTest, RecommendationsComeBackEditedWhateverTheAnswer)
{
    for (const bool drukuj : {true, false}) {
        QString przycisk;
        // With zero delay the lambda fires only once EdytujZalecenia enters its modal loop; m_okno
        // as context drops it if the dialog is gone.
        QTimer::singleShot(0, &m_okno, [&] {
            przycisk = Kontrolka<QPushButton>("ButtonDrukuj")->text();
            m_okno.MemoNazwa()->setPlainText(QStringLiteral("Pić dużo wody.\n\n"));
            if (drukuj)
                Kontrolka<QPushButton>("ButtonDrukuj")->click();
            else
                m_okno.reject();
        });
        QString tekst = QStringLiteral("Leżeć.");
        // tekst is in-out: it gets the edited memo back on cancel as well as on print, with
        // trailing blank lines trimmed.
        EXPECT_EQ(m_okno.EdytujZalecenia(tekst, false), drukuj ? mrOk : mrCancel);
        EXPECT_EQ(przycisk, "Drukuj");
        EXPECT_EQ(tekst, "Pić dużo wody.");
    }
}

TEST_F(TFormZaleceniaTest, CompositionComesBackOnlyAfterSave)
{
    for (const bool zapisz : {true, false}) {
        QString przycisk;
        QTimer::singleShot(0, &m_okno, [&] {
            przycisk = Kontrolka<QPushButton>("ButtonDrukuj")->text();
            m_okno.MemoNazwa()->setPlainText(QStringLiteral("Acidum boricum 3,0\nM.f.ung."));
            if (zapisz)
                Kontrolka<QPushButton>("ButtonDrukuj")->click();
            else
                m_okno.reject();
        });
        // A cancel yields nullopt, whatever the memo was edited to.
        const std::optional<QString> sklad = m_okno.WpiszSklad();
        EXPECT_EQ(przycisk, "Zapisz");
        EXPECT_EQ(sklad,
                  zapisz ? std::optional<QString>(QStringLiteral("Acidum boricum 3,0\nM.f.ung.")) : std::nullopt);
    }
}

// The application's palette for as long as it lives; the one before it comes back after.
class PaletaAplikacji
{
public:
    // Saves the current palette before replacing it, so the destructor can restore it.
    explicit PaletaAplikacji(const QPalette &paleta)
        : m_poprzednia(QApplication::palette())
    {
        QApplication::setPalette(paleta);
    }
    ~PaletaAplikacji() { QApplication::setPalette(m_poprzednia); }
    // Copying is deleted so the old palette is restored exactly once.
    PaletaAplikacji(const PaletaAplikacji &) = delete;
    PaletaAplikacji &operator=(const PaletaAplikacji &) = delete;

private:
    QPalette m_poprzednia;
};

// On a desktop whose info tips are dark with light text while its fields are light with dark text, the memo on the
// info-tip background writes in the info-tip text colour: its text stays readable.
TEST(TFormZaleceniaKolory, TheMemosTextTakesTheInfoTipTextColour)
{
    QPalette paleta = QApplication::palette();
    // Dark info-tip background with yellow info-tip text, against a light field with dark text, so
    // the wrong colour pair would show up.
    paleta.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    paleta.setColor(QPalette::ToolTipText, QColor(0xff, 0xff, 0x00));
    paleta.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    paleta.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    const PaletaAplikacji ciemneDymki(paleta);
    TFormZalecenia okno;
    // Wide and accented glyphs give plenty of text pixels to find.
    okno.UstawTresc(QStringLiteral("MMMM WWWW ŻÓŁĆ"), false);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno, TestSupport::kCzekanieMs));
    const QImage memo = okno.MemoNazwa()->viewport()->grab().toImage();
    int wKolorzeDymku = 0;
    for (int y = 0; y < memo.height(); ++y) {
        for (int x = 0; x < memo.width(); ++x) {
            const QColor piksel(memo.pixel(x, y));
            // The thresholds are loose because anti-aliased edges blend into the background; one
            // pixel near yellow is enough to show the info-tip text colour was used.
            if (piksel.red() > 0xc0 && piksel.green() > 0xc0 && piksel.blue() < 0x60)
                ++wKolorzeDymku;
        }
    }
    EXPECT_GT(wKolorzeDymku, 0) << "no text drawn in the info-tip text colour";
}

} // namespace
