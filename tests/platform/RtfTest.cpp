#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Sets one family, a point size and bold, italic and underline explicitly, and sets a foreground
// only for a valid colour, so the default argument leaves the colour unset.
QTextCharFormat styl(const QString &rodzina, qreal punkty, bool b, bool i, bool u, QColor kolor = QColor())
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{rodzina});
    f.setFontPointSize(punkty);
    f.setFontWeight(b ? QFont::Bold : QFont::Normal);
    f.setFontItalic(i);
    f.setFontUnderline(u);
    if (kolor.isValid())
        f.setForeground(kolor);
    return f;
}

// Every feature the writer covers, Polish letters and RTF's own characters included.
void wypelnijPelny(QTextDocument &d)
{
    QTextCursor c(&d);
    QTextBlockFormat srodek;
    srodek.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(srodek);
    // Two runs with different families, sizes and styles in one paragraph, the second red, so the
    // writer needs a font table and a colour table.
    c.insertText(QStringLiteral("Przychodnia "), styl(QStringLiteral("DejaVu Sans"), 12, true, false, false));
    c.insertText(QStringLiteral("Zdrowie Źdźbło ąęółśżźćń ĄĘÓŁŚŻŹĆŃ"),
                 styl(QStringLiteral("DejaVu Serif"), 9.5, false, true, true, Qt::red));
    QTextBlockFormat prawo;
    prawo.setAlignment(Qt::AlignRight);
    prawo.setTextIndent(18);
    c.insertBlock(prawo);
    // Braces, a backslash and a tab are RTF's own characters and must be escaped; the en dash and
    // euro sign lie outside Latin-1.
    c.insertText(QStringLiteral("ul. {Długa} 5\\7\tlok. 2 – €"),
                 styl(QStringLiteral("DejaVu Sans"), 10, false, false, false, QColor(0, 0x80, 0x40)));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("pierwszy punkt"), styl(QStringLiteral("DejaVu Sans"), 10, true, true, false));
    QTextListFormat lista;
    lista.setStyle(QTextListFormat::ListDisc);
    // createList makes the current block a list item, and the following insertBlock continues that
    // list, so both items share one QTextList.
    c.createList(lista);
    c.insertBlock();
    c.insertText(QStringLiteral("drugi punkt"), styl(QStringLiteral("DejaVu Sans"), 10, false, false, false));
    // A block with a default format leaves the list; with the next block this gives an empty line
    // and six blocks in all.
    c.insertBlock(QTextBlockFormat());
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("po pustej linii"), styl(QStringLiteral("DejaVu Sans"), 10, false, false, false));
}

// A layout that only counts how often the document asked it to lay out again.
class LiczacyUklad final : public QAbstractTextDocumentLayout
{
public:
    explicit LiczacyUklad(QTextDocument *d)
        : QAbstractTextDocumentLayout(d)
    {
    }
    // zmiany counts documentChanged calls and bloki counts blockBoundingRect queries; the tests
    // reset zmiany right after installing the layout, so only the read is counted.
    int zmiany = 0;
    int bloki = 0;

    // No test draws or hit-tests, so these overrides return fixed values.
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {100, 100}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override
    {
        // blockBoundingRect is const, so the counter is raised through const_cast.
        ++const_cast<LiczacyUklad *>(this)->bloki;
        return {};
    }

protected:
    void documentChanged(int, int, int) override { ++zmiany; }
};

QString naglowek(const QString &ansicpg, const QString &fonty)
{
    // ansicpg goes straight after \ansi and fonty inside the font table, with \deff0 making font 0
    // the default; an empty argument leaves out the code page or the fonts.
    return QStringLiteral("{\\rtf1\\ansi%1\\deff0{\\fonttbl%2}").arg(ansicpg, fonty);
}

} // namespace

