/*
 * Tests PlikNumerow, which reads XML files of number ranges, in four formats, into a _Wniosek and
 * a list of places, in the DrukRecept and Profil variants. Each test writes the XML into a
 * temporary directory and reads it through czytaj into the fixture's w and miejsca. It then
 * compares the detected format, the person, the blocks and the places; OpiszBloczki afterwards
 * builds each block's description from the read places. SetUp seeds the places with a single STARE
 * entry, so a test can tell whether a read replaced the places or left them alone. The last tests
 * check name and postcode normalisation on their own.
 */
#include "registers/PlikNumerow.h"
#include "common/Cp1250.h"
#include "data/SL_Miejsca.h"
#include "registers/Wniosek.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Wariant = PlikNumerow::Wariant;

// Format 4 input: two places whose postcodes come with and without a dash, a provider holding one
// person, and three ranges. The second range has no place, and the third names a place M9 that the
// file never defines and has no count.
const char *kFormat4 = R"(<?xml version="1.0" encoding="UTF-8"?>
<komunikat typ="NR_REC" rodzaj="R">
  <miejsce kod-miejsca="M1" typ="1" ulica="Długa" nr-domu="5" nr-lokalu="2" miejscowosc="Gdańsk" kod-poczt="80827" regon="123456789"/>
  <miejsce kod-miejsca="M2" typ="0" ulica="Krótka" nr-domu="1" miejscowosc="Sopot" kod-poczt="81-001"/>
  <swiadczeniodawca nazwa="Przychodnia" ulica="Polna" nr-domu="3" miejscowosc="Gdynia" kod-poczt="81300" regon="987654321">
    <!-- osoba -->
    <lekarz nazwisko="KOWALSKI" imiona="jan  maria" nr-prawa="1234567" pesel="80010112345" typ-personelu="LEK" typ-recept="R" ordynacja="O"/>
  </swiadczeniodawca>
  <zakres_numerow kod-miejsca="M1" nr-pocz="A1" nr-konc="A9" liczba-recept="100"/>
  <zakres_numerow nr-pocz="B1" nr-konc="B9" liczba-recept="50"/>
  <zakres_numerow kod-miejsca="M9" nr-pocz="C1" nr-konc="C9"/>
</komunikat>
)";

// A format-4 file whose person element is an empty osoba_upr_ind with no lekarz; its place has a
// four-character postcode.
const char *kFormat4BezOsoby = R"(<komunikat typ="NR_REC">
  <miejsce kod-miejsca="M1" kod-poczt="0950"/>
  <osoba_upr_ind/>
  <zakres_numerow nr-pocz="A1" nr-konc="A9" liczba-recept="100"/>
</komunikat>)";

// Format 1 input with lower-case typ and person entries inside wniosek, each followed by its
// bloczki; the lekarz after wniosek sets only the record's surname, and &quot; checks that
// attribute entities are decoded.
const char *kFormat1 = R"(<komunikat typ="nr_rec">
  <miejsce kod-miejsca="X"/>
  <zakres_numerow nr-pocz="Z1"/>
  <wniosek id="7">
    <umowa_up regon="111" nazwa="UMOWA"/>
    <lekarz kod="K1" pesel="P1" nazwisko="NOWAK" imiona="ANNA" pr_zawod="PZ"/>
    <bloczki lp_bloczka="3" nr_recepty_od="0100" nr_recepty_do="0199" liczba_recept="100"/>
    <personel kod="K2" pesel="P&quot;2" nazwisko="ZIELIŃSKI" imie="PIOTR"/>
    <bloczki nr_recepty_od="0200" nr_recepty_do="0299"/>
  </wniosek>
  <lekarz nazwisko="ŻÓŁW"/>
</komunikat>)";

