/*
 * Converts between QString and cp1250 bytes. encode copies ASCII straight through and passes every
 * other character through its own encoder, so a failure spoils only that one character. decode
 * uses Qt's decoder, and fits checks that a text survives the round trip.
 */
#include "common/Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp1250 {

QByteArray encode(const QString &text)
{
    QStringEncoder encoder("windows-1250");
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that an unmappable one becomes "?" rather than the codec's SUB.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() < 0x80) {
            out.append(char(ch.unicode()));
            continue;
        }
        QString one(ch);
        // A surrogate pair is encoded as one character, so a character outside the BMP gives a
        // single "?" rather than two.
        if (ch.isHighSurrogate() && i + 1 < text.size()) {
            one.append(text.at(++i));
        }
        QStringEncoder single("windows-1250");
        const QByteArray bytes = single.encode(one);
        // An encoder error, a multi-byte result or the SUB byte all count as unmappable.
        if (single.hasError() || bytes.size() != 1 || bytes.at(0) == '\x1a') {
            out.append('?');
        } else {
            out.append(bytes);
        }
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

bool fits(const QString &text)
{
    // For example, "zażółć" fits, while "中" encodes to "?" and comes back as "?", so it does not;
    // a literal "?" still fits.
    return decode(encode(text)) == text;
}

} // namespace Cp1250
