#include "data/CzytanieXml.h"
#include "data/ICD9List.h"
#include "data/SL_Miejsca.h"
#include "data/WyborZeSlownika.h"
#include "registers/PlikNumerow.h"
#include "registers/Wniosek.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libxml/xmlmemory.h>

#include <cstring>
#include <functional>
#include <optional>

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

// A text every encoding read here holds, which the number file's proper case keeps as it is.
const QString kNapis = QStringLiteral("Żółć-Gęś Jaźń");

// A file both readers take: an ICD-9 list whose one entry is named nazwa that is also a number
// file of format 4 whose doctor has that surname. naglowek goes before the root, wewnatrz at its end.
QString obaKsztalty(const QString &naglowek = QString(), const QString &wewnatrz = QString(),
                    const QString &nazwa = kNapis)
{
    return naglowek
           + QStringLiteral("<komunikat typ=\"NR_REC\"><osoba_upr_ind><lekarz nazwisko=\"%1\"/></osoba_upr_ind>"
                            "<zakres_numerow nr-pocz=\"1\" nr-konc=\"5\" liczba-recept=\"5\"/>"
                            "<pozycja_slownika kod=\"A01\" nazwa=\"%1\"><d/></pozycja_slownika>%2</komunikat>\n")
                 .arg(nazwa, wewnatrz);
}

QByteArray obaKsztalty8(const QByteArray &naglowek, const QByteArray &wewnatrz = QByteArray())
{
    return obaKsztalty(QString::fromUtf8(naglowek), QString::fromUtf8(wewnatrz)).toUtf8();
}

// The readers that go through CzytanieXml, each on a file: what it read (the ICD-9 entry's name,
// the doctor's surname) or its refusal.
const struct {
    const char *nazwa;
    std::function<Rezultat<QString>(const QString &plik)> czytaj;
} kCzytniki[] = {
    {"ICD-9 list",
     [](const QString &plik) -> Rezultat<QString> {
         ICD9List lista;
         if (const Rezultat<> wczytano = WyborZeSlownika::WczytajICD9(plik, lista); !wczytano)
             return Rezultat<QString>::Blad(wczytano.blad());
         return lista.Liczba() == 1 ? lista.Pozycja(0).nazwa : QStringLiteral("(%1 pozycji)").arg(lista.Liczba());
     }},
    {"number file",
     [](const QString &plik) -> Rezultat<QString> {
         _Wniosek wniosek;
         SL_Miejsca miejsca;
         if (const Rezultat<> wczytano =
                 PlikNumerow::CzytajPlikNumerow(plik, wniosek, miejsca, PlikNumerow::Wariant::Profil);
             !wczytano)
             return Rezultat<QString>::Blad(wczytano.blad());
         return wniosek.nazwisko;
     }},
};

// Both readers on a file of that text: each reads oczekiwany, or each refuses the file with the
// reason given.
void obaCzytniki(const QByteArray &tresc, const std::optional<QString> &powod = std::nullopt,
                 const QString &oczekiwany = kNapis)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("plik.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plik, tresc));
    for (const auto &czytnik : kCzytniki) {
        SCOPED_TRACE(czytnik.nazwa);
        const Rezultat<QString> wynik = czytnik.czytaj(plik);
        if (powod) {
            EXPECT_EQ(Odmowa(wynik).toStdString(),
                      QStringLiteral("Plik %1 nie został wczytany: %2").arg(plik, *powod).toStdString());
        } else {
            EXPECT_EQ(WartoscRezultatu(wynik).toStdString(), oczekiwany.toStdString());
        }
    }
}

const QString kPonadTekst = QStringLiteral(" ma więcej niż 10 000 000 bajtów.");
const QString kEncje = QStringLiteral("odwołania do encji dają po rozwinięciu więcej niż 64 KB tekstu.");
const QString kDeklaracje = QStringLiteral("DTD ma więcej niż 1000 deklaracji, komentarzy i instrukcji przetwarzania.");
const QString kPrzestrzenie = QStringLiteral("naraz obowiązuje więcej niż 100 deklaracji przestrzeni nazw.");