TEST(Rtf, BytesFollowTheFontCharsetElseTheDocumentCodePage)
{
    const QString pl = QStringLiteral("\\'b3\\'b9\\'e6\\'9c"); // łąćś in cp1250
    const QString ru = QStringLiteral("\\'c0\\'e1\\'e2\\'ff"); // Абвя in cp1251
    // In the font-switch case, f7 is absent from the table, so its byte follows the document's
    // cp1252 and reads as the same character as under f2; the group around f1 restores f0 when it
    // closes.
    const struct {
        QString ansicpg;
        QString fonty;
        QString tresc;
        QString tekst;
    } przypadki[] = {
        // The stamp of the report: a cp1252 document with a Central European font.
        {QStringLiteral("\\ansicpg1252"), QStringLiteral("{\\f0\\fswiss\\fcharset238 Arial;}"),
         QStringLiteral("Przychodnia ") + pl, QStringLiteral("Przychodnia łąćś")},
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fswiss\\fcharset238 Arial;}"), pl,
         QStringLiteral("łąćś")},
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fswiss\\fcharset0 Arial;}"), pl,
         QStringLiteral("³¹æœ")},
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fswiss\\fcharset204 Arial;}"), ru,
         QStringLiteral("Абвя")},
        {QStringLiteral("\\ansicpg1252"), QStringLiteral("{\\f0\\fswiss\\fcharset204 Arial;}"), ru,
         QStringLiteral("Абвя")},
        // No charset of its own, or the default one: the document's code page.
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fswiss Arial;}"), pl, QStringLiteral("łąćś")},
        {QStringLiteral("\\ansicpg1251"), QStringLiteral("{\\f0\\fswiss\\fcharset1 Arial;}"), ru,
         QStringLiteral("Абвя")},
        {QStringLiteral("\\ansicpg1251"), QString(), ru, QStringLiteral("Абвя")},
        {QString(), QString(), pl, QStringLiteral("³¹æœ")},
        // Other single-byte charsets.
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fcharset161 Arial;}"), QStringLiteral("\\'e1"),
         QStringLiteral("α")},
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fcharset162 Arial;}"), QStringLiteral("\\'f0"),
         QStringLiteral("ğ")},
        {QStringLiteral("\\ansicpg1250"), QStringLiteral("{\\f0\\fcharset186 Arial;}"), QStringLiteral("\\'e0"),
         QStringLiteral("ą")},
        // Fonts switched inside one paragraph and restored when a group closes.
        {QStringLiteral("\\ansicpg1252"),
         QStringLiteral("{\\f0\\fcharset238 Arial;}{\\f1\\fnil\\fcharset204 Times;}{\\f2\\fcharset0 Courier;}"),
         QStringLiteral("\\'b3{\\f1\\'e4\\'e0}\\'b3\\f2\\'b3\\f1\\'b3\\f7\\'b3"), QStringLiteral("łдаł³і³")},
        // Unicode characters keep their own value whatever the font.
        {QStringLiteral("\\ansicpg1252"), QStringLiteral("{\\f0\\fcharset204 Arial;}"),
         QStringLiteral("\\uc1\\u322?\\'c0"), QStringLiteral("łА")},
    };
    // Each case puts the bytes in one paragraph on font 0, so the text expected shows which code
    // page decoded them.
    for (const auto &p : przypadki) {
        const QString rtf = naglowek(p.ansicpg, p.fonty) + QStringLiteral("\\pard\\plain\\f0 ") + p.tresc
                            + QStringLiteral("\\par}");
        QTextDocument d;
        ASSERT_TRUE(RtfReader::read(rtf, d));
        EXPECT_EQ(d.toPlainText(), p.tekst) << qPrintable(rtf);
    }
}

TEST(Rtf, ForcedCharsetReadsEveryFontsBytesInItsCodePage)
{
    const QString rtf = naglowek(QStringLiteral("\\ansicpg1252"),
                                 QStringLiteral("{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Times;}"))
                        + QStringLiteral("\\f0 \\'b3\\'b9\\f1 \\'e6\\f5 \\'9c\\u1040?\\par}");
    QTextDocument d;
    // With kCharsetCentralEuropean passed, every font's bytes are read in one code page, including
    // font 1 with fcharset204 and the missing font 5. Without it, font 1 follows its own charset,
    // so the third letter differs between the two results.
    ASSERT_TRUE(RtfReader::read(rtf, d, RtfReader::kCharsetCentralEuropean));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("łąćśА"));
    // Reading into the same document replaces its content, since only the new text is expected.
    ASSERT_TRUE(RtfReader::read(rtf, d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("³¹жœА"));
}

