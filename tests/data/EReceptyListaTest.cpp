/*
 * Tests of how eReceptyLista groups items and of the ReceptyWymiary defaults. Dodaj adds item nr
 * with values built from nr: pin, date, display date, document key "k" plus nr, and the 365 flag
 * for odd nr. Klucze lists the document keys of one group. The items of a key stay in one group
 * when there are at most four of them. Otherwise they are cut into parts of podzial items, and
 * every part is marked podzielona while only the first is marked pierwszaCzesc.
 */
#include "data/Konfiguracja.h"
#include "data/eReceptyLista.h"
#include "data/ReceptyWymiary.h"

#include <gtest/gtest.h>

namespace {

// For nr 4 this gives pin "pin4", date "20240614", display date "14-06-2024" and document key
// "k4".
void Dodaj(eReceptyLista &lista, const QString &klucz, int nr)
{
    const QString n = QString::number(nr);
    lista.Dodaj(klucz,
                QStringLiteral("pin") + n,
                QStringLiteral("2024061") + n,
                QStringLiteral("1") + n + QStringLiteral("-06-2024"),
                QStringLiteral("20240701"),
                nr % 2 == 1,
                QStringLiteral("0"),
                QStringLiteral("opis ") + n,
                QStringLiteral("k") + n,
                QStringLiteral("Rp"));
}

QStringList Klucze(const eReceptaDane &grupa)
{
    QStringList klucze;
    for (const eReceptaLek &lek : grupa.pozycje)
        klucze << lek.kluczDokumentu;
    return klucze;
}

// Expected shape of one group: its document keys in order and its two split flags.
struct Grupa {
    QStringList pozycje;
    bool podzielona, pierwszaCzesc;
};

TEST(eReceptyLista, GroupsAndSplits)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    // Each case gives the key of items 1 onward and the groups expected. In A, A, A, A, B, A the
    // five A items split into k1–k3 and k4, k6, and the B group k5 comes between the two A parts.
    const struct {
        QList<QString> klucze;
        QList<Grupa> grupy;
    } cases[] = {
        {{A, A, B}, {{{"k1", "k2"}, false, false}, {{"k3"}, false, false}}},
        {{A, A, A, A}, {{{"k1", "k2", "k3", "k4"}, false, false}}},
        {{A, A, A, A, A}, {{{"k1", "k2", "k3"}, true, true}, {{"k4", "k5"}, true, false}}},
        {{A, A, A, A, B, A}, {{{"k1", "k2", "k3"}, true, true}, {{"k5"}, false, false}, {{"k4", "k6"}, true, false}}},
        {{A, A, A, A, A, A}, {{{"k1", "k2", "k3"}, true, true}, {{"k4", "k5", "k6"}, true, false}}},
        {{A, A, A, A, A, A, A, A},
         {{{"k1", "k2", "k3"}, true, true}, {{"k4", "k5", "k6"}, true, false}, {{"k7", "k8"}, true, false}}},
    };
    for (const auto &c : cases) {
        eReceptyLista lista;
        for (int i = 0; i < c.klucze.size(); ++i)
            Dodaj(lista, c.klucze[i], i + 1);
        ASSERT_EQ(lista.LiczbaGrup(), c.grupy.size()) << c.klucze.size();
        for (int g = 0; g < c.grupy.size(); ++g) {
            EXPECT_EQ(Klucze(lista.Grupa(g)), c.grupy[g].pozycje) << g;
            EXPECT_EQ(lista.LiczbaPozycji(g), c.grupy[g].pozycje.size());
            EXPECT_EQ(lista.Grupa(g).podzielona, c.grupy[g].podzielona) << g;
            EXPECT_EQ(lista.Grupa(g).pierwszaCzesc, c.grupy[g].pierwszaCzesc) << g;
        }
    }
}

TEST(eReceptyLista, GroupDataComeFromItsFirstItem)
{
    eReceptyLista lista;
    // The part size defaults to 3.
    EXPECT_EQ(lista.podzial, 3);
    for (int i = 1; i <= 5; ++i)
        Dodaj(lista, QStringLiteral("P"), i);
    // Five items of one key give groups k1–k3 and k4–k5; the first group takes pin, date and
    // display date from item 1.
    const eReceptaDane &pierwsza = lista.Grupa(0);
    EXPECT_EQ(pierwsza.klucz, QStringLiteral("P"));
    EXPECT_EQ(pierwsza.pin, QStringLiteral("pin1"));
    EXPECT_EQ(pierwsza.data, QStringLiteral("20240611"));
    EXPECT_EQ(pierwsza.dataWyswietlana, QStringLiteral("11-06-2024"));
    EXPECT_EQ(lista.Grupa(1).pin, QStringLiteral("pin5"));

    // Pozycja(g, i) is item i of group g, so (1, 0) is item 4.
    const eReceptaLek &lek = lista.Pozycja(1, 0);
    EXPECT_EQ(lek.kluczDokumentu, QStringLiteral("k4"));
    EXPECT_EQ(lek.opis, QStringLiteral("opis 4"));
    EXPECT_EQ(lek.dataRealizacji, QStringLiteral("20240701"));
    // Item 4 has an even nr, so its 365 flag is off, while item 5's is on.
    EXPECT_FALSE(lek.recepta365);
    EXPECT_EQ(lek.receptaZWPAPF, QStringLiteral("0"));
    EXPECT_EQ(lek.typ, QStringLiteral("Rp"));
    EXPECT_TRUE(lista.Pozycja(1, 1).recepta365);

    // Wyczysc removes every group.
    lista.Wyczysc();
    EXPECT_EQ(lista.LiczbaGrup(), 0);
}

TEST(ReceptyWymiary, Constructors)
{
    // The default set has an empty name, both date frame heights 20, and patient and department
    // frame widths that add up to the prescription width.
    const _ReceptyWymiary domyslne;
    EXPECT_EQ(domyslne.cNazwa, QString());
    EXPECT_EQ(domyslne.cWysRamkaDataW, 20);
    EXPECT_EQ(domyslne.cWysRamkaDataR, 20);
    EXPECT_FALSE(domyslne.cUkryjDateWystawienia);
    EXPECT_EQ(domyslne.cRecSzerokosc - domyslne.cSzerRamkaPacjent, domyslne.cSzerRamkaOddzial);

    // A numbered set is named "zestaw" plus its number; set 2 uses 17 for both date frames and a
    // height of 200.
    const _ReceptyWymiary drugi(2);
    EXPECT_EQ(drugi.cNazwa, QStringLiteral("zestaw 2"));
    EXPECT_EQ(drugi.cWysRamkaDataW, 17);
    EXPECT_EQ(drugi.cWysRamkaDataR, 17);
    EXPECT_EQ(drugi.cRecWysokosc, 200);
    // The global configuration holds sets 1 and 3 under matching names.
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary1.cNazwa, QStringLiteral("zestaw 1"));
    EXPECT_EQ(gKonfiguracja.ReceptyWymiary3.cNazwa, QStringLiteral("zestaw 3"));
}

} // namespace
