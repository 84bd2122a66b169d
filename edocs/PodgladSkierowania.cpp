#include "edocs/PodgladSkierowania.h"

#include "common/AtomicFile.h"
#include "edocs/WymianaZNadawca.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

const QString PodgladSkierowania::kDokument = QStringLiteral("skierowanie_valid.xml");
const QString PodgladSkierowania::kArkusz = QStringLiteral("CDA_PL_IG_1.3.1.xsl");
const QString PodgladSkierowania::kStronaDomyslna = QStringLiteral("skierowanie.html");

namespace {

constexpr int kOpcjeParsowania = XML_PARSE_NONET;

void bezKomunikatow(void *, const char *, ...) {}

struct Zwolnij {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
    void operator()(xsltStylesheet *s) const { xsltFreeStylesheet(s); }
    void operator()(xsltTransformContext *c) const { xsltFreeTransformContext(c); }
    void operator()(xsltSecurityPrefs *p) const { xsltFreeSecurityPrefs(p); }
};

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
        return true;
    }();
    (void)gotowa;
}

QByteArray przeksztalc(const QString &dokument, const QString &arkusz)
{
    przygotujBiblioteke();
    std::unique_ptr<xmlDoc, Zwolnij> xsl(xmlReadFile(QFile::encodeName(arkusz).constData(), nullptr, kOpcjeParsowania));
    if (!xsl)
        return {};
    std::unique_ptr<xsltStylesheet, Zwolnij> styl(xsltParseStylesheetDoc(xsl.get()));
    if (!styl)
        return {};
    xsl.release(); // owned by the stylesheet now
    std::unique_ptr<xmlDoc, Zwolnij> xml(
        xmlReadFile(QFile::encodeName(dokument).constData(), nullptr, kOpcjeParsowania));
    if (!xml)
        return {};
    std::unique_ptr<xsltTransformContext, Zwolnij> kontekst(xsltNewTransformContext(styl.get(), xml.get()));
    std::unique_ptr<xsltSecurityPrefs, Zwolnij> prefs(zabezpieczenia());
    if (!kontekst || xsltSetCtxtSecurityPrefs(prefs.get(), kontekst.get()) != 0)
        return {};
    std::unique_ptr<xmlDoc, Zwolnij> wynik(
        xsltApplyStylesheetUser(styl.get(), xml.get(), nullptr, nullptr, nullptr, kontekst.get()));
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

QString PodgladSkierowania::Strona(const QString &strona)
{
    return strona.isEmpty() ? WymianaZNadawca::FolderZapytan() + kStronaDomyslna : strona;
}

bool PodgladSkierowania::Renderuj(const QString &strona, QString *komunikat)
{
    const QString cel = Strona(strona);
    QFile::remove(cel);
    const QString folder = WymianaZNadawca::FolderZapytan();
    if (!QFile::exists(folder + kArkusz)) {
        *komunikat = QStringLiteral("Brak pliku [") + kArkusz + QLatin1Char(']');
        return false;
    }
    const QByteArray html = przeksztalc(folder + kDokument, folder + kArkusz);
    return !html.isEmpty() && AtomicFile::write(cel, html, AtomicFile::Mode::Private);
}
