#include "edocs/PodgladSkierowania.h"

#include "common/AtomicFile.h"
#include "common/ZPowodem.h"
#include "edocs/WymianaZNadawca.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

const QString PodgladSkierowania::kDokument = QStringLiteral("skierowanie_valid.xml");
const QString PodgladSkierowania::kArkusz = QStringLiteral("CDA_PL_IG_1.3.1.xsl");
const QString PodgladSkierowania::kStronaDomyslna = QStringLiteral("skierowanie.html");

namespace {

// No network; no XSLT default of DTD loading, default attributes or entity substitution.
constexpr int kOpcjeParsowania = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

void bezKomunikatow(void *, const char *, ...) {}

struct Zwolnij {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
    void operator()(xsltStylesheet *s) const { xsltFreeStylesheet(s); }
    void operator()(xsltTransformContext *c) const { xsltFreeTransformContext(c); }
    void operator()(xsltSecurityPrefs *p) const { xsltFreeSecurityPrefs(p); }
};

// What the running transform may still take. libxml2 and libxslt allocate through the hooks below,
// which count, on the transforming thread only, the bytes held since the transform began; past the
// cap or the time the engine is told to stop, and it does so at its next step.
struct Budzet {
    xsltTransformContext *kontekst = nullptr;
    qint64 limitBajtow = 0;
    std::chrono::steady_clock::time_point koniec;
    qint64 bajty = 0;
    unsigned przydzialy = 0;
    bool przekroczony = false;

    void zatrzymaj()
    {
        przekroczony = true;
        kontekst->state = XSLT_STATE_STOPPED;
    }
    void wez(size_t n)
    {
        bajty += qint64(n);
        // The clock is read now and then only: allocations are far more frequent than needed.
        if (bajty > limitBajtow || ((++przydzialy & 0x3FF) == 0 && std::chrono::steady_clock::now() > koniec))
            zatrzymaj();
    }
    void oddaj(size_t n) { bajty -= qint64(n); }
};

thread_local Budzet *t_budzet = nullptr;

void *przydziel(size_t n)
{
    void *p = std::malloc(n);
    if (p && t_budzet)
        t_budzet->wez(malloc_usable_size(p));
    return p;
}

void zwolnij(void *p)
{
    if (p && t_budzet)
        t_budzet->oddaj(malloc_usable_size(p));
    std::free(p);
}

void *zmien(void *p, size_t n)
{
    const size_t przed = p && t_budzet ? malloc_usable_size(p) : 0;
    void *q = std::realloc(p, n);
    if (q && t_budzet) {
        t_budzet->oddaj(przed);
        t_budzet->wez(malloc_usable_size(q));
    }
    return q;
}

char *powiel(const char *s)
{
    const size_t n = std::strlen(s) + 1;
    auto *p = static_cast<char *>(przydziel(n));
    if (p)
        std::memcpy(p, s, n);
    return p;
}

// Counts for the given transform while it lives.
class Pilnowanie
{
public:
    Pilnowanie(xsltTransformContext *kontekst, const PodgladSkierowania::Limity &limity)
    {
        m_budzet.kontekst = kontekst;
        m_budzet.limitBajtow = limity.bajty;
        m_budzet.koniec = std::chrono::steady_clock::now() + std::chrono::seconds(limity.sekundy);
        kontekst->opLimit = limity.kroki;
        kontekst->xpathCtxt->opLimit = limity.kroki;
        t_budzet = &m_budzet;
    }
    ~Pilnowanie() { t_budzet = nullptr; }
    Pilnowanie(const Pilnowanie &) = delete;
    Pilnowanie &operator=(const Pilnowanie &) = delete;

