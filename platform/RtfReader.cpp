#include "platform/RtfReader.h"

#include "common/Cp1250.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>

namespace {

// Braces past this depth are only counted in overflow_, so their content keeps the enclosing
// group's state.
constexpr int kMaxDepth = 64;
// Letters past this length are still consumed but dropped from the word's name.
constexpr int kMaxWordLength = 32;
// Only the first ten digits are added up; in a 64-bit value they cannot overflow before the clamp
// to the int range.
constexpr int kMaxDigits = 10;
// Every block a list gains makes Qt touch all the blocks it already holds, so a long run of
// bullet paragraphs is split into lists of this many; bullets carry no numbers, so the split
// does not show.
constexpr int kMaxListBlocks = 16;
// Used until \ansicpg names another code page.
constexpr int kDefaultCodePage = 1252;

// Where a group's characters go; Skip drops them, and groups opened inside inherit it by copy.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Compared whole by appendText: any difference starts a new run. halfPoints 24 is 12 pt.
struct CharProps {
    int font = -1; // -1: the \deff font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    bool operator==(const CharProps &) const = default;
};

// Each '{' pushes a copy of the current top, so inner groups inherit and '}' restores by popping.
struct Group {
    CharProps chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Not held per group: it persists across braces until \pard resets it. firstIndent is in twips.
struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    int firstIndent = 0;
    bool bullet = false;
};

// Destinations whose content is never shown.
const QSet<QString> &skippedDestinations()
{
    static const QSet<QString> words = {
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("objdata"),
        QStringLiteral("fldinst"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("pn"),
        QStringLiteral("nonshppict"),
        QStringLiteral("shp"),
        QStringLiteral("shpinst"),
        QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("annotation"),
        QStringLiteral("userprops"),
        QStringLiteral("docvar"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("template"),
        QStringLiteral("mmathPr"),
        QStringLiteral("wgrffmtfilter"),
        QStringLiteral("pgdsctbl"),
    };
    return words;
}

// Words that stand for one character.
const QHash<QString, QChar> &characterWords()
{
    static const QHash<QString, QChar> words = {
        {QStringLiteral("tab"), QLatin1Char('\t')},
        {QStringLiteral("cell"), QLatin1Char('\t')},
        {QStringLiteral("line"), QChar::LineSeparator},
        {QStringLiteral("emdash"), QChar(0x2014)},
        {QStringLiteral("endash"), QChar(0x2013)},
        {QStringLiteral("bullet"), QChar(0x2022)},
        {QStringLiteral("lquote"), QChar(0x2018)},
        {QStringLiteral("rquote"), QChar(0x2019)},
        {QStringLiteral("ldblquote"), QChar(0x201C)},
        {QStringLiteral("rdblquote"), QChar(0x201D)},
        {QStringLiteral("emspace"), QLatin1Char(' ')},
        {QStringLiteral("enspace"), QLatin1Char(' ')},
    };
    return words;
}

// The single-byte Windows code page of a font charset; 0 for a charset that names none (default,
// symbol, OEM, the multi-byte East Asian ones), whose bytes follow the document's code page.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

// Any other number, 65001 for example, counts as unsupported.
bool isSingleByteWindowsCodePage(int number)
{
    return number == 874 || (number >= 1250 && number <= 1258);
}

// The 256 characters of a single-byte code page; Latin-1 for any other.
std::array<QChar, 256> codePage(int number)
{
    // All 256 bytes are decoded at once, so the decoded string can be indexed by byte value.
    std::array<QChar, 256> table{};
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b);
    QString decoded;
    if (number == 1250) {
        decoded = Cp1250::decode(bytes);
    } else if (isSingleByteWindowsCodePage(number)) {
        QStringDecoder decoder(QStringLiteral("windows-%1").arg(number).toLatin1().constData());
        if (decoder.isValid())
            decoded = decoder.decode(bytes);
    }
    // A missing decoder or a result of other than 256 characters falls back to Latin-1, so every
    // entry is set.
    if (decoded.size() != 256)
        decoded = QString::fromLatin1(bytes);
    for (int b = 0; b < 256; ++b)
        table[b] = decoded.at(b);
    return table;
}

// Holds references to the text and the document, so it must not outlive either; run is called
// once.
class Parser
{
public:
    Parser(const QString &text, QTextDocument &document, int forcedCharset)
        : s_(text)
        , document_(document)
        , cursor_(&document)
        , forcedCharset_(forcedCharset)
    {
        // The bottom group lies outside the root brace; the root's '{' pushes the second.
        groups_.append(Group{});
    }

    void run()
    {
        // One edit for the whole text: the layout runs once at its end, not after every run.
        cursor_.beginEditBlock();
        const qsizetype n = s_.size();
        // Parsing stops at the root's closing brace; anything after it is ignored.
        while (i_ < n && !finished_) {
            const QChar c = s_.at(i_++);
            if (c == QLatin1Char('{'))
                openGroup();
            else if (c == QLatin1Char('}'))
                closeGroup();
            else if (c == QLatin1Char('\\'))
                controlSequence();
            else if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                character(c);
        }
        // Must come before endEditBlock so the last buffered text and paragraph belong to the
        // edit.
        finish();
        cursor_.endEditBlock();
    }

private:
    Group &top() { return groups_.last(); }

    void openGroup()
    {
        pendingSkip_ = 0;
        if (groups_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        groups_.append(top());
    }

    void closeGroup()
    {
        pendingSkip_ = 0;
        // Closes are matched against unpushed opens first, keeping the stack balanced.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // A font name with no ';' is still stored when its group closes.
        if (top().destination == Destination::FontTable)
            commitFontName();
        // Example: "{\rtf1 x}" reaches size 2 at '{' and ends at '}'; a stray '}' at size 1 also
        // ends.
        if (groups_.size() <= 2) {
            // The root group closes: the document ends here.
            if (groups_.size() == 2)
                groups_.removeLast();
            finished_ = true;
            return;
        }
        groups_.removeLast();
    }

    void controlSequence()
    {
        // A backslash ending the text yields nothing.
        if (i_ >= s_.size())
            return;
        const QChar c = s_.at(i_);
        // An ASCII letter starts a control word; anything else is a one-character control symbol.
        if (c.isLetter() && c.unicode() < 0x80) {
            controlWord();
            return;
        }
        ++i_;
        switch (c.unicode()) {
        case '\'':
            hexCharacter();
            break;
        case '*':
            top().destination = Destination::Skip;
            break;
        case '~':
            character(QChar::Nbsp);
            break;
        case '_':
            character(QChar(0x2011));
            break;
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        // A backslash before a line break acts as \par.
        case '\r':
        case '\n':
            word(QStringLiteral("par"), false, 0);
            break;
        default:
            break; // \- and other symbols show nothing
        }
    }

    void controlWord()
    {
        const qsizetype n = s_.size();
        QString name;
        while (i_ < n && s_.at(i_).isLetter() && s_.at(i_).unicode() < 0x80) {
            if (name.size() < kMaxWordLength)
                name += s_.at(i_);
            ++i_;
        }
        bool negative = false;
        if (i_ < n && s_.at(i_) == QLatin1Char('-')) {
            negative = true;
            ++i_;
        }
        bool hasParameter = false;
        qint64 value = 0;
        int digits = 0;
        // Example: "\fs24" gives 24; "\f12345678901" consumes all digits but keeps 1234567890.
        while (i_ < n && s_.at(i_).isDigit() && s_.at(i_).unicode() < 0x80) {
            if (digits++ < kMaxDigits)
                value = value * 10 + (s_.at(i_).unicode() - '0');
            hasParameter = true;
            ++i_;
        }
        // One space after a control word is its delimiter, not text.
        if (i_ < n && s_.at(i_) == QLatin1Char(' '))
            ++i_;
        value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
        word(name, hasParameter, static_cast<int>(value));
    }

    // Needs two hex digits; when one is missing nothing is emitted, and a first digit already read
    // stays consumed.
    void hexCharacter()
    {
        int byte = 0;
        for (int k = 0; k < 2; ++k) {
            if (i_ >= s_.size())
                return;
            if (!isHex(s_.at(i_)))
                return;
            byte = byte * 16 + QStringView(s_).mid(i_, 1).toInt(nullptr, 16);
            ++i_;
        }
        character(byteTable()[byte]);
    }

    // Bytes are in the code page of the current font's charset, else in the document's.
    const std::array<QChar, 256> &byteTable()
    {
        // A forced charset (>= 0) overrides every font.
        int charset = forcedCharset_;
        if (charset < 0) {
            const CharProps &p = top().chars;
            // Inside the font table the font being defined decides, so "{\f1\fcharset238 ...;}"
            // decodes its name's bytes in 1250.
            const int font = top().destination == Destination::FontTable ? currentFont_
                             : p.font < 0                                 ? defaultFont_
                                                                          : p.font;
            charset = fontCharsets_.value(font, -1);
        }
        const int fromCharset = codePageOfCharset(charset);
        // A charset naming no page falls back to \ansicpg, which is 0 after an unsupported page,
        // giving Latin-1.
        const int number = fromCharset > 0 ? fromCharset : ansiCodePage_;
        auto it = tables_.find(number);
        // Each page's table is built once and cached.
        if (it == tables_.end())
            it = tables_.insert(number, codePage(number));
        return *it;
    }

    static bool isHex(QChar c)
    {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }

    void word(const QString &name, bool hasParameter, int value)
    {
        pendingSkip_ = 0;
        // Handled before the Skip test, so binary data is passed over in any destination; the
        // clamp keeps i_ within the text.
        if (name == QLatin1String("bin")) {
            // Binary data: skipped unread.
            i_ += std::clamp<qsizetype>(value, 0, s_.size() - i_);
            return;
        }
        Group &g = top();
        // In skipped content every word is ignored, destination words included.
        if (g.destination == Destination::Skip)
            return;
        if (destinationWord(name))
            return;
        if (g.destination == Destination::FontTable) {
            if (name == QLatin1String("f"))
                currentFont_ = value;
            else if (name == QLatin1String("fcharset") && hasParameter && currentFont_ >= 0)
                fontCharsets_.insert(currentFont_, value);
            return;
        }
        if (g.destination == Destination::ColourTable) {
            colourComponent(name, value);
            return;
        }
        if (name == QLatin1String("ansicpg") && hasParameter)
            ansiCodePage_ = isSingleByteWindowsCodePage(value) ? value : 0;
        else if (name == QLatin1String("deff"))
            defaultFont_ = value;
        else if (name == QLatin1String("uc"))
            g.unicodeSkip = qBound(0, value, 8);
        else if (name == QLatin1String("u"))
            unicodeCharacter(value);
        else if (characterWords().contains(name))
            character(characterWords().value(name));
        else if (!paragraphWord(name, value))
            charWord(name, hasParameter, value);
    }

    bool destinationWord(const QString &name)
    {
        Group &g = top();
        if (name == QLatin1String("fonttbl")) {
            // Font entries are nested groups that inherit FontTable by copy.
            g.destination = Destination::FontTable;
        } else if (name == QLatin1String("colortbl")) {
            g.destination = Destination::ColourTable;
            // The table's first ';' usually comes before any component, giving an invalid colour
            // at index 0.
            colourStarted_ = false;
        } else if (name == QLatin1String("pntext") || name == QLatin1String("listtext")) {
            // The bullet's own text: the paragraph is a list item.
            paragraph_.bullet = true;
            g.destination = Destination::Skip;
        } else if (skippedDestinations().contains(name)) {
            g.destination = Destination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void colourComponent(const QString &name, int value)
    {
        const int v = qBound(0, value, 255);
        if (name == QLatin1String("red"))
            colour_.setRed(v);
        else if (name == QLatin1String("green"))
            colour_.setGreen(v);
        else if (name == QLatin1String("blue"))
            colour_.setBlue(v);
        else
            return;
        colourStarted_ = true;
    }

    bool paragraphWord(const QString &name, int value)
    {
        // \row, \page and \sect only end a paragraph; tables and pages are not kept.
        if (name == QLatin1String("par") || name == QLatin1String("row") || name == QLatin1String("page")
            || name == QLatin1String("sect"))
            endParagraph();
        else if (name == QLatin1String("pard"))
            paragraph_ = ParaProps{};
        else if (name == QLatin1String("ql"))
            paragraph_.alignment = Qt::AlignLeft;
        else if (name == QLatin1String("qc"))
            paragraph_.alignment = Qt::AlignHCenter;
        else if (name == QLatin1String("qr"))
            paragraph_.alignment = Qt::AlignRight;
        else if (name == QLatin1String("qj"))
            paragraph_.alignment = Qt::AlignJustify;
        else if (name == QLatin1String("fi"))
            paragraph_.firstIndent = qBound(-31680, value, 31680);
        else
            return false;
        return true;
    }

    void charWord(const QString &name, bool hasParameter, int value)
    {
        CharProps &p = top().chars;
        // A bare word or a nonzero parameter turns on; "\b0" turns bold off.
        const bool on = !hasParameter || value != 0;
        if (name == QLatin1String("plain")) {
            p = CharProps{};
        } else if (name == QLatin1String("b")) {
            p.bold = on;
        } else if (name == QLatin1String("i")) {
            p.italic = on;
        } else if (name == QLatin1String("ul")) {
            p.underline = on;
        } else if (name == QLatin1String("ulnone")) {
            p.underline = false;
        } else if (name == QLatin1String("fs") && hasParameter) {
            // 2 to 3276 half-points is 1 to 1638 pt.
            p.halfPoints = qBound(2, value, 3276);
        } else if (name == QLatin1String("cf")) {
            // A negative index becomes 0, the default colour.
            p.colour = qMax(0, value);
        } else if (name == QLatin1String("f")) {
            p.font = value;
        }
    }

    void unicodeCharacter(int value)
    {
        const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
        character(QChar(unit));
        pendingSkip_ = top().unicodeSkip;
    }

    void character(QChar c)
    {
        // Literal, hex and symbol characters all count against the skip.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (top().destination) {
        case Destination::Text:
            appendText(c);
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';'))
                commitFontName();
            else
                fontName_ += c;
            break;
        case Destination::ColourTable:
            if (c == QLatin1Char(';')) {
                // Entries are indexed by position, so \cf1 names the second; a ';' with no
                // components stores an invalid colour.
                colours_.append(colourStarted_ ? colour_ : QColor());
                colour_ = QColor(0, 0, 0);
                colourStarted_ = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void commitFontName()
    {
        const QString name = fontName_.trimmed();
        fontName_.clear();
        if (!name.isEmpty() && currentFont_ >= 0)
            fonts_.insert(currentFont_, name);
    }

    void appendText(QChar c)
    {
        const CharProps &p = top().chars;
        // Text buffered with the old properties is inserted before the new run starts.
        if (!(p == bufferProps_))
            flushText();
        bufferProps_ = p;
        buffer_ += c;
        // Read by finish to tell whether anything followed the last \par.
        textSincePar_ = true;
    }

    QTextCharFormat charFormat(const CharProps &p) const
    {
        QTextCharFormat f;
        // Falls back from the run's font to the \deff font, then to the document's default family.
        QString family = fonts_.value(p.font < 0 ? defaultFont_ : p.font);
        if (family.isEmpty())
            family = fonts_.value(defaultFont_, document_.defaultFont().family());
        f.setFontFamilies(QStringList{family});
        f.setFontPointSize(p.halfPoints / 2.0);
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(p.italic);
        f.setFontUnderline(p.underline);
        // Index 0, out-of-range indexes and invalid entries leave the default foreground.
        if (p.colour > 0 && p.colour < colours_.size() && colours_.at(p.colour).isValid())
            f.setForeground(colours_.at(p.colour));
        return f;
    }

    void flushText()
    {
        if (buffer_.isEmpty())
            return;
        // Surrogate halves without their partner would make the document invalid.
        QString text;
        for (qsizetype k = 0; k < buffer_.size(); ++k) {
            const QChar c = buffer_.at(k);
            // A high surrogate is kept only with the low one after it; lone halves, paragraph
            // separators, CR, LF and NUL are dropped, as blocks come only from \par.
            if (c.isHighSurrogate() && k + 1 < buffer_.size() && buffer_.at(k + 1).isLowSurrogate()) {
                text += c;
                text += buffer_.at(++k);
            } else if (!c.isSurrogate() && c != QChar::ParagraphSeparator && c != QLatin1Char('\r')
                       && c != QLatin1Char('\n') && c.unicode() != 0) {
                text += c;
            }
        }
        cursor_.insertText(text, charFormat(bufferProps_));
        buffer_.clear();
    }

    void applyParagraph()
    {
        // A fresh format each time, so only paragraph_ carries properties into the block.
        QTextBlockFormat format;
        format.setAlignment(paragraph_.alignment);
        // Twips to points: "\fi-360" gives -18.
        format.setTextIndent(paragraph_.firstIndent / 20.0);
        cursor_.setBlockFormat(format);
        if (!paragraph_.bullet) {
            // A paragraph without a bullet ends the run, so the next bullet starts a new list.
            list_ = nullptr;
            return;
        }
        // Bullet paragraphs in a row join list_ up to kMaxListBlocks; the next one starts a new
        // list.
        if (list_ && listBlocks_ < kMaxListBlocks) {
            list_->add(cursor_.block());
            ++listBlocks_;
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(QTextListFormat::ListDisc);
            listFormat.setIndent(1);
            list_ = cursor_.createList(listFormat);
            listBlocks_ = 1;
        }
    }

    void endParagraph()
    {
        flushText();
        applyParagraph();
        // The new block takes the current character format, so an empty paragraph keeps its font
        // size.
        cursor_.insertBlock(QTextBlockFormat(), charFormat(top().chars));
        // Each list item needs its own \pntext or \listtext; alignment and indent persist until
        // \pard.
        paragraph_.bullet = false;
        textSincePar_ = false;
        parSeen_ = true;
    }

    void finish()
    {
        flushText();
        // Example: "a\par" leaves two blocks and removes the trailing empty one; "a\par b" keeps
        // "b" and formats it.
        if (parSeen_ && !textSincePar_ && document_.blockCount() > 1) {
            // The last \par closes the final paragraph; it opens no new one.
            cursor_.deletePreviousChar();
        } else {
            applyParagraph();
        }
    }

    const QString &s_;
    qsizetype i_ = 0;
    QTextDocument &document_;
    QTextCursor cursor_;
    const int forcedCharset_;
    int ansiCodePage_ = kDefaultCodePage;
    // Code page number to the characters of its 256 bytes.
    QHash<int, std::array<QChar, 256>> tables_;
    // Font number to its \fcharset value.
    QHash<int, int> fontCharsets_;
    QList<Group> groups_;
    // Opens not pushed past kMaxDepth and not yet closed.
    int overflow_ = 0;
    bool finished_ = false;
    int pendingSkip_ = 0;
    int defaultFont_ = 0;
    QHash<int, QString> fonts_;
    // -1 until the font table names a font; names and charsets are ignored until then.
    int currentFont_ = -1;
    QString fontName_;
    QList<QColor> colours_;
    QColor colour_{0, 0, 0};
    bool colourStarted_ = false;
    ParaProps paragraph_;
    // Points into the document, which owns the list.
    QTextList *list_ = nullptr;
    int listBlocks_ = 0;
    QString buffer_;
    CharProps bufferProps_;
    bool textSincePar_ = false;
    bool parSeen_ = false;
};

} // namespace

bool RtfReader::read(const QString &rtf, QTextDocument &document, int forcedCharset)
{
    // Cleared in both cases, so old content never remains.
    document.clear();
    // The prefix test is case-sensitive; other text is shown as is, and false says it was not read
    // as RTF.
    if (!rtf.startsWith(QLatin1String("{\\rtf"))) {
        document.setPlainText(rtf);
        return false;
    }
    Parser(rtf, document, forcedCharset).run();
    return true;
}
