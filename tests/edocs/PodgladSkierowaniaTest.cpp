/*
 * Tests the referral preview, which applies an XSLT stylesheet in the exchange folder to the
 * document next to it and writes an HTML page there. The fixture points the global documents
 * folder at a temporary directory for each test and writes the document. Its helper renderuj
 * writes the stylesheet, calls Renderuj with the given limits, and requires the page file to exist
 * exactly when rendering reports a page. The tests cover three things: no DTD, external entity or
 * included stylesheet is loaded, with a loopback HTTP listener counting any attempt; runaway
 * stylesheets are stopped by byte and step bounds; and the shipped national stylesheet renders
 * each stored referral document.
 */
#include "edocs/PodgladSkierowania.h"

#include "data/Globals.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A minimal source document; the first test expects its name element in the page.
const QByteArray kDokument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><name>Anna Kos</name></doc>";

// Wraps the given template markup in an XSLT 1.0 stylesheet with HTML output, so callers write
// only templates.
QByteArray arkusz(const QByteArray &szablony)
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
           "<xsl:output method=\"html\"/>\n"
           + szablony + "\n</xsl:stylesheet>";
}

// A plain HTTP listener on loopback that counts connections and serves a DTD declaring the entity
// "zdalny", so a parser that fetched it would put "ZDALNY" into the page.
class Nasluch
{
public:
    // Binding to port 0 on loopback lets the system choose a free port, which getsockname reads
    // back. On any failure the port stays 0 and no thread starts; the test catches that with
    // ASSERT_GT.
    Nasluch()
    {
        m_gniazdo = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t dlugosc = sizeof adres;
        if (::bind(m_gniazdo, reinterpret_cast<sockaddr *>(&adres), sizeof adres) != 0 || ::listen(m_gniazdo, 4) != 0
            || ::getsockname(m_gniazdo, reinterpret_cast<sockaddr *>(&adres), &dlugosc) != 0)
            return;
        m_port = ntohs(adres.sin_port);
        m_watek = std::thread([this] { obsluguj(); });
    }
    // The stop flag is set before the join. The serving thread waits at most 50 ms in poll before
    // it looks at the flag again, so the join does not hang.
    ~Nasluch()
    {
        m_koniec = true;
        if (m_watek.joinable())
            m_watek.join();
        ::close(m_gniazdo);
    }

    int port() const { return m_port; }
    // This counter is read from the test thread while the serving thread increments it, which is
    // why it is atomic.
    int polaczenia() const { return m_polaczenia; }

private:
    // Polls with a timeout instead of blocking in accept, so the stop flag is checked at least
    // every 50 ms.
    void obsluguj()
    {
        while (!m_koniec) {
            pollfd p{m_gniazdo, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int klient = ::accept(m_gniazdo, nullptr, nullptr);
            if (klient < 0)
                continue;
            // Counted on accept, before any byte is read, so even a connection that sends nothing
            // shows up in the test.
            ++m_polaczenia;
            // A client that never ends its request holds the test no longer than any other wait.
            const timeval czas{TestSupport::kCzekanieMs / 1000, 0};
            (void)::setsockopt(klient, SOL_SOCKET, SO_RCVTIMEO, &czas, sizeof czas);
            QByteArray zapytanie;
            char bufor[1024];
            // Reads until the empty line that ends the HTTP headers. A closed connection, an error
            // or the receive timeout ends the loop, and the reply is sent anyway.
            while (!zapytanie.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(klient, bufor, sizeof bufor, 0);
                if (n <= 0)
                    break;
                zapytanie.append(bufor, n);
            }
            const QByteArray dtd = "<!ENTITY zdalny \"ZDALNY\">";
            // An HTTP/1.0 reply with Content-Length, after which the connection is closed.
            // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE in the test
            // process.
            const QByteArray odpowiedz = "HTTP/1.0 200 OK\r\nContent-Type: application/xml-dtd\r\nContent-Length: "
                                         + QByteArray::number(dtd.size()) + "\r\n\r\n" + dtd;
            (void)::send(klient, odpowiedz.constData(), size_t(odpowiedz.size()), MSG_NOSIGNAL);
            ::close(klient);
        }
    }

    int m_gniazdo = -1;
    int m_port = 0;
    // Written by the destructor and read by the serving thread.
    std::atomic<bool> m_koniec = false;
    std::atomic<int> m_polaczenia = 0;
    std::thread m_watek;
};

class PodgladSkierowaniaTest : public ::testing::Test
{
protected:
    // Saves the global documents folder and points it at the temporary directory with a trailing
    // slash, because wymiana appends the subfolder name directly. TearDown puts the saved value
    // back.
    void SetUp() override
    {
        m_stary = gKonfiguracja.Foldery.FolderDokumentow;
        gKonfiguracja.Foldery.FolderDokumentow = m_katalog.path() + QLatin1Char('/');
        // wymiana of an empty name is the exchange folder itself, which must exist before any file
        // is written into it.
        ASSERT_TRUE(QDir().mkpath(wymiana(QString())));
        TestSupport::writeAll(wymiana(PodgladSkierowania::kDokument), kDokument);
    }
    void TearDown() override { gKonfiguracja.Foldery.FolderDokumentow = m_stary; }

