#include "data/CzytanieXml.h"

#include "common/Cp1250.h"
#include "common/OdczytPliku.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace CzytanieXml {

namespace {

// Where the text from p on reaches its closing text; the end when it never does.
const char *za(const char *p, const char *koniec, std::string_view zamkniecie)
{
    const char *z = std::search(p, koniec, zamkniecie.begin(), zamkniecie.end());
    return z == koniec ? koniec : z + zamkniecie.size();
}

// Where the quoted value that starts at p ends (just after its closing quote); null when unclosed.
const char *zaCytatem(const char *p, const char *koniec)
{
    const void *zamkniecie = std::memchr(p + 1, *p, size_t(koniec - p - 1));
    return zamkniecie ? static_cast<const char *>(zamkniecie) + 1 : nullptr;
}

// Where a declaration that starts at p (just after its "<!") ends: at its ">" or, inside a
// DOCTYPE with an internal subset, at the next markup, which the scan then reads on its own.
const char *zaDeklaracja(const char *p, const char *koniec)
{
    while (p < koniec && *p != '>' && *p != '<') {
        if (*p == '"' || *p == '\'') {
            p = zaCytatem(p, koniec);
            if (!p)
                return koniec;
        } else {
            ++p;
        }
    }
    return p < koniec && *p == '>' ? p + 1 : p;
}

// Which limit of the tags a text goes past.
enum class Przekroczenie { Brak, Atrybuty, Zaglebienie, DeklaracjaAtrybutow, OgraniczenieLibxml };

// One pass over the bytes: each "=" outside the quoted values of a tag starts an attribute, each
// start tag not closed by "/>" opens a level that its end tag closes.
Przekroczenie skanuj(const QByteArray &tekst, int limitAtrybutow, int limitZaglebienia)
{
    const char *p = tekst.constData();
    const char *const koniec = p + tekst.size();
    int poziom = 0;
    while ((p = static_cast<const char *>(std::memchr(p, '<', size_t(koniec - p)))) != nullptr) {
        ++p;
        const std::string_view reszta(p, size_t(koniec - p));
        if (reszta.starts_with("!--")) {
            p = za(p + 3, koniec, "-->");
        } else if (reszta.starts_with("![CDATA[")) {
            p = za(p + 8, koniec, "]]>");
        } else if (reszta.starts_with("?")) {
            p = za(p + 1, koniec, "?>");
        } else if (reszta.starts_with("!")) {
            p = zaDeklaracja(p + 1, koniec);
        } else {
            const bool koncowy = reszta.starts_with("/");
            int atrybuty = 0;
            while (p < koniec && *p != '>') {
                if (*p == '"' || *p == '\'') {
                    p = zaCytatem(p, koniec);
                    if (!p)
                        return Przekroczenie::Brak;
                } else if (*p++ == '=' && ++atrybuty > limitAtrybutow) {
                    return Przekroczenie::Atrybuty;
                }
            }
            if (koncowy)
                --poziom;
            else if (p < koniec && p[-1] != '/' && ++poziom > limitZaglebienia)
                return Przekroczenie::Zaglebienie;
        }
    }
    return Przekroczenie::Brak;
}

// "Plik <path> nie został wczytany: <reason>".
Rezultat<Dokument> odmowaWczytania(const QString &plik, const QString &powod)
{
    return Rezultat<Dokument>::Blad(
        QStringLiteral("Plik %1 nie został wczytany: %2").arg(QDir::toNativeSeparators(plik), powod));
}

Rezultat<Dokument> kodowanieOdrzucone(const QString &plik, const QString &kodowanie)
{
    return odmowaWczytania(plik,
                           QStringLiteral("kodowanie %1 nie jest obsługiwane (obsługiwane są UTF-8, UTF-16, "
                                          "windows-1250 i ISO-8859-2).")
                               .arg(kodowanie));
}

// The encoding the XML declaration of a text in an ASCII-compatible encoding names; "" without one.
QString zadeklarowaneKodowanie(const QByteArray &dane)
{
    QByteArray poczatek = dane.left(1024);
    if (poczatek.startsWith("\xEF\xBB\xBF"))
        poczatek.remove(0, 3);
    if (!poczatek.startsWith("<?xml"))
        return QString();
    const qsizetype koniec = poczatek.indexOf("?>");
    static const QRegularExpression wzor(QStringLiteral(R"(\sencoding\s*=\s*(["'])([^"'<>]*)\1)"));
    const QRegularExpressionMatch dopasowanie = wzor.match(QString::fromLatin1(poczatek.left(koniec)));
    return dopasowanie.hasMatch() ? dopasowanie.captured(2) : QString();
}

