/*
 * Fills "@@name@@" placeholders in the held text: values are escaped before replacement, while
 * template fragments go in exactly as given.
 */
#include "sender/TekstDokumentu.h"

void TekstDokumentu::wstawKawalek(const QString &name, const QString &fragment)
{
    // Every occurrence is replaced; a name without a matching placeholder leaves the text
    // unchanged.
    m_text.replace(QStringLiteral("@@") + name + QStringLiteral("@@"), fragment);
}

void TekstDokumentu::wstawWartosc(const QString &name, const QString &value)
{
    wstawKawalek(name, escape(value));
}

QString TekstDokumentu::escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&apos;");
            break;
        // Escaping "@" keeps a value from forming a placeholder of a later step, e.g. "a@@b"
        // becomes "a&#64;&#64;b".
        case '@':
            out += QStringLiteral("&#64;");
            break;
        default:
            out += ch;
            break;
        }
    }
    return out;
}
