#pragma once

#include <QString>

// A document being filled: placeholders "@@name@@" are replaced step by step. Values are escaped for
// XML on the way in; only template fragments go in raw.
class TekstDokumentu
{
public:
    explicit TekstDokumentu(QString text = {})
        : m_text(std::move(text))
    {}

    // Every occurrence of "@@name@@" becomes the markup `fragment` as it stands.
    void wstawKawalek(const QString &name, const QString &fragment);
    // Every occurrence of "@@name@@" becomes `value`, escaped.
    void wstawWartosc(const QString &name, const QString &value);

    const QString &tekst() const { return m_text; }
    QString &tekst() { return m_text; }

    // Escapes the XML specials and "@" (so a value can never form a placeholder of a later step).
    static QString escape(const QString &value);

private:
    QString m_text;
};
