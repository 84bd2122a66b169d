/*
 * Reads an INI file into sections of lines and writes it back through AtomicFile, keeping the
 * lines it does not understand. Bytes are decoded as UTF-16 after its mark, as UTF-8 after its
 * mark, or otherwise as cp1250. setText splits the text into an unnamed leading section plus one
 * section per header; each line keeps its raw text and, when it is a key, its trimmed key and
 * value. m_index maps each case-folded section name to its first position, and every lookup and
 * write goes through it. save refuses to write a file whose load did not decode whole.
 */
#include "common/IniFile.h"

#include "common/AtomicFile.h"
#include "common/BladSystemu.h"
#include "common/Cp1250.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");
// This is the character each of the three marks decodes to; trimmedName also treats it as a blank.
constexpr char16_t kBom = 0xFEFF;

bool startsWithMark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Bom) || bytes.startsWith(kUtf16LEBom) || bytes.startsWith(kUtf16BEBom);
}

// Returns false for a low surrogate with no high one before it, and for a high one not followed by
// a low, including one at the very end.
bool pairedSurrogates(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (ch.isSurrogate()) {
            return false;
        }
    }
    return true;
}

// Qt's UTF-16 decoder neither reports a lone surrogate nor a last odd byte, so both are checked here.
QString decodeWith(QStringDecoder::Encoding encoding, const QByteArray &bytes, bool *whole)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    const bool utf16 = encoding != QStringDecoder::Utf8;
    // whole is only ever cleared here, never set, so decode presets it to true and any single
    // failure sticks. An odd byte count always fails UTF-16, whatever the decoder reports.
    if (whole && (decoder.hasError() || (utf16 && (bytes.size() % 2 != 0 || !pairedSurrogates(text))))) {
        *whole = false;
    }
    return text;
}

// Breaks inside a name or a value would start new lines, and with them new keys or sections.
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        return text;
    }
    QString line = text;
    // The pair is replaced first so that it becomes one space: "a\r\nb" gives "a b", not "a  b".
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The one rule for blanks around a line, a section name and a key name. A zero-width no-break
// space (the mark's character) counts as a blank, so that no name can bring one to the start of
// the file, where reading drops it, and a line read as a key is never read as a section once
// written back.
QString trimmedName(const QString &name)
{
    qsizetype from = 0;
    qsizetype to = name.size();
    const auto blank = [](QChar ch) { return ch.isSpace() || ch == QChar(kBom); };
    while (from < to && blank(name.at(from))) {
        ++from;
    }
    while (to > from && blank(name.at(to - 1))) {
        --to;
    }
    return name.mid(from, to - from);
}

QString caseKey(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{}

Rezultat<> IniFile::load()
{
    const Rezultat<QByteArray> content = readBytes();
    if (!content) {
        // A failed read leaves an empty document in the default encoding, so nothing from an
        // earlier load lingers.
        m_sections.clear();
        m_index.clear();
        m_encoding = Encoding::Default;
        m_readWhole = true;
        return Rezultat<>::Blad(content.blad());
    }
    return loadFrom(*content);
}

Rezultat<> IniFile::loadFrom(const QByteArray &content)
{
    bool whole = true;
    const QString text = decode(content, &whole);
    setText(text);
    // Only a UTF-16 mark is kept for writing back. A UTF-8 file comes back through encode, as
    // cp1250 wherever every character fits.
    m_encoding = encodingOf(content);
    m_readWhole = whole;
    // NUL characters or text without a single section: another encoding (UTF-16 without its mark)
    // or not an INI file at all. It reads as an empty file and is never written over.
    if (text.contains(QChar(u'\0')) || (sections().isEmpty() && !trimmedName(text).isEmpty())) {
        // For example, a file holding only "a=1", with no section, is refused here. Clearing the
        // text and m_readWhole makes a later save refuse as well.
        setText(QString());
        m_readWhole = false;
        return Rezultat<>::Blad(
            QStringLiteral("Nie można odczytać pliku %1: plik nie zawiera ustawień w znanym formacie.").arg(m_path));
    }
    return {};
}

Rezultat<QByteArray> IniFile::readBytes() const
{
    // Opened here rather than by QFile, whose reasons are English: the system's own is kept.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    // A missing file is no error: it reads as empty bytes, which loadFrom turns into an empty
    // document.
    if (fd < 0 && errno == ENOENT) {
        return QByteArray();
    }
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // errno is saved before close, which may change it. AutoCloseHandle hands fd to the QFile
        // only when its open succeeds, so a failed open closes fd here.
        const int reason = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return Rezultat<QByteArray>::Blad(
            QStringLiteral("Nie można odczytać pliku %1: %2").arg(m_path, BladSystemu::opis(reason)));
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Rezultat<QByteArray>::Blad(
            QStringLiteral("Nie można odczytać pliku %1: %2").arg(m_path, BladSystemu::opis(errno)));
    }
    return content;
}