TEST(Rtf, ManyRunsInOneParagraphAreLaidOutOnce)
{
    // Bold switched on and off for every character pair of one long paragraph.
    const int n = 5000;
    // Bold goes on before each a and off (\b0) before each b, giving 2n runs in one paragraph.
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    QString tekst;
    for (int i = 0; i < n; ++i) {
        rtf += QStringLiteral("\\b a\\b0 b");
        tekst += QStringLiteral("ab");
    }
    rtf += QStringLiteral("\\par}");

    QTextDocument d;
    // The layout's QObject parent is d, so the document owns it and the test does not delete it.
    auto *uklad = new LiczacyUklad(&d);
    d.setDocumentLayout(uklad);
    uklad->zmiany = 0;
    ASSERT_TRUE(RtfReader::read(rtf, d));
    EXPECT_EQ(d.toPlainText(), tekst);
    // Four relayouts and four block queries at most for the whole read, not one per run.
    EXPECT_LE(uklad->zmiany, 4) << "the document was laid out again for every run";
    EXPECT_LE(uklad->bloki, 4);

    int fragmenty = 0;
    bool pogrubiony = true;
    // The only block's fragments must alternate a and b, each with matching weight, so
    // neighbouring runs neither merge nor lose their format.
    for (auto it = d.begin().begin(); !it.atEnd(); ++it, ++fragmenty) {
        const QTextFragment f = it.fragment();
        EXPECT_EQ(f.text(), pogrubiony ? QStringLiteral("a") : QStringLiteral("b"));
        EXPECT_EQ(f.charFormat().fontWeight() == QFont::Bold, pogrubiony);
        pogrubiony = !pogrubiony;
    }
    EXPECT_EQ(fragmenty, 2 * n);
}

TEST(Rtf, LongBulletRunsBuildBoundedListsThatReadAsOne)
{
    const int n = 3000;
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < n; ++i)
        rtf += QStringLiteral("\\pard{\\pntext\\'95\\tab}punkt %1\\par\r\n").arg(i);
    rtf += QStringLiteral("\\pard koniec\\par}");

    QTextDocument d;
    auto *uklad = new LiczacyUklad(&d);
    d.setDocumentLayout(uklad);
    uklad->zmiany = 0;
    ASSERT_TRUE(RtfReader::read(rtf, d));
    EXPECT_LE(uklad->zmiany, 4);
    // n items plus the closing koniec paragraph, which must stand outside any list.
    ASSERT_EQ(d.blockCount(), n + 1);
    QSet<QTextList *> listy;
    for (int i = 0; i < n; ++i) {
        const QTextBlock b = d.findBlockByNumber(i);
        ASSERT_NE(b.textList(), nullptr) << i;
        EXPECT_EQ(b.text(), QStringLiteral("punkt %1").arg(i));
        EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
        listy.insert(b.textList());
    }
    EXPECT_EQ(d.findBlockByNumber(n).textList(), nullptr);
    // Each block a list gains costs what the list holds: the lists stay short.
    for (QTextList *l : std::as_const(listy))
        EXPECT_LE(l->count(), 64);
    // Written again, every item is still a bullet.
    EXPECT_EQ(RtfWriter::write(d).count(QStringLiteral("{\\pntext")), n);
}

