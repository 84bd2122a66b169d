/*
 * Tests the list of print layout sets and the helpers around it: finding and removing sets by
 * name, independence of copies, dates written by a set's DataFormat, the values of a factory set,
 * restoring defaults in place and the table of positions. ListaONazwach builds lists with one set
 * per given name and stamps each with its index in CiagaKolor. That lets a test tell sets of one
 * name apart and see which of them survived or were replaced. Nazwy reads the names back in list
 * order, so a test can compare what is left and in what order.
 */
#include "data/PozycjeZestawu.h"
#include "data/ReceptaParamZestawy.h"
#include "data/ZestawDomyslny.h"

#include <gtest/gtest.h>

namespace {

// Example: {"A","B","A"} gives three sets with CiagaKolor 0, 1 and 2.
_ReceptaParamZestawy ListaONazwach(const QStringList &nazwy)
{
    _ReceptaParamZestawy lista;
    for (int i = 0; i < nazwy.size(); ++i) {
        _ReceptaParamSet z;
        z.Name = nazwy.at(i);
        z.CiagaKolor = i; // tells sets of one name apart
        lista.Dodaj(z);
    }
    return lista;
}

// Keeps list order, so the removal test checks order as well as content.
QStringList Nazwy(const _ReceptaParamZestawy &lista)
{
    QStringList nazwy;
    for (const _ReceptaParamSet &z : lista) {
        nazwy << z.Name;
    }
    return nazwy;
}

} // namespace

TEST(ZestawyWydrukow, ZnajdzPorownujeBajtPoBajcie)
{
    _ReceptaParamZestawy lista = ListaONazwach({QStringLiteral("Domyślny"), QStringLiteral("Gabinet")});
    // A different case and, on the next line, a trailing space both give null, so names must match
    // exactly.
    EXPECT_EQ(ZnajdzZestaw(lista, QStringLiteral("domyślny")), nullptr);
    EXPECT_EQ(ZnajdzZestaw(lista, QStringLiteral("Gabinet ")), nullptr);
    ASSERT_NE(ZnajdzZestaw(lista, QStringLiteral("Gabinet")), nullptr);
    // The result points into the list itself, not at a copy.
    EXPECT_EQ(ZnajdzZestaw(lista, QStringLiteral("Gabinet")), &lista[1]);

    lista = ListaONazwach({"A", "B", "A"});
    // With two sets named "A", the first of them is found.
    ASSERT_EQ(ZnajdzZestaw(lista, "A"), &lista[0]);
}

TEST(ZestawyWydrukow, UsunUsuwaKazdyZestawTejNazwyIZachowujeKolejnosc)
{
    struct Przypadek {
        QStringList przed;
        QString usun;
        QStringList po;
    };
    // Cases: every duplicate goes, an absent name changes nothing, and removing the middle set
    // keeps the others in order.
    const Przypadek przypadki[] = {
        {{"A", "B", "A"}, "A", {"B"}},
        {{"B", "A"}, "C", {"B", "A"}},
        {{"B", "A", "C"}, "A", {"B", "C"}},
    };
    for (const Przypadek &p : przypadki) {
        _ReceptaParamZestawy lista = ListaONazwach(p.przed);
        UsunZestaw(lista, p.usun);
        EXPECT_EQ(Nazwy(lista), p.po) << p.przed.join(',').toStdString();
    }
}

