#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QTextDocument>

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
    const int ile = std::uniform_int_distribution<int>(0, 200)(gen);
    for (int i = 0; i < ile; ++i) {
        if (std::uniform_int_distribution<int>(0, 3)(gen) == 0)
            tekst += QChar(static_cast<char16_t>(std::uniform_int_distribution<int>(0, 0xFFFF)(gen)));
        else
            tekst += kawalki.at(std::uniform_int_distribution<int>(0, int(kawalki.size()) - 1)(gen));
    }
    return tekst;
}

} // namespace

TEST(RtfFuzz, RandomAndTruncatedRtfNeverCrashes)
{
    std::mt19937 gen(20261213);
    for (int n = 0; n < 3000; ++n) {
        QTextDocument d;
        RtfReader::read(losoweRtf(gen), d);
        // Whatever was read can be written and read again.
        QTextDocument ponownie;
        EXPECT_TRUE(RtfReader::read(RtfWriter::write(d), ponownie));
    }
    for (qsizetype dlugosc = 0; dlugosc <= kWzor.size(); ++dlugosc) {
        QTextDocument d;
        RtfReader::read(kWzor.left(dlugosc), d);
    }
}

TEST(RtfFuzz, DeepNestingAndLongInputStayBounded)
{
    QTextDocument d;
    RtfReader::read(QStringLiteral("{\\rtf1 ") + QString(200000, QLatin1Char('{')) + QString(200000, QLatin1Char('}')),
                    d);
    EXPECT_TRUE(d.isEmpty());
    RtfReader::read(QStringLiteral("{\\rtf1 ") + QString(100000, QLatin1Char('a')), d);
    EXPECT_EQ(d.characterCount(), 100001);
}