// The text as UTF-8, or the refusal of an encoding the files read here never use. UTF-16 is told by
// the first bytes; an ASCII-compatible text by its declaration (UTF-8 without one).
Rezultat<QByteArray> jakoUtf8(const QByteArray &dane, const QString &plik)
{
    const auto odrzuc = [&](const QString &kodowanie) {
        return Rezultat<QByteArray>::Blad(kodowanieOdrzucone(plik, kodowanie).blad());
    };
    const auto zdekodowany = [&](QStringDecoder dekoder) { return QString(dekoder(dane)).toUtf8(); };
    const auto *poczatek = reinterpret_cast<const unsigned char *>(dane.constData());
    const xmlCharEncoding wykryte = dane.size() >= 4 ? xmlDetectCharEncoding(poczatek, 4) : XML_CHAR_ENCODING_NONE;
    switch (wykryte) {
    case XML_CHAR_ENCODING_UTF8:
    case XML_CHAR_ENCODING_NONE:
        break;
    case XML_CHAR_ENCODING_UTF16LE:
        return zdekodowany(QStringDecoder(QStringDecoder::Utf16LE));
    case XML_CHAR_ENCODING_UTF16BE:
        return zdekodowany(QStringDecoder(QStringDecoder::Utf16BE));
    case XML_CHAR_ENCODING_EBCDIC: {
        // The declaration read through the commonest EBCDIC page names the variant.
        QStringDecoder ebcdic("IBM037");
        const QString nazwa =
            ebcdic.isValid() ? zadeklarowaneKodowanie(QString(ebcdic(dane.left(1024))).toLatin1()) : QString();
        return odrzuc(nazwa.isEmpty() ? QStringLiteral("EBCDIC") : nazwa + QStringLiteral(" (EBCDIC)"));
    }
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
        return odrzuc(QStringLiteral("UTF-32"));
    default:
        return odrzuc(QStringLiteral("UCS-4"));
    }
    const QString kodowanie = zadeklarowaneKodowanie(dane);
    const QString nazwa = kodowanie.toUpper();
    // A UTF-16 label on bytes that are not is left to the parser, which reads them as they are.
    if (nazwa.isEmpty() || nazwa == QLatin1String("UTF-8") || nazwa == QLatin1String("UTF8")
        || nazwa == QLatin1String("UTF-16"))
        return dane;
    if (nazwa == QLatin1String("WINDOWS-1250") || nazwa == QLatin1String("CP1250"))
        return Cp1250::decode(dane).toUtf8();
    if (nazwa == QLatin1String("ISO-8859-2")) {
        QStringDecoder dekoder("ISO-8859-2");
        if (dekoder.isValid())
            return zdekodowany(std::move(dekoder));
    }
    return odrzuc(kodowanie);
}

// What the parser's hooks count: the attributes the DTD declares per element, the first limit a
// declaration went past and the first error libxml2 told.
struct Straz {
    QHash<QByteArray, int> zadeklarowane;
    Przekroczenie odrzucony = Przekroczenie::Brak;
    QByteArray element;
    int pierwszyBlad = XML_ERR_OK;
    QString opisBledu;
};

Straz &straz(void *kontekst)
{
    return *static_cast<Straz *>(static_cast<xmlParserCtxtPtr>(kontekst)->_private);
}

void zatrzymaj(void *kontekst, Przekroczenie powod)
{
    straz(kontekst).odrzucony = powod;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(kontekst));
}

// The attributes the DTD declares for an element count as its own: those with a default are added
// to every tag of it.
void deklaracjaAtrybutu(void *kontekst, const xmlChar *element, const xmlChar *nazwa, int typ, int domyslny,
                        const xmlChar *wartosc, xmlEnumerationPtr lista)
{
    const QByteArray klucz(reinterpret_cast<const char *>(element));
    if (++straz(kontekst).zadeklarowane[klucz] > MaksAtrybutow) {
        xmlFreeEnumeration(lista);
        straz(kontekst).element = klucz;
        zatrzymaj(kontekst, Przekroczenie::DeklaracjaAtrybutow);
        return;
    }
    xmlSAX2AttributeDecl(kontekst, element, nazwa, typ, domyslny, wartosc, lista);
}

// The text of an internal entity is parsed when it is first named, tags and all.
void deklaracjaEncji(void *kontekst, const xmlChar *nazwa, int typ, const xmlChar *publiczny, const xmlChar *systemowy,
                     xmlChar *tresc)
{
    if (tresc) {
        const auto *tekst = reinterpret_cast<const char *>(tresc);
        const Przekroczenie powod =
            skanuj(QByteArray::fromRawData(tekst, qsizetype(std::strlen(tekst))), MaksAtrybutow, MaksZaglebienie);
        if (powod != Przekroczenie::Brak) {
            zatrzymaj(kontekst, powod);
            return;
        }
    }
    xmlSAX2EntityDecl(kontekst, nazwa, typ, publiczny, systemowy, tresc);
}

