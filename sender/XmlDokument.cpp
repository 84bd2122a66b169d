/*
 * Wraps a libxml2 document tree owned through m_doc, which is freed on each reload and in the
 * destructor. wczytaj first scans the raw bytes for start tags with too many attributes, then
 * parses with DTD callbacks that stop the parser, and turns any failure into a Polish reason with
 * the line number and libxml2's own message. A path is split by rozbierz into name and position
 * steps. element walks those steps down from the root with dziecko, and the readers (tekst,
 * elementy, liczbaDzieci) build on it. ustawTekst goes through utworz instead, which appends
 * missing elements. "[i]" reads m_i when each path is split, so ustawI must come before the call
 * that uses it.
 */
#include "sender/XmlDokument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Only element children whose prefixed name matches are counted; n++ == pozycja compares before
// incrementing, so pozycja 0 is the first match. A null parent gives null, so callers can chain
// steps without checking each one.
xmlNode *dziecko(xmlNode *rodzic, const QString &nazwa, int pozycja)
{
    int n = 0;
    for (xmlNode *c = rodzic ? rodzic->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && XmlDokument::nazwa(c) == nazwa && n++ == pozycja) {
            return c;
        }
    }
    return nullptr;
}

// Discards every message libxml2 would print.
void cichyBlad(void *, const char *, ...) {}

// The user's reason for the parser's complaint; the parser's own English text follows it in brackets.
QString powodBleduXml(int kod)
{
    // Any code not listed falls to the generic syntax-error text; wczytaj appends the parser's own
    // message in every case.
    switch (kod) {
    case XML_ERR_DOCUMENT_EMPTY:
    case XML_ERR_DOCUMENT_START:
        return QStringLiteral("dokument jest pusty lub nie zaczyna się znacznikiem");
    case XML_ERR_DOCUMENT_END:
        return QStringLiteral("dalsza treść po zamknięciu głównego znacznika");
    case XML_ERR_TAG_NAME_MISMATCH:
        return QStringLiteral("znacznik zamykający nie pasuje do otwierającego");
    case XML_ERR_TAG_NOT_FINISHED:
        return QStringLiteral("dokument kończy się przed zamknięciem znacznika");
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
        return QStringLiteral("niepełny znacznik");
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_ERR_STRING_NOT_CLOSED:
        return QStringLiteral("błędny atrybut znacznika");
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        return QStringLiteral("nieznane odwołanie do znaku (&...;)");
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
        return QStringLiteral("niedozwolony znak lub błędne kodowanie UTF-8");
    default:
        return QStringLiteral("błąd składni");
    }
}

