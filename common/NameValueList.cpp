/*
 * Keeps the lines as a plain QStringList, so their order, duplicates and lines without '=' all
 * survive unchanged. Lookups scan from the top through indexOf, comparing the part before the
 * first '=' without case. setText splits on LF after turning CR LF into LF, and text() puts
 * lineEnd after every line, the last included.
 */
#include "common/NameValueList.h"

NameValueList::NameValueList(const QString &text)
{
    setText(text);
}

NameValueList NameValueList::fromLines(const QStringList &lines)
{
    NameValueList list;
    list.m_lines = lines;
    return list;
}

void NameValueList::setText(const QString &text)
{
    QString normalized = text;
    // A lone CR is not a line end and stays inside its line.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = normalized.split(QLatin1Char('\n'));
    // A trailing line end does not make an extra empty line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) {
        m_lines.removeLast();
    }
}

QString NameValueList::text(const QString &lineEnd) const
{
    QString out;
    for (const QString &line : m_lines) {
        out += line;
        out += lineEnd;
    }
    return out;
}

QString NameValueList::nameOf(const QString &line)
{
    // Only the first '=' splits, so "a=b=c" gives name "a" and value "b=c"; a line without '=' has
    // neither.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString NameValueList::valueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

qsizetype NameValueList::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The name is not trimmed: " a=1" does not match "a".
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString NameValueList::value(const QString &name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : valueOf(m_lines.at(i));
}

bool NameValueList::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

void NameValueList::setValue(const QString &name, const QString &value)
{
    const qsizetype i = indexOf(name);
    // Only the first matching line is removed; a later duplicate then becomes the match.
    if (value.isEmpty()) {
        if (i >= 0) {
            m_lines.removeAt(i);
        }
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    // The line keeps its position but takes the name's case as passed in.
    if (i >= 0) {
        m_lines[i] = line;
    } else {
        m_lines.append(line);
    }
}

void NameValueList::append(const QString &name, const QString &value)
{
    m_lines.append(name + QLatin1Char('=') + value);
}

void NameValueList::appendLine(const QString &line)
{
    m_lines.append(line);
}
