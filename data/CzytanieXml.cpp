#include "data/CzytanieXml.h"

#include "common/Cp1250.h"
#include "common/OdczytPliku.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/encoding.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CzytanieXml {

static_assert(MaksTekstu == XML_MAX_TEXT_LENGTH);

namespace {

// Where the text from p on reaches its closing text, the end when it never does; dlugosc gets the
// length of what lies before it.
const char *za(const char *p, const char *koniec, std::string_view zamkniecie, qsizetype &dlugosc)
{
    const char *z = std::search(p, koniec, zamkniecie.begin(), zamkniecie.end());
    dlugosc = z - p;
    return z == koniec ? koniec : z + zamkniecie.size();
}

// Where the quoted value that starts at p ends (just after its closing quote); null when unclosed.
const char *zaCytatem(const char *p, const char *koniec)
{
    const void *zamkniecie = std::memchr(p + 1, *p, size_t(koniec - p - 1));
    return zamkniecie ? static_cast<const char *>(zamkniecie) + 1 : nullptr;
}

// Where a declaration that starts at p (just after its "<!") ends: at its ">" or, inside a
// DOCTYPE with an internal subset, at the next markup, which the scan then reads on its own. With
// wartosci, each "(" and "|" outside its quoted values counts one more value of an enumeration.
const char *zaDeklaracja(const char *p, const char *koniec, qint64 *wartosci)
{
    while (p < koniec && *p != '>' && *p != '<') {
        if (*p == '"' || *p == '\'') {
            p = zaCytatem(p, koniec);
            if (!p)
                return koniec;
        } else {
            if (wartosci && (*p == '(' || *p == '|'))
                ++*wartosci;
            ++p;
        }
    }
    return p < koniec && *p == '>' ? p + 1 : p;
}

// Which limit a text goes past.
enum class Przekroczenie {
    Brak,
    Atrybuty,
    Zaglebienie,
    DlugiZnacznik,
    DlugaDeklaracja,
    DlugiKomentarz,
    DlugaSekcjaCdata,
    DlugaInstrukcja,
    DlugiTekst,
    DeklaracjaAtrybutow,
    Deklaracje,
    Wyliczenia,
    Encje,
    NieznanaEncja,
    EncjaZewnetrzna,
    PrzestrzenieNazw,
    BrakPamieci,
    OgraniczenieLibxml,
};

// Where a processing instruction that starts at p (just after its "<?") ends; dlugosc gets the
// length of what follows its target and blanks, which libxml2 bounds.
const char *zaInstrukcja(const char *p, const char *koniec, qsizetype &dlugosc)
{
    const auto odstep = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const char *dane = std::find_if(p, koniec, [&](char c) { return c == '?' || odstep(c); });
    return za(std::find_if_not(dane, koniec, odstep), koniec, "?>", dlugosc);
}

// One pass over the bytes: each "=" outside the quoted values of a tag starts an attribute, each
// start tag not closed by "/>" opens a level that its end tag closes. Comments, CDATA sections,
// processing instructions and text are measured against limitTekstu (libxml2's own bound), as are
// tags, declarations and blanks outside the root (its lookahead). With wartosci, the values the
// attribute list declarations enumerate are added to it.
Przekroczenie skanuj(const QByteArray &tekst, int limitAtrybutow, int limitZaglebienia, qint64 limitTekstu,
                     qint64 *wartosci = nullptr)
{
    const char *p = tekst.constData();
    const char *const koniec = p + tekst.size();
    int poziom = 0;
    qsizetype dlugosc = 0;
    while (p < koniec) {
        const char *poczatek = static_cast<const char *>(std::memchr(p, '<', size_t(koniec - p)));
        if ((poczatek ? poczatek : koniec) - p > limitTekstu)
            return Przekroczenie::DlugiTekst;
        if (!poczatek)
            break;
        p = poczatek + 1;
        const std::string_view reszta(p, size_t(koniec - p));
        if (reszta.starts_with("!--")) {
            p = za(p + 3, koniec, "-->", dlugosc);
            if (dlugosc > limitTekstu)
                return Przekroczenie::DlugiKomentarz;
        } else if (reszta.starts_with("![CDATA[")) {
            p = za(p + 8, koniec, "]]>", dlugosc);
            if (dlugosc > limitTekstu)
                return Przekroczenie::DlugaSekcjaCdata;
        } else if (reszta.starts_with("?")) {
            p = zaInstrukcja(p + 1, koniec, dlugosc);
            if (dlugosc > limitTekstu)
                return Przekroczenie::DlugaInstrukcja;
        } else if (reszta.starts_with("!")) {
            p = zaDeklaracja(p + 1, koniec, reszta.starts_with("!ATTLIST") ? wartosci : nullptr);
            if (p - poczatek > limitTekstu)
                return Przekroczenie::DlugaDeklaracja;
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
            if (p - poczatek >= limitTekstu)
                return Przekroczenie::DlugiZnacznik;
            if (koncowy)
                --poziom;
            else if (p < koniec && p[-1] != '/' && ++poziom > limitZaglebienia)
                return Przekroczenie::Zaglebienie;
            if (p < koniec)
                ++p;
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
    const QByteArray poczatek = dane.left(1024);
    if (!poczatek.startsWith("<?xml"))
        return QString();
    const qsizetype koniec = poczatek.indexOf("?>");
    static const QRegularExpression wzor(QStringLiteral(R"(\sencoding\s*=\s*(["'])([^"'<>]*)\1)"));
    const QRegularExpressionMatch dopasowanie = wzor.match(QString::fromLatin1(poczatek.left(koniec)));
    return dopasowanie.hasMatch() ? dopasowanie.captured(2) : QString();
}

// The encodings the files read here come in.
enum class Kodowanie { Utf8, Utf16, Cp1250, Iso88592 };

// Every name a declaration may give them (registered names and aliases, and the labels of the
// web and of iconv, such as XML can declare: a letter, then letters, digits, ".", "_" and "-"),
// compared ignoring case. US-ASCII is read as UTF-8, of which it is a part: a byte past 0x7F in a
// file so labelled is read as UTF-8 is.
constexpr struct {
    std::string_view nazwa;
    Kodowanie kodowanie;
} kNazwyKodowan[] = {
    {"utf-8", Kodowanie::Utf8},
    {"utf8", Kodowanie::Utf8},
    {"csutf8", Kodowanie::Utf8},
    {"unicode-1-1-utf-8", Kodowanie::Utf8},
    {"unicode11utf8", Kodowanie::Utf8},
    {"unicode20utf8", Kodowanie::Utf8},
    {"x-unicode20utf8", Kodowanie::Utf8},
    {"us-ascii", Kodowanie::Utf8},
    {"ascii", Kodowanie::Utf8},
    {"us", Kodowanie::Utf8},
    {"csascii", Kodowanie::Utf8},
    {"ansi_x3.4-1968", Kodowanie::Utf8},
    {"ansi_x3.4-1986", Kodowanie::Utf8},
    {"iso-ir-6", Kodowanie::Utf8},
    {"iso646-us", Kodowanie::Utf8},
    {"ibm367", Kodowanie::Utf8},
    {"cp367", Kodowanie::Utf8},
    {"utf-16", Kodowanie::Utf16},
    {"utf16", Kodowanie::Utf16},
    {"utf-16le", Kodowanie::Utf16},
    {"utf-16be", Kodowanie::Utf16},
    {"utf16le", Kodowanie::Utf16},
    {"utf16be", Kodowanie::Utf16},
    {"csutf16", Kodowanie::Utf16},
    {"csutf16le", Kodowanie::Utf16},
    {"csutf16be", Kodowanie::Utf16},
    {"iso-10646-ucs-2", Kodowanie::Utf16},
    {"ucs-2", Kodowanie::Utf16},
    {"csunicode", Kodowanie::Utf16},
    {"unicode", Kodowanie::Utf16},
    {"unicodefeff", Kodowanie::Utf16},
    {"unicodefffe", Kodowanie::Utf16},
    {"windows-1250", Kodowanie::Cp1250},
    {"cswindows1250", Kodowanie::Cp1250},
    {"cp1250", Kodowanie::Cp1250},
    {"x-cp1250", Kodowanie::Cp1250},
    {"ms-ee", Kodowanie::Cp1250},
    {"iso-8859-2", Kodowanie::Iso88592},
    {"iso_8859-2", Kodowanie::Iso88592},
    {"iso8859-2", Kodowanie::Iso88592},
    {"iso88592", Kodowanie::Iso88592},
    {"iso-ir-101", Kodowanie::Iso88592},
    {"latin2", Kodowanie::Iso88592},
    {"l2", Kodowanie::Iso88592},
    {"csisolatin2", Kodowanie::Iso88592},
    {"iso8859_2", Kodowanie::Iso88592},
};

std::optional<Kodowanie> kodowanieONazwie(const QString &nazwa)
{
    const QByteArray klucz = nazwa.toLatin1().toLower();
    for (const auto &k : kNazwyKodowan) {
        if (klucz == QByteArrayView(k.nazwa.data(), qsizetype(k.nazwa.size())))
            return k.kodowanie;
    }
    return std::nullopt;
}

// The text as UTF-8, or the refusal of an encoding the files read here never use. A UTF-8
// byte-order mark and the first bytes of UTF-16 tell the encoding whatever the declaration says;
// an ASCII-compatible text is read by its declaration (UTF-8 without one).
Rezultat<QByteArray> jakoUtf8(const QByteArray &dane, const QString &plik)
{
    const auto odrzuc = [&](const QString &kodowanie) {
        return Rezultat<QByteArray>::Blad(kodowanieOdrzucone(plik, kodowanie).blad());
    };
    const auto zdekodowany = [&](QStringDecoder dekoder) { return QString(dekoder(dane)).toUtf8(); };
    if (dane.startsWith("\xEF\xBB\xBF"))
        return dane.sliced(3);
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
    if (kodowanie.isEmpty())
        return dane;
    const std::optional<Kodowanie> znane = kodowanieONazwie(kodowanie);
    if (!znane)
        return odrzuc(kodowanie);
    switch (*znane) {
    case Kodowanie::Utf8:
    // A UTF-16 label on bytes that are not is left to the parser, which reads them as they are.
    case Kodowanie::Utf16:
        return dane;
    case Kodowanie::Cp1250:
        return Cp1250::decode(dane).toUtf8();
    case Kodowanie::Iso88592:
        break;
    }
    QStringDecoder dekoder("ISO-8859-2");
    if (!dekoder.isValid())
        return odrzuc(kodowanie);
    return zdekodowany(std::move(dekoder));
}

// What the parser's hooks count: the attributes the DTD declares per element, its declarations,
// comments and processing instructions in all and the values its attribute lists enumerate, what
// the references to entities met stand for, the namespaces each open tag declares, the first
// limit gone past with the element or entity it names, the first error libxml2 told and whether
// memory ran out.
struct Straz {
    QHash<QByteArray, int> zadeklarowane;
    int deklaracje = 0;
    qint64 wartosciWyliczen = 0;
    QHash<const xmlEntity *, qint64> rozwiniecia;
    qint64 rozwiniete = 0;
    std::vector<int> przestrzenie;
    int przestrzeniWZasiegu = 0;
    Przekroczenie odrzucony = Przekroczenie::Brak;
    QByteArray element;
    int pierwszyBlad = XML_ERR_OK;
    QString opisBledu;
    bool brakPamieci = false;
};

xmlParserCtxtPtr parser(void *kontekst)
{
    return static_cast<xmlParserCtxtPtr>(kontekst);
}

// The parser of an entity's text shares the document's.
Straz &straz(void *kontekst)
{
    return *static_cast<Straz *>(parser(kontekst)->_private);
}

// The first limit gone past is the one told; every parser that calls a hook after it stops too.
void zatrzymaj(void *kontekst, Przekroczenie powod)
{
    if (straz(kontekst).odrzucony == Przekroczenie::Brak)
        straz(kontekst).odrzucony = powod;
    xmlStopParser(parser(kontekst));
}

// Whether a limit was gone past already; the parser that asks stops too.
bool juzOdrzucony(void *kontekst)
{
    if (straz(kontekst).odrzucony == Przekroczenie::Brak)
        return false;
    xmlStopParser(parser(kontekst));
    return true;
}

// One more declaration, comment or processing instruction of the DTD; false when it goes past the
// limit, the parser stopped.
bool kolejnaDeklaracja(void *kontekst)
{
    if (juzOdrzucony(kontekst))
        return false;
    if (++straz(kontekst).deklaracje <= MaksDeklaracji)
        return true;
    zatrzymaj(kontekst, Przekroczenie::Deklaracje);
    return false;
}

// The attributes the DTD declares for an element count as its own: those with a default are added
// to every tag of it.
void deklaracjaAtrybutu(void *kontekst, const xmlChar *element, const xmlChar *nazwa, int typ, int domyslny,
                        const xmlChar *wartosc, xmlEnumerationPtr lista)
{
    const QByteArray klucz(reinterpret_cast<const char *>(element));
    if (!kolejnaDeklaracja(kontekst)) {
        xmlFreeEnumeration(lista);
        return;
    }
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
    if (!kolejnaDeklaracja(kontekst))
        return;
    if (tresc) {
        const auto *tekst = reinterpret_cast<const char *>(tresc);
        const Przekroczenie powod = skanuj(
            QByteArray::fromRawData(tekst, qsizetype(std::strlen(tekst))), MaksAtrybutow, MaksZaglebienie, MaksTekstu);
        if (powod != Przekroczenie::Brak) {
            zatrzymaj(kontekst, powod);
            return;
        }
    }
    xmlSAX2EntityDecl(kontekst, nazwa, typ, publiczny, systemowy, tresc);
}

void deklaracjaElementu(void *kontekst, const xmlChar *nazwa, int typ, xmlElementContentPtr tresc)
{
    if (kolejnaDeklaracja(kontekst))
        xmlSAX2ElementDecl(kontekst, nazwa, typ, tresc);
}

void deklaracjaNotacji(void *kontekst, const xmlChar *nazwa, const xmlChar *publiczny, const xmlChar *systemowy)
{
    if (kolejnaDeklaracja(kontekst))
        xmlSAX2NotationDecl(kontekst, nazwa, publiczny, systemowy);
}

void deklaracjaEncjiNieprzetwarzanej(void *kontekst, const xmlChar *nazwa, const xmlChar *publiczny,
                                     const xmlChar *systemowy, const xmlChar *notacja)
{
    if (kolejnaDeklaracja(kontekst))
        xmlSAX2UnparsedEntityDecl(kontekst, nazwa, publiczny, systemowy, notacja);
}

// Comments and processing instructions of the DTD count as its declarations do.
bool wDtd(void *kontekst)
{
    return parser(kontekst)->inSubset != 0;
}

void komentarz(void *kontekst, const xmlChar *tresc)
{
    if (!wDtd(kontekst) || kolejnaDeklaracja(kontekst))
        xmlSAX2Comment(kontekst, tresc);
}

void instrukcja(void *kontekst, const xmlChar *cel, const xmlChar *dane)
{
    if (!wDtd(kontekst) || kolejnaDeklaracja(kontekst))
        xmlSAX2ProcessingInstruction(kontekst, cel, dane);
}

// What a reference to an internal entity stands for: its text with each reference in it replaced,
// each reference counted as one more byte; past the limit, the limit and one. Worked out once per
// entity; a loop counts as past the limit.
qint64 rozwiniecie(Straz &s, xmlDocPtr dokument, xmlEntityPtr encja)
{
    constexpr qint64 ponad = MaksRozwinieciaEncji + 1;
    if (encja->etype != XML_INTERNAL_GENERAL_ENTITY || !encja->content)
        return 0;
    if (const auto znane = s.rozwiniecia.constFind(encja); znane != s.rozwiniecia.cend())
        return *znane;
    s.rozwiniecia.insert(encja, ponad);
    const std::string_view tekst(reinterpret_cast<const char *>(encja->content), size_t(encja->length));
    qint64 suma = 0;
    size_t p = 0;
    while (p < tekst.size() && suma < ponad) {
        const size_t odwolanie = tekst.find('&', p);
        const size_t srednik = odwolanie == std::string_view::npos ? odwolanie : tekst.find(';', odwolanie);
        if (srednik == std::string_view::npos) {
            suma += qint64(tekst.size() - p);
            break;
        }
        suma += qint64(odwolanie - p);
        const std::string nazwa(tekst.substr(odwolanie + 1, srednik - odwolanie - 1));
        const xmlEntityPtr wewnetrzna =
            tekst[odwolanie + 1] == '#' ? nullptr
                                        : xmlGetDocEntity(dokument, reinterpret_cast<const xmlChar *>(nazwa.c_str()));
        suma += wewnetrzna ? 1 + rozwiniecie(s, dokument, wewnetrzna) : qint64(srednik - odwolanie + 1);
        p = srednik + 1;
    }
    suma = std::min(suma, ponad);
    s.rozwiniecia.insert(encja, suma);
    return suma;
}

void rozwin(void *kontekst, qint64 ile)
{
    Straz &s = straz(kontekst);
    s.rozwiniete = std::min(s.rozwiniete + ile, MaksRozwinieciaEncji + 1);
    if (s.rozwiniete > MaksRozwinieciaEncji)
        zatrzymaj(kontekst, Przekroczenie::Encje);
}

// Stops the parser at a reference the readers could not expand, naming the entity.
void odrzucEncje(void *kontekst, const xmlChar *nazwa, Przekroczenie powod)
{
    straz(kontekst).element = QByteArray(reinterpret_cast<const char *>(nazwa));
    zatrzymaj(kontekst, powod);
}

// Each reference to an entity met in the text or in an attribute counts what it stands for: the
// readers expand every one. One to an entity the file does not declare, or to an external one
// (never fetched), would leave a hole in the text, so the file is refused. Those in the DTD (in
// attribute defaults, and libxml2's own look-up of an entity just declared) never reach the
// document.
xmlEntityPtr encja(void *kontekst, const xmlChar *nazwa)
{
    const xmlEntityPtr wynik = xmlSAX2GetEntity(kontekst, nazwa);
    if (wDtd(kontekst) || juzOdrzucony(kontekst))
        return wynik;
    if (!wynik)
        odrzucEncje(kontekst, nazwa, Przekroczenie::NieznanaEncja);
    else if (wynik->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY || wynik->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
        odrzucEncje(kontekst, nazwa, Przekroczenie::EncjaZewnetrzna);
    else if (wynik->etype == XML_INTERNAL_GENERAL_ENTITY)
        rozwin(kontekst, 1 + rozwiniecie(straz(kontekst), parser(kontekst)->myDoc, wynik));
    return wynik;
}

// libxml2 compares each value of an enumeration with all before it, so the values are counted
// before the text that holds them is parsed.
void wyliczenia(void *kontekst, qint64 ile)
{
    Straz &s = straz(kontekst);
    s.wartosciWyliczen = std::min(s.wartosciWyliczen + ile, MaksWartosciWyliczen + 1);
    if (s.wartosciWyliczen > MaksWartosciWyliczen)
        zatrzymaj(kontekst, Przekroczenie::Wyliczenia);
}

// A reference to a parameter entity reads its text into the DTD once more, with the values its
// attribute lists enumerate. libxml2 also looks each one up as it is declared, which counts its
// text once.
xmlEntityPtr encjaParametryczna(void *kontekst, const xmlChar *nazwa)
{
    const xmlEntityPtr wynik = xmlSAX2GetParameterEntity(kontekst, nazwa);
    if (!wynik || wynik->etype != XML_INTERNAL_PARAMETER_ENTITY || juzOdrzucony(kontekst))
        return wynik;
    rozwin(kontekst, 1 + wynik->length);
    qint64 wartosci = 0;
    skanuj(QByteArray::fromRawData(reinterpret_cast<const char *>(wynik->content), wynik->length),
           INT_MAX,
           INT_MAX,
           LLONG_MAX,
           &wartosci);
    if (!juzOdrzucony(kontekst))
        wyliczenia(kontekst, wartosci);
    return wynik;
}

// The namespaces a tag declares stay in force until its end tag.
void poczatekZnacznika(void *kontekst, const xmlChar *nazwa, const xmlChar *prefiks, const xmlChar *uri,
                       int przestrzenie, const xmlChar **deklaracje, int atrybuty, int domyslne,
                       const xmlChar **wartosci)
{
    if (juzOdrzucony(kontekst))
        return;
    Straz &s = straz(kontekst);
    s.przestrzenie.push_back(przestrzenie);
    s.przestrzeniWZasiegu += przestrzenie;
    if (s.przestrzeniWZasiegu > MaksPrzestrzeniNazw) {
        zatrzymaj(kontekst, Przekroczenie::PrzestrzenieNazw);
        return;
    }
    xmlSAX2StartElementNs(kontekst, nazwa, prefiks, uri, przestrzenie, deklaracje, atrybuty, domyslne, wartosci);
}

void koniecZnacznika(void *kontekst, const xmlChar *nazwa, const xmlChar *prefiks, const xmlChar *uri)
{
    Straz &s = straz(kontekst);
    if (!s.przestrzenie.empty()) {
        s.przestrzeniWZasiegu -= s.przestrzenie.back();
        s.przestrzenie.pop_back();
    }
    xmlSAX2EndElementNs(kontekst, nazwa, prefiks, uri);
}

// Memory that ran out is told as such whenever it happened: the errors that follow it, or a
// document cut short, say nothing of the file.
void zapiszBrakPamieci(Straz &s, const xmlError *blad)
{
    if (blad && blad->code == XML_ERR_NO_MEMORY)
        s.brakPamieci = true;
}

// The first error is the one that tells why: later ones follow from it.
void pierwszyBladParsera(void *kontekst, xmlErrorPtr blad)
{
    Straz &s = straz(kontekst);
    zapiszBrakPamieci(s, blad);
    if (s.pierwszyBlad == XML_ERR_OK && blad) {
        s.pierwszyBlad = blad->code;
        s.opisBledu = QString::fromUtf8(blad->message ? blad->message : "").trimmed();
    }
}

// The errors of libxml2's buffers and input (memory that ran out as the text was read in) reach the
// thread's handler, not the parser's: it is this one while the text is parsed.
void bladPozaParserem(void *kontekst, xmlErrorPtr blad)
{
    zapiszBrakPamieci(*static_cast<Straz *>(kontekst), blad);
}

class BledyWatku
{
public:
    explicit BledyWatku(Straz &s)
        : m_kontekst(xmlStructuredErrorContext)
        , m_obsluga(xmlStructuredError)
    {
        xmlSetStructuredErrorFunc(&s, bladPozaParserem);
    }
    ~BledyWatku() { xmlSetStructuredErrorFunc(m_kontekst, m_obsluga); }
    BledyWatku(const BledyWatku &) = delete;
    BledyWatku &operator=(const BledyWatku &) = delete;

private:
    void *m_kontekst;
    xmlStructuredErrorFunc m_obsluga;
};

// Errors that come from libxml2's own limits (its lookahead, depth, name length), not from the
// file's form.
bool ograniczenieLibxml(int kod)
{
    return kod == XML_ERR_INTERNAL_ERROR || kod == XML_ERR_NAME_TOO_LONG;
}

// An entity's or an element's name as a reason quotes it, a long one cut.
QString nazwa(const QByteArray &tekst)
{
    QString wynik = QString::fromUtf8(tekst);
    if (wynik.size() > 60)
        wynik = wynik.left(60) + QChar(0x2026);
    return wynik;
}

// A number with its thousands set apart by blanks, as Polish writes it: "10 000 000".
QString tysiacami(qint64 liczba)
{
    QString tekst = QString::number(liczba);
    for (qsizetype i = tekst.size() - 3; i > 0; i -= 3)
        tekst.insert(i, QLatin1Char(' '));
    return tekst;
}

// The reason told for the limit gone past.
QString powod(const Straz &s)
{
    const QString ponadTekst = QStringLiteral(" ma więcej niż %1 bajtów.").arg(tysiacami(MaksTekstu));
    switch (s.odrzucony) {
    case Przekroczenie::Zaglebienie:
        return QStringLiteral("znaczniki są zagnieżdżone głębiej niż %1 poziomów.").arg(MaksZaglebienie);
    case Przekroczenie::DlugiZnacznik:
        return QStringLiteral("znacznik wraz z atrybutami") + ponadTekst;
    case Przekroczenie::DlugaDeklaracja:
        return QStringLiteral("deklaracja w DTD") + ponadTekst;
    case Przekroczenie::DlugiKomentarz:
        return QStringLiteral("komentarz") + ponadTekst;
    case Przekroczenie::DlugaSekcjaCdata:
        return QStringLiteral("sekcja CDATA") + ponadTekst;
    case Przekroczenie::DlugaInstrukcja:
        return QStringLiteral("instrukcja przetwarzania") + ponadTekst;
    case Przekroczenie::DlugiTekst:
        return QStringLiteral("tekst między znacznikami") + ponadTekst;
    case Przekroczenie::DeklaracjaAtrybutow:
        return QStringLiteral("deklaracja atrybutów w DTD podaje dla znacznika %1 więcej niż %2 atrybutów.")
            .arg(nazwa(s.element))
            .arg(MaksAtrybutow);
    case Przekroczenie::Deklaracje:
        return QStringLiteral("DTD ma więcej niż %1 deklaracji, komentarzy i instrukcji przetwarzania.")
            .arg(MaksDeklaracji);
    case Przekroczenie::Wyliczenia:
        return QStringLiteral("deklaracje atrybutów w DTD wyliczają więcej niż %1 wartości.").arg(MaksWartosciWyliczen);
    case Przekroczenie::Encje:
        return QStringLiteral("odwołania do encji dają po rozwinięciu więcej niż %1 KB tekstu.")
            .arg(MaksRozwinieciaEncji / 1024);
    case Przekroczenie::NieznanaEncja:
        return QStringLiteral("odwołanie &%1; wskazuje encję, której plik nie deklaruje.").arg(nazwa(s.element));
    case Przekroczenie::EncjaZewnetrzna:
        return QStringLiteral("odwołanie &%1; wskazuje encję zewnętrzną, a takich się nie wczytuje.")
            .arg(nazwa(s.element));
    case Przekroczenie::PrzestrzenieNazw:
        return QStringLiteral("naraz obowiązuje więcej niż %1 deklaracji przestrzeni nazw.").arg(MaksPrzestrzeniNazw);
    case Przekroczenie::BrakPamieci:
        return QStringLiteral("zabrakło pamięci na jego odczytanie.");
    case Przekroczenie::OgraniczenieLibxml:
        return QStringLiteral("plik przekracza ograniczenia czytnika XML (%1).").arg(s.opisBledu);
    case Przekroczenie::Atrybuty:
    case Przekroczenie::Brak:
        break;
    }
    return QStringLiteral("znacznik ma więcej niż %1 atrybutów.").arg(MaksAtrybutow);
}

Rezultat<Dokument> odmowa(const QString &plik, const Straz &s)
{
    return odmowaWczytania(plik, powod(s));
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

QString Tekst(const xmlNode *pierwszy)
{
    if (!pierwszy)
        return QString();
    xmlChar *tekst = xmlNodeListGetString(pierwszy->doc, pierwszy, 1);
    const QString wynik = QString::fromUtf8(reinterpret_cast<const char *>(tekst));
    xmlFree(tekst);
    return wynik;
}

std::optional<QString> Atrybut(const xmlNode *element, const char *nazwa)
{
    for (const xmlAttr *a = element->properties; a; a = a->next) {
        if (!a->ns && xmlStrEqual(a->name, reinterpret_cast<const xmlChar *>(nazwa)))
            return Tekst(a->children);
    }
    return std::nullopt;
}

bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit)
{
    return skanuj(tekst, limit, INT_MAX, LLONG_MAX) == Przekroczenie::Atrybuty;
}

Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik)
{
    if (dane.size() > MaksRozmiar)
        return Rezultat<Dokument>::Blad(OdczytPliku::ZaDuzy(plik, dane.size(), MaksRozmiar));
    const Rezultat<QByteArray> tekst = jakoUtf8(dane, plik);
    if (!tekst)
        return Rezultat<Dokument>::Blad(tekst.blad());
    Straz s;
    s.odrzucony = skanuj(*tekst, MaksAtrybutow, MaksZaglebienie, MaksTekstu, &s.wartosciWyliczen);
    if (s.odrzucony == Przekroczenie::Brak && s.wartosciWyliczen > MaksWartosciWyliczen)
        s.odrzucony = Przekroczenie::Wyliczenia;
    if (s.odrzucony != Przekroczenie::Brak)
        return odmowa(plik, s);
    const BledyWatku bledyWatku(s);
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> kontekst(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!kontekst) {
        s.odrzucony = Przekroczenie::BrakPamieci;
        return odmowa(plik, s);
    }
    kontekst->_private = &s;
    xmlSAXHandler &sax = *kontekst->sax;
    sax.attributeDecl = deklaracjaAtrybutu;
    sax.entityDecl = deklaracjaEncji;
    sax.elementDecl = deklaracjaElementu;
    sax.notationDecl = deklaracjaNotacji;
    sax.unparsedEntityDecl = deklaracjaEncjiNieprzetwarzanej;
    sax.getEntity = encja;
    sax.getParameterEntity = encjaParametryczna;
    sax.comment = komentarz;
    sax.processingInstruction = instrukcja;
    sax.startElementNs = poczatekZnacznika;
    sax.endElementNs = koniecZnacznika;
    sax.serror = pierwszyBladParsera;
    // No network, no DTD loading, no entity substitution; errors are not printed. The text is
    // UTF-8 now, whatever its declaration says.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    ZrodloTekstu zrodlo{*tekst};
    Dokument dokument(xmlCtxtReadIO(kontekst.get(), czytajKawalekTekstu, nullptr, &zrodlo, nullptr, "UTF-8", opcje));
    if (s.odrzucony == Przekroczenie::Brak && s.brakPamieci)
        s.odrzucony = Przekroczenie::BrakPamieci;
    if (s.odrzucony == Przekroczenie::Brak && !dokument && ograniczenieLibxml(s.pierwszyBlad))
        s.odrzucony = Przekroczenie::OgraniczenieLibxml;
    if (s.odrzucony != Przekroczenie::Brak)
        return odmowa(plik, s);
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
