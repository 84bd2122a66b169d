/*
 * Tests the stamp-text helpers that fill a QTextDocument from marked-up lines or RTF and read RTF
 * and lines back out. opisStylow flattens a document into a string where each character is
 * followed by its style mark, so one comparison checks both the text and its bold and italic runs.
 * wszystkieWysrodkowane requires horizontal centring on every paragraph. Further tests cover
 * wrapping a selection in tags, the format commands and toolbar state, font size limits and the
 * fallback to plain text.
 */
#include "registers/TekstPieczatki.h"

#include "data/Globals.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The text of the document with each character's style: "*" bold, "/" italic, "_" neither,
// written after each character, paragraphs separated by "|".
QString opisStylow(const QTextDocument &d)
{
    QString opis;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b != d.begin())
            opis += QLatin1Char('|');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A weight counts as bold from DemiBold up, so a weight between Normal and DemiBold
            // reads as "_".
            const bool pog = f.fontWeight() >= QFont::DemiBold, kur = f.fontItalic();
            const QString znak = pog && kur ? QStringLiteral("*/")
                                 : pog      ? QStringLiteral("*")
                                 : kur      ? QStringLiteral("/")
                                            : QStringLiteral("_");
            for (const QChar c : it.fragment().text())
                opis += c + znak;
        }
    }
    return opis;
}

bool wszystkieWysrodkowane(const QTextDocument &d)
{
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (!(b.blockFormat().alignment() & Qt::AlignHCenter))
            return false;
    return true;
}

} // namespace

// With the last flag false, the input is read as marked-up lines split at CRLF. Only lower-case
// <b> and <i> act as tags: "<B>" and a lone "<" stay as text. An unclosed <b> runs to the end, and
// blank lines around the text are dropped.
TEST(TekstPieczatki, MarkedUpTextGivesStylesWithoutTags)
{
    const struct {
        QString wejscie;
        QString style;
    } przypadki[] = {
        {QStringLiteral("<b>L1</b>\r\nL2"), QStringLiteral("L*1*|L_2_")},
        {QStringLiteral("<b><i>w</i></b>"), QStringLiteral("w*/")},
        {QStringLiteral("a<b>bc"), QStringLiteral("a_b*c*")},
        {QStringLiteral("a < b"), QStringLiteral("a_ _<_ _b_")},
        {QStringLiteral("<B>x</B>"), QStringLiteral("<_B_>_x_<_/_B_>_")},
        {QStringLiteral("\r\n\r\nX\r\n"), QStringLiteral("X_")},
        {QStringLiteral("Łódź <i>ul.</i> Żółta"), QStringLiteral("Ł_ó_d_ź_ _u/l/./ _Ż_ó_ł_t_a_")},
    };
    for (const auto &p : przypadki) {
        QTextDocument d;
        TekstPieczatki::UstawRTF(d, p.wejscie, false);
        EXPECT_EQ(opisStylow(d), p.style) << qPrintable(p.wejscie);
        // Every paragraph comes out centred, even though this test never sets CentrujNaglowek.
        EXPECT_TRUE(wszystkieWysrodkowane(d)) << qPrintable(p.wejscie);
    }
}

// Both a null string and whitespace-only text give an empty document and no lines, whether read as
// markup or as RTF.
TEST(TekstPieczatki, EmptyOrBlankTextGivesEmptyDocument)
{
    for (const QString &tekst : {QString(), QStringLiteral("\r\n \r\n\t")}) {
        for (const bool rtf : {false, true}) {
            QTextDocument d;
            TekstPieczatki::UstawRTF(d, tekst, rtf);
            EXPECT_TRUE(d.isEmpty());
            EXPECT_TRUE(TekstPieczatki::Linie(d).isEmpty());
        }
    }
}

TEST(TekstPieczatki, CentringOptionKeepsWholeTextCentred)
{
    // The global option is set back to false before the check, so later tests in the same process
    // start with it off.
    gKonfiguracja.Recepta.CentrujNaglowek = true;
    QTextDocument d;
    TekstPieczatki::UstawRTF(d, QStringLiteral("a\r\nb"), false);
    gKonfiguracja.Recepta.CentrujNaglowek = false;
    EXPECT_TRUE(wszystkieWysrodkowane(d));
}