// A document type declaration stops the parser at once: declared entities could make a small text expand
// without bound, and no answer or template of the sender carries one.
void odrzucDtd(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    // Stopping leaves XML_ERR_USER_STOP in the context's errNo, which wczytaj reads to tell a
    // refused DOCTYPE from a malformed text.
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// Where the markup that starts at `p` (just after its "<!" or "<?") ends: comments, CDATA sections and
// processing instructions at their own closing text, declarations at the next ">".
const char *koniecZnacznikaSpecjalnego(const char *p, const char *koniec)
{
    // szukaj returns the position just past the closing text, or koniec when it never appears, so
    // an unclosed comment ends the scan instead of being read as tags.
    const auto szukaj = [&](const char *od, std::string_view zamkniecie) {
        const char *z = std::search(od, koniec, zamkniecie.begin(), zamkniecie.end());
        return z == koniec ? koniec : z + zamkniecie.size();
    };
    const std::string_view reszta(p, size_t(koniec - p));
    if (reszta.starts_with("!--"))
        return szukaj(p + 3, "-->");
    if (reszta.starts_with("![CDATA["))
        return szukaj(p + 8, "]]>");
    if (reszta.starts_with("?"))
        return szukaj(p + 1, "?>");
    return szukaj(p, ">");
}

// Whether a start tag carries more than `limit` attributes (namespace declarations among them), found
// in one pass over the text before it is parsed: libxml2 checks every attribute against all earlier ones
// of its tag, so a tag with a hundred thousand of them would keep the parser busy past any time-out.
// Each "=" outside the quoted values of a tag starts one attribute.
bool zaDuzoAtrybutow(const QByteArray &tekst, int limit)
{
    const char *p = tekst.constData();
    const char *const koniec = p + tekst.size();
    // Each pass jumps to the next "<"; the text between tags is never examined.
    while ((p = static_cast<const char *>(std::memchr(p, '<', size_t(koniec - p)))) != nullptr) {
        ++p;
        // For example, "<!-- a=b -->" is skipped whole, so its "=" is not counted.
        if (p < koniec && (*p == '!' || *p == '?')) {
            p = koniecZnacznikaSpecjalnego(p, koniec);
            continue;
        }
        int atrybuty = 0;
        // The scan of one tag stops at its ">". For `<a x="1=2" y='3'>` the count is 2, because
        // the "=" inside the quoted value is jumped over.
        for (; p < koniec && *p != '>'; ++p) {
            if (*p == '"' || *p == '\'') {
                const void *cudzyslow = std::memchr(p + 1, *p, size_t(koniec - p - 1));
                // An unclosed quote ends the check with false, leaving the text for the parser to
                // judge.
                if (!cudzyslow)
                    return false;
                p = static_cast<const char *>(cudzyslow);
            } else if (*p == '=' && ++atrybuty > limit) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

XmlDokument::XmlDokument() = default;

XmlDokument::~XmlDokument()
{
    if (m_doc) {
        xmlFreeDoc(m_doc);
    }
}

Rezultat<> XmlDokument::wczytaj(const QByteArray &utf8)
{
    // The earlier tree is freed first, so a failed load leaves the object empty rather than
    // holding the old document.
    if (m_doc) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
    // Set from the raw-byte check here; it is overwritten after parsing.
    m_odrzucony = zaDuzoAtrybutow(utf8, kMaksAtrybutow);
    if (m_odrzucony) {
        return Rezultat<>::Blad(
            QStringLiteral("Niepoprawny dokument XML: znacznik ma więcej niż %1 atrybutów").arg(kMaksAtrybutow));
    }
    // Answers and documents come from outside: no network, no entities, no noise on stderr.
    xmlSetGenericErrorFunc(nullptr, cichyBlad);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        return Rezultat<>::Blad(QStringLiteral("Niepoprawny dokument XML: brak pamięci"));
    }
    // Both callbacks are replaced before reading, so any DOCTYPE declaration reaches odrzucDtd.
    ctxt->sax->internalSubset = odrzucDtd;
    ctxt->sax->externalSubset = odrzucDtd;
    // The options do not include XML_PARSE_NOENT or XML_PARSE_DTDLOAD, so entities are not
    // substituted and no external DTD is fetched. Without XML_PARSE_NOBLANKS, whitespace-only text
    // nodes are kept.
    m_doc = xmlCtxtReadMemory(ctxt,
                              utf8.constData(),
                              int(utf8.size()),
                              nullptr,
                              "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    // Read before the context is freed, since errNo lives in it.
    m_odrzucony = ctxt->errNo == XML_ERR_USER_STOP;
    xmlFreeParserCtxt(ctxt);
    // A stopped parse can still return a partial tree, so success also requires a root element and
    // no refusal.
    if (m_doc && xmlDocGetRootElement(m_doc) && !m_odrzucony) {
        return {};
    }
    // Taken before the tree is freed; this is the last error recorded by libxml2.
    const xmlError *e = xmlGetLastError();
    if (m_doc) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
    if (m_odrzucony) {
        return Rezultat<>::Blad(QStringLiteral("Niepoprawny dokument XML: deklaracja DOCTYPE nie jest przyjmowana"));
    }
    if (!e || !e->message) {
        return Rezultat<>::Blad(QStringLiteral("Niepoprawny dokument XML: pusty tekst"));
    }
    // For example: "Niepoprawny dokument XML: niepełny znacznik w wierszu 3 (...)".
    return Rezultat<>::Blad(QStringLiteral("Niepoprawny dokument XML: %1 w wierszu %2 (%3)")
                                .arg(powodBleduXml(e->code))
                                .arg(e->line)
                                .arg(QString::fromUtf8(e->message).trimmed()));
}

bool XmlDokument::pusty() const
{
    return !m_doc;
}

Rezultat<QByteArray> XmlDokument::zapisz() const
{
    if (!m_doc) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Pusty dokument XML"));
    }
    xmlChar *buf = nullptr;
    int len = 0;
    // The dump starts with an XML declaration naming UTF-8; the buffer belongs to libxml2 and is
    // released with xmlFree.
    xmlDocDumpMemoryEnc(m_doc, &buf, &len, "UTF-8");
    if (!buf) {
        return Rezultat<QByteArray>::Blad(QStringLiteral("Nie można zapisać dokumentu XML w postaci tekstu"));
    }
    QByteArray out(reinterpret_cast<const char *>(buf), len);
    xmlFree(buf);
    return out;
}

QString XmlDokument::nazwa(const _xmlNode *node)
{
    // Builds "prefix:local". An element in a default namespace has no prefix and gives only its
    // local name, so paths match prefixes as written, never namespace URIs.
    const QString local = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    if (node->ns && node->ns->prefix) {
        return QString::fromUtf8(reinterpret_cast<const char *>(node->ns->prefix)) + QLatin1Char(':') + local;
    }
    return local;
}

Rezultat<QList<XmlDokument::Krok>> XmlDokument::rozbierz(const QString &sciezka) const
{
    QList<Krok> kroki;
    // No steps means element returns the root itself.
    if (sciezka.isEmpty()) {
        return kroki;
    }
    // For example, "a|b[2]|c[i]" with m_i 3 gives the steps (a,0), (b,2), (c,3). A part with "["
    // but no final "]" keeps its whole text as the name, and an empty part such as in "a||b" fails
    // the name check.
    for (const QString &czesc : sciezka.split(QLatin1Char('|'))) {
        Krok krok{czesc, 0};
        const qsizetype nawias = czesc.indexOf(QLatin1Char('['));
        if (nawias >= 0 && czesc.endsWith(QLatin1Char(']'))) {
            krok.nazwa = czesc.left(nawias);
            const QString indeks = czesc.mid(nawias + 1, czesc.size() - nawias - 2);
            // Any index other than "i" must parse as an integer, or the whole path fails.
            bool ok = indeks == QLatin1String("i");
            krok.pozycja = ok ? m_i : indeks.toInt(&ok);
            if (!ok) {
                return Rezultat<QList<Krok>>::Blad(QStringLiteral("Niepoprawna ścieżka elementu: %1").arg(sciezka));
            }
        }
        // A negative index, from "[-1]" or a negative m_i, is refused like a malformed path.
        if (krok.nazwa.isEmpty() || krok.pozycja < 0) {
            return Rezultat<QList<Krok>>::Blad(QStringLiteral("Niepoprawna ścieżka elementu: %1").arg(sciezka));
        }
        kroki.append(krok);
    }
    return kroki;
}

xmlNode *XmlDokument::element(const QString &sciezka) const
{
    const Rezultat<QList<Krok>> kroki = rozbierz(sciezka);
    // A malformed path and an empty document both yield null, and callers cannot tell them apart.
    if (!m_doc || !kroki) {
        return nullptr;
    }
    xmlNode *node = xmlDocGetRootElement(m_doc);
    for (const Krok &krok : *kroki) {
        node = dziecko(node, krok.nazwa, krok.pozycja);
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

QString XmlDokument::tekst(const QString &sciezka) const
{
    xmlNode *node = element(sciezka);
    if (!node) {
        return {};
    }
    // xmlNodeGetContent joins the text of all descendants, not just direct text children.
    xmlChar *content = xmlNodeGetContent(node);
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return out;
}

QList<_xmlNode *> XmlDokument::elementy(const QString &sciezka, const QString &nazwa) const
{
    QList<_xmlNode *> out;
    xmlNode *node = element(sciezka);
    // Only direct children are returned; a missing element gives an empty list.
    for (xmlNode *c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && XmlDokument::nazwa(c) == nazwa) {
            out.append(c);
        }
    }
    return out;
}

QString XmlDokument::tekst(_xmlNode *node, const QString &nazwa)
{
    node = dziecko(node, nazwa, 0);
    if (!node) {
        return {};
    }
    xmlChar *content = xmlNodeGetContent(node);
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return out;
}

int XmlDokument::liczbaDzieci(const QString &sciezka, const QString &nazwa) const
{
    xmlNode *node = element(sciezka);
    int n = 0;
    for (xmlNode *c = node ? node->children : nullptr; c; c = c->next) {
        // The bool adds 0 or 1.
        n += c->type == XML_ELEMENT_NODE && XmlDokument::nazwa(c) == nazwa;
    }
    return n;
}

_xmlNode *XmlDokument::utworz(const QList<Krok> &kroki)
{
    // Reached only with a non-null m_doc, and wczytaj keeps a document only when it has a root.
    xmlNode *node = xmlDocGetRootElement(m_doc);
    for (const Krok &krok : kroki) {
        xmlNode *nastepny = dziecko(node, krok.nazwa, krok.pozycja);
        // Elements of the step's name are appended until the child at pozycja exists. For "b[2]"
        // with no b children, three b elements are added.
        while (!nastepny) {
            // A prefixed name takes the namespace its prefix has in scope; an unknown prefix stays literal.
            const QByteArray pelna = krok.nazwa.toUtf8();
            const qsizetype dwukropek = pelna.indexOf(':');
            xmlNs *ns = nullptr;
            QByteArray lokalna = pelna;
            if (dwukropek > 0) {
                ns = xmlSearchNs(m_doc, node, reinterpret_cast<const xmlChar *>(pelna.left(dwukropek).constData()));
                if (ns) {
                    // The prefix is dropped only when its namespace is found, because nazwa then
                    // rebuilds the same "prefix:local" for the match. With an unknown prefix, the
                    // literal name matches instead.
                    lokalna = pelna.mid(dwukropek + 1);
                }
            } else {
                // Unprefixed names take the default namespace in scope, so nazwa still gives just
                // the local name.
                ns = xmlSearchNs(m_doc, node, nullptr);
            }
            xmlNode *nowy = xmlNewDocNode(m_doc, ns, reinterpret_cast<const xmlChar *>(lokalna.constData()), nullptr);
            xmlAddChild(node, nowy);
            nastepny = dziecko(node, krok.nazwa, krok.pozycja);
        }
        node = nastepny;
    }
    return node;
}

Rezultat<> XmlDokument::ustawTekst(const QString &sciezka, const QString &tekst)
{
    if (!m_doc) {
        return Rezultat<>::Blad(QStringLiteral("Pusty dokument XML"));
    }
    const Rezultat<QList<Krok>> kroki = rozbierz(sciezka);
    if (!kroki) {
        return Rezultat<>::Blad(kroki.blad());
    }
    xmlNode *node = utworz(*kroki);
    // xmlNodeSetContent interprets entity references in its input, so the text is escaped first to
    // be stored literally. Any existing children of the node are replaced.
    xmlChar *escaped = xmlEncodeSpecialChars(m_doc, reinterpret_cast<const xmlChar *>(tekst.toUtf8().constData()));
    xmlNodeSetContent(node, escaped);
    xmlFree(escaped);
    return {};
}