// The first error is the one that tells why: later ones follow from it.
void pierwszyBladParsera(void *kontekst, xmlErrorPtr blad)
{
    Straz &s = straz(kontekst);
    if (s.pierwszyBlad == XML_ERR_OK && blad) {
        s.pierwszyBlad = blad->code;
        s.opisBledu = QString::fromUtf8(blad->message ? blad->message : "").trimmed();
    }
}

// Errors that come from libxml2's own limits (its lookahead, depth, memory, name length), not from
// the file's form.
bool ograniczenieLibxml(int kod)
{
    return kod == XML_ERR_INTERNAL_ERROR || kod == XML_ERR_NO_MEMORY || kod == XML_ERR_NAME_TOO_LONG;
}

Rezultat<Dokument> odmowa(const QString &plik, const Straz &s)
{
    switch (s.odrzucony) {
    case Przekroczenie::Zaglebienie:
        return odmowaWczytania(
            plik, QStringLiteral("znaczniki są zagnieżdżone głębiej niż %1 poziomów.").arg(MaksZaglebienie));
    case Przekroczenie::DeklaracjaAtrybutow: {
        QString element = QString::fromUtf8(s.element);
        if (element.size() > 60)
            element = element.left(60) + QChar(0x2026);
        return odmowaWczytania(
            plik,
            QStringLiteral("deklaracja atrybutów w DTD podaje dla znacznika %1 więcej niż %2 atrybutów.")
                .arg(element)
                .arg(MaksAtrybutow));
    }
    case Przekroczenie::OgraniczenieLibxml:
        return odmowaWczytania(plik,
                               QStringLiteral("plik przekracza ograniczenia czytnika XML (%1).").arg(s.opisBledu));
    case Przekroczenie::Atrybuty:
    case Przekroczenie::Brak:
        break;
    }
    return odmowaWczytania(plik, QStringLiteral("znacznik ma więcej niż %1 atrybutów.").arg(MaksAtrybutow));
}

// The text handed to libxml2 piece by piece, as a file is: a text in memory of more than ten
// megabytes would otherwise trip its lookahead limit near the end.
struct ZrodloTekstu {
    const QByteArray &tekst;
    qsizetype pozycja = 0;
};

int czytajKawalekTekstu(void *kontekst, char *bufor, int dlugosc)
{
    auto *zrodlo = static_cast<ZrodloTekstu *>(kontekst);
    const qsizetype ile = std::min<qsizetype>(dlugosc, zrodlo->tekst.size() - zrodlo->pozycja);
    std::memcpy(bufor, zrodlo->tekst.constData() + zrodlo->pozycja, size_t(ile));
    zrodlo->pozycja += ile;
    return int(ile);
}

} // namespace

bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit)
{
    return skanuj(tekst, limit, INT_MAX) == Przekroczenie::Atrybuty;
}

Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik)
{
    if (dane.size() > MaksRozmiar)
        return Rezultat<Dokument>::Blad(OdczytPliku::ZaDuzy(plik, dane.size(), MaksRozmiar));
    const Rezultat<QByteArray> tekst = jakoUtf8(dane, plik);
    if (!tekst)
        return Rezultat<Dokument>::Blad(tekst.blad());
    Straz s;
    s.odrzucony = skanuj(*tekst, MaksAtrybutow, MaksZaglebienie);
    if (s.odrzucony != Przekroczenie::Brak)
        return odmowa(plik, s);
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> kontekst(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!kontekst)
        return Dokument();
    kontekst->_private = &s;
    kontekst->sax->attributeDecl = deklaracjaAtrybutu;
    kontekst->sax->entityDecl = deklaracjaEncji;
    kontekst->sax->serror = pierwszyBladParsera;
    // No network, no DTD loading, no entity substitution; errors are not printed. The text is
    // UTF-8 now, whatever its declaration says.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    ZrodloTekstu zrodlo{*tekst};
    Dokument dokument(xmlCtxtReadIO(kontekst.get(), czytajKawalekTekstu, nullptr, &zrodlo, nullptr, "UTF-8", opcje));
    if (s.odrzucony != Przekroczenie::Brak)
        return odmowa(plik, s);
    if (!dokument && ograniczenieLibxml(s.pierwszyBlad)) {
        s.odrzucony = Przekroczenie::OgraniczenieLibxml;
        return odmowa(plik, s);
    }
    return dokument;
}

Rezultat<Dokument> WczytajPlik(const QString &plik)
{
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(plik, MaksRozmiar);
    if (!dane)
        return Rezultat<Dokument>::Blad(dane.blad());
    return Wczytaj(*dane, plik);
}

} // namespace CzytanieXml
