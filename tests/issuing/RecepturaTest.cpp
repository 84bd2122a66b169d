/*
 * Tests the pharmaceutical raw-material catalogue. It is read from id:name lines in UTF-8 or
 * CP1250 with any line ending, loaded from its file, searched by name fragment and used to turn
 * typed text into a compound ingredient. Rozbierz splits free prescription text into ingredient
 * lines and a closing summary line.
 */
#include "issuing/Receptura.h"
#include "RecepturaTest.h"
#include "common/Cp1250.h"
#include "support/RezultatTestu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using S = Receptura::Surowiec;

TEST(Receptura, ReadsTheListInUtf8AndCp1250SkippingMalformedLines)
{
    const QList<S> utf8 = Receptura::CzytajSurowce(ListaSurowcow());
    // Nine entries are left from the sample list in RecepturaTest.h.
    ASSERT_EQ(utf8.size(), 9);
    EXPECT_EQ(utf8.first(), (S{"100009038", "Wapnia węglan strącony - Calcii carbonas praecipitatus"}));
    EXPECT_EQ(utf8.at(3).nazwa, "Kwas salicylowy z wazeliną białą 1:1 - Acidum salicylicum cum Vaselino albo 1 + 1");
    EXPECT_EQ(utf8.last(), (S{"100432067", "Pasta cynkowa - Zinci oxidi pasta"}));

    const QByteArray cp1250 = Cp1250::encode(QString::fromUtf8(ListaSurowcow()));
    // The same text re-encoded as CP1250 must give an identical list.
    EXPECT_EQ(Receptura::CzytajSurowce(cp1250), utf8);

    // LF-only and CR-only line ends.
    EXPECT_EQ(Receptura::CzytajSurowce("100000001:A\n100000002:B\r100000003:C").size(), 3);
    EXPECT_TRUE(Receptura::CzytajSurowce(QByteArray()).isEmpty());
}

TEST(Receptura, MissingFileGivesAnEmptyListAndAnUnreadableOneIsTold)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("surowce.txt"));
    // A missing file is not an error; it gives an empty list.
    EXPECT_TRUE(WartoscRezultatu(Receptura::WczytajPlik(sciezka)).isEmpty());
    // A folder in the file's place cannot be read, as root too.
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("surowce.txt")));
    const Rezultat<QList<S>> folder = Receptura::WczytajPlik(sciezka);
    ASSERT_FALSE(folder.ok());
    // The error starts with the message and the path; the system's reason may follow.
    EXPECT_TRUE(folder.blad().startsWith(QStringLiteral("Nie można odczytać pliku ") + sciezka))
        << folder.blad().toStdString();
    ASSERT_TRUE(QDir(katalog.path()).rmdir(QStringLiteral("surowce.txt")));
    QFile plik(sciezka);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(ListaSurowcow());
    plik.close();
    EXPECT_EQ(WartoscRezultatu(Receptura::WczytajPlik(plik.fileName())).size(), 9);
    EXPECT_TRUE(Receptura::SciezkaListy().endsWith(QLatin1String("/surowce.txt")));
}

TEST(Receptura, SearchIsCaseBlindOnPolishLettersSortedAndUnique)
{
    const QList<S> lista = Receptura::CzytajSurowce(ListaSurowcow());
    // Matching ignores case, including Polish letters, and the query is trimmed first.
    EXPECT_EQ(Receptura::Szukaj(lista, QStringLiteral("ureum")),
              (QStringList{"Mocznik - Ureum", "Ureum pro receptura"}));
    EXPECT_EQ(Receptura::Szukaj(lista, QStringLiteral("  ŻELAZA ")), QStringList{"Żelaza siarczan - Ferrosi sulfas"});
    EXPECT_EQ(Receptura::Szukaj(lista, QStringLiteral("węglan")).size(), 1);
    // Polish order: "Ż" after "Z".
    EXPECT_EQ(Receptura::Szukaj(lista, QStringLiteral("s")).last(), "Żelaza siarczan - Ferrosi sulfas");
    EXPECT_TRUE(Receptura::Szukaj(lista, QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(Receptura::Szukaj(lista, QStringLiteral("xyzzy")).isEmpty());
}

TEST(Receptura, AddTakesTheFirstExactNameElseFreeText)
{
    const QList<S> lista = Receptura::CzytajSurowce(ListaSurowcow());
    struct Przypadek {
        const char *tekst;
        const char *nazwa;
        const char *id;
    };
    // A case-blind whole-name match returns the catalogue's spelling with its id. Any other
    // non-blank text is kept as typed, with an empty id.
    const Przypadek przypadki[] = {
        {"Mocznik - Ureum", "Mocznik - Ureum", "100020991"},
        {"MOCZNIK - UREUM", "Mocznik - Ureum", "100020991"},
        {"żelaza siarczan - ferrosi sulfas", "Żelaza siarczan - Ferrosi sulfas", "100310001"},
        {" Mocznik - Ureum", " Mocznik - Ureum", ""},
        {"Aqua purificata 100,0", "Aqua purificata 100,0", ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const auto s = Receptura::Dodaj(lista, QString::fromUtf8(p.tekst));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, (PozycjaLeku::Skladnik{QString::fromUtf8(p.nazwa), {}, {}, {}, QString::fromLatin1(p.id)}));
    }
    // Blank or empty text gives no ingredient, and the caller shows kBrakNazwy.
    EXPECT_FALSE(Receptura::Dodaj(lista, QStringLiteral(" \t ")));
    EXPECT_FALSE(Receptura::Dodaj(lista, QString()));
    // An empty catalogue still takes free text.
    EXPECT_TRUE(Receptura::Dodaj({}, QStringLiteral("Ureum")).has_value());
    EXPECT_EQ(Receptura::kBrakNazwy, "Wpisz prawidłową nazwę surowca farmaceutycznego!");
}

TEST(Receptura, FreeTextLines)
{
    const struct {
        const char *tekst;
        QStringList wiersze;
        std::optional<QString> podsumowanie;
    } przypadki[] = {
        {"Rp.\r\n Acidi borici 3,0 \r\n\r\nVaselini ad 100,0\r\nM.f.ung.",
         {"Acidi borici 3,0", "Vaselini ad 100,0"},
         QStringLiteral("M.f.ung.")},
        {"rpw\rUreum 10,0\rm.f. ung\rM.f.sol.", {"Ureum 10,0"}, QStringLiteral("M.f.sol.")},
        {"Rp\nUreum 10,0\n  \n", {"Rp", "Ureum 10,0"}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const Receptura::Tekst t = Receptura::Rozbierz(QString::fromUtf8(p.tekst));
        QStringList nazwy;
        for (const PozycjaLeku::Skladnik &s : t.skladniki) {
            // Each ingredient from free text carries only its name.
            EXPECT_TRUE(s.id.isEmpty() && s.ilosc.isEmpty() && s.jednostka.isEmpty() && s.uwaga.isEmpty());
            nazwy.append(s.nazwa);
        }
        EXPECT_EQ(nazwy, p.wiersze);
        EXPECT_EQ(t.podsumowanie, p.podsumowanie);
    }
}

} // namespace