QByteArray dtd(const QByteArray &deklaracje)
{
    return "<!DOCTYPE komunikat [" + deklaracje + "]>\n";
}

// So many declarations made from the pattern, "%1" their number.
QByteArray deklaracjeDtd(const char *wzor, int liczba)
{
    QByteArray tekst;
    for (int i = 0; i < liczba; ++i)
        tekst += QByteArray(wzor).replace("%1", QByteArray::number(i));
    return tekst;
}

// An ICD-9 list whose DTD declares one entity of 10 KB that the name of each entry names 1 000 times.
QByteArray slownikZEncja(int pozycje)
{
    QByteArray tekst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       + dtd("<!ENTITY e \"" + QByteArray(10 * 1024, 'x') + "\">") + "<komunikat>\n";
    for (int i = 0; i < pozycje; ++i)
        tekst += "<pozycja_slownika kod=\"A" + QByteArray::number(i) + "\" nazwa=\"" + QByteArray("&e;").repeated(1000)
                 + "\"><d/></pozycja_slownika>\n";
    return tekst + "</komunikat>\n";
}

// Comments of so many bytes in all, none past the parser's own bound.
QByteArray komentarze(qint64 bajty)
{
    QByteArray tekst;
    while (bajty > 0) {
        qint64 kawalek = std::min<qint64>(bajty, 9'000'000);
        if (bajty - kawalek > 0 && bajty - kawalek < 7)
            kawalek -= 7;
        tekst += "<!--" + QByteArray(kawalek - 7, 'x') + "-->";
        bajty -= kawalek;
    }
    return tekst;
}

