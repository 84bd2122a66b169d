/*
 * Exercises the XML document wrapper: reading values by '|'-separated paths, writing values that
 * create missing elements, rejecting text that is not XML, wording parser complaints, and the
 * format of new document numbers. Paths name elements by their literal prefixed names, so another
 * prefix bound to the same namespace does not match. An optional [n] picks a zero-based position
 * among same-named siblings.
 */
#include "support/RezultatTestu.h"

#include "sender/NumerDokumentu.h"
#include "sender/XmlDokument.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The unprefixed element between the items shows that positions count only same-named siblings,
// and x2 is bound to the same namespace as ns2 to show that prefixes are compared as text.
const char *const kDokumentXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<soap:Envelope xmlns:soap="urn:s" xmlns:ns2="urn:a" xmlns:x2="urn:a">
  <soap:Body>
    <ns2:lista>
      <ns2:poz>zero</ns2:poz>
      <inny>-</inny>
      <ns2:poz>jeden</ns2:poz>
      <ns2:poz>dwa &amp; pół</ns2:poz>
    </ns2:lista>
  </soap:Body>
</soap:Envelope>)";

TEST(ToolkitXml, PathsMatchPrefixedNamesLiterallyWithPositions)
{
    XmlDokument xml;
    ASSERT_TRUE(xml.wczytaj(QByteArray(kDokumentXml)));
    struct {
        const char *sciezka;
        const char *tekst;
    } przypadki[] = {
        {"soap:Body|ns2:lista|ns2:poz", "zero"},
        {"soap:Body|ns2:lista|ns2:poz[0]", "zero"},
        {"soap:Body|ns2:lista|ns2:poz[2]", "dwa & pół"},
        {"soap:Body|ns2:lista|ns2:poz[3]", ""},
        {"soap:Body|x2:lista|x2:poz", ""}, // same namespace, other prefix: no match
        {"soap:Body|lista|poz", ""},
        {"Body|ns2:lista", ""},
        {"soap:Body|ns2:lista|ns2:poz[x]", ""},
    };
    // A step with no index reads like [0]; an index past the end, a non-numeric index, an
    // unprefixed step or a missing element all give empty text.
    for (const auto &p : przypadki) {
        EXPECT_EQ(xml.tekst(QString::fromUtf8(p.sciezka)), QString::fromUtf8(p.tekst)) << p.sciezka;
    }
    EXPECT_EQ(xml.liczbaDzieci(QStringLiteral("soap:Body|ns2:lista"), QStringLiteral("ns2:poz")), 3);
    EXPECT_EQ(xml.liczbaDzieci(QStringLiteral("soap:Body|brak"), QStringLiteral("ns2:poz")), 0);
    // [i] in a path takes the position set with ustawI, here 1, so it reads the second item,
    // "jeden".
    xml.ustawI(1);
    EXPECT_EQ(xml.tekst(QStringLiteral("soap:Body|ns2:lista|ns2:poz[i]")), QStringLiteral("jeden"));
}

TEST(ToolkitXml, SettingCreatesMissingStepsAndEscapes)
{
    XmlDokument xml;
    ASSERT_TRUE(xml.wczytaj(QByteArray(kDokumentXml)));
    // Index 2 under the missing ns2:nowa creates that parent and three ns2:el siblings so that
    // position 2 exists, then the child w inside the last one.
    ASSERT_TRUE(xml.ustawTekst(QStringLiteral("soap:Body|ns2:nowa|ns2:el[2]|w"), QStringLiteral("<a&b>")));
    EXPECT_EQ(xml.liczbaDzieci(QStringLiteral("soap:Body|ns2:nowa"), QStringLiteral("ns2:el")), 3);
    EXPECT_EQ(xml.tekst(QStringLiteral("soap:Body|ns2:nowa|ns2:el[2]|w")), QStringLiteral("<a&b>"));
    const QByteArray tekst = WartoscRezultatu(xml.zapisz());
    // The saved text escapes <, & and > in element content, and it must load again.
    EXPECT_TRUE(tekst.contains("<ns2:el><w>&lt;a&amp;b&gt;</w></ns2:el>")) << tekst.constData();
    XmlDokument ponownie;
    EXPECT_TRUE(ponownie.wczytaj(tekst));
}

TEST(ToolkitXml, TextThatIsNotXmlGivesAnEmptyDocument)
{
    // The inputs are empty input, plain text, mismatched tags and a document declaring an external
    // entity; whether or not loading succeeds, the root path must read as empty.
    for (const char *tekst :
         {"", "nie xml", "<a><b></a>", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"}) {
        XmlDokument xml;
        const Rezultat<> ok = xml.wczytaj(QByteArray(tekst));
        EXPECT_EQ(xml.tekst(QString()), QString()) << tekst;
        // Only a failed load is checked further: the document must be empty and the failure must
        // carry a message.
        if (!ok) {
            EXPECT_TRUE(xml.pusty());
            EXPECT_FALSE(ok.blad().isEmpty());
            // An empty document gives no empty text standing for one.
            EXPECT_EQ(xml.zapisz().blad(), QStringLiteral("Pusty dokument XML"));
        }
    }
}

// The developer window and the result show the parser's complaint: a Polish reason and its line first,
// the parser's English text only in brackets after it.
TEST(ToolkitXml, AParserComplaintIsToldInPolish)
{
    const struct {
        const char *tekst;
        const char *powod;
        const char *zBiblioteki;
    } przypadki[] = {
        {"<a/>\n<b/>", "dalsza treść po zamknięciu głównego znacznika w wierszu 2", "Extra content at the end"},
        {"<a>\n<b></b>", "dokument kończy się przed zamknięciem znacznika w wierszu 2", "Premature end of data"},
        {"<a>&nieznana;</a>", "nieznane odwołanie do znaku (&...;) w wierszu 1", "Entity"},
        {"nie xml", "dokument jest pusty lub nie zaczyna się znacznikiem w wierszu 1", "Start tag expected"},
        {"<a>\x01</a>", "niedozwolony znak lub błędne kodowanie UTF-8 w wierszu 1", "Char"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        XmlDokument xml;
        const QString blad = xml.wczytaj(QByteArray(p.tekst)).blad();
        const QString poczatek =
            QStringLiteral("Niepoprawny dokument XML: ") + QString::fromUtf8(p.powod) + QStringLiteral(" (");
        EXPECT_TRUE(blad.startsWith(poczatek)) << blad.toStdString();
        EXPECT_TRUE(blad.endsWith(QLatin1Char(')'))) << blad.toStdString();
        // The library's phrase is searched for only after the Polish part, so words in the reason
        // cannot satisfy the check.
        EXPECT_TRUE(blad.mid(poczatek.size()).contains(QString::fromLatin1(p.zBiblioteki))) << blad.toStdString();
    }
}

TEST(ToolkitXml, DocumentNumberIs22UpperHexCharacters)
{
    const QString a = NumerDokumentu::nowy();
    EXPECT_EQ(a.size(), 22);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{22}$")).match(a).hasMatch()) << a.toStdString();
    // Two numbers drawn one after the other must differ.
    EXPECT_NE(a, NumerDokumentu::nowy());
}

} // namespace
