#pragma once

#include "common/NameValueList.h"
#include "data/PacjentInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The data of a "remote" start: the Base64 argument read as cp1250 Name=Value lines, and the
// keys the start uses.
class DaneZdalne
{
public:
    // Standard Base64 four characters at a time: characters after the last full group are
    // ignored, fewer than four decode to nothing, "=" shortens its group and any other character
    // outside the alphabet counts as zero bits.
    static QByteArray DekodujBase64(const QString &argument);
    // The decoded bytes as cp1250 text split at line breaks.
    static QStringList Linie(const QByteArray &bajty);

    explicit DaneZdalne(const QStringList &linie = {});

    // The first line of that name, letter case aside, with control characters removed; "" when
    // missing.
    QString Wartosc(const QString &klucz) const;

    // "K" gives "F", "M" gives "M", anything else (also lower case) nothing.
    static QString Plec(const QString &wartosc);
    // A whole number, else 0.
    static int TypDokumentu(const QString &wartosc);
    // AUTO "10" (copy and print) or "20" (copy and edit).
    bool Auto() const;
    bool Drukuj() const;
    bool TylkoSkierowania() const;

    // A reset patient with the values of the keys, trimmed of blanks and control characters.
    void WypelnijPacjenta(_PacjentInfo &pacjent) const;

private:
    NameValueList lista_;
};
