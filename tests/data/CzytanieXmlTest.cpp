#include "data/CzytanieXml.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using CzytanieXml::MaksAtrybutow;

QByteArray atrybuty(int liczba, const char *wartosc = "'1'")
{
    QByteArray tekst;
    for (int i = 0; i < liczba; ++i)
        tekst += " a" + QByteArray::number(i) + "=" + wartosc;
    return tekst;
}

QByteArray deklaracje(int liczba, int od = 0)
{
    QByteArray tekst;
    for (int i = od; i < od + liczba; ++i)
        tekst += " a" + QByteArray::number(i) + " CDATA '1'";
    return tekst;
}

QByteArray utf16(const QByteArray &utf8)
{
    QStringEncoder koder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return koder(QString::fromUtf8(utf8));
}

const QByteArray kWiecej = atrybuty(MaksAtrybutow + 1);
const QByteArray kTyle = atrybuty(MaksAtrybutow);

// Tags nested so many levels deep.
QByteArray zagniezdzone(int poziomy)
{
    return QByteArray("<a>").repeated(poziomy) + QByteArray("</a>").repeated(poziomy);
}

QByteArray zakodowany(const char *kodowanie, const QString &tekst)
{
    QStringEncoder koder(kodowanie);
    return koder.isValid() ? QByteArray(koder(tekst)) : QByteArray();
}

// The text of the root's attribute "a", or "" without a document.
QString atrybutKorzenia(const Rezultat<CzytanieXml::Dokument> &wynik)
{
    if (!wynik || !*wynik)
        return QString();
    xmlChar *wartosc = xmlGetProp(xmlDocGetRootElement(wynik->get()), BAD_CAST "a");
    const QString tekst = wartosc ? QString::fromUtf8(reinterpret_cast<const char *>(wartosc)) : QString();
    xmlFree(wartosc);
    return tekst;
}

} // namespace

// Tags nested deeper than the limit are refused as such before the parser meets them.
TEST(CzytanieXml, TagsNestedDeeperThanTheLimitAreRefused)
{
    EXPECT_TRUE(
        WartoscRezultatu(CzytanieXml::Wczytaj(zagniezdzone(CzytanieXml::MaksZaglebienie), QStringLiteral("plik.xml"))));
    EXPECT_TRUE(WartoscRezultatu(
        CzytanieXml::Wczytaj("<a>" + QByteArray("<b/>").repeated(300) + "</a>", QStringLiteral("plik.xml"))))
        << "tags closed at once open no level";
    for (const int poziomy : {CzytanieXml::MaksZaglebienie + 1, 300}) {
        const Rezultat<CzytanieXml::Dokument> wynik =
            CzytanieXml::Wczytaj(zagniezdzone(poziomy), QStringLiteral("/dane/plik.xml"));
        ASSERT_FALSE(wynik) << poziomy;
        EXPECT_EQ(wynik.blad().toStdString(),
                  "Plik /dane/plik.xml nie został wczytany: znaczniki są zagnieżdżone głębiej niż 256 poziomów.");
    }
}