// Format 2 input; %1 takes the declared encoding so the same text can be saved as UTF-8 or
// windows-1250. Only n elements are numbers, the comment and x are skipped, and the second lekarz
// without n gives no block.
const char *kFormat2 = R"(<?xml version="1.0" encoding="%1"?>
<recepty>
  <lekarz pr_zawod="123" pesel="P" imie_nazw="kowalska-ŁĘCKA" imie="ewa">
    <n>N1</n><!-- c --><n>N2</n><x>N9</x><n>N3</n>
  </lekarz>
  <lekarz pesel="Q"/>
</recepty>
)";

// Format 3 input: each non-empty pula under personel is a block whose children are its numbers
// whatever their tag.
const char *kFormat3 = R"(<wydruk>
  <personel nr_prawa="55" imiona="ADAM" nazwisko="MAŁY">
    <x/>
    <pula><n>A1</n><n>A2</n></pula>
    <pula><m>B1</m></pula>
    <pula/>
  </personel>
</wydruk>)";

// Expected values of one _Bloczek, compared field by field in porownaj.
struct Bloczek {
    int lp;
    QString nrOd, nrDo;
    int liczba;
    QStringList numery;
    QString nazwisko, imiona, pesel, nrPrawa;
};

class PlikNumerowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Places are cleared and seeded with a single STARE entry, so a read that replaces places
        // leaves no STARE and a failed read leaves it in place.
        miejsca.Wyczysc();
        SL_Miejsce stare;
        stare.kodMiejsca = QStringLiteral("STARE");
        miejsca.Dodaj(stare);
    }
    QString plik(const QByteArray &tresc, const QString &nazwa = QStringLiteral("plik.xml"))
    {
        const QString p = dir.filePath(nazwa);
        EXPECT_TRUE(TestSupport::writeAll(p, tresc));
        return p;
    }
    bool czytaj(const QByteArray &tresc, Wariant wariant = Wariant::DrukRecept)
    {
        // Every read goes through the same plik.xml, overwriting the previous file; the error text
        // is kept for the assertion messages.
        const Rezultat<> wczytano = PlikNumerow::CzytajPlikNumerow(plik(tresc), w, miejsca, wariant);
        komunikat = wczytano.blad();
        return wczytano.ok();
    }
    void porownaj(const QList<Bloczek> &oczekiwane, const char *przypadek)
    {
        // The size is asserted first so the loop below never indexes past the parsed blocks.
        ASSERT_EQ(w.bloczki.size(), oczekiwane.size()) << przypadek;
        for (int i = 0; i < oczekiwane.size(); ++i) {
            const _Bloczek &b = w.bloczki.at(i);
            const Bloczek &o = oczekiwane.at(i);
            EXPECT_EQ(b.lp, o.lp) << przypadek << i;
            EXPECT_EQ(b.nrOd, o.nrOd) << przypadek << i;
            EXPECT_EQ(b.nrDo, o.nrDo) << przypadek << i;
            EXPECT_EQ(b.liczba, o.liczba) << przypadek << i;
            EXPECT_EQ(b.numery, o.numery) << przypadek << i;
            EXPECT_EQ(b.nazwisko, o.nazwisko) << przypadek << i;
            EXPECT_EQ(b.imiona, o.imiona) << przypadek << i;
            EXPECT_EQ(b.pesel, o.pesel) << przypadek << i;
            EXPECT_EQ(b.nrPrawa, o.nrPrawa) << przypadek << i;
        }
    }

    QTemporaryDir dir;
    _Wniosek w;
    SL_Miejsca miejsca;
    QString komunikat;
};

} // namespace

