#include "common/IniFile.h"

#include "common/AtomicFile.h"
#include "common/Cp1250.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{}

bool IniFile::load(QString *error)
{
    m_sections.clear();
    QFile file(m_path);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QStringLiteral("Nie można odczytać pliku %1: %2").arg(m_path, file.errorString());
        }
        return false;
    }
    setText(decode(file.readAll()));
    return true;
}

bool IniFile::save(QString *error) const
{
    return AtomicFile::write(m_path, bytes(), AtomicFile::Mode::Normal, error);
}

QByteArray IniFile::bytes() const
{
    return encode(text());
}

QByteArray IniFile::encode(const QString &text)
{
    if (Cp1250::fits(text)) {
        return Cp1250::encode(text);
    }
    return kUtf8Bom + text.toUtf8();
}

QString IniFile::decode(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Bom)) {
        // A second mark after the first one is text and stays.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(bytes.mid(kUtf8Bom.size()));
    }
    return Cp1250::decode(bytes);
}

void IniFile::setText(const QString &text)
{
    m_sections.clear();
    m_sections.append(Section{});
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList rows = normalized.split(QLatin1Char('\n'));
    if (!rows.isEmpty() && rows.last().isEmpty()) {
        rows.removeLast();
    }
    for (const QString &row : rows) {
        const QString trimmed = row.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_sections.append(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        Line line{row, {}, {}};
        const qsizetype eq = row.indexOf(QLatin1Char('='));
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = row.left(eq).trimmed();
            line.value = row.mid(eq + 1).trimmed();
        }
        m_sections.last().lines.append(line);
    }
}

QString IniFile::text() const
{
    QString out;
    for (const Section &section : m_sections) {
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
    for (const Section &section : m_sections) {
        if (!section.name.isEmpty() && section.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &section;
        }
    }
    return nullptr;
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
    const int number =
        value.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? value.mid(2).toInt(&ok, 16) : value.toInt(&ok);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *found = findSection(section);
    if (!found) {
        m_sections.append(Section{section, {}});
        found = &m_sections.last();
    }
    for (Line &line : found->lines) {
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            line.value = value;
            return;
        }
    }
    // New keys go after the last key of the section, before trailing blank lines.
    qsizetype at = found->lines.size();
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
    m_sections.erase(std::remove_if(m_sections.begin(),
                                    m_sections.end(),
                                    [&](const Section &s) {
                                        return !s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0;
                                    }),
                     m_sections.end());
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *found = findSection(section)) {
        found->lines.erase(std::remove_if(found->lines.begin(),
                                          found->lines.end(),
                                          [&](const Line &line) {
                                              return !line.key.isEmpty()
                                                     && line.key.compare(key, Qt::CaseInsensitive) == 0;
                                          }),
                           found->lines.end());
    }
}