// The files read here are UTF-8, UTF-16, windows-1250 or ISO-8859-2; a text in any other encoding
// is refused naming it, however few attributes it has, so no tag reaches the parser uncounted.
TEST(CzytanieXml, EncodingsTheFilesNeverUseAreRefusedNamingThem)
{
    const QString tekst = QStringLiteral("<k><p a=\"1\" b=\"2\"/></k>");
    QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>"
                      "+ADw-k+AD4APA-p a+AD0AIg-1+ACI- b+AD0AIg-2+ACI-/+AD4APA-/k+AD4-";
    const struct {
        const char *opis;
        QByteArray tekst;
        const char *nazwa;
    } przypadki[] = {
        {"EBCDIC declared",
         zakodowany("IBM037", "<?xml version=\"1.0\" encoding=\"IBM037\"?>" + tekst),
         "IBM037 (EBCDIC)"},
        {"EBCDIC over the attribute limit",
         zakodowany("IBM037",
                    "<?xml version=\"1.0\" encoding=\"IBM037\"?><k><p" + QString::fromLatin1(kWiecej) + "/></k>"),
         "IBM037 (EBCDIC)"},
        {"UTF-7 with its markup encoded", utf7, "UTF-7"},
        {"UTF-32 told by its first bytes", zakodowany("UTF-32LE", tekst), "UTF-32"},
        {"another single-byte page", "<?xml version='1.0' encoding='KOI8-R'?>" + tekst.toUtf8(), "KOI8-R"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_FALSE(p.tekst.isEmpty());
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::Wczytaj(p.tekst, QStringLiteral("/dane/plik.xml"));
        ASSERT_FALSE(wynik);
        EXPECT_EQ(wynik.blad(),
                  QStringLiteral("Plik /dane/plik.xml nie został wczytany: kodowanie %1 nie jest obsługiwane "
                                 "(obsługiwane są UTF-8, UTF-16, windows-1250 i ISO-8859-2).")
                      .arg(QString::fromLatin1(p.nazwa)));
    }
}

// The encodings of the files give the same text; their tags are counted as the parser reads them.
TEST(CzytanieXml, TheFilesOwnEncodingsGiveTheSameTextAndAreCounted)
{
    const QString napis = QStringLiteral("Zażółć gęślą jaźń");
    const auto dokument = [&](const char *kodowanie, const QString &atrybuty) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><k a=\"%2\"%3/>")
            .arg(QString::fromLatin1(kodowanie), napis, atrybuty);
    };
    for (const char *kodowanie : {"UTF-8", "UTF-16", "windows-1250", "ISO-8859-2"}) {
        SCOPED_TRACE(kodowanie);
        const char *koder = QByteArray(kodowanie) == "UTF-16" ? "UTF-16LE" : kodowanie;
        QByteArray tekst = zakodowany(koder, dokument(kodowanie, QString()));
        if (QByteArray(kodowanie) == "UTF-16")
            tekst.prepend("\xFF\xFE");
        EXPECT_EQ(atrybutKorzenia(CzytanieXml::Wczytaj(tekst, QStringLiteral("plik.xml"))), napis);
        const Rezultat<CzytanieXml::Dokument> wiecej =
            CzytanieXml::Wczytaj(zakodowany(koder, dokument(kodowanie, QString::fromLatin1(atrybuty(MaksAtrybutow)))),
                                 QStringLiteral("plik.xml"));
        ASSERT_FALSE(wiecej);
        EXPECT_TRUE(wiecej.blad().endsWith(QStringLiteral("znacznik ma więcej niż 256 atrybutów.")))
            << qPrintable(wiecej.blad());
    }
}

// A well-formed file within the limits is read whatever libxml2's own lookahead limit (ten
// megabytes of text in memory) would say; a file over the size limit is told as too large,
// with its size and the limit, before it is read.
TEST(CzytanieXml, LargeFilesAreReadWithinTheLimitAndToldAsTooLargePastIt)
{
    const QByteArray pozycja = "<p a='" + QByteArray(1000, 'x') + "'/>\n";
    const QByteArray duzy = "<k>" + pozycja.repeated(11000) + "</k>";
    ASSERT_GT(duzy.size(), 10'000'000);
    const Rezultat<CzytanieXml::Dokument> wczytany = CzytanieXml::Wczytaj(duzy, QStringLiteral("duzy.xml"));
    ASSERT_TRUE(wczytany) << qPrintable(wczytany.blad());
    EXPECT_TRUE(*wczytany) << "a valid file is never called broken";

    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("za_duzy.xml"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(70LL * 1024 * 1024)); // sparse: nothing is written
    f.close();
    const Rezultat<CzytanieXml::Dokument> za = CzytanieXml::WczytajPlik(plik);
    ASSERT_FALSE(za);
    EXPECT_EQ(za.blad(),
              QStringLiteral("Plik %1 nie został wczytany: jest za duży (70 MB, najwięcej 64 MB).").arg(plik));
}