TEST(ZestawyWydrukow, KopieSaNiezalezne)
{
    _ReceptaParamSet zrodlo = ZestawFabryczny(QStringLiteral("Z"));
    _ReceptaParamZestawy lista;
    lista.Dodaj(zrodlo);
    // Dodaj stored its own copy, so changing the source afterwards leaves the list's factory value
    // of 4.0.
    zrodlo[DaneSw1].FontSize = 9;
    EXPECT_EQ(lista[0][DaneSw1].FontSize, 4.0);

    // PobierzZestaw gives a copy: changing its font and name leaves the stored set's Tahoma and
    // "Z".
    _ReceptaParamSet kopia = lista.PobierzZestaw(0);
    kopia[LabelRecepta].FontName = QStringLiteral("Arial");
    kopia.Name = QStringLiteral("inny");
    EXPECT_EQ(lista[0][LabelRecepta].FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(lista[0].Name, QStringLiteral("Z"));
}

TEST(ZestawyWydrukow, DataWgFormatu)
{
    struct Przypadek {
        const char *format;
        QDate data;
        const char *oczekiwany;
    };
    // Day and month below 10 show the zero padding.
    const QDate marzec(2024, 3, 5);
    // "mm", "MM", "rrrr" and "RRRR" give two-digit months and four-digit years, and "X" gives the
    // month in Roman numerals. A lowercase "x" stays as it is, and an empty format gives an empty
    // string. Example: "dd X rrrr" on 1999-12-31 gives "31 XII 1999".
    const Przypadek przypadki[] = {
        {"dd.mm.rrrr", marzec, "05.03.2024"},
        {"dd-mm-rrrr", marzec, "05-03-2024"},
        {"rrrr.mm.dd", marzec, "2024.03.05"},
        {"rrrr-mm-dd", marzec, "2024-03-05"},
        {"dd X rrrr", marzec, "05 III 2024"},
        {"dd.X.rrrr", marzec, "05.III.2024"},
        {"dd-MM-rrrr", marzec, "05-03-2024"},
        {"dd X rrrr", QDate(1999, 12, 31), "31 XII 1999"},
        {"dd.X.rrrr", QDate(2024, 1, 1), "01.I.2024"},
        {"dd-MM-RRRR", marzec, "05-03-2024"},
        {"dd.x.rrrr", marzec, "05.x.2024"},
        {"", marzec, ""},
    };
    for (const Przypadek &p : przypadki) {
        _ReceptaParamSet z;
        z.DataFormat = QString::fromUtf8(p.format);
        EXPECT_EQ(DataWgFormatu(z, p.data), QString::fromUtf8(p.oczekiwany)) << p.format;
    }
}

TEST(ZestawyWydrukow, ZestawFabrycznyMaWartosciGlowyIPozycji)
{
    _ReceptaParamZestawy lista;
    // With no target set, the call adds a new set, so an empty list ends with one.
    ZestawDomyslny(lista, QStringLiteral("Domyślny"), nullptr);
    ASSERT_EQ(lista.size(), 1u);
    const _ReceptaParamSet &z = lista[0];
    EXPECT_EQ(z.Name, QStringLiteral("Domyślny"));
    EXPECT_EQ(z.CiagaKolor, 0);
    EXPECT_EQ(z.CiagaPrzerywana, 0.2);
    EXPECT_EQ(z.PrzerywanaKolor, 0);
    EXPECT_EQ(z.PrzerywanaGrubosc, 0.05);
    EXPECT_EQ(z.PrzerywanaSpace, 1.0);
    EXPECT_TRUE(z.PrzerywanaUkryj);
    EXPECT_EQ(z.DataFormat, QStringLiteral("dd-MM-rrrr"));

    struct Wiersz {
        int pozycja;
        _ReceptaParamItem item;
    };
    // Builds the expected item from the eight fields the table lists.
    auto item = [](double size, bool bold, bool italic, int align, double mx, double my, double h, bool bar) {
        _ReceptaParamItem i;
        i.FontSize = size;
        i.Bold = bold;
        i.Italic = italic;
        i.Align = align;
        i.MarginX = mx;
        i.MarginY = my;
        i.Height = h;
        i.BarCode = bar;
        return i;
    };
    const Wiersz wiersze[] = {
        {LabelRecepta, item(5.0, true, false, 0, 3.0, 3.0, 0.0, false)},
        {DaneNumerRecepty, item(5.0, true, false, 2, 10.0, 3.0, 0.0, false)},
        {DaneNumerReceptyBarcode, item(3.5, false, false, 1, 0.0, 4.0, 6.0, true)},
        {DaneSw1, item(4.0, true, false, 1, 3.0, 9.0, 0.0, false)},
        {DaneSw2, item(3.7, false, false, 1, 3.0, 0.0, 0.0, false)},
        {DaneSw6, item(3.7, false, false, 1, 3.0, 0.0, 0.0, false)},
        {DaneLekarzBarcode, item(3.5, false, false, 1, 3.0, 12.0, 6.0, true)},
        {DaneLekiOdplatnosc, item(3.5, true, false, 1, 3.0, 7.0, 0.0, false)},
    };
    for (const Wiersz &w : wiersze) {
        EXPECT_EQ(z[w.pozycja], w.item) << SufiksPozycji(w.pozycja).toStdString();
    }
    // Relies on DaneSw2 through DaneSw6 being numbered in a row; every position between them must
    // equal DaneSw2.
    for (int p = DaneSw2; p <= DaneSw6; ++p) {
        EXPECT_EQ(z[p], z[DaneSw2]);
    }
}

TEST(ZestawyWydrukow, PrzywrocenieDomyslnychZachowujeNazweIMiejsce)
{
    _ReceptaParamZestawy lista = ListaONazwach({"A", "Gabinet", "C"});
    _ReceptaParamSet *cel = ZnajdzZestaw(lista, QStringLiteral("Gabinet"));
    cel->DataFormat = QStringLiteral("dd X rrrr");
    cel->PrzerywanaUkryj = false;
    (*cel)[DaneLekiNazwa].FontName = QStringLiteral("Arial");
    // Given a target, the call resets that set in place, under its own name, instead of adding
    // one.
    ZestawDomyslny(lista, cel->Name, cel);
    EXPECT_EQ(Nazwy(lista), QStringList({"A", "Gabinet", "C"}));
    // Equal to a fresh factory set, so the date format, the hiding flag and the font change are
    // all undone.
    EXPECT_EQ(lista[1], ZestawFabryczny(QStringLiteral("Gabinet")));
    // The neighbour still carries its index stamp of 2, so it was not touched.
    EXPECT_EQ(lista[2].CiagaKolor, 2);
}

TEST(ZestawyWydrukow, TabelaPozycjiMaPiecdziesiatRoznychSufiksow)
{
    QSet<QString> sufiksy;
    // A repeated suffix would collapse in the set, so a size of 50 means 50 different suffixes.
    for (int p = 0; p < LiczbaPozycjiZestawu; ++p) {
        sufiksy.insert(SufiksPozycji(p));
    }
    EXPECT_EQ(sufiksy.size(), 50);
    EXPECT_EQ(SufiksPozycji(DaneLekiOdplatnosc), QStringLiteral("_DaneLekiOdplatnosc"));
    EXPECT_EQ(GrupaPozycji(DaneSw3), QStringLiteral("Dane świadczeniodawcy"));
    EXPECT_EQ(EtykietaPozycji(DaneLekiPostac), QStringLiteral("Linia #2 - postać"));
}
