/*
 * Drives the RTF reader with generated input and checks that it never crashes and that its output
 * stays bounded. dlugieRtf builds long runs of formatting, paragraph, list and escape pieces, and
 * losoweRtf mixes RTF fragments with random UTF-16 units. kWzor is a complete sample that is cut
 * at every length. Documents read from random input are written with RtfWriter and read again.
 * Both generators take the caller's Mersenne Twister, so each test's seed fixes the sequence.
 */
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <random>

namespace {

const QString kWzor =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}{\\colortbl "
                   ";\\red255\\green0\\blue0;}"
                   "\\uc1\\pard\\qc\\fi-200{\\pntext\\'95\\tab}\\plain\\f0\\fs20\\b\\i\\ul\\cf1 Zo\\u347?ka \\'b9\\par"
                   "{\\*\\pn\\pnlvlblt}{\\field{\\*\\fldinst x}{\\fldrslt y}}\\bin3 abc\\u-4000\\uc0\\line\\tab}");

// Pieces of RTF syntax and random characters, so that both the structure and the escapes break.
QString losoweRtf(std::mt19937 &gen)
{
    // Includes a lone backslash, unfinished hex and Unicode escapes, an oversized number, a NUL,
    // and destination words outside their tables.
    static const QStringList kawalki = {QStringLiteral("{"),         QStringLiteral("}"),
                                        QStringLiteral("\\"),        QStringLiteral("\\par "),
                                        QStringLiteral("\\'"),       QStringLiteral("\\'9"),
                                        QStringLiteral("\\u"),       QStringLiteral("\\u-"),
                                        QStringLiteral("\\uc9"),     QStringLiteral("\\bin"),
                                        QStringLiteral("\\bin5 "),   QStringLiteral("\\*"),
                                        QStringLiteral("\\fonttbl"), QStringLiteral("\\colortbl"),
                                        QStringLiteral("\\pntext"),  QStringLiteral(";"),
                                        QStringLiteral("\\f"),       QStringLiteral("\\cf"),
                                        QStringLiteral("\\fs"),      QStringLiteral("999999999999"),
                                        QStringLiteral("-"),         QStringLiteral("ą"),
                                        QStringLiteral("\u0000"),    QStringLiteral("\xff"),
                                        QStringLiteral("\\pict"),    QStringLiteral("\\fldrslt"),
                                        QStringLiteral("\\red300"),  QStringLiteral(" ")};
    QString tekst = QStringLiteral("{\\rtf1");
    // Up to 200 pieces; an empty loop leaves only the opening group.
    const int ile = std::uniform_int_distribution<int>(0, 200)(gen);
    for (int i = 0; i < ile; ++i) {
        // One piece in four is a random UTF-16 code unit, which may be a lone surrogate.
        if (std::uniform_int_distribution<int>(0, 3)(gen) == 0)
            tekst += QChar(static_cast<char16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(gen)));
        else
            tekst += kawalki.at(std::uniform_int_distribution<int>(0, int(kawalki.size()) - 1)(gen));
    }
    return tekst;
}

// Long texts of the shapes that cost most: format runs, paragraphs, bullets, groups and escapes.
QString dlugieRtf(std::mt19937 &gen)
{
    static const QStringList kawalki = {QStringLiteral("\\b a"),          QStringLiteral("\\b0 b"),
                                        QStringLiteral("\\i\\ul x"),     QStringLiteral("\\plain "),
                                        QStringLiteral("\\par "),         QStringLiteral("\\pard "),
                                        QStringLiteral("{\\pntext\\tab}"), QStringLiteral("{\\listtext}"),
                                        QStringLiteral("{"),                QStringLiteral("}"),
                                        QStringLiteral("\\'b3"),           QStringLiteral("\\u1040?"),
                                        QStringLiteral("\\f1 "),           QStringLiteral("\\cf1 "),
                                        QStringLiteral("\\qc "),           QStringLiteral("\\line "),
                                        QStringLiteral("\\fs40 "),         QStringLiteral("ą")};
    // Two fonts in different charsets and a colour table are declared, so the \f1 and \cf1 pieces
    // refer to defined entries.
    QString tekst = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 A;}{\\f1\\fcharset204 "
                                   "B;}}{\\colortbl;\\red1\\green2\\blue3;}");
    // Up to 4000 pieces, which makes deeply nested groups and long bullet runs likely.
    const int ile = std::uniform_int_distribution<int>(0, 4000)(gen);
    for (int i = 0; i < ile; ++i)
        tekst += kawalki.at(std::uniform_int_distribution<int>(0, int(kawalki.size()) - 1)(gen));
    return tekst;
}

} // namespace

TEST(RtfFuzz, DocumentNeverOutgrowsItsInput)
{
    std::mt19937 gen(20261214);
    for (int n = 0; n < 150; ++n) {
        const QString rtf = dlugieRtf(gen);
        QTextDocument d;
        ASSERT_TRUE(RtfReader::read(rtf, d));
        // The document never holds more characters or paragraphs than the input has characters.
        EXPECT_LE(d.characterCount(), rtf.size() + 1);
        EXPECT_LE(d.blockCount(), rtf.size() + 1);
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (b.textList()) {
                // Even thousands of bullet pieces must not produce a list of more than 64 items.
                ASSERT_LE(b.textList()->count(), 64) << "a list's cost grows with its length";
            }
    }
}

TEST(RtfFuzz, RandomAndTruncatedRtfNeverCrashes)
{
    std::mt19937 gen(20261213);
    for (int n = 0; n < 3000; ++n) {
        QTextDocument d;
        // The result is ignored; this input only has to be read without a crash.
        RtfReader::read(losoweRtf(gen), d);
        // Whatever was read can be written and read again.
        QTextDocument ponownie;
        EXPECT_TRUE(RtfReader::read(RtfWriter::write(d), ponownie));
    }
    // Every prefix, from empty to the whole sample, is read.
    for (qsizetype dlugosc = 0; dlugosc <= kWzor.size(); ++dlugosc) {
        QTextDocument d;
        RtfReader::read(kWzor.left(dlugosc), d);
    }
}

TEST(RtfFuzz, DeepNestingAndLongInputStayBounded)
{
    QTextDocument d;
    // 200000 nested empty groups must be read without running out of stack, and they leave no
    // text.
    RtfReader::read(QStringLiteral("{\\rtf1 ") + QString(200000, QLatin1Char('{')) + QString(200000, QLatin1Char('}')),
                    d);
    EXPECT_TRUE(d.isEmpty());
    // The expected count shows that reading into d replaces its earlier content: 100000 letters
    // plus the final separator give 100001.
    RtfReader::read(QStringLiteral("{\\rtf1 ") + QString(100000, QLatin1Char('a')), d);
    EXPECT_EQ(d.characterCount(), 100001);
}