TEST_F(PlikNumerowTest, Format4ReadsPlacesPersonAndRanges)
{
    // Both variants read into the same w and miejsca, and the second read still yields three
    // blocks and two places, so a read replaces earlier contents instead of adding to them.
    for (Wariant wariant : {Wariant::DrukRecept, Wariant::Profil}) {
        ASSERT_TRUE(czytaj(kFormat4, wariant)) << qPrintable(komunikat);
        EXPECT_EQ(w.format, 4);
        EXPECT_EQ(w.rodzaj, QStringLiteral("R"));
        EXPECT_EQ(w.regon, QStringLiteral("987654321"));
        EXPECT_EQ(w.regonSwiadczeniodawcy, QStringLiteral("987654321"));
        // The provider's postcode 81300 gains a dash, and kod takes the person's nr-prawa.
        EXPECT_EQ(w.kodPoczt, QStringLiteral("81-300"));
        EXPECT_EQ(w.kod, QStringLiteral("1234567"));
        EXPECT_EQ(w.typPersonelu, QStringLiteral("LEK"));
        // Names are put in proper case, with the double space between given names kept.
        const QString n = QStringLiteral("Kowalski"), i = QStringLiteral("Jan  Maria"),
                      p = QStringLiteral("80010112345");
        // Blocks are numbered 1 to 3 in file order; the range without liczba-recept counts 0, so
        // LiczbaRecept sums 100 + 50 + 0 = 150.
        porownaj({{1, "A1", "A9", 100, {}, n, i, p, "1234567"},
                  {2, "B1", "B9", 50, {}, n, i, p, "1234567"},
                  {3, "C1", "C9", 0, {}, n, i, p, "1234567"}},
                 "format 4");
        ASSERT_EQ(miejsca.Liczba(), 2);
        EXPECT_EQ(miejsca.Pozycja(0).kodPoczt, QStringLiteral("80-827"));
        EXPECT_EQ(miejsca.Pozycja(0).typ, 1);
        EXPECT_EQ(miejsca.Pozycja(1).kodPoczt, QStringLiteral("81-001"));
        EXPECT_EQ(w.LiczbaRecept(), 150);
    }

    // The first block uses place M1's address and REGON, and its typ 1 makes it pro auctore. The
    // second block has no place and falls back to the provider. The third names the unknown M9,
    // which gives no REGON line and no pro auctore.
    PlikNumerow::OpiszBloczki(w, miejsca);
    const _Bloczek &b1 = w.PobierzBloczek(0);
    EXPECT_EQ(b1.opis, QStringLiteral("<b>Jan  Maria Kowalski</b>\r\nDługa 5 2\r\n80-827 Gdańsk\r\nREGON: 123456789"));
    EXPECT_EQ(b1.adres, QStringLiteral("Gdańsk, Długa 5 2"));
    EXPECT_TRUE(b1.proAuctore);
    const _Bloczek &b2 = w.PobierzBloczek(1);
    EXPECT_EQ(b2.opis, QStringLiteral("<b>Przychodnia</b>\r\nPolna 3\r\n81-300 Gdynia\r\nREGON: 987654321"));
    EXPECT_EQ(b2.regonOpis, QStringLiteral("REGON: 987654321"));
    EXPECT_EQ(b2.miejscowosc, QStringLiteral("81-300 Gdynia"));
    EXPECT_FALSE(b2.proAuctore);
    const _Bloczek &b3 = w.PobierzBloczek(2);
    EXPECT_TRUE(b3.regonOpis.isEmpty());
    EXPECT_FALSE(b3.proAuctore);
}

TEST_F(PlikNumerowTest, Format4WithoutPersonKeepsItsPlaces)
{
    // With no usable person no block is made, yet the file's place replaces STARE and its
    // four-character postcode stays without a dash.
    ASSERT_TRUE(czytaj(kFormat4BezOsoby));
    EXPECT_EQ(w.format, 4);
    EXPECT_TRUE(w.bloczki.isEmpty());
    ASSERT_EQ(miejsca.Liczba(), 1);
    EXPECT_EQ(miejsca.Pozycja(0).kodPoczt, QStringLiteral("0950"));
}

