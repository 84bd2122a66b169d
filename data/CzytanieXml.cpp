#include "data/CzytanieXml.h"

#include <QDir>
#include <QHash>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/valid.h>

#include <algorithm>
#include <cstring>
#include <optional>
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

// Libxml2 reads UTF-16 and UTF-32 files too; their markup is scanned as UTF-8.
QByteArray jakoUtf8(const QByteArray &dane)
{
    if (dane.size() < 4)
        return dane;
    const auto *poczatek = reinterpret_cast<const unsigned char *>(dane.constData());
    std::optional<QStringDecoder::Encoding> kodowanie;
    switch (xmlDetectCharEncoding(poczatek, 4)) {
    case XML_CHAR_ENCODING_UTF16LE:
        kodowanie = QStringDecoder::Utf16LE;
        break;
    case XML_CHAR_ENCODING_UTF16BE:
        kodowanie = QStringDecoder::Utf16BE;
        break;
    case XML_CHAR_ENCODING_UCS4LE:
        kodowanie = QStringDecoder::Utf32LE;
        break;
    case XML_CHAR_ENCODING_UCS4BE:
        kodowanie = QStringDecoder::Utf32BE;
        break;
    default:
        return dane;
    }
    QStringDecoder dekoder(*kodowanie);
    const QString tekst = dekoder(dane);
    return tekst.toUtf8();
}

// What the parser's hooks count: the attributes the DTD declares per element, and whether a
// declaration went over the limit.
struct Straz {
    QHash<QByteArray, int> zadeklarowane;
    bool odrzucony = false;
};

Straz &straz(void *kontekst)
{
    return *static_cast<Straz *>(static_cast<xmlParserCtxtPtr>(kontekst)->_private);
}

void odrzuc(void *kontekst)
{
    straz(kontekst).odrzucony = true;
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
        odrzuc(kontekst);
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
        if (ZaDuzoAtrybutow(QByteArray::fromRawData(tekst, qsizetype(std::strlen(tekst))), MaksAtrybutow)) {
            odrzuc(kontekst);
            return;
        }
    }
    xmlSAX2EntityDecl(kontekst, nazwa, typ, publiczny, systemowy, tresc);
}

Rezultat<Dokument> odmowa(const QString &plik)
{
    return Rezultat<Dokument>::Blad(QStringLiteral("Plik %1 nie został wczytany: znacznik ma więcej niż %2 atrybutów.")
                                        .arg(QDir::toNativeSeparators(plik))
                                        .arg(MaksAtrybutow));
}

} // namespace

bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit)
{
    const char *p = tekst.constData();
    const char *const koniec = p + tekst.size();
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
            int atrybuty = 0;
            while (p < koniec && *p != '>') {
                if (*p == '"' || *p == '\'') {
                    p = zaCytatem(p, koniec);
                    if (!p)
                        return false;
                } else if (*p++ == '=' && ++atrybuty > limit) {
                    return true;
                }
            }
        }
    }
    return false;
}

Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik)
{
    if (ZaDuzoAtrybutow(jakoUtf8(dane), MaksAtrybutow))
        return odmowa(plik);
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> kontekst(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!kontekst)
        return Dokument();
    Straz s;
    kontekst->_private = &s;
    kontekst->sax->attributeDecl = deklaracjaAtrybutu;
    kontekst->sax->entityDecl = deklaracjaEncji;
    // No network, no DTD loading, no entity substitution; errors are not printed.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    Dokument dokument(xmlCtxtReadMemory(kontekst.get(), dane.constData(), int(dane.size()), nullptr, nullptr, opcje));
    if (s.odrzucony)
        return odmowa(plik);
    return dokument;
}

} // namespace CzytanieXml
