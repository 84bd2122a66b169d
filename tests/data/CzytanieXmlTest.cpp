#include "data/CzytanieXml.h"

#include <QStringEncoder>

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

} // namespace

// Tags of more than the limit are refused however the attributes reach the tag; everything that
// only looks like an attribute (quoted values, comments, text, CDATA, processing instructions)
// does not count.
TEST(CzytanieXml, TagsOverTheAttributeLimitAreRefused)
{
    const struct {
        const char *opis;
        QByteArray tekst;
        bool odrzucony;
    } przypadki[] = {
        {"a tag at the limit", "<k><p" + kTyle + "/></k>", false},
        {"a tag over the limit", "<k><p" + kWiecej + "/></k>", true},
        {"the root over the limit", "<?xml version='1.0'?><k" + kWiecej + "></k>", true},
        {"two tags each below", "<k" + atrybuty(200) + "><p" + atrybuty(200) + "/></k>", false},
        {"equal signs in a value", "<k a='" + QByteArray(300, '=') + "' b=\"=>\"/>", false},
        {"equal signs in text, comment, CDATA and a processing instruction",
         "<k>" + QByteArray(300, '=') + "<!--" + kWiecej + "--><![CDATA[<p" + kWiecej + ">]]><?pi" + kWiecej + "?></k>",
         false},
        {"defaults declared at the limit",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(MaksAtrybutow) + ">]><k><p/></k>",
         false},
        {"defaults declared over the limit",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(MaksAtrybutow + 1) + ">]><k><p/></k>",
         true},
        {"defaults declared over the limit in two lists",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(200) + "><!ATTLIST p" + deklaracje(57, 200) + ">]><k><p/></k>",
         true},
        {"defaults of two elements each below",
         "<!DOCTYPE k [<!ATTLIST p" + deklaracje(200) + "><!ATTLIST q" + deklaracje(200) + ">]><k><p/><q/></k>",
         false},
        {"an entity's tag over the limit", "<!DOCTYPE k [<!ENTITY e \"<p" + kWiecej + "/>\">]><k>&e;</k>", true},
        {"an entity's tag spelt with character references",
         "<!DOCTYPE k [<!ENTITY e \"&#60;p" + kWiecej + "/&#62;\">]><k>&e;</k>",
         true},
        {"an entity's tag at the limit", "<!DOCTYPE k [<!ENTITY e \"<p" + kTyle + "/>\">]><k>&e;</k>", false},
        {"a comment with an apostrophe in the DTD hides nothing",
         "<!DOCTYPE k [<!-- it's --><!ENTITY x 'y'>]><k><p" + kWiecej + "/></k><!-- ' -->",
         true},
        {"markup in an entity's value hides nothing",
         "<!DOCTYPE k [<!ENTITY e \"a>b<!--\">]><k><p" + kWiecej + "/></k><!-- -->",
         true},
        // U+2027 is the bytes 27 20: an apostrophe when the bytes are read as they come.
        {"UTF-16 over the limit", utf16("<k><p z='\u2027'" + kWiecej + "/></k>"), true},
        {"UTF-16 at the limit", utf16("<k><p" + kTyle + "/></k>"), false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const Rezultat<CzytanieXml::Dokument> wynik = CzytanieXml::Wczytaj(p.tekst, QStringLiteral("/dane/plik.xml"));
        ASSERT_EQ(!wynik, p.odrzucony);
        if (p.odrzucony) {
            EXPECT_EQ(wynik.blad().toStdString(),
                      "Plik /dane/plik.xml nie został wczytany: znacznik ma więcej niż 256 atrybutów.");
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