TEST_F(PlikNumerowTest, Format1InBothVariants)
{
    ASSERT_TRUE(czytaj(kFormat1));
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.id, 7);
    EXPECT_EQ(w.regon, QStringLiteral("111"));
    EXPECT_EQ(w.nazwa, QStringLiteral("UMOWA"));
    // The surname comes from the lekarz after wniosek, proper-cased in DrukRecept.
    EXPECT_EQ(w.nazwisko, QStringLiteral("Żółw"));
    // lp comes from lp_bloczka and is 0 where missing; the personel's block repeats the PZ of the
    // lekarz before it, since personel has no pr_zawod.
    porownaj({{3, "0100", "0199", 100, {}, "Nowak", "Anna", "P1", "PZ"},
              {0, "0200", "0299", 0, {}, "Zieliński", "Piotr", "P\"2", "PZ"}},
             "print sets");
    EXPECT_EQ(miejsca.Liczba(), 1) << "places of a format-1 file are not read";
    PlikNumerow::OpiszBloczki(w, miejsca);
    // With no place or address, the description holds only the bold contract name and empty lines.
    EXPECT_EQ(w.PobierzBloczek(0).opis, QStringLiteral("<b>UMOWA</b>\r\n\r\n "));
    EXPECT_TRUE(w.PobierzBloczek(0).regonOpis.isEmpty());

    // In Profil the contract name stays empty, names keep their case and the blocks carry no
    // person data.
    ASSERT_TRUE(czytaj(kFormat1, Wariant::Profil));
    EXPECT_TRUE(w.nazwa.isEmpty());
    EXPECT_EQ(w.regon, QStringLiteral("111"));
    EXPECT_EQ(w.imiona, QStringLiteral("ANNA"));
    EXPECT_EQ(w.nazwisko, QStringLiteral("ŻÓŁW"));
    porownaj({{3, "0100", "0199", 100, {}, "", "", "", ""}, {0, "0200", "0299", 0, {}, "", "", "", ""}}, "pools");
}

TEST_F(PlikNumerowTest, Formats2And3GiveListsOfElements)
{
    // One block from the lekarz: the first and last n give the range, the count of n elements
    // gives liczba, and imie_nazw becomes the proper-cased surname.
    ASSERT_TRUE(czytaj(QString::fromUtf8(kFormat2).arg(QStringLiteral("UTF-8")).toUtf8()));
    EXPECT_EQ(w.format, 2);
    porownaj({{1, "N1", "N3", 3, {"N1", "N2", "N3"}, "Kowalska-Łęcka", "Ewa", "P", "123"}}, "format 2");
    ASSERT_TRUE(czytaj(QString::fromUtf8(kFormat2).arg(QStringLiteral("UTF-8")).toUtf8(), Wariant::Profil));
    EXPECT_EQ(w.nazwisko, QStringLiteral("kowalska-ŁĘCKA"));
    porownaj({{1, "N1", "N3", 3, {"N1", "N2", "N3"}, "", "", "", ""}}, "format 2 pools");

    // In format 3 the two pools get lp 2 and 3 and the person of their personel, and the empty
    // third pool gives no block.
    ASSERT_TRUE(czytaj(kFormat3));
    EXPECT_EQ(w.format, 3);
    porownaj({{2, "A1", "A2", 2, {"A1", "A2"}, "Mały", "Adam", "", "55"},
              {3, "B1", "B1", 1, {"B1"}, "Mały", "Adam", "", "55"}},
             "format 3");
}

TEST_F(PlikNumerowTest, Windows1250AndUtf8GiveTheSameRecord)
{
    // The same text read once as UTF-8 and once encoded in windows-1250, with that encoding
    // declared, must give equal names and numbers.
    ASSERT_TRUE(czytaj(QString::fromUtf8(kFormat2).arg(QStringLiteral("UTF-8")).toUtf8()));
    const _Wniosek utf8 = w;
    const QString tekst = QString::fromUtf8(kFormat2).arg(QStringLiteral("windows-1250"));
    ASSERT_TRUE(czytaj(Cp1250::encode(tekst))) << qPrintable(komunikat);
    EXPECT_EQ(w.nazwisko, QStringLiteral("Kowalska-Łęcka"));
    EXPECT_EQ(w.nazwisko, utf8.nazwisko);
    ASSERT_EQ(w.bloczki.size(), 1);
    EXPECT_EQ(w.bloczki.first().nazwisko, utf8.bloczki.first().nazwisko);
    EXPECT_EQ(w.bloczki.first().numery, utf8.bloczki.first().numery);
}

