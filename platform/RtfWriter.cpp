/*
 * Turns a QTextDocument into one RTF string. A Writer walks the root frame in order and writes
 * each paragraph, nested frame and table into a body. While doing so it collects every font family
 * and colour the body uses into two lists, so the font and colour tables can only be built once
 * the body is done; they are then placed in front of it. Each run restates its whole character
 * format after \plain, so no run depends on the one before it. Lengths are turned from 96-dpi
 * pixels into twips.
 */
#include "platform/RtfWriter.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Lengths of the documents are screen pixels at 96 per inch: 15 twips each.
constexpr int kTwipsPerPixel = 15;
// The text width a table spreads over when the document sets none (17 cm).
constexpr int kDefaultTextWidthTwips = 9638;

// Rounds to the nearest twip: 1.5 px gives 22.5, which rounds to 23.
int twips(qreal pixels)
{
    return qRound(pixels * kTwipsPerPixel);
}

// The character format of one run, each field becoming one control word in runStart.
struct Run {
    QString family;
    int halfPoints;
    bool bold;
    bool italic;
    bool underline;
    bool dotted;   // a dotted underline
    QColor colour; // invalid: the automatic colour
    // Set only for a dotted underline whose format gives its own underline colour; invalid
    // otherwise.
    QColor underlineColour;
};

// A format that names no family falls back to the document's default family, which the font table
// always holds as \f0.
QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? document.defaultFont().family() : family;
}

int halfPointsOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // Half-points as \fs wants them: 10.5 pt gives 21. A format without a size takes the default
    // font's, and the result is never below 1.
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    return qMax(1, qRound(points * 2));
}

Run runOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // Bold from DemiBold weight up, so a weight of 600 or more is written as \b.
    Run run{familyOf(format, document),
            halfPointsOf(format, document),
            format.fontWeight() >= QFont::DemiBold,
            format.fontItalic(),
            format.fontUnderline(),
            format.underlineStyle() == QTextCharFormat::DotLine,
            QColor(),
            QColor()};
    // Only an explicitly set foreground becomes a colour; without one the run keeps the automatic
    // colour, entry 0.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.colour = format.foreground().color();
    if (run.dotted && format.hasProperty(QTextFormat::TextUnderlineColor))
        run.underlineColour = format.underlineColor();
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

// Holds the font and colour lists that grow while the body is written, and a reference to the
// document, which must outlive the Writer.
class Writer
{
public:
    explicit Writer(const QTextDocument &document)
        : document_(document)
    {
        // The default family goes in first so it is \f0, the font that \deff0 names and that the
        // bullet's \f0 and \pnf0 refer to.
        fonts_ << document.defaultFont().family();
    }

    QString write()
    {
        // The body must be built before the tables, since building it fills fonts_ and colours_.
        const QString body = paragraphs();
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1");
        out += fontTable() + colourTable() + QStringLiteral("\n") + body + QStringLiteral("}");
        return out;
    }

private:
    QString paragraphs() { return frame(document_.rootFrame()); }