TEST(TekstPieczatki, RtfAndLinesComeBackFromMarkedUpText)
{
    QTextDocument d;
    TekstPieczatki::UstawRTF(d, QStringLiteral("<b>Przychodnia</b>\r\nul. Długa 1\r\n00-001 Łódź"), false);
    const QString rtf = TekstPieczatki::PobierzRTF(d);
    QTextDocument ponownie;
    // The RTF is wrapped in blank lines and read back with the RTF flag. It still yields identical
    // RTF, so surrounding whitespace does not disturb parsing. Linie then gives one string per
    // paragraph.
    TekstPieczatki::UstawRTF(ponownie, QStringLiteral("  \r\n") + rtf + QStringLiteral("\r\n"), true);
    EXPECT_EQ(TekstPieczatki::PobierzRTF(ponownie), rtf);
    EXPECT_EQ(
        TekstPieczatki::Linie(ponownie),
        (QStringList{QStringLiteral("Przychodnia"), QStringLiteral("ul. Długa 1"), QStringLiteral("00-001 Łódź")}));
    EXPECT_EQ(opisStylow(ponownie).left(4), QStringLiteral("P*r*"));
}

TEST(TekstPieczatki, WrapsOnlyASelection)
{
    // The arguments are the text, the selection start and the selection length, followed by the
    // opening and closing tags.
    const auto otocz = [](const QString &t, int p, int n) {
        return TekstPieczatki::OtoczZaznaczenie(t, p, n, QStringLiteral("<b>"), QStringLiteral("</b>"));
    };
    EXPECT_EQ(otocz(QStringLiteral("abcdef"), 0, 3), QStringLiteral("<b>abc</b>def"));
    // A zero-length selection returns the text unchanged.
    EXPECT_EQ(otocz(QStringLiteral("abcdef"), 2, 0), QStringLiteral("abcdef"));
    // 1999 characters plus the seven tag characters would be 2006. The expected 2000 shows the
    // result is limited to 2000 characters.
    EXPECT_EQ(otocz(QString(1999, QLatin1Char('x')), 0, 1).size(), 2000);
}

TEST(TekstPieczatki, FormattingCommandsAndToolbarState)
{
    QTextDocument d;
    TekstPieczatki::UstawRTF(d, QStringLiteral("abc\r\ndef"), false);
    QTextCursor k(&d);
    k.setPosition(1);
    k.setPosition(2, QTextCursor::KeepAnchor);
    TekstPieczatki::FormatujTekst(k, 2, 0, false, true, true);
    TekstPieczatki::FormatujTekst(k, 5, TekstPieczatki::DoPrawej, false, false, false);
    // After both commands, the state read at the cursor has right alignment. The second paragraph
    // stays centred, so the alignment applies only to the cursor's block.
    EXPECT_EQ(TekstPieczatki::Stan(k.charFormat(), k.blockFormat().alignment()),
              (TekstPieczatki::StanPaska{false, true, true, TekstPieczatki::DoPrawej}));
    EXPECT_TRUE(d.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);

    // With no alignment button pressed the alignment is centre, and the first button gives left.
    EXPECT_EQ(TekstPieczatki::WyrownanieZPrzyciskow(false, false, false), TekstPieczatki::DoSrodka);
    EXPECT_EQ(TekstPieczatki::WyrownanieZPrzyciskow(true, false, false), TekstPieczatki::DoLewej);
    EXPECT_EQ(TekstPieczatki::WyrownanieZPrzyciskow(false, false, true), TekstPieczatki::DoPrawej);
    QFont duza(QStringLiteral("DejaVu Sans"));
    duza.setPointSize(200);
    // A 200-point font is limited to 72 points in the character format.
    EXPECT_EQ(TekstPieczatki::FormatCzcionki(duza).fontPointSize(), 72);
}

// Input marked as RTF that is plain text, or RTF cut off before its closing brace, still yields
// its readable lines, trimmed.
TEST(TekstPieczatki, UnreadableRtfShowsItsPlainText)
{
    QTextDocument d;
    TekstPieczatki::UstawRTF(d, QStringLiteral("  Przychodnia\r\nul. Długa  \r\n"), true);
    EXPECT_EQ(TekstPieczatki::Linie(d), (QStringList{QStringLiteral("Przychodnia"), QStringLiteral("ul. Długa")}));
    TekstPieczatki::UstawRTF(d, QStringLiteral("{\\rtf1 {\\b Przychodnia"), true);
    EXPECT_EQ(TekstPieczatki::Linie(d), QStringList{QStringLiteral("Przychodnia")});
}