TEST_F(PlikNumerowTest, BadFilesFailWithTheirMessage)
{
    const struct {
        const char *tresc;
        const char *komunikat;
        int format;
    } przypadki[] = {
        {"to nie jest XML", "Plik nie jest w formacie XML!", 0},
        {"<foo><wniosek/></foo>", "Nierozpoznana struktura pliku XML!", -1},
        {"<komunikat><wniosek><bloczki liczba_recept=\"abc\"/></wniosek></komunikat>",
         "'abc' nie jest prawidłową liczbą całkowitą.",
         0},
        {"<komunikat typ=\"NR_REC\"><miejsce kod-miejsca=\"M\" typ=\"x\"/></komunikat>",
         "'x' nie jest prawidłową liczbą całkowitą.",
         0},
    };
    for (const auto &c : przypadki) {
        // The name is set before each read so the check below proves a failed read clears it,
        // while the places keep STARE.
        w.nazwa = QStringLiteral("stare");
        EXPECT_FALSE(czytaj(c.tresc)) << c.tresc;
        EXPECT_EQ(komunikat, QString::fromUtf8(c.komunikat)) << c.tresc;
        EXPECT_EQ(w.format, c.format) << c.tresc;
        EXPECT_TRUE(w.nazwa.isEmpty() && w.bloczki.isEmpty()) << c.tresc;
        ASSERT_EQ(miejsca.Liczba(), 1) << c.tresc;
        EXPECT_EQ(miejsca.Pozycja(0).kodMiejsca, QStringLiteral("STARE"));
    }
}

// The file's own entities are expanded wherever they are named; a reference to an external one
// refuses the file, in an attribute or in text alike, and nothing is fetched.
TEST_F(PlikNumerowTest, OwnEntitiesAreExpandedAndExternalOnesRefusedNeverFetched)
{
    // A real file sits behind the external entity, so any read of it would put its text into the
    // record.
    const QString tajny = dir.filePath(QStringLiteral("tajny.txt"));
    ASSERT_TRUE(TestSupport::writeAll(tajny, "SEKRET"));
    // Entity a is 4 characters, b is four a's (16) and c is four b's (64); %1 is the secret file's
    // path, %2 an optional attribute and %3 the text of the first number.
    const QString xml = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE recepty [
  <!ENTITY xxe SYSTEM "file://%1">
  <!ENTITY a "AAAA">
  <!ENTITY b "&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;">
]>
<recepty><lekarz %2imie="x&c;" nazwisko="&b;"><n>%3 1</n><n>N&c;</n></lekarz></recepty>)");
    // The external reference is tried once in an attribute and once in element text; both refuse
    // the file with a message naming plik.xml and leave nothing read.
    for (const auto &[atrybut, tekst] :
         {std::pair(QStringLiteral("pesel=\"&xxe;\" "), QString()), std::pair(QString(), QStringLiteral("&xxe;"))}) {
        EXPECT_FALSE(czytaj(xml.arg(tajny, atrybut, tekst).toUtf8()));
        EXPECT_EQ(komunikat,
                  QStringLiteral("Plik %1 nie został wczytany: odwołanie &xxe; wskazuje encję zewnętrzną, a takich "
                                 "się nie wczytuje.")
                      .arg(dir.filePath(QStringLiteral("plik.xml"))));
        EXPECT_TRUE(w.bloczki.isEmpty());
        EXPECT_TRUE(w.imiona.isEmpty());
    }
    // Internal entities are expanded before names are proper-cased: "x" plus 64 a's becomes X and
    // 64 lower-case a's, the 16-character surname becomes A and 15 a's, and numbers keep their
    // case.
    ASSERT_TRUE(czytaj(xml.arg(tajny, QString(), QStringLiteral("&a;")).toUtf8())) << qPrintable(komunikat);
    EXPECT_EQ(w.imiona, QStringLiteral("X") + QString(64, QLatin1Char('a')));
    EXPECT_EQ(w.nazwisko, QStringLiteral("A") + QString(15, QLatin1Char('a')));
    ASSERT_EQ(w.bloczki.size(), 1);
    EXPECT_EQ(w.bloczki.first().numery,
              (QStringList{QStringLiteral("AAAA 1"), QStringLiteral("N") + QString(64, QLatin1Char('A'))}));
}