// Tags nested so many levels deep, each declaring so many namespaces, around the text given.
QByteArray przestrzenieNazw(int poziomy, int naPoziom, const QByteArray &wewnatrz = "<y/>")
{
    QByteArray tekst;
    for (int poziom = 0; poziom < poziomy; ++poziom) {
        tekst += "<x";
        for (int i = 0; i < naPoziom; ++i)
            tekst += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(poziom) + "\"";
        tekst += ">";
    }
    return tekst + wewnatrz + QByteArray("</x>").repeated(poziomy);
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
        {"a registered name no XML declaration can hold",
         "<?xml version='1.0' encoding='ISO_8859-2:1987'?>" + tekst.toUtf8(),
         "ISO_8859-2:1987"},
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

// A byte-order mark tells the encoding, with a declaration or without; a UTF-8 mark wins over a
// declaration that names another encoding.
TEST(CzytanieXml, AByteOrderMarkTellsTheEncoding)
{
    const QString deklaracja = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n");
    const auto utf16 = [](QStringEncoder::Encoding kodowanie, bool znak, const QString &tekst) {
        QStringEncoder koder(kodowanie, znak ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(koder(tekst));
    };
    const struct {
        const char *opis;
        QByteArray tresc;
    } przypadki[] = {
        {"UTF-8 mark, no declaration", "\xEF\xBB\xBF" + obaKsztalty().toUtf8()},
        {"UTF-8 mark and declaration", "\xEF\xBB\xBF" + obaKsztalty(deklaracja.arg(QStringLiteral("UTF-8"))).toUtf8()},
        {"UTF-8 mark and another declaration",
         "\xEF\xBB\xBF" + obaKsztalty(deklaracja.arg(QStringLiteral("windows-1250"))).toUtf8()},
        {"UTF-16LE mark and declaration",
         utf16(QStringEncoder::Utf16LE, true, obaKsztalty(deklaracja.arg(QStringLiteral("UTF-16"))))},
        {"UTF-16BE mark, no declaration", utf16(QStringEncoder::Utf16BE, true, obaKsztalty())},
        {"UTF-16BE without a mark",
         utf16(QStringEncoder::Utf16BE, false, obaKsztalty(deklaracja.arg(QStringLiteral("UTF-16BE"))))},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        obaCzytniki(p.tresc);
    }
}

// Every name of the encodings read here is taken, in any case; US-ASCII is read as UTF-8, so a
// file so labelled that holds UTF-8 letters gives them. A UTF-16 label on bytes that are not is
// read as the bytes are.
TEST(CzytanieXml, EveryNameOfTheAcceptedEncodingsIsReadInAnyCase)
{
    const struct {
        const char *koder;
        QStringList nazwy;
    } kodowania[] = {
        {"UTF-8",
         {"UTF-8", "UTF8", "csUTF8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}},
        {"UTF-8", {"US-ASCII", "ASCII", "us", "csASCII", "ANSI_X3.4-1968", "ANSI_X3.4-1986", "iso-ir-6", "ISO646-US"}},
        {"UTF-8", {"IBM367", "cp367"}},
        {"UTF-8", {"UTF-16", "UTF16", "UTF-16LE", "UTF-16BE", "UTF16LE", "UTF16BE", "csUTF16", "csUTF16LE"}},
        {"UTF-8", {"csUTF16BE", "ISO-10646-UCS-2", "UCS-2", "csUnicode", "unicode", "unicodeFEFF", "unicodeFFFE"}},
        {"windows-1250", {"windows-1250", "cswindows1250", "cp1250", "x-cp1250", "MS-EE"}},
        {"ISO-8859-2", {"ISO-8859-2", "ISO_8859-2", "ISO8859-2", "ISO88592", "iso-ir-101", "latin2", "l2"}},
        {"ISO-8859-2", {"csISOLatin2", "ISO8859_2"}},
    };
    for (const auto &k : kodowania) {
        for (const QString &nazwa : k.nazwy) {
            for (const QString &zapis : {nazwa, nazwa.toUpper(), nazwa.toLower()}) {
                SCOPED_TRACE(zapis.toStdString());
                obaCzytniki(zakodowany(
                    k.koder, obaKsztalty(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(zapis))));
            }
        }
    }
}

// What the references to the file's own entities stand for is counted, each one more byte: up to
// 64 KB the file is read, past it refused as soon as the reference is met, however the entities
// nest. An entity never named costs nothing.
TEST(CzytanieXml, WhatEntitiesStandForIsBounded)
{
    const auto encja = [](const QByteArray &nazwa, const QByteArray &tekst) {
        return "<!ENTITY " + nazwa + " \"" + tekst + "\">";
    };
    const QByteArray polowa = QByteArray(CzytanieXml::MaksRozwinieciaEncji / 2 - 1, 'x');
    const QByteArray komentarz = "<!--" + QByteArray(1000, 'x') + "-->";
    const struct {
        const char *opis;
        QByteArray tresc;
        bool odrzucony;
    } przypadki[] = {
        {"one 10 KB entity named 1 000 times on 1 tag", slownikZEncja(1), true},
        {"on 20 tags", slownikZEncja(20), true},
        {"on 100 tags", slownikZEncja(100), true},
        {"two references that stand for the limit",
         obaKsztalty8(dtd(encja("e", polowa)), "<p a=\"&e;\">&e;</p>"),
         false},
        {"two references that stand for a byte more",
         obaKsztalty8(dtd(encja("e", polowa + 'x')), "<p a=\"&e;\">&e;</p>"),
         true},
        {"one reference to entities nested inside",
         obaKsztalty8(dtd(encja("a", QByteArray(1000, 'x')) + encja("b", QByteArray("&a;").repeated(100))),
                      "<p>&b;</p>"),
         true},
        {"entities that name each other", obaKsztalty8(dtd(encja("a", "&b;") + encja("b", "&a;")), "<p>&a;</p>"), true},
        {"a parameter entity read into the DTD within the limit",
         obaKsztalty8(dtd(encja("% k", komentarz) + QByteArray("%k;<!---->").repeated(60))),
         false},
        {"read past the limit",
         obaKsztalty8(dtd(encja("% k", komentarz) + QByteArray("%k;<!---->").repeated(70))),
         true},
        {"an entity past the limit never named", obaKsztalty8(dtd(encja("e", QByteArray(100'000, 'x')))), false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        obaCzytniki(p.tresc, p.odrzucony ? std::optional(kEncje) : std::nullopt);
    }
}

// The DTD holds at most 1000 declarations of elements, attributes, entities and notations,
// comments and processing instructions, also when a parameter entity makes them.
TEST(CzytanieXml, DtdDeclarationsAreBounded)
{
    const struct {
        const char *opis;
        QByteArray deklaracje;
        bool odrzucony;
    } przypadki[] = {
        {"elements at the limit", deklaracjeDtd("<!ELEMENT e%1 ANY>", 1000), false},
        {"elements over it", deklaracjeDtd("<!ELEMENT e%1 ANY>", 1001), true},
        {"attribute lists of distinct elements", deklaracjeDtd("<!ATTLIST e%1 a CDATA '1'>", 1001), true},
        {"attributes of few elements", deklaracjeDtd("<!ATTLIST e%1 a CDATA '1' b CDATA '2' c CDATA '3'>", 334), true},
        {"entities", deklaracjeDtd("<!ENTITY e%1 'x'>", 1001), true},
        {"notations", deklaracjeDtd("<!NOTATION n%1 SYSTEM 'n'>", 1001), true},
        {"one of each kind", "<!ELEMENT e ANY><!ATTLIST e a CDATA '1'><!ENTITY x 'y'><!NOTATION n SYSTEM 'n'>", false},
        {"comments at the limit", deklaracjeDtd("<!--%1-->", 1000), false},
        {"comments over it", deklaracjeDtd("<!--%1-->", 1001), true},
        {"processing instructions over it", deklaracjeDtd("<?p %1?>", 1001), true},
        {"declarations, comments and processing instructions together over it",
         deklaracjeDtd("<!ELEMENT e%1 ANY><!--%1--><?p %1?>", 334),
         true},
        {"made by a parameter entity",
         "<!ENTITY % d \"<!ELEMENT e ANY>\">" + QByteArray("%d;<!---->").repeated(1000),
         true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        obaCzytniki(obaKsztalty8(dtd(p.deklaracje)), p.odrzucony ? std::optional(kDeklaracje) : std::nullopt);
    }
}

// At most 100 namespace declarations are in force at once, those of the tags a tag is nested in
// and those the DTD adds by default counted; tags side by side each start afresh.
TEST(CzytanieXml, NamespacesInForceAtOnceAreBounded)
{
    const QByteArray domyslne = deklaracjeDtd("<!ATTLIST x xmlns:d%1 CDATA 'urn:d'>", 51);
    const struct {
        const char *opis;
        QByteArray tresc;
        bool odrzucony;
    } przypadki[] = {
        {"nested at the limit", obaKsztalty8(QByteArray(), przestrzenieNazw(4, 25)), false},
        {"one more inside", obaKsztalty8(QByteArray(), przestrzenieNazw(4, 25, "<y xmlns:q='urn:q'/>")), true},
        {"one tag over the limit", obaKsztalty8(QByteArray(), przestrzenieNazw(1, 101)), true},
        {"tags side by side", obaKsztalty8(QByteArray(), przestrzenieNazw(1, 60).repeated(10)), false},
        {"defaults of the DTD and those inside at the limit",
         obaKsztalty8(dtd(domyslne), "<x>" + przestrzenieNazw(1, 49) + "</x>"),
         false},
        {"past it", obaKsztalty8(dtd(domyslne), "<x>" + przestrzenieNazw(1, 50) + "</x>"), true},
        {"250 levels of 255 followed by many tags",
         przestrzenieNazw(250, 255, QByteArray("<y/>").repeated(10'000)),
         true},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        obaCzytniki(p.tresc, p.odrzucony ? std::optional(kPrzestrzenie) : std::nullopt);
    }
}

namespace {

// One construct against libxml2's own bound: the file, made when its test runs, and what it is refused with
// (empty: read).
struct KonstrukcjaPrzyGranicy {
    const char *opis;
    QByteArray (*tresc)();
    QString odmowa;
};

QByteArray iksy(qint64 bajty)
{
    return QByteArray(bajty, 'x');
}

constexpr qint64 kGranica = CzytanieXml::MaksTekstu;

QList<KonstrukcjaPrzyGranicy> KonstrukcjePrzyGranicy()
{
    return {
        {"a comment at the bound", [] { return obaKsztalty8(QByteArray(), "<!--" + iksy(kGranica) + "-->"); }, {}},
        {"a comment past it",
         [] { return obaKsztalty8(QByteArray(), "<!--" + iksy(kGranica + 1) + "-->"); },
         QStringLiteral("komentarz") + kPonadTekst},
        {"a CDATA section at the bound",
         [] { return obaKsztalty8(QByteArray(), "<t><![CDATA[" + iksy(kGranica) + "]]></t>"); },
         {}},
        {"a CDATA section past it",
         [] { return obaKsztalty8(QByteArray(), "<t><![CDATA[" + iksy(kGranica + 1) + "]]></t>"); },
         QStringLiteral("sekcja CDATA") + kPonadTekst},
        {"a processing instruction at the bound",
         [] { return obaKsztalty8(QByteArray(), "<?p " + iksy(kGranica) + "?>"); },
         {}},
        {"a processing instruction past it",
         [] { return obaKsztalty8(QByteArray(), "<?p " + iksy(kGranica + 1) + "?>"); },
         QStringLiteral("instrukcja przetwarzania") + kPonadTekst},
        {"text at the bound", [] { return obaKsztalty8(QByteArray(), "<t>" + iksy(kGranica) + "</t>"); }, {}},
        {"text past it",
         [] { return obaKsztalty8(QByteArray(), "<t>" + iksy(kGranica + 1) + "</t>"); },
         QStringLiteral("tekst między znacznikami") + kPonadTekst},
        {"blanks after the root past it",
         [] { return obaKsztalty8(QByteArray()) + QByteArray(kGranica + 1, ' '); },
         QStringLiteral("tekst między znacznikami") + kPonadTekst},
        {"an attribute of 9 MB", [] { return obaKsztalty8(QByteArray(), "<t a='" + iksy(9'000'000) + "'/>"); }, {}},
        {"an attribute of 11 MB",
         [] { return obaKsztalty8(QByteArray(), "<t a='" + iksy(11'000'000) + "'/>"); },
         QStringLiteral("znacznik wraz z atrybutami") + kPonadTekst},
        {"an entity of 11 MB",
         [] { return obaKsztalty8(dtd("<!ENTITY e '" + iksy(11'000'000) + "'>")); },
         QStringLiteral("deklaracja w DTD") + kPonadTekst},
    };
}

// One construct per test: each file is megabytes long, so the constructs are read side by side.
class CzytanieXmlGranicyParsera : public ::testing::TestWithParam<int>
{};

} // namespace

// A comment, CDATA section, processing instruction or run of text up to libxml2's own bound of
// 10 000 000 bytes is read; past it, and a tag or a declaration past it (libxml2's lookahead), the
// file is refused naming the limit, never called broken.
TEST_P(CzytanieXmlGranicyParsera, ConstructsPastTheParsersOwnBoundAreToldAsTheLimit)
{
    const KonstrukcjaPrzyGranicy p = KonstrukcjePrzyGranicy().at(GetParam());
    SCOPED_TRACE(p.opis);
    obaCzytniki(p.tresc(), p.odmowa.isEmpty() ? std::nullopt : std::optional(p.odmowa));
}

INSTANTIATE_TEST_SUITE_P(Konstrukcje, CzytanieXmlGranicyParsera,
                         ::testing::Range(0, int(KonstrukcjePrzyGranicy().size())));

// A file of at most 64 MB is read; one byte more is told as over the limit, its size never
// rounded down to the limit. One size per test, so that the sizes are read side by side.
class CzytanieXmlRozmiaru : public ::testing::TestWithParam<qint64>
{};

TEST_P(CzytanieXmlRozmiaru, FilesUpToTheSizeLimitAreReadAndOneByteMoreIsToldAsOverIt)
{
    const qint64 bajty = GetParam();
    const qint64 wGranicy = std::min(bajty, CzytanieXml::MaksRozmiar);
    // Past the limit: a blank after a file of the limit's size.
    const QByteArray tresc = obaKsztalty8(QByteArray(), komentarze(wGranicy - obaKsztalty8(QByteArray()).size()))
                             + QByteArray(bajty - wGranicy, ' ');
    ASSERT_EQ(tresc.size(), bajty);
    if (bajty <= CzytanieXml::MaksRozmiar)
        obaCzytniki(tresc);
    else
        obaCzytniki(tresc, QStringLiteral("jest za duży (64,1 MB, najwięcej 64 MB)."));
}

INSTANTIATE_TEST_SUITE_P(Rozmiary, CzytanieXmlRozmiaru,
                         ::testing::Values(CzytanieXml::MaksRozmiar - 1, CzytanieXml::MaksRozmiar,
                                           CzytanieXml::MaksRozmiar + 1));

namespace {

// An attribute list of the root enumerating so many values, the notations "NOTATION (n0|n1|…)" or
// the values "(v0|v1|…)".
QByteArray wyliczenie(int liczba, bool notacje = false)
{
    QByteArray wartosci;
    for (int i = 0; i < liczba; ++i)
        wartosci += (i ? "|" : "") + QByteArray(notacje ? "n" : "v") + QByteArray::number(i);
    return "<!ATTLIST komunikat a" + QByteArray::number(liczba) + (notacje ? " NOTATION (" : " (") + wartosci
           + ") #IMPLIED>";
}

// A file both readers take whose name (the ICD-9 entry's, the doctor's surname) is written so.
QByteArray zNazwa(const QByteArray &naglowek, const QByteArray &nazwa, const QByteArray &wewnatrz = QByteArray())
{
    return obaKsztalty(QString::fromUtf8(naglowek), QString::fromUtf8(wewnatrz), QString::fromUtf8(nazwa)).toUtf8();
}

} // namespace

// Every reference to an entity is expanded by both readers, within the bound of what entities
// stand for, or the file is refused naming the entity: none leaves a hole in the text. The values
// attribute lists enumerate are bounded in all, counted before libxml2 compares each with all
// before it, so a flood of them is refused at once.
TEST(CzytanieXml, EntityReferencesAreExpandedOrRefusedAndEnumerationsBounded)
{
    const QString nazwisko = QStringLiteral("Nowak-Żak & Co");
    const QByteArray zapis = "&n;-&#x17B;ak &amp; Co";
    const QString nieznana = QStringLiteral("odwołanie &n; wskazuje encję, której plik nie deklaruje.");
    const QString zewnetrzna = QStringLiteral("odwołanie &n; wskazuje encję zewnętrzną, a takich się nie wczytuje.");
    const QString wyliczenia = QStringLiteral("deklaracje atrybutów w DTD wyliczają więcej niż 1000 wartości.");
    const struct {
        const char *opis;
        QByteArray tresc;
        QString odmowa; // empty: both read the name
    } przypadki[] = {
        {"a declared entity", zNazwa(dtd("<!ENTITY n 'Nowak'>"), zapis), QString()},
        {"an entity named inside a declared one",
         zNazwa(dtd("<!ENTITY i 'Now'><!ENTITY n '&i;ak'>"), zapis),
         QString()},
        {"no DTD", zNazwa(QByteArray(), zapis), nieznana},
        {"a DTD that names a parameter entity", zNazwa(dtd("<!ENTITY % p ''>%p;"), zapis), nieznana},
        {"an external subset never read", zNazwa("<!DOCTYPE komunikat SYSTEM 'k.dtd'>\n", zapis), nieznana},
        {"inside a declared entity", zNazwa(dtd("<!ENTITY % p ''>%p;<!ENTITY m '&n;'>"), "&m;"), nieznana},
        {"in an element's text", zNazwa(dtd("<!ENTITY % p ''>%p;"), "Żółć-Gęś Jaźń", "<t>&n;</t>"), nieznana},
        {"an external entity", zNazwa(dtd("<!ENTITY n SYSTEM 'n.txt'>"), zapis), zewnetrzna},
        {"an external entity in an element's text",
         zNazwa(dtd("<!ENTITY n SYSTEM 'n.txt'>"), "Żółć-Gęś Jaźń", "<t>&n;</t>"),
         zewnetrzna},
        {"enumerated values at the bound", zNazwa(dtd(wyliczenie(1000)), "Nowak-Żak &amp; Co"), QString()},
        {"one value more", zNazwa(dtd(wyliczenie(1001)), "Nowak-Żak &amp; Co"), wyliczenia},
        {"a hundred thousand values", zNazwa(dtd(wyliczenie(100'000)), "Nowak-Żak &amp; Co"), wyliczenia},
        {"as many notations", zNazwa(dtd(wyliczenie(100'000, true)), "Nowak-Żak &amp; Co"), wyliczenia},
        {"values of two lists together",
         zNazwa(dtd(wyliczenie(500) + wyliczenie(501)), "Nowak-Żak &amp; Co"),
         wyliczenia},
        {"values a parameter entity brings once",
         zNazwa(dtd("<!ENTITY % l '" + wyliczenie(400) + "'>%l;"), "Nowak-Żak &amp; Co"),
         QString()},
        {"at each reference",
         zNazwa(dtd("<!ENTITY % l '" + wyliczenie(400) + "'>%l;%l;"), "Nowak-Żak &amp; Co"),
         wyliczenia},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        obaCzytniki(p.tresc, p.odmowa.isEmpty() ? std::nullopt : std::optional(p.odmowa), nazwisko);
    }
}

namespace {

// libxml2's own allocator seam: while an instance lives, every allocation of libxml2 of at least
// granica bytes fails, as when the memory is gone.
class PamiecLibxml
{
public:
    explicit PamiecLibxml(size_t granica)
    {
        xmlMemGet(&s_zwolnij, &s_przydziel, &s_zmien, &s_kopiuj);
        s_granica = granica;
        xmlMemSetup(s_zwolnij, przydziel, zmien, kopiuj);
    }
    ~PamiecLibxml() { xmlMemSetup(s_zwolnij, s_przydziel, s_zmien, s_kopiuj); }
    PamiecLibxml(const PamiecLibxml &) = delete;
    PamiecLibxml &operator=(const PamiecLibxml &) = delete;

private:
    static void *przydziel(size_t ile) { return ile >= s_granica ? nullptr : s_przydziel(ile); }
    static void *zmien(void *blok, size_t ile) { return ile >= s_granica ? nullptr : s_zmien(blok, ile); }
    static char *kopiuj(const char *tekst) { return std::strlen(tekst) >= s_granica ? nullptr : s_kopiuj(tekst); }

    static inline xmlFreeFunc s_zwolnij = nullptr;
    static inline xmlMallocFunc s_przydziel = nullptr;
    static inline xmlReallocFunc s_zmien = nullptr;
    static inline xmlStrdupFunc s_kopiuj = nullptr;
    static inline size_t s_granica = 0;
};

} // namespace

// Memory that runs out while a file is read is told as such, never as a file that is no XML, nor
// as a document cut short.
TEST(CzytanieXml, MemoryThatRunsOutIsToldAsSuch)
{
    const QString brak = QStringLiteral("zabrakło pamięci na jego odczytanie.");
    const QByteArray cztery = QByteArray(4'000'000, 'x');
    const struct {
        const char *opis;
        size_t granica;
        QByteArray tresc;
    } przypadki[] = {
        {"before the parser starts", 0, obaKsztalty8(QByteArray())},
        {"while a long attribute is read in", 1'000'000, obaKsztalty8(QByteArray(), "<t a='" + cztery + "'/>")},
        {"while a long text is kept", 1'000'000, obaKsztalty8(QByteArray(), "<t>" + cztery + "</t>")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        QTemporaryDir katalog;
        const QString plik = katalog.filePath(QStringLiteral("plik.xml"));
        ASSERT_TRUE(TestSupport::writeAll(plik, p.tresc));
        for (const auto &czytnik : kCzytniki) {
            SCOPED_TRACE(czytnik.nazwa);
            const PamiecLibxml pamiec(p.granica);
            const Rezultat<QString> wynik = czytnik.czytaj(plik);
            EXPECT_EQ(Odmowa(wynik).toStdString(),
                      QStringLiteral("Plik %1 nie został wczytany: %2").arg(plik, brak).toStdString());
        }
    }
}