TEST(Rtf, FullDocumentWrittenReadAndWrittenAgainIsIdentical)
{
    QTextDocument pierwszy;
    wypelnijPelny(pierwszy);
    const QString rtf = RtfWriter::write(pierwszy);
    // The output opens with code page 1250 and a font table, and the red of the first paragraph is
    // the first colour entry after the empty default.
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1250")));
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\fonttbl")));
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\colortbl ;\\red255\\green0\\blue0;")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u379?"))); // Ź
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF carries only ASCII";

    QTextDocument drugi;
    EXPECT_TRUE(RtfReader::read(rtf, drugi));
    // Writing what was read must give the same RTF byte for byte, so the first output is stable
    // under read then write.
    EXPECT_EQ(RtfWriter::write(drugi), rtf);
    EXPECT_EQ(drugi.toPlainText(), pierwszy.toPlainText());
    // Six blocks: the centred and right-aligned paragraphs, two list items, the empty line and the
    // last paragraph.
    EXPECT_EQ(drugi.blockCount(), 6);
    EXPECT_EQ(drugi.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(drugi.findBlockByNumber(1).blockFormat().textIndent(), 18);
    ASSERT_NE(drugi.findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(drugi.findBlockByNumber(2).textList(), drugi.findBlockByNumber(3).textList());
    EXPECT_EQ(drugi.findBlockByNumber(4).textList(), nullptr);
}

TEST(Rtf, RichEditOutputReadsToTextAndFormats)
{
    // As a Windows rich-edit control writes a two-line stamp, with a picture and a field.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\panose "
        "020b0604}Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\qc\\b\\f0\\fs20 Przychodnia \\'a3\\'f3d\\'9f\\b0\\par\r\n"
        "\\pard\\qr\\fi-360\\cf1\\i ul. D\\u322?uga 5{\\pict\\wmetafile8 0100ff}\\i0\\cf0\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\ul punkt\\ulnone\\par\r\n"
        "\\pard\\plain\\fs16{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{www}}} "
        "\\uc2\\u8364\\'80\\'80.\\par\r\n"
        "}\r\n");
    QTextDocument d;
    ASSERT_TRUE(RtfReader::read(rtf, d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Przychodnia Łódź\nul. Długa 5\npunkt\nwww €."));
    ASSERT_EQ(d.blockCount(), 4);

    const QTextBlock b0 = d.findBlockByNumber(0);
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat f0 = b0.begin().fragment().charFormat();
    EXPECT_EQ(f0.fontWeight(), QFont::Bold);
    // \fs counts half-points: \fs20 gives 10 points and the later \fs16 gives 8.
    EXPECT_EQ(f0.fontPointSize(), 10);
    EXPECT_EQ(f0.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));

    const QTextBlock b1 = d.findBlockByNumber(1);
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
    // \fi is in twips: -360 / 20 = -18 points.
    EXPECT_EQ(b1.blockFormat().textIndent(), -18);
    const QTextCharFormat f1 = b1.begin().fragment().charFormat();
    EXPECT_TRUE(f1.fontItalic());
    EXPECT_EQ(f1.foreground().color(), QColor(0, 0, 255));
    // \b0 before the first \par turned bold off, so the italic second paragraph has normal weight.
    EXPECT_EQ(f1.fontWeight(), QFont::Normal);

    const QTextBlock b2 = d.findBlockByNumber(2);
    EXPECT_NE(b2.textList(), nullptr);
    EXPECT_TRUE(b2.begin().fragment().charFormat().fontUnderline());
    EXPECT_EQ(d.findBlockByNumber(3).textList(), nullptr);
    // \plain resets character formatting before \fs16, and the field result keeps no list from the
    // paragraph before.
    EXPECT_EQ(d.findBlockByNumber(3).begin().fragment().charFormat().fontPointSize(), 8);
}

TEST(Rtf, TextThatIsNoRtfArrivesAsPlainText)
{
    QTextDocument d;
    // Text with no RTF header makes read return false and still lands in the document as plain
    // text; empty input leaves the document empty.
    EXPECT_FALSE(RtfReader::read(QStringLiteral("zwykły tekst\nlinia 2"), d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("zwykły tekst\nlinia 2"));
    EXPECT_FALSE(RtfReader::read(QString(), d));
    EXPECT_TRUE(d.isEmpty());
}

TEST(Rtf, BrokenInputGivesWhatCouldBeRead)
{
    const struct {
        QString rtf;
        QString tekst;
    } przypadki[] = {
        {QStringLiteral("{\\rtf1 abc"), QStringLiteral("abc")},
        {QStringLiteral("{\\rtf1 a}}}}b"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 a\\"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 a\\'4"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 x\\u"), QStringLiteral("x")},
        {QStringLiteral("{\\rtf1 \\bin99999 abc}"), QString()},
        {QStringLiteral("{\\rtf1 \\fs999999999999999999 a\\cf-5 b\\f77 c}"), QStringLiteral("abc")},
        {QStringLiteral("{\\rtf1 \\u-10179?\\u-8704? z}"), QStringLiteral("\U0001F600 z")},
        {QStringLiteral("{\\rtf1 \\u-10179? z}"), QStringLiteral(" z")},
        {QString(QStringLiteral("{\\rtf1 ")) + QString(1000, QLatin1Char('{')) + QStringLiteral("deep"),
         QStringLiteral("deep")},
    };
    for (const auto &p : przypadki) {
        QTextDocument d;
        // The return value is not checked; only the text recovered counts.
        RtfReader::read(p.rtf, d);
        EXPECT_EQ(d.toPlainText(), p.tekst) << qPrintable(p.rtf.left(60));
    }
}