// Tags of more than the limit are refused however the attributes reach the tag; everything that
// only looks like an attribute (quoted values, comments, text, CDATA, processing instructions)
// does not count.
TEST(CzytanieXml, TagsOverTheAttributeLimitAreRefused)
{
    const char *const tag = "Plik /dane/plik.xml nie został wczytany: znacznik ma więcej niż 256 atrybutów.";
    // A declaration is named as what was refused, not as a tag of the file.
    const char *const deklaracja =
        "Plik /dane/plik.xml nie został wczytany: deklaracja atrybutów w DTD podaje dla znacznika p więcej niż 256 "
        "atrybutów.";
    const struct {
        const char *opis;
        QByteArray tekst;
        const char *odmowa; // nullptr: read
    } przypadki[] = {
        {"a tag at the limit", "<k><p" + kTyle + "/></k>", nullptr},
        {"a tag over the limit", "<k><p" + kWiecej + "/></k>", tag},
        {"the root over the limit", "<?xml version='1.0'?><k" + kWiecej + "></k>", tag},
        {"two tags each below", "<k" + atrybuty(200) + "><p" + atrybuty(200) + "/></k>", nullptr},
        {"equal signs in a value", "<k a='" + QByteArray(300, '=') + "' b=\"=>\"/>", nullptr},
        {"equal signs in text, comment, CDATA and a processing instruction",
         "<k>" + QByteArray(300, '=') + "<!--" + kWiecej + "--><![CDATA[<p" + kWiecej + ">]]><?pi" + kWiecej + "?></k>",
         nullptr},
        {"defaults declared at the limit",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(MaksAtrybutow) + ">]><k><p/></k>",
         nullptr},
        {"defaults declared over the limit",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(MaksAtrybutow + 1) + ">]><k><p/></k>",
         deklaracja},
        {"defaults declared over the limit in two lists",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(200) + "><!ATTLIST p" + deklaracje(57, 200) + ">]><k><p/></k>",
         deklaracja},
        {"defaults of two elements each below",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(200) + "><!ATTLIST q" + deklaracje(200) + ">]><k><p/><q/></k>",
         nullptr},
        {"an entity's tag over the limit", "<!DOCTYPE k [<!ENTITY e \"<p" + kWiecej + "/>\">]><k>&e;</k>", tag},
        {"an entity's tag spelt with character references",
         "<!DOCTYPE k [<!ENTITY e \"&#60;p" + kWiecej + "/&#62;\">]><k>&e;</k>",
         tag},
        {"an entity's tag at the limit", "<!DOCTYPE k [<!ENTITY e \"<p" + kTyle + "/>\">]><k>&e;</k>", nullptr},
        {"a comment with an apostrophe in the DTD hides nothing",
         "<!DOCTYPE k [<!-- it's --><!ENTITY x 'y'>]><k><p" + kWiecej + "/></k><!-- ' -->",
         tag},
        {"markup in an entity's value hides nothing",
         "<!DOCTYPE k [<!ENTITY e \"a>b<!--\">]><k><p" + kWiecej + "/></k><!-- -->",
         tag},
        // U+2027 is the bytes 27 20: an apostrophe when the bytes are read as they come.
        {"UTF-16 over the limit", utf16("<k><p z='\u2027'" + kWiecej + "/></k>"), tag},
        {"UTF-16 at the limit", utf16("<k><p" + kTyle + "/></k>"), nullptr},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::Wczytaj(p.tekst, QStringLiteral("/dane/plik.xml"));
        ASSERT_EQ(!wynik, p.odmowa != nullptr);
        if (p.odmowa) {
            EXPECT_EQ(wynik.blad().toStdString(), p.odmowa);
        } else {
            EXPECT_TRUE(*wynik);
        }
    }
}

TEST(CzytanieXml, TextThatIsNoXmlGivesNoDocument)
{
    for (const QByteArray &tekst : {QByteArray(),
                                    QByteArray("to nie jest XML"),
                                    QByteArray("<k><p a='1' a='2'/></k>"),
                                    QByteArray("<k><p a='" + QByteArray(10, 'x'))}) {
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::Wczytaj(tekst, QStringLiteral("plik.xml"));
        ASSERT_TRUE(wynik) << tekst.toStdString();
        EXPECT_FALSE(*wynik) << tekst.toStdString();
    }
}