    // The paragraphs and tables of a frame in their order.
    QString frame(QTextFrame *frame)
    {
        QString out;
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            // A table is a frame too, so it is tested first; any other nested frame is flattened
            // into its paragraphs, and each block is closed with \par.
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
                out += this->table(table);
            else if (it.currentFrame())
                out += this->frame(it.currentFrame());
            else
                out += paragraph(it.currentBlock(), false) + QStringLiteral("\\par\n");
        }
        return out;
    }

    // One RTF row a table row: the cells' borders and right edges, then their paragraphs.
    QString table(QTextTable *table)
    {
        const QList<int> edges = cellEdges(table);
        QString out;
        for (int r = 0; r < table->rows(); ++r) {
            // The cell padding becomes \trgaph, and every row starts at the left margin.
            out += QStringLiteral("\\trowd\\trgaph%1\\trleft0").arg(twips(table->format().cellPadding()));
            QString cells;
            for (int c = 0; c < table->columns();) {
                const QTextTableCell cell = table->cellAt(r, c);
                const int span = qMax(1, cell.columnSpan());
                const QTextTableCellFormat format = cell.format().toTableCellFormat();
                // A cell spanning columns writes one \cellx at the edge of its last column: a cell
                // at column 1 spanning 2 of 4 columns ends at edges[2].
                out += cellBorders(format) + QStringLiteral("\\cellx%1").arg(edges.value(c + span - 1));
                // A cell whose row is above r belongs to a vertical span: this row gets an empty
                // paragraph there, so the text appears only in the cell's first row.
                cells += cell.row() == r ? cellText(cell) : QStringLiteral("\\pard\\intbl");
                cells += QStringLiteral("\\cell\n");
                c += span;
            }
            out += QLatin1Char('\n') + cells + QStringLiteral("\\row\n");
        }
        return out;
    }

    // The right edge of every column in twips: fixed widths as they are, percentages of the text
    // width, the rest shared out evenly.
    QList<int> cellEdges(QTextTable *table) const
    {
        const QTextTableFormat format = table->format();
        const QList<QTextLength> constraints = format.columnWidthConstraints();
        // The text width in twips: a document 640 px wide gives 9600.
        const qreal pageWidth =
            document_.textWidth() > 0 ? document_.textWidth() * kTwipsPerPixel : kDefaultTextWidthTwips;
        // A fixed or percentage table width is resolved against the page width in pixels, then
        // turned into twips.
        const qreal tableWidth = format.width().type() == QTextLength::VariableLength
                                     ? pageWidth
                                     : format.width().value(pageWidth / kTwipsPerPixel) * kTwipsPerPixel;
        QList<qreal> widths(table->columns(), -1);
        qreal taken = 0;
        int open = 0;
        for (int c = 0; c < table->columns(); ++c) {
            // A column without a constraint gets a default QTextLength, which is variable, so it
            // counts as open.
            const QTextLength length = constraints.value(c);
            if (length.type() == QTextLength::FixedLength)
                widths[c] = length.rawValue() * kTwipsPerPixel;
            else if (length.type() == QTextLength::PercentageLength)
                widths[c] = length.rawValue() / 100 * tableWidth;
            if (widths[c] >= 0)
                taken += widths[c];
            else
                ++open;
        }
        // Open columns share what is left evenly, but never get less than 360 twips each: 9638
        // twips with one fixed 2000-twip column and two open ones gives 3819 each.
        const qreal share = open > 0 ? qMax<qreal>(tableWidth - taken, open * 360) / open : 0;
        QList<int> edges;
        qreal edge = 0;
        for (qreal w : widths) {
            // Edges are running sums, so each one is the right edge of its column measured from
            // the row's left.
            edge += w >= 0 ? w : share;
            edges << qRound(edge);
        }
        return edges;
    }

    QString cellBorders(const QTextTableCellFormat &format)
    {
        struct Side {
            const char *word;
            qreal width;
            QTextFrameFormat::BorderStyle style;
            QBrush brush;
        };
        const Side sides[] = {
            {"clbrdrt", format.topBorder(), format.topBorderStyle(), format.topBorderBrush()},
            {"clbrdrl", format.leftBorder(), format.leftBorderStyle(), format.leftBorderBrush()},
            {"clbrdrb", format.bottomBorder(), format.bottomBorderStyle(), format.bottomBorderBrush()},
            {"clbrdrr", format.rightBorder(), format.rightBorderStyle(), format.rightBorderBrush()},
        };
        QString out;
        for (const Side &side : sides) {
            // A side with no width or no style is left out, so the reader draws no border there.
            if (side.width <= 0 || side.style == QTextFrameFormat::BorderStyle_None)
                continue;
            out += QLatin1Char('\\') + QLatin1String(side.word) + borderStyle(side.style)
                   + QStringLiteral("\\brdrw%1").arg(twips(side.width));
            // A border colour is written only when a brush is set, and it adds that colour to the
            // colour table.
            if (side.brush.style() != Qt::NoBrush)
                out += QStringLiteral("\\brdrcf%1").arg(colourIndex(side.brush.color()));
        }
        return out;
    }

    static QString borderStyle(QTextFrameFormat::BorderStyle style)
    {
        switch (style) {
        case QTextFrameFormat::BorderStyle_Dotted:
            return QStringLiteral("\\brdrdot");
        case QTextFrameFormat::BorderStyle_Dashed:
            return QStringLiteral("\\brdrdash");
        case QTextFrameFormat::BorderStyle_Double:
            return QStringLiteral("\\brdrdb");
        case QTextFrameFormat::BorderStyle_Inset:
            return QStringLiteral("\\brdrinset");
        case QTextFrameFormat::BorderStyle_Outset:
            return QStringLiteral("\\brdroutset");
        case QTextFrameFormat::BorderStyle_Groove:
            return QStringLiteral("\\brdrengrave");
        case QTextFrameFormat::BorderStyle_Ridge:
            return QStringLiteral("\\brdremboss");
        // Solid and every other style without its own word become a single line.
        default:
            return QStringLiteral("\\brdrs");
        }
    }

    // The cell's paragraphs, joined by \par; the row closes the last one with \cell.
    QString cellText(const QTextTableCell &cell)
    {
        QStringList paragraphs;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            // Entries that are frames, such as a nested table, give no valid block and are
            // skipped.
            if (it.currentBlock().isValid())
                paragraphs << paragraph(it.currentBlock(), true);
        }
        return paragraphs.join(QStringLiteral("\\par\n"));
    }

    QString paragraph(const QTextBlock &block, bool inTable)
    {
        const QTextBlockFormat format = block.blockFormat();
        // \pard comes first so no paragraph format carries over from the previous paragraph; the
        // caller closes the paragraph with \par or \cell.
        QString out = QStringLiteral("\\pard");
        if (inTable)
            out += QStringLiteral("\\intbl");
        const Qt::Alignment alignment = format.alignment();
        // Centre is tested before right and justify; anything unmatched, left included, is written
        // as \ql.
        if (alignment & Qt::AlignHCenter)
            out += QStringLiteral("\\qc");
        else if (alignment & Qt::AlignRight)
            out += QStringLiteral("\\qr");
        else if (alignment & Qt::AlignJustify)
            out += QStringLiteral("\\qj");
        else
            out += QStringLiteral("\\ql");
        // The first-line indent is scaled by 20 per unit, so a textIndent of 10 gives \fi200.
        const int indent = qRound(format.textIndent() * 20);
        if (indent != 0)
            out += QStringLiteral("\\fi%1").arg(indent);
        out += spacing(format);
        // The list's style is not read: every block in a list gets the same bullet, with \pntext
        // as the visible bullet and tab and \pn as the list definition.
        if (block.textList())
            out += QStringLiteral("{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (fragment.charFormat().isImageFormat())
                out += picture(fragment.charFormat().toImageFormat());
            else
                out += runStart(runOf(fragment.charFormat(), document_)) + escaped(fragment.text());
        }
        // An empty paragraph still writes its block's character format, so its paragraph mark
        // keeps that font and size.
        if (block.begin().atEnd())
            out += runStart(runOf(block.charFormat(), document_));
        return out;
    }

    // Space before and after, side indents, a fixed line height and a rule under the paragraph.
    QString spacing(const QTextBlockFormat &format)
    {
        QString out;
        const struct {
            const char *word;
            qreal pixels;
        } lengths[] = {{"sb", format.topMargin()},
                       {"sa", format.bottomMargin()},
                       {"li", format.leftMargin()},
                       {"ri", format.rightMargin()}};
        for (const auto &length : lengths) {
            // A length that rounds to 0 twips is left out.
            if (twips(length.pixels) != 0)
                out += QLatin1Char('\\') + QLatin1String(length.word) + QString::number(twips(length.pixels));
        }
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            out += QStringLiteral("\\sl-%1\\slmult0").arg(twips(format.lineHeight()));
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            out += QStringLiteral("\\brdrb\\brdrs\\brdrw%1\\brdrcf%2").arg(kTwipsPerPixel).arg(colourIndex(Qt::black));
        return out;
    }

    // A picture of the document's resources as JPEG, at the size it is shown.
    QString picture(const QTextImageFormat &format)
    {
        const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QByteArray jpeg;
        QImage image;
        // Encoded bytes are decoded to learn the image's size; if they already begin with the pair
        // below, they are kept as they are.
        if (resource.typeId() == QMetaType::QByteArray) {
            jpeg = resource.toByteArray();
            image.loadFromData(jpeg);
            // Bytes without this leading pair are cleared, so the decoded image is encoded afresh
            // at quality 90.
            if (!jpeg.startsWith("\xFF\xD8"))
                jpeg.clear();
        } else {
            image = resource.value<QImage>();
        }
        // A resource that cannot be decoded yields no picture at all.
        if (image.isNull())
            return {};
        if (jpeg.isEmpty()) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", 90);
        }
        const qreal width = format.width() > 0 ? format.width() : image.width();
        const qreal height = format.height() > 0 ? format.height() : image.height();
        // \picw and \pich hold the pixel size, and \picwgoal and \pichgoal the shown size in
        // twips: an image shown 100 px wide gives \picwgoal1500.
        QString out = QStringLiteral("{\\pict\\jpegblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                          .arg(image.width())
                          .arg(image.height())
                          .arg(twips(width))
                          .arg(twips(height));
        const QByteArray hex = jpeg.toHex();
        // Hex digits in lines of 128, that is 64 bytes each.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += QString::fromLatin1(hex.mid(i, 128)) + QLatin1Char('\n');
        return out + QLatin1Char('}');
    }

    QString runStart(const Run &run)
    {
        // \plain resets every character property, so only what the run sets needs writing; the
        // trailing space ends the last control word before the text.
        QString out = QStringLiteral("\\plain\\f%1\\fs%2").arg(indexOf(fonts_, run.family)).arg(run.halfPoints);
        if (run.bold)
            out += QStringLiteral("\\b");
        if (run.italic)
            out += QStringLiteral("\\i");
        if (run.underline)
            out += QStringLiteral("\\ul");
        if (run.dotted)
            out += QStringLiteral("\\uld");
        if (run.underlineColour.isValid())
            out += QStringLiteral("\\ulc%1").arg(colourIndex(run.underlineColour));
        if (run.colour.isValid())
            out += QStringLiteral("\\cf%1").arg(colourIndex(run.colour));
        return out + QLatin1Char(' ');
    }

    static int indexOf(QStringList &list, const QString &name)
    {
        // The list never holds duplicates, so the index found or appended is the font's \fN.
        qsizetype i = list.indexOf(name);
        if (i < 0) {
            list << name;
            i = list.size() - 1;
        }
        return static_cast<int>(i);
    }

    int colourIndex(const QColor &colour)
    {
        // Colours are compared by RGB with alpha dropped, so two colours that differ only in
        // transparency share one entry.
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
        // The empty entry before the first ';' is entry 0, the automatic colour, which is why
        // colourIndex adds 1.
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
    // Each call uses a fresh Writer, so font and colour tables never carry over between documents.
    return Writer(document).write();
}
