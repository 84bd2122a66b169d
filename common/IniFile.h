#pragma once

#include "common/AtomicFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// An INI file with the semantics the program's settings files have always had:
// section and key names compare without case, blanks around names and values are dropped and
// values are otherwise kept verbatim ("3,5" stays one value), unknown keys, comments and their
// order survive a rewrite, new keys go to the end of their section. The file is cp1250 with CR LF
// line ends; when a value does not fit cp1250 the whole file is UTF-8 with a byte-order mark, and
// a file with that mark is read as UTF-8. A file with a UTF-16 mark (either byte order) is read as
// UTF-16 and written back in it. Leading byte-order marks are dropped however many there are.
// Names and values never carry a line break into the file: each CR, LF or CR LF written becomes one
// space, so no value can start a section or key of its own. Blanks around lines and names include
// U+FEFF, for sections and keys alike. save() replaces the file atomically.
class IniFile
{
public:
    explicit IniFile(const QString &path = QString());

    // Reads the file; a missing file is an empty INI. Fails when the file exists but cannot be read,
    // or when it holds NUL characters or no section although it is not blank: such a file reads as
    // an empty one and save() refuses to replace it. A file whose characters do not all decode is
    // still read as far as it goes, but save() refuses to replace it as well.
    Rezultat<> load();
    // The same for bytes read elsewhere (by a reader that limits what it takes), as the file's content.
    Rezultat<> loadFrom(const QByteArray &content);
    // Writes the whole file atomically (temporary file beside it, then rename). Refuses, leaving the
    // file untouched, when load() could not decode all of it.
    Rezultat<> save(AtomicFile::Mode mode = AtomicFile::Mode::Normal) const;
    // False after load() met bytes that do not decode in the file's encoding.
    bool readWhole() const { return m_readWhole; }

    void setText(const QString &text);
    QString text() const;
    // The file's bytes as save() writes them.
    QByteArray bytes() const;

    // cp1250 when every character fits and the bytes do not begin like a byte-order mark,
    // otherwise UTF-8 after a byte-order mark.
    static QByteArray encode(const QString &text);
    // UTF-16 or UTF-8 after their byte-order mark, otherwise cp1250; every leading mark is dropped.
    // *whole tells whether every byte decoded.
    static QString decode(const QByteArray &bytes, bool *whole = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // "1"/"0" as written by writeBool; any other number counts as true, a non-number gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // Every key of the section with its value, in file order: one pass for a section of many keys.
    QList<QPair<QString, QString>> entries(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

private:
    // The file's bytes; none when there is no file.
    Rezultat<QByteArray> readBytes() const;

    struct Line {
        QString raw; // the line as read, for comments and blank lines
        QString key; // empty for non-key lines
        QString value;
    };
    struct Section {
        QString name; // empty for lines before the first section header
        QVector<Line> lines;
    };

    enum class Encoding { Default, Utf16LE, Utf16BE };

    static Encoding encodingOf(const QByteArray &bytes);
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    const Line *findKey(const QString &section, const QString &key) const;
    void reindex();

    QString m_path;
    QVector<Section> m_sections;
    // Position of the first section of each case-folded name, so that files with many sections
    // read in linear time.
    QHash<QString, qsizetype> m_index;
    Encoding m_encoding = Encoding::Default;
    bool m_readWhole = true;
};
