#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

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
    c.insertText(QStringLiteral("Przychodnia "), styl(QStringLiteral("DejaVu Sans"), 12, true, false, false));
    c.insertText(QStringLiteral("Zdrowie Źdźbło ąęółśżźćń ĄĘÓŁŚŻŹĆŃ"),
                 styl(QStringLiteral("DejaVu Serif"), 9.5, false, true, true, Qt::red));
    QTextBlockFormat prawo;
    prawo.setAlignment(Qt::AlignRight);
    prawo.setTextIndent(18);
    c.insertBlock(prawo);
    c.insertText(QStringLiteral("ul. {Długa} 5\\7\tlok. 2 – €"),
                 styl(QStringLiteral("DejaVu Sans"), 10, false, false, false, QColor(0, 0x80, 0x40)));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("pierwszy punkt"), styl(QStringLiteral("DejaVu Sans"), 10, true, true, false));
    QTextListFormat lista;
    lista.setStyle(QTextListFormat::ListDisc);
    c.createList(lista);
    c.insertBlock();
    c.insertText(QStringLiteral("drugi punkt"), styl(QStringLiteral("DejaVu Sans"), 10, false, false, false));
    c.insertBlock(QTextBlockFormat());
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("po pustej linii"), styl(QStringLiteral("DejaVu Sans"), 10, false, false, false));
}

} // namespace

TEST(Rtf, FullDocumentWrittenReadAndWrittenAgainIsIdentical)
{
    QTextDocument pierwszy;
    wypelnijPelny(pierwszy);
    const QString rtf = RtfWriter::write(pierwszy);
    EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1250")));
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\fonttbl")));
    EXPECT_TRUE(rtf.contains(QLatin1String("{\\colortbl ;\\red255\\green0\\blue0;")));
    EXPECT_TRUE(rtf.contains(QLatin1String("\\u379?"))); // Ź
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "RTF carries only ASCII";

    QTextDocument drugi;
    EXPECT_TRUE(RtfReader::read(rtf, drugi));
    EXPECT_EQ(RtfWriter::write(drugi), rtf);
    EXPECT_EQ(drugi.toPlainText(), pierwszy.toPlainText());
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
    EXPECT_EQ(f0.fontPointSize(), 10);
    EXPECT_EQ(f0.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));

    const QTextBlock b1 = d.findBlockByNumber(1);
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b1.blockFormat().textIndent(), -18);
    const QTextCharFormat f1 = b1.begin().fragment().charFormat();
    EXPECT_TRUE(f1.fontItalic());
    EXPECT_EQ(f1.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(f1.fontWeight(), QFont::Normal);

    const QTextBlock b2 = d.findBlockByNumber(2);
    EXPECT_NE(b2.textList(), nullptr);
    EXPECT_TRUE(b2.begin().fragment().charFormat().fontUnderline());
    EXPECT_EQ(d.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(d.findBlockByNumber(3).begin().fragment().charFormat().fontPointSize(), 8);
}

TEST(Rtf, TextThatIsNoRtfArrivesAsPlainText)
{
    QTextDocument d;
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
        RtfReader::read(p.rtf, d);
        EXPECT_EQ(d.toPlainText(), p.tekst) << qPrintable(p.rtf.left(60));
    }
}
