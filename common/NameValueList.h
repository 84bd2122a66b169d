#pragma once

#include <QString>
#include <QStringList>

// A list of "Name=Value" lines, as the request and record texts use them: the first line
// whose name matches (without case) wins, a missing name reads "", and setting "" removes the line.
class NameValueList
{
public:
    NameValueList() = default;
    explicit NameValueList(const QString &text);

    static NameValueList fromLines(const QStringList &lines);

    // Accepts CR LF or LF line ends.
    void setText(const QString &text);
    QString text(const QString &lineEnd = QStringLiteral("\r\n")) const;

    QString value(const QString &name) const;
    bool contains(const QString &name) const;
    void setValue(const QString &name, const QString &value);
    // Appends a line without looking for an existing one (the request writer's "append").
    void append(const QString &name, const QString &value);
    void appendLine(const QString &line);

    const QStringList &lines() const { return m_lines; }
    qsizetype count() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear() { m_lines.clear(); }

    static QString nameOf(const QString &line);
    static QString valueOf(const QString &line);

private:
    qsizetype indexOf(const QString &name) const;

    QStringList m_lines;
};