Rezultat<> IniFile::save(AtomicFile::Mode mode) const
{
    // This refuses whenever the load could not decode every byte or found no known format, so such
    // a file stays as it was.
    if (!m_readWhole) {
        return Rezultat<>::Blad(
            QStringLiteral("Plik %1 zawiera znaki, których nie można odczytać, więc pozostawiono go bez zmian.")
                .arg(m_path));
    }
    return AtomicFile::write(m_path, bytes(), mode);
}

QByteArray IniFile::bytes() const
{
    // A file read as UTF-16 goes back with its own mark and byte order; every other file goes
    // through encode.
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return kUtf16LEBom + QStringEncoder(QStringEncoder::Utf16LE).encode(text());
    case Encoding::Utf16BE:
        return kUtf16BEBom + QStringEncoder(QStringEncoder::Utf16BE).encode(text());
    case Encoding::Default:
        break;
    }
    return encode(text());
}

QByteArray IniFile::encode(const QString &text)
{
    // For example, "zażółć" fits and is written as cp1250, while text holding "中" is written as
    // UTF-8 after its mark.
    if (Cp1250::fits(text)) {
        QByteArray bytes = Cp1250::encode(text);
        // cp1250 text that begins like a byte-order mark would be read back in another encoding.
        if (!startsWithMark(bytes)) {
            return bytes;
        }
    }
    return kUtf8Bom + text.toUtf8();
}

IniFile::Encoding IniFile::encodingOf(const QByteArray &bytes)
{
    // Only the UTF-16 marks count here. A UTF-8 mark gives Default, which decode still reads as
    // UTF-8 and bytes() writes through encode.
    if (bytes.startsWith(kUtf16LEBom)) {
        return Encoding::Utf16LE;
    }
    if (bytes.startsWith(kUtf16BEBom)) {
        return Encoding::Utf16BE;
    }
    return Encoding::Default;
}

QString IniFile::decode(const QByteArray &bytes, bool *whole)
{
    if (whole) {
        *whole = true;
    }
    QString text;
    switch (encodingOf(bytes)) {
    case Encoding::Utf16LE:
        text = decodeWith(QStringDecoder::Utf16LE, bytes.mid(kUtf16LEBom.size()), whole);
        break;
    case Encoding::Utf16BE:
        text = decodeWith(QStringDecoder::Utf16BE, bytes.mid(kUtf16BEBom.size()), whole);
        break;
    case Encoding::Default:
        // Without any mark the bytes are read as cp1250, which never leaves whole false.
        text = bytes.startsWith(kUtf8Bom) ? decodeWith(QStringDecoder::Utf8, bytes.mid(kUtf8Bom.size()), whole)
                                          : Cp1250::decode(bytes);
        break;
    }
    // Editors that add a mark to a file that already has one leave several; all go.
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar(kBom)) {
        ++marks;
    }
    return text.mid(marks);
}

void IniFile::setText(const QString &text)
{
    m_sections.clear();
    // The first, unnamed section holds the lines before any header, so a key above every header
    // stays where it was.
    m_sections.append(Section{});
    QString normalized = text;
    // Only CRLF pairs are joined; a lone CR stays inside its row.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList rows = normalized.split(QLatin1Char('\n'));
    // The final newline leaves an empty last row, which is dropped so that text() adds no blank
    // line: "[a]\r\nx=1\r\n" gives the rows "[a]" and "x=1".
    if (!rows.isEmpty() && rows.last().isEmpty()) {
        rows.removeLast();
    }
    for (const QString &row : rows) {
        const QString trimmed = trimmedName(row);
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // The name inside the brackets is trimmed too, so "[ Main ]" names the section "Main",
            // and its header is written back as "[Main]".
            m_sections.append(Section{trimmedName(trimmed.mid(1, trimmed.size() - 2)), {}});
            continue;
        }
        Line line{row, {}, {}};
        const qsizetype eq = row.indexOf(QLatin1Char('='));
        // eq > 0 keeps a line that starts with "=" as raw text, and the same holds for a ";"
        // comment that contains "=". For example, "  Port = 80 " gives the key "Port" and the
        // value "80".
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = trimmedName(row.left(eq));
            line.value = row.mid(eq + 1).trimmed();
        }
        m_sections.last().lines.append(line);
    }
    reindex();
}

