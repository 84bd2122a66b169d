/*
 * Turns a Base64 start argument into a patient's data: DekodujBase64 gives the bytes, Linie reads
 * them as cp1250 lines, and the constructor keeps those lines as a Name=Value list. Every reader
 * goes through Wartosc, so each key's value has control characters removed before AUTO,
 * SKIEROWANIE or the patient fields are judged.
 */
#include "issuing/DaneZdalne.h"

#include "common/Cp1250.h"
#include "common/Przytnij.h"

#include <QRegularExpression>

namespace {

// '=' also gives 0, so a padding character adds only zero bits to its group.
int wartoscZnaku(QChar z)
{
    const ushort c = z.unicode();
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

} // namespace

QByteArray DaneZdalne::DekodujBase64(const QString &argument)
{
    QByteArray wynik;
    // Each group packs four 6-bit values into 24 bits. "TWE=" gives 19, 22, 4 and 0, which is
    // 0x4D6100; the '=' in the last place keeps only 0x4D and 0x61.
    for (qsizetype i = 0; i + 4 <= argument.size(); i += 4) {
        const QStringView grupa = QStringView(argument).mid(i, 4);
        quint32 bity = 0;
        for (int j = 0; j < 4; ++j)
            bity = (bity << 6) | wartoscZnaku(grupa.at(j));
        wynik.append(char(bity >> 16));
        if (grupa.at(2) != QLatin1Char('='))
            wynik.append(char((bity >> 8) & 0xff));
        // A group ending in "==" fails both tests and yields one byte.
        if (grupa.at(2) != QLatin1Char('=') && grupa.at(3) != QLatin1Char('='))
            wynik.append(char(bity & 0xff));
    }
    return wynik;
}

QStringList DaneZdalne::Linie(const QByteArray &bajty)
{
    // "\r\n" is tried first, so a CRLF is one break and not an empty line between two breaks.
    static const QRegularExpression koniecLinii(QStringLiteral("\r\n|\r|\n"));
    return Cp1250::decode(bajty).split(koniecLinii);
}

DaneZdalne::DaneZdalne(const QStringList &linie)
    : lista_(NameValueList::fromLines(linie))
{}

QString DaneZdalne::Wartosc(const QString &klucz) const
{
    QString wartosc = lista_.value(klucz);
    wartosc.removeIf([](QChar z) { return z.category() == QChar::Other_Control; });
    return wartosc;
}

QString DaneZdalne::Plec(const QString &wartosc)
{
    if (wartosc == QLatin1String("K"))
        return QStringLiteral("F");
    if (wartosc == QLatin1String("M"))
        return QStringLiteral("M");
    return QString();
}

int DaneZdalne::TypDokumentu(const QString &wartosc)
{
    bool ok = false;
    const int typ = Teksty::Przytnij(wartosc).toInt(&ok);
    // " 3 " is trimmed and gives 3; "x" or "" gives 0.
    return ok ? typ : 0;
}

bool DaneZdalne::Auto() const
{
    const QString tryb = Wartosc(QStringLiteral("AUTO"));
    return tryb == QLatin1String("10") || tryb == QLatin1String("20");
}

bool DaneZdalne::Drukuj() const
{
    // "10" also satisfies Auto, so printing always comes with the copy.
    return Wartosc(QStringLiteral("AUTO")) == QLatin1String("10");
}

bool DaneZdalne::TylkoSkierowania() const
{
    return Wartosc(QStringLiteral("SKIEROWANIE")) == QLatin1String("Tak");
}

void DaneZdalne::WypelnijPacjenta(_PacjentInfo &p) const
{
    // Blanks around another program's values are no part of them: "Warszawa " is no move.
    const auto wartosc = [this](const char *klucz) { return Teksty::Przytnij(Wartosc(QLatin1String(klucz))); };
    // Cleared first, so a key that is missing leaves its field reset and not the previous
    // patient's value.
    p.Wyczysc();
    p.pesel = wartosc("PESEL");
    p.imie = wartosc("IMIE");
    p.nazwisko = wartosc("NAZ");
    p.miejscowosc = wartosc("MSC");
    p.ulica = wartosc("UL");
    p.numerDomu = wartosc("ULNRDOMU");
    p.plec = Plec(wartosc("PLEC"));
    p.data_ur = wartosc("UR");
    p.telefon = wartosc("TEL");
    p.oddzialNFZ = wartosc("NFZ");
    p.kod = wartosc("KOD");
    p.inny_dokument_typ = TypDokumentu(wartosc("INNYDOK_TYP"));
    p.inny_dokument_panstwo = wartosc("INNYDOK_PANSTWO");
    p.inny_dokument_numer = wartosc("INNYDOK_NUMER");
}
