#include "platform/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

struct Run {
    QString family;
    int halfPoints;
    bool bold;
    bool italic;
    bool underline;
    QColor colour; // invalid: the automatic colour
};

QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? document.defaultFont().family() : family;
}

int halfPointsOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    return qMax(1, qRound(points * 2));
}

Run runOf(const QTextCharFormat &format, const QTextDocument &document)
{
    Run run{familyOf(format, document),
            halfPointsOf(format, document),
            format.fontWeight() >= QFont::DemiBold,
            format.fontItalic(),
            format.fontUnderline(),
            QColor()};
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.colour = format.foreground().color();
    return run;
}

// Text of one run: RTF's own characters escaped, tabs and soft breaks as words, the rest of
// Unicode as signed 16-bit \uN with "?" for readers that skip it.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\tab ");
        else if (c == QChar::LineSeparator)
            out += QStringLiteral("\\line ");
        else if (c == QChar::Nbsp)
            out += QStringLiteral("\\~");
        else if (u >= 0x20 && u < 0x80)
            out += c;
        else if (u >= 0x80)
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
    }
    return out;
}

class Writer
{
public:
    explicit Writer(const QTextDocument &document)
        : document_(document)
    {
        fonts_ << document.defaultFont().family();
    }

    QString write()
    {
        const QString body = paragraphs();
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1");
        out += fontTable() + colourTable() + QStringLiteral("\n") + body + QStringLiteral("}");
        return out;
    }

private:
    QString paragraphs()
    {
        QString out;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
            out += paragraph(block) + QStringLiteral("\\par\n");
        return out;
    }

    QString paragraph(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        QString out = QStringLiteral("\\pard");
        const Qt::Alignment alignment = format.alignment();
        if (alignment & Qt::AlignHCenter)
            out += QStringLiteral("\\qc");
        else if (alignment & Qt::AlignRight)
            out += QStringLiteral("\\qr");
        else if (alignment & Qt::AlignJustify)
            out += QStringLiteral("\\qj");
        else
            out += QStringLiteral("\\ql");
        const int indent = qRound(format.textIndent() * 20);
        if (indent != 0)
            out += QStringLiteral("\\fi%1").arg(indent);
        if (block.textList())
            out += QStringLiteral("{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                out += runStart(runOf(fragment.charFormat(), document_)) + escaped(fragment.text());
        }
        if (block.begin().atEnd())
            out += runStart(runOf(block.charFormat(), document_));
        return out;
    }

    QString runStart(const Run &run)
    {
        QString out = QStringLiteral("\\plain\\f%1\\fs%2").arg(indexOf(fonts_, run.family)).arg(run.halfPoints);
        if (run.bold)
            out += QStringLiteral("\\b");
        if (run.italic)
            out += QStringLiteral("\\i");
        if (run.underline)
            out += QStringLiteral("\\ul");
        if (run.colour.isValid())
            out += QStringLiteral("\\cf%1").arg(colourIndex(run.colour));
        return out + QLatin1Char(' ');
    }

    static int indexOf(QStringList &list, const QString &name)
    {
        qsizetype i = list.indexOf(name);
        if (i < 0) {
            list << name;
            i = list.size() - 1;
        }
        return static_cast<int>(i);
    }

    int colourIndex(const QColor &colour)
    {
        const QRgb rgb = colour.rgb();
        qsizetype i = colours_.indexOf(rgb);
        if (i < 0) {
            colours_ << rgb;
            i = colours_.size() - 1;
        }
        return static_cast<int>(i) + 1; // entry 0 is the automatic colour
    }

    QString fontTable() const
    {
        QString out = QStringLiteral("{\\fonttbl");
        for (qsizetype i = 0; i < fonts_.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil\\fcharset238 %2;}").arg(i).arg(escaped(fonts_.at(i)));
        return out + QLatin1Char('}');
    }

    QString colourTable() const
    {
        QString out = QStringLiteral("{\\colortbl ;");
        for (const QRgb rgb : colours_)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        return out + QLatin1Char('}');
    }

    const QTextDocument &document_;
    QStringList fonts_;
    QList<QRgb> colours_;
};

} // namespace

QString RtfWriter::write(const QTextDocument &document)
{
    return Writer(document).write();
}