void IniFile::reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const QString key = caseKey(m_sections.at(i).name);
        // A later section of the same name stays hidden behind the first.
        if (!key.isEmpty() && !m_index.contains(key)) {
            m_index.insert(key, i);
        }
    }
}

QString IniFile::text() const
{
    QString out;
    for (const Section &section : m_sections) {
        // The unnamed section writes no header. Each keyed line is rebuilt from its key and value,
        // losing its original spacing, and every line ends with CRLF.
        if (!section.name.isEmpty()) {
            out += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        }
        for (const Line &line : section.lines) {
            out += (line.key.isEmpty() ? line.raw : line.key + QLatin1Char('=') + line.value) + QStringLiteral("\r\n");
        }
    }
    return out;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = m_index.constFind(caseKey(name));
    return found == m_index.constEnd() ? nullptr : &m_sections.at(found.value());
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findKey(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found) {
        return nullptr;
    }
    for (const Line &line : found->lines) {
        // The first matching key wins; a later duplicate stays in the file but is never read or
        // updated.
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            return &line;
        }
    }
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = findKey(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = findKey(section, key);
    if (!line) {
        return defaultValue;
    }
    bool ok = false;
    const QString value = line->value.trimmed();
    // A "0x" prefix reads the rest as hex: "0x1F" gives 31 and "-5" gives -5, while "abc" or a
    // bare "0x" gives the default.
    const int number =
        value.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? value.mid(2).toInt(&ok, 16) : value.toInt(&ok);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any integer other than zero is true: "2" is true and "0" is false, while "yes" or a missing
    // key gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &sectionName, const QString &keyName, const QString &text)
{
    const QString section = oneLine(sectionName);
    const QString key = oneLine(keyName);
    const QString value = oneLine(text);
    Section *found = findSection(section);
    if (!found) {
        m_sections.append(Section{section, {}});
        // Only a named section enters m_index. Since it is appended last, its position is the last
        // index of the list, so no reindex is needed.
        if (!section.isEmpty()) {
            m_index.insert(caseKey(section), m_sections.size() - 1);
        }
        found = &m_sections.last();
    }
    for (Line &line : found->lines) {
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            // An existing key keeps its place and its spelling; only its value changes.
            line.value = value;
            return;
        }
    }
    // New keys go after the last key of the section, before trailing blank lines.
    qsizetype at = found->lines.size();
    // For the lines "a=1", "", "" the new key goes in at 1, right after "a=1". A keyed line always
    // stops the walk, because its key is not empty.
    while (at > 0 && found->lines.at(at - 1).key.isEmpty() && found->lines.at(at - 1).raw.trimmed().isEmpty()) {
        --at;
    }
    found->lines.insert(at, Line{QString(), key, value});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    // Names come in file order, including later duplicates that lookups never reach.
    QStringList names;
    for (const Section &section : m_sections) {
        if (!section.name.isEmpty()) {
            names.append(section.name);
        }
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *found = findSection(section)) {
        for (const Line &line : found->lines) {
            if (!line.key.isEmpty()) {
                names.append(line.key);
            }
        }
    }
    return names;
}

QList<QPair<QString, QString>> IniFile::entries(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    if (const Section *found = findSection(section)) {
        for (const Line &line : found->lines) {
            if (!line.key.isEmpty()) {
                out.append({line.key, line.value});
            }
        }
    }
    return out;
}

void IniFile::eraseSection(const QString &section)
{
    // Every section of this name is removed, hidden duplicates included. Positions shift, so
    // m_index is rebuilt.
    m_sections.erase(std::remove_if(m_sections.begin(),
                                    m_sections.end(),
                                    [&](const Section &s) {
                                        return !s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0;
                                    }),
                     m_sections.end());
    reindex();
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *found = findSection(section)) {
        // Every line with this key is removed, but only in the first section of the name, the one
        // m_index points to.
        found->lines.erase(std::remove_if(found->lines.begin(),
                                          found->lines.end(),
                                          [&](const Line &line) {
                                              return !line.key.isEmpty()
                                                     && line.key.compare(key, Qt::CaseInsensitive) == 0;
                                          }),
                           found->lines.end());
    }
}