    // A spent XPath budget makes every later expression fail, which need not stop the engine.
    bool przekroczone() const
    {
        const xsltTransformContext *k = m_budzet.kontekst;
        return m_budzet.przekroczony || k->opCount >= k->opLimit || k->xpathCtxt->opCount >= k->xpathCtxt->opLimit;
    }

private:
    Budzet m_budzet;
};

// A document type declaration stops the parser: nothing it names is fetched and no entity it
// declares reaches the page. The referral and the stylesheet carry none.
void odrzucDtd(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// Loads every document of the transform: the two inputs, xsl:include and xsl:import targets and
// document() arguments (the security preferences have already refused network addresses there).
xmlDocPtr wczytajDokument(const xmlChar *uri, xmlDictPtr slownik, int, void *, xsltLoadType)
{
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return nullptr;
    if (slownik) {
        // Names of the document come from the stylesheet's or the transform's dictionary, as the
        // engine expects.
        xmlDictFree(parser->dict);
        parser->dict = slownik;
        xmlDictReference(slownik);
    }
    parser->sax->internalSubset = odrzucDtd;
    parser->sax->externalSubset = odrzucDtd;
    xmlDocPtr doc = xmlCtxtReadFile(parser, reinterpret_cast<const char *>(uri), nullptr, kOpcjeParsowania);
    const bool zDtd = parser->errNo == XML_ERR_USER_STOP;
    xmlFreeParserCtxt(parser);
    if (doc && zDtd) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

xmlDocPtr wczytajDokument(const QString &sciezka)
{
    return wczytajDokument(reinterpret_cast<const xmlChar *>(QFile::encodeName(sciezka).constData()),
                           nullptr,
                           0,
                           nullptr,
                           XSLT_LOAD_START);
}

// Writing files, creating folders and the network are forbidden; reading local files is allowed.
xsltSecurityPrefsPtr zabezpieczenia()
{
    xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
    for (xsltSecurityOption o : {XSLT_SECPREF_WRITE_FILE,
                                 XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK,
                                 XSLT_SECPREF_WRITE_NETWORK}) {
        xsltSetSecurityPrefs(p, o, xsltSecurityForbid);
    }
    return p;
}

void przygotujBiblioteke()
{
    static const bool gotowa = [] {
        xmlSetGenericErrorFunc(nullptr, bezKomunikatow);
        xsltSetGenericErrorFunc(nullptr, bezKomunikatow);
        // Also guards xsl:import and xsl:include while the stylesheet is parsed.
        xsltSetDefaultSecurityPrefs(zabezpieczenia());
        xsltSetLoaderFunc(wczytajDokument);
        // The hooks hand out and take back plain malloc blocks, so blocks from before them stay valid.
        xmlMemSetup(zwolnij, przydziel, zmien, powiel);
        return true;
    }();
    (void)gotowa;
}

QByteArray przeksztalc(const QString &dokument, const QString &arkusz, const PodgladSkierowania::Limity &limity)
{
    przygotujBiblioteke();
    std::unique_ptr<xmlDoc, Zwolnij> xsl(wczytajDokument(arkusz));
    if (!xsl)
        return {};
    std::unique_ptr<xsltStylesheet, Zwolnij> styl(xsltParseStylesheetDoc(xsl.get()));
    if (!styl)
        return {};
    xsl.release(); // owned by the stylesheet now
    std::unique_ptr<xmlDoc, Zwolnij> xml(wczytajDokument(dokument));
    if (!xml)
        return {};
    std::unique_ptr<xsltTransformContext, Zwolnij> kontekst(xsltNewTransformContext(styl.get(), xml.get()));
    std::unique_ptr<xsltSecurityPrefs, Zwolnij> prefs(zabezpieczenia());
    if (!kontekst || xsltSetCtxtSecurityPrefs(prefs.get(), kontekst.get()) != 0)
        return {};
    std::unique_ptr<xmlDoc, Zwolnij> wynik;
    {
        Pilnowanie pilnowanie(kontekst.get(), limity);
        wynik.reset(xsltApplyStylesheetUser(styl.get(), xml.get(), nullptr, nullptr, nullptr, kontekst.get()));
        if (pilnowanie.przekroczone())
            return {};
    }
    if (!wynik || kontekst->state != XSLT_STATE_OK)
        return {};
    xmlChar *bufor = nullptr;
    int dlugosc = 0;
    if (xsltSaveResultToString(&bufor, &dlugosc, wynik.get(), styl.get()) != 0 || !bufor)
        return {};
    QByteArray strona(reinterpret_cast<const char *>(bufor), dlugosc);
    xmlFree(bufor);
    return strona;
}

} // namespace

QString PodgladSkierowania::Strona(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona)
{
    return strona.isEmpty() ? WymianaZNadawca::FolderZapytan(foldery) + kStronaDomyslna : strona;
}

Rezultat<bool> PodgladSkierowania::Renderuj(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona)
{
    return Renderuj(foldery, strona, Limity());
}

Rezultat<bool> PodgladSkierowania::Renderuj(const Konfiguracja::SekcjaFoldery &foldery, const QString &strona,
                                            const Limity &limity)
{
    const QString cel = Strona(foldery, strona);
    QFile::remove(cel);
    const QString folder = WymianaZNadawca::FolderZapytan(foldery);
    if (!QFile::exists(folder + kArkusz))
        return Rezultat<bool>::Blad(QStringLiteral("Brak pliku [") + kArkusz + QLatin1Char(']'));
    const QByteArray html = przeksztalc(folder + kDokument, folder + kArkusz, limity);
    if (html.isEmpty())
        return Rezultat<bool>(false);
    if (const Rezultat<> zapisano = AtomicFile::write(cel, html, AtomicFile::Mode::Private); !zapisano)
        return Rezultat<bool>::Blad(ZPowodem(QStringLiteral("Nie można zapisać pliku [") + cel + QLatin1Char(']'),
                                             zapisano.blad()));
    return Rezultat<bool>(true);
}