// A tag of more than 256 attributes is refused before libxml2 compares them all, naming the file;
// at the limit the file is read.
TEST_F(PlikNumerowTest, TagOverTheAttributeLimitIsRefusedNamingTheFile)
{
    // The tag holds kod-miejsca plus liczba - 1 extra attributes, so 257 is one over the limit and
    // 256 sits exactly at it.
    const auto plikZAtrybutami = [](int liczba) {
        QByteArray tresc = "<komunikat typ=\"NR_REC\"><miejsce kod-miejsca=\"M1\"";
        for (int i = 0; i < liczba - 1; ++i)
            tresc += " x" + QByteArray::number(i) + "=\"1\"";
        return tresc + "/><zakres_numerow nr-pocz=\"A1\"/></komunikat>";
    };
    for (const Wariant wariant : {Wariant::DrukRecept, Wariant::Profil}) {
        // SetUp restores STARE because the accepted read at the limit replaced it with M1.
        SetUp(); // the old places again
        w.nazwa = QStringLiteral("stare");
        EXPECT_FALSE(czytaj(plikZAtrybutami(257), wariant));
        EXPECT_EQ(komunikat.toStdString(),
                  QStringLiteral("Plik %1 nie został wczytany: znacznik ma więcej niż 256 atrybutów.")
                      .arg(dir.filePath(QStringLiteral("plik.xml")))
                      .toStdString());
        // The refusal clears the name and blocks and leaves the places untouched.
        EXPECT_TRUE(w.nazwa.isEmpty() && w.bloczki.isEmpty());
        ASSERT_EQ(miejsca.Liczba(), 1);
        EXPECT_EQ(miejsca.Pozycja(0).kodMiejsca, QStringLiteral("STARE"));

        ASSERT_TRUE(czytaj(plikZAtrybutami(256), wariant)) << qPrintable(komunikat);
        ASSERT_EQ(miejsca.Liczba(), 1);
        EXPECT_EQ(miejsca.Pozycja(0).kodMiejsca, QStringLiteral("M1"));
    }
}

TEST(NazwaWlasna, ProperCase)
{
    // The first letter of each blank- or hyphen-separated word is capitalised, even after leading
    // digits or hyphens, and the rest lowered. An apostrophe does not start a word. Outer blanks
    // are trimmed and inner runs kept.
    const struct {
        const char *wej, *wyj;
    } przypadki[] = {
        {"zielona-GÓRA", "Zielona-Góra"},
        {"l'ARBRE", "L'arbre"},
        {"3a", "3A"},
        {"  jan   KOWALSKI \t", "Jan   Kowalski"},
        {"ŁUKASZ żółw", "Łukasz Żółw"},
        {"", ""},
        {"--a", "--A"},
    };
    for (const auto &c : przypadki)
        EXPECT_EQ(PlikNumerow::NazwaWlasna(QString::fromUtf8(c.wej)), QString::fromUtf8(c.wyj)) << c.wej;
}

TEST(KodPocztowy, FiveCharactersGetADash)
{
    // A five-character code gets a dash after two characters; a dashed or four-character code is
    // returned unchanged.
    EXPECT_EQ(PlikNumerow::KodPocztowy(QStringLiteral("00950")), QStringLiteral("00-950"));
    EXPECT_EQ(PlikNumerow::KodPocztowy(QStringLiteral("00-950")), QStringLiteral("00-950"));
    EXPECT_EQ(PlikNumerow::KodPocztowy(QStringLiteral("0950")), QStringLiteral("0950"));
}