    QString wymiana(const QString &nazwa) const
    {
        return gKonfiguracja.Foldery.FolderDokumentow + QStringLiteral("pliki_erecepty/") + nazwa;
    }
    QString strona() const { return wymiana(PodgladSkierowania::kStronaDomyslna); }
    // Returns whether a page was made. An error result fails the test through EXPECT_TRUE, while
    // false means the renderer declined without an error.
    bool renderuj(const QByteArray &tekstArkusza, const PodgladSkierowania::Limity &limity = PodgladSkierowania::Limity())
    {
        TestSupport::writeAll(wymiana(PodgladSkierowania::kArkusz), tekstArkusza);
        const Rezultat<bool> wyrenderowano = PodgladSkierowania::Renderuj(gKonfiguracja.Foldery, QString(), limity);
        EXPECT_TRUE(Udany(wyrenderowano));
        // ok() says the call ran without error; the held value says whether a page was written.
        // Both must be true.
        const bool ok = wyrenderowano.ok() && *wyrenderowano;
        EXPECT_EQ(ok, QFile::exists(strona()));
        return ok;
    }

    QTemporaryDir m_katalog;
    QString m_stary;
};

TEST_F(PodgladSkierowaniaTest, DocumentsOfTheTransformFetchNothingAndExpandNoEntity)
{
    // The listener must be running before the files that name its port are written.
    Nasluch nasluch;
    ASSERT_GT(nasluch.port(), 0);
    const QByteArray dtd = "http://127.0.0.1:" + QByteArray::number(nasluch.port()) + "/x.dtd";
    TestSupport::writeAll(wymiana(QStringLiteral("sekret.txt")), "SEKRET");
    // A document whose external DTD declares the entity. If that DTD were loaded, "ZDALNY" would
    // end up in the page.
    TestSupport::writeAll(wymiana(QStringLiteral("zdalny.xml")),
                          "<?xml version=\"1.0\"?><!DOCTYPE d SYSTEM \"" + dtd + "\"><d>&zdalny;</d>");
    // An external entity that points by file URL at sekret.txt. If it were expanded, "SEKRET"
    // would end up in the page.
    TestSupport::writeAll(wymiana(QStringLiteral("plik.xml")),
                          "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY plik SYSTEM \""
                              + QUrl::fromLocalFile(wymiana(QStringLiteral("sekret.txt"))).toEncoded()
                              + "\">]><d>&plik;</d>");
    // A stylesheet part whose document type points at the listener. It is used by the include and
    // import cases below.
    TestSupport::writeAll(wymiana(QStringLiteral("dolaczony.xsl")),
                          "<?xml version=\"1.0\"?><!DOCTYPE xsl:stylesheet SYSTEM \"" + dtd + "\">"
                              + arkusz("<xsl:template name=\"t\">&zdalny;</xsl:template>"));

    // document(): the page is made without what the two files would have pulled in.
    ASSERT_TRUE(renderuj(arkusz("<xsl:template match=\"/\"><html><body>"
                                "<p><xsl:value-of select=\"//name\"/></p>"
                                "<p>A<xsl:value-of select=\"document('zdalny.xml')\"/></p>"
                                "<p>B<xsl:value-of select=\"document('plik.xml')\"/></p>"
                                "</body></html></xsl:template>")));
    const QByteArray html = TestSupport::readAll(strona());
    // The source document's own text still reaches the page, so the checks that follow cannot pass
    // merely because nothing was rendered.
    EXPECT_TRUE(html.contains("Anna Kos"));
    EXPECT_FALSE(html.contains("SEKRET")) << html.constData();
    EXPECT_FALSE(html.contains("ZDALNY")) << html.constData();

    // xsl:include and xsl:import: a stylesheet part with a document type is refused, so no page.
    for (const char *instrukcja : {"include", "import"}) {
        EXPECT_FALSE(renderuj(arkusz(QByteArray("<xsl:") + instrukcja
                                     + " href=\"dolaczony.xsl\"/><xsl:template match=\"/\"><html>"
                                       "<xsl:call-template name=\"t\"/></html></xsl:template>")))
            << instrukcja;
    }
    // No connection across all three paths shows that the DTD address was never requested, not
    // merely that its content was dropped.
    EXPECT_EQ(nasluch.polaczenia(), 0);
}

// Text that doubles with every call, up to `poziomy` calls (0: without end).
QByteArray podwajanieTekstu(int poziomy)
{
    // "&lt;" is the less-than sign escaped for an XML attribute. With true() the recursion has no
    // end of its own, so only the renderer's bounds stop it.
    const QByteArray warunek = poziomy > 0 ? "$n &lt; " + QByteArray::number(poziomy) : QByteArray("true()");
    // Template d writes $s and, while the condition holds, calls itself with s doubled and n + 1.
    // Call n therefore writes 2 * 2^n bytes, starting from "ab".
    return arkusz("<xsl:template match=\"/\"><html><xsl:call-template name=\"d\">"
                  "<xsl:with-param name=\"s\" select=\"'ab'\"/></xsl:call-template></html></xsl:template>\n"
                  "<xsl:template name=\"d\"><xsl:param name=\"s\"/><xsl:param name=\"n\" select=\"0\"/>"
                  "<xsl:value-of select=\"$s\"/><xsl:if test=\""
                  + warunek
                  + "\"><xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"concat($s, $s)\"/>"
                    "<xsl:with-param name=\"n\" select=\"$n + 1\"/></xsl:call-template></xsl:if></xsl:template>");
}

TEST_F(PodgladSkierowaniaTest, RunawayStylesheetsStopAtTheBoundsWithoutAPage)
{
    const QByteArray bezKonca[] = {
        podwajanieTekstu(0),
        // Every call makes an element and calls itself twice: the output doubles with the depth.
        arkusz(
            "<xsl:template match=\"/\"><html><xsl:call-template name=\"w\"/></html></xsl:template>\n"
            "<xsl:template name=\"w\"><xsl:param name=\"n\" select=\"0\"/><p>x</p>"
            "<xsl:if test=\"$n &lt; 64\"><xsl:call-template name=\"w\"><xsl:with-param name=\"n\" select=\"$n + 1\"/>"
            "</xsl:call-template><xsl:call-template name=\"w\"><xsl:with-param name=\"n\" select=\"$n + 1\"/>"
            "</xsl:call-template></xsl:if></xsl:template>"),
    };
    // Each runaway stylesheet must fail without an error and leave no page behind.
    for (const QByteArray &tekst : bezKonca)
        EXPECT_FALSE(renderuj(tekst)) << tekst.constData();
    // Stopped near the byte bound, long before the gigabytes the stylesheets ask for.
    rusage zuzycie{};
    // On Linux ru_maxrss is the peak resident size of the whole process in KiB, so the bound is 1
    // GiB.
    ASSERT_EQ(getrusage(RUSAGE_SELF, &zuzycie), 0);
    EXPECT_LT(zuzycie.ru_maxrss, 1024L * 1024) << "KiB";
}

TEST_F(PodgladSkierowaniaTest, OutputBeyondTheByteBoundGivesNoPage)
{
    // 2 * 2^19 bytes of text in the last call, 2 MiB in all.
    const QByteArray tekst = podwajanieTekstu(19);
    ASSERT_TRUE(renderuj(tekst));
    // The text written is 2^21 - 2 bytes, just under 2 MiB, which is why the lower bound sits a
    // few bytes below 2 MiB.
    EXPECT_GT(QFileInfo(strona()).size(), 2 * 1024 * 1024 - 16);
    PodgladSkierowania::Limity male;
    // A 1 MiB byte bound is smaller than this page, so the same stylesheet that rendered above now
    // gives no page.
    male.bajty = 1024 * 1024;
    EXPECT_FALSE(renderuj(tekst, male));
    PodgladSkierowania::Limity malo;
    // The step bound alone, with the default byte bound, also stops this stylesheet before its
    // page is finished.
    malo.kroki = 50;
    EXPECT_FALSE(renderuj(tekst, malo));
}

TEST_F(PodgladSkierowaniaTest, TheShippedNationalStylesheetRendersEveryReferralDocument)
{
    const QByteArray styl =
        TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("sender/templates/CDA_PL_IG_1.3.1.xsl")));
    const QDir wzorce(TestSupport::sourcePath(QStringLiteral("tests/sender/golden")));
    const QStringList pliki =
        wzorce.entryList({QStringLiteral("skierowanie_*.xml"), QStringLiteral("anulowanie_skierowania.xml")});
    // The number of golden files is fixed, so a renamed or missing document fails here rather than
    // being skipped by the name filter.
    ASSERT_EQ(pliki.size(), 12);
    // Takes the first <title> text of the source document. The page must show that same text
    // inside its title label.
    static const QRegularExpression tytul(QStringLiteral("<title>([^<]*)</title>"));
    for (const QString &plik : pliki) {
        SCOPED_TRACE(plik.toStdString());
        const QString dokument = QString::fromUtf8(TestSupport::readAll(wzorce.filePath(plik)));
        // Each document replaces the one SetUp wrote, and the same stylesheet is rendered again.
        TestSupport::writeAll(wymiana(PodgladSkierowania::kDokument), dokument.toUtf8());
        ASSERT_TRUE(renderuj(styl));
        const QString html = QString::fromUtf8(TestSupport::readAll(strona()));
        // The national layout: the document's title, its patient and one block per section.
        EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"title_label\">") + tytul.match(dokument).captured(1)
                                  + QStringLiteral("</span>")));
        // Every golden document carries this same patient name.
        EXPECT_TRUE(html.contains(QStringLiteral("Jan Kowalski")));
        // The page must contain one section_element_ class for each <section> in the source, with
        // the counts exactly equal.
        EXPECT_EQ(html.count(QStringLiteral("class=\"section_element_")), dokument.count(QStringLiteral("<section>")));
    }
}

} // namespace
