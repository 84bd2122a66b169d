/*
 * Tests the drug search over temporary register, refund and own databases. GeneratorBazLekow
 * writes the rows to files, which are connected to a TDataModuleFak. The test sets fields of the
 * BazaLekow filter, calls ZmianaFiltru, and checks ListaWynikow and the returned Wynik flags and
 * messages. The fixture keeps one directory, file counter, data module and BazaLekow for a whole
 * test, so filter fields and results carry over from one search to the next. Przygotuj must run
 * before any register or refund search, and PrzygotujWlasna before any own-base search. Other
 * tests compare the indexed and plain-statement searches of BazaLekowSzukaj, the text-splitting
 * helpers, picker-mode state and one LekiModel cell.
 */
#include "issuing/BazaLekow.h"
#include "GeneratorBazLekow.h"
#include "data/BazaLekowSzukaj.h"
#include "data/TDataModuleFak.h"
#include "issuing/LekiModel.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace GeneratorBazLekow;

// Every row built without an explicit EAN gets the same EAN. Tests that need a known order among
// equal names pass their own EAN, as EqualKeysListTheLaterRowFirst does.
WierszRejestru Rejestrowy(const QString &nazwa, const QString &ean = QStringLiteral("5900000000001"))
{
    return {ean, nazwa, "tabl.", "10 mg", "substancja", "30", "szt.", "30 szt.", "Rp", "Podmiot R"};
}

// The name is in "name, form, dose…" form, which the search splits into nazwa, postac and dawka.
// The fixed fields come back as substancja "sc", opakowanie "30 szt." (size 30), doplata "3,20"
// and grupaLimitowa "1001", as FieldsOfTheRegisterAndTheRefundList checks.
WierszRefundacji Refundowany(const QString &nazwa, const QString &typ = QStringLiteral("RL"),
                             const QString &zakres = QString(), const QString &odplatnosc = QStringLiteral("30%"))
{
    return {typ, "5901111111111", nazwa, "sc", "30 szt.", odplatnosc, "Podmiot F", "3,20", "1001", zakres};
}

class BazaLekowTest : public ::testing::Test
{
protected:
    // Each call pre-increments m_numer, so each call writes and connects new files instead of
    // overwriting ones an earlier connection may still hold. The first call in a test always makes
    // RejestrLekowER_1.db, which BaseClosedOrReplacedWhileItsCopyIsBuilt reopens by name. These
    // ASSERTs end only this helper, not the calling test. With zPodmiotem false, rows read back
    // with an empty podmiot.
    void Przygotuj(const QList<WierszRejestru> &rejestr, const QList<WierszRefundacji> &refundacja,
                   bool zPodmiotem = true)
    {
        const QString plikRejestru = m_katalog.filePath(QStringLiteral("RejestrLekowER_%1.db").arg(++m_numer));
        const QString plikRefundacji = m_katalog.filePath(QStringLiteral("Refundacja_%1.db").arg(m_numer));
        ASSERT_TRUE(ZapiszRejestr(plikRejestru, rejestr, zPodmiotem));
        ASSERT_TRUE(ZapiszRefundacje(plikRefundacji, refundacja, zPodmiotem));
        ASSERT_TRUE(Udany(m_dm.PolaczLeki(plikRejestru)));
        ASSERT_TRUE(Udany(m_dm.PolaczLekiRefundacja(plikRefundacji)));
    }

    // The file name is fixed, so a second call in one test rewrites the same wlasna.db before
    // opening it again.
    void PrzygotujWlasna(const QList<WierszWlasny> &wiersze)
    {
        const QString plik = m_katalog.filePath(QStringLiteral("wlasna.db"));
        ASSERT_TRUE(ZapiszWlasna(plik, wiersze));
        ASSERT_TRUE(Udany(m_dm.ADOBaza.otworz(plik, QString(), false)));
    }

    // Only the name is set here. Every other filter field keeps whatever an earlier step of the
    // test left in m_baza, which is why tests reset wlasna, tylkoRefundacja and the rest
    // themselves.
    BazaLekow::Wynik Szukaj(const QString &nazwa, bool wylaczBLR = false)
    {
        m_baza.filtr.nazwa = nazwa;
        return m_baza.ZmianaFiltru(m_dm, wylaczBLR);
    }

    // Counts the listed rows by their base label. The labels the tests use are "Rejestr leków",
    // "Własna", and the refund types such as "RL" and "RW".
    int Liczba(const QString &baza) const
    {
        return int(std::count_if(m_baza.ListaWynikow.begin(), m_baza.ListaWynikow.end(), [&](const wrLekDane &l) {
            return l.baza == baza;
        }));
    }

    QTemporaryDir m_katalog;
    int m_numer = 0;
    // Built from the global settings. Its connections are the ADOLeki, ADOLekiRefundacja and
    // ADOBaza the tests open and close.
    TDataModuleFak m_dm{gKonfiguracja.Ustawienia};
    BazaLekow m_baza;
};

// The row cap applies to the whole list, not to each base. With the default of 200, the register
// fills 200 rows and the refund base adds only one more, giving 201. With "1000" all 250 + 40
// matching rows fit. A non-numeric setting falls back to 200, so the list again holds 201 rows.
TEST_F(BazaLekowTest, RowCapIsLimitPlusOne)
{
    QList<WierszRejestru> rejestr = LosowyRejestr(300);
    for (int i = 0; i < 250; ++i) {
        // Zero-padding to three digits (7 becomes "007") keeps the names in numeric order when
        // sorted as text.
        rejestr.append(Rejestrowy(QStringLiteral("Paracetamol %1").arg(i, 3, 10, QLatin1Char('0'))));
    }
    QList<WierszRefundacji> refundacja = LosowaRefundacja(100);
    for (int i = 0; i < 40; ++i) {
        refundacja.append(Refundowany(QStringLiteral("Paracetamol R%1, tabl., 500 mg").arg(i)));
    }
    Przygotuj(rejestr, refundacja);
    const BazaLekow::Wynik w = Szukaj(QStringLiteral("para"));
    EXPECT_TRUE(w.wykonano);
    EXPECT_TRUE(w.komunikaty.isEmpty());
    EXPECT_EQ(Liczba("Rejestr leków"), 200);
    EXPECT_EQ(Liczba("RL"), 1);
    // Rows from the register and refund bases cannot be added or deleted, so both buttons stay
    // off.
    EXPECT_FALSE(w.dodaj);
    EXPECT_FALSE(w.usun);

    m_baza.filtr.pokazRekordy = QStringLiteral("1000");
    Szukaj(QStringLiteral("para"));
    EXPECT_EQ(Liczba("Rejestr leków"), 250);
    EXPECT_EQ(Liczba("RL"), 40);
    m_baza.filtr.pokazRekordy = QStringLiteral("abc"); // read as 200
    Szukaj(QStringLiteral("para"));
    // 200 rows from the fallback limit plus one.
    EXPECT_EQ(m_baza.ListaWynikow.size(), 201);
}

// The own base obeys the same limit-plus-one cap, so 300 rows give 201. The id in IdDoZaznaczenia
// is turned into the row index of that drug. The package text "16 tabl." splits into size "16" and
// unit "tabl.".
TEST_F(BazaLekowTest, OwnBaseListsLimitPlusOneAndMarksItsRow)
{
    QList<WierszWlasny> wlasne;
    for (int i = 1; i <= 300; ++i) {
        wlasne.append({i,
                       "dzieci",
                       QStringLiteral("Amoksycylina %1").arg(i, 3, 10, QLatin1Char('0')),
                       "tabl.",
                       "500 mg",
                       "16 tabl.",
                       "3x1",
                       "2",
                       "",
                       "B",
                       "590"});
    }
    PrzygotujWlasna(wlasne);
    m_baza.filtr.wlasna = true;
    // Id 5 falls among the first 201 rows by name order, so it is listed and can be marked.
    m_baza.IdDoZaznaczenia = 5;
    BazaLekow::Wynik w = Szukaj(QString());
    EXPECT_EQ(m_baza.ListaWynikow.size(), 201);
    EXPECT_TRUE(w.dodaj && w.usun && w.edytuj);
    EXPECT_FALSE(w.pokazFiltrOdplatnosci);
    ASSERT_GE(w.wierszDoZaznaczenia, 0);
    const wrLekDane &lek = m_baza.ListaWynikow.at(w.wierszDoZaznaczenia);
    EXPECT_EQ(lek.id, 5);
    EXPECT_EQ(lek.baza, "Własna");
    EXPECT_EQ(lek.wielkosc, "16");
    EXPECT_EQ(lek.jednostkaWielkosci, "tabl.");
    EXPECT_EQ(lek.dawkowanie, "3x1");
    EXPECT_EQ(lek.ilosc, "2");

    // No row has this group, so the list is empty. Adding stays possible, but deleting and editing
    // are off because there is no row to act on.
    m_baza.filtr.grupa = QStringLiteral("dorośli");
    w = Szukaj(QStringLiteral("amok"));
    EXPECT_TRUE(m_baza.ListaWynikow.isEmpty());
    EXPECT_TRUE(w.dodaj);
    EXPECT_FALSE(w.usun || w.edytuj);
}

// The own base and the refund list split their package texts by the same rule.
TEST_F(BazaLekowTest, PackageTextsOfBothBasesSplitAlike)
{
    // Each case gives a package text and its expected split. A leading number becomes the size and
    // the rest becomes the unit, for example "30 kaps." gives 30 and "kaps.". Text without a
    // leading number gets size "1" and keeps the whole text as the unit, so "blister 10" gives "1"
    // and "blister 10".
    const struct {
        const char *tekst, *wielkosc, *jednostka;
    } przypadki[] = {{"20", "20", ""},
                     {"1000", "1000", ""},
                     {"30 kaps.", "30", "kaps."},
                     {"tuba", "1", "tuba"},
                     {"blister 10", "1", "blister 10"}};
    QList<WierszWlasny> wlasne;
    QList<WierszRefundacji> refundacja;
    for (const auto &p : przypadki) {
        const QString opakowanie = QString::fromUtf8(p.tekst);
        WierszWlasny w{};
        // Ids run from 1 in the order the rows are appended.
        w.idbl = int(wlasne.size()) + 1;
        w.nazwa = opakowanie;
        w.iloscWOpakowaniu = opakowanie;
        wlasne.append(w);
        WierszRefundacji r = Refundowany(opakowanie);
        r.opakowanie = opakowanie;
        refundacja.append(r);
    }
    // The register is empty, so the search with tylkoRefundacja lists only the five refund rows.
    Przygotuj({}, refundacja);
    PrzygotujWlasna(wlasne);
    for (const bool wlasna : {true, false}) {
        m_baza.filtr.wlasna = wlasna;
        m_baza.filtr.tylkoRefundacja = !wlasna;
        Szukaj(QString());
        // Exactly five rows must come back from each base before each row is looked up by its
        // package text.
        ASSERT_EQ(m_baza.ListaWynikow.size(), std::size(przypadki)) << wlasna;
        for (const auto &p : przypadki) {
            const auto lek =
                std::find_if(m_baza.ListaWynikow.cbegin(), m_baza.ListaWynikow.cend(), [&](const wrLekDane &l) {
                    return l.opakowanie == QString::fromUtf8(p.tekst);
                });
            ASSERT_NE(lek, m_baza.ListaWynikow.cend()) << p.tekst;
            EXPECT_EQ(lek->baza, wlasna ? QStringLiteral("Własna") : QStringLiteral("RL")) << p.tekst;
            EXPECT_EQ(lek->wielkosc, QString::fromUtf8(p.wielkosc)) << p.tekst;
            EXPECT_EQ(lek->jednostkaWielkosci, QString::fromUtf8(p.jednostka)) << p.tekst;
        }
    }
}

// A failed own-base search leaves the previous list untouched. wykonano is false, and bladWlasnej
// carries the reason.
TEST_F(BazaLekowTest, OwnBaseFailureKeepsTheRows)
{
    Przygotuj({Rejestrowy("Apap")}, {});
    Szukaj(QString());
    ASSERT_EQ(m_baza.ListaWynikow.size(), 1);
    m_baza.filtr.wlasna = true; // the practice database is not connected
    const BazaLekow::Wynik w = Szukaj(QString());
    EXPECT_FALSE(w.wykonano);
    EXPECT_FALSE(w.bladWlasnej.isEmpty());
    EXPECT_EQ(m_baza.ListaWynikow.size(), 1);
}

// Picker type 1 keeps only RW rows and type 2 keeps only RS rows. The payment-level filter picks
// "Senior" and "Ciężarna" by a row's range text and "100%" by its payment. The payment filter is
// shown in every case except the unfiltered one. Turning the refund list off while asking for
// refund rows only leaves nothing.
TEST_F(BazaLekowTest, FiltersOfTypeRefundOnlyAndPaymentLevel)
{
    Przygotuj({Rejestrowy("Igła rejestr")},
              {Refundowany("Igła A, szt., 1 mm", "RW"),
               Refundowany("Igła B, szt., 1 mm", "RS"),
               Refundowany("Igła C, tabl., 1 mg", "RL", "Senior"),
               Refundowany("Igła D, tabl., 1 mg", "RL", "Ciężarna"),
               Refundowany("Igła E, tabl., 1 mg", "RL", "", "100%")});
    struct Przypadek {
        const char *opis;
        int typ;
        bool tylkoRefundacja;
        const char *poziom;
        bool wylaczBLR;
        QStringList nazwy;
        bool filtrOdplatnosci;
    };
    const std::vector<Przypadek> przypadki = {
        {"all", 0, false, "", false, {"Igła A", "Igła B", "Igła C", "Igła D", "Igła E", "Igła rejestr"}, false},
        {"type 1", 1, false, "", false, {"Igła A"}, true},
        {"type 2", 2, false, "", false, {"Igła B"}, true},
        {"refund only", 0, true, "", false, {"Igła A", "Igła B", "Igła C", "Igła D", "Igła E"}, true},
        {"Senior", 0, true, "Senior", false, {"Igła C"}, true},
        {"Ciężarna", 0, true, "Ciężarna", false, {"Igła D"}, true},
        {"level 100%", 0, true, "100%", false, {"Igła E"}, true},
        {"refund off and refund only", 0, true, "", true, {}, true},
    };
    // Each case sets the picker type, the refund-only flag and the level again, because m_baza
    // keeps them from the previous case.
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        m_baza.UstawTrybWyboru(true, c.typ);
        m_baza.filtr.tylkoRefundacja = c.tylkoRefundacja;
        m_baza.filtr.odplatnosc = QString::fromUtf8(c.poziom);
        const BazaLekow::Wynik w = Szukaj(QStringLiteral("igła"), c.wylaczBLR);
        QStringList nazwy;
        for (const wrLekDane &l : m_baza.ListaWynikow) {
            nazwy << l.nazwa;
        }
        EXPECT_EQ(nazwy, c.nazwy);
        EXPECT_EQ(w.pokazFiltrOdplatnosci, c.filtrOdplatnosci);
        EXPECT_TRUE(w.komunikaty.isEmpty());
    }
}

// Matching ignores letter case, including Polish letters, and every word must occur. "%" and "_"
// act as wildcards, so "ł_d" matches both Łódka and ŁÓDŹ. Double quotes group several words into
// one. An apostrophe is matched as a plain letter. Blank input lists everything, and control
// characters separate words. The expected orders show one sorted list across both bases, with Ł
// falling between B and O.
TEST_F(BazaLekowTest, WordsPolishLettersWildcardsAndQuotes)
{
    Przygotuj({Rejestrowy("ŁÓDŹ PLUS"), Rejestrowy("Betaimmunol"), Rejestrowy("O'Reilly"), Rejestrowy("Zupełnie inny")},
              {Refundowany("Łódka, tabl., 1 mg")});
    struct Przypadek {
        const char *slowa;
        QStringList nazwy;
    };
    // The last case is text shaped like an SQL statement. It must simply match no row and raise no
    // message.
    const std::vector<Przypadek> przypadki = {
        {"łódź", {"ŁÓDŹ PLUS"}},
        {"%immun", {"Betaimmunol"}},
        {"o'r", {"O'Reilly"}},
        {"\"o'r\"", {"O'Reilly"}},
        {"ł_d", {"Łódka", "ŁÓDŹ PLUS"}},
        {"łódź plus", {"ŁÓDŹ PLUS"}},
        {"\"łódź plus\"", {"ŁÓDŹ PLUS"}},
        {"   ", {"Betaimmunol", "Łódka", "ŁÓDŹ PLUS", "O'Reilly", "Zupełnie inny"}},
        {"zupełnie\t\x01inny", {"Zupełnie inny"}},
        {"x\"' ; drop table A1; --", {}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.slowa);
        const BazaLekow::Wynik w = Szukaj(QString::fromUtf8(c.slowa));
        EXPECT_TRUE(w.komunikaty.isEmpty());
        QStringList nazwy;
        for (const wrLekDane &l : m_baza.ListaWynikow) {
            nazwy << l.nazwa;
        }
        EXPECT_EQ(nazwy, c.nazwy);
    }
}

// Closing the register yields one message naming it, while the refund rows are still listed. Using
// a register file as the refund base fails because that file lacks table A1. The message starts
// with the base name and carries the database error after a line break. The search still counts as
// executed.
TEST_F(BazaLekowTest, MissingOrForeignBasesAreReported)
{
    Przygotuj({Rejestrowy("Apap")}, {Refundowany("Apap R, tabl., 500 mg")});
    m_dm.ADOLeki.zamknij();
    BazaLekow::Wynik w = Szukaj(QString());
    EXPECT_EQ(w.komunikaty, QStringList{"Brak aktualnej bazy: Rejestr leków."});
    EXPECT_EQ(Liczba("RL"), 1);

    // A foreign file (no A1 table) as the refund base; an empty register.
    const QString obcy = m_katalog.filePath(QStringLiteral("obcy.db"));
    ASSERT_TRUE(ZapiszRejestr(obcy, {}));
    ASSERT_TRUE(m_dm.PolaczLeki(obcy));
    ASSERT_TRUE(m_dm.PolaczLekiRefundacja(obcy));
    w = Szukaj(QString());
    ASSERT_EQ(w.komunikaty.size(), 1);
    EXPECT_TRUE(w.komunikaty.first().startsWith(QStringLiteral("Brak aktualnej bazy: Leki refundowane.\n")))
        << qPrintable(w.komunikaty.first());
    EXPECT_TRUE(w.komunikaty.first().contains(QStringLiteral("A1"))) << qPrintable(w.komunikaty.first());
    EXPECT_TRUE(m_baza.ListaWynikow.isEmpty());
    EXPECT_TRUE(w.wykonano);
}

// A base that did not open (a download replaced it, or it was never there) is named with the
// reason of its opening; one closed on purpose, as the download does meanwhile, has none to give.
TEST_F(BazaLekowTest, BaseThatDidNotOpenNamesWhy)
{
    Przygotuj({Rejestrowy("Apap")}, {Refundowany("Apap R, tabl., 500 mg")});
    const QString brak = m_katalog.filePath(QStringLiteral("brak.db"));
    const QString uszkodzony = m_katalog.filePath(QStringLiteral("uszkodzony.db"));
    // 4096 bytes of 'x' lack the SQLite file header, so opening fails with SQLite's not-a-database
    // error, which is quoted in the expected message.
    ASSERT_TRUE(TestSupport::writeAll(uszkodzony, QByteArray(4096, 'x')));
    const struct {
        const char *przypadek;
        std::function<void()> zamknij;
        QString komunikat;
    } przypadki[] = {
        {"missing file",
         [&] { EXPECT_FALSE(m_dm.PolaczLekiRefundacja(brak)); },
         QStringLiteral("Brak aktualnej bazy: Leki refundowane.\nBrak pliku: ") + brak},
        {"damaged file",
         [&] { EXPECT_FALSE(m_dm.PolaczLekiRefundacja(uszkodzony)); },
         QStringLiteral("Brak aktualnej bazy: Leki refundowane.\nplik nie jest bazą danych programu albo klucz "
                        "bazy jest błędny (file is encrypted or is not a database)")},
        {"closed on purpose",
         [&] { m_dm.ADOLekiRefundacja.zamknij(); },
         QStringLiteral("Brak aktualnej bazy: Leki refundowane.")},
    };
    // The cases run in order on the same data module, and each one replaces or closes the refund
    // connection left by the one before. No refund row may be listed in any case.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przypadek);
        p.zamknij();
        EXPECT_EQ(Szukaj(QString()).komunikaty.join(QLatin1Char('|')).toStdString(), p.komunikat.toStdString());
        EXPECT_EQ(Liczba("RL"), 0);
    }
}

// The loop prepares twice, once with and once without the entity column, and the second call
// connects new numbered files. The dose parts after the form are joined with a comma and no space:
// "10 mg, 5 mg" becomes "10 mg,5 mg". A name with only two parts, such as "Bez, podziału", is kept
// whole. Register rows show "-" as their payment.
TEST_F(BazaLekowTest, FieldsOfTheRegisterAndTheRefundList)
{
    for (bool zPodmiotem : {true, false}) {
        SCOPED_TRACE(zPodmiotem);
        Przygotuj({Rejestrowy("Apap")},
                  {Refundowany("Apap R, tabl., 10 mg, 5 mg"), Refundowany("Bez, podziału")},
                  zPodmiotem);
        const BazaLekow::Wynik w = Szukaj(QString());
        EXPECT_TRUE(w.komunikaty.isEmpty());
        // Keys are name and EAN run together: "Apap R…" sorts before "Apap5…".
        ASSERT_EQ(m_baza.ListaWynikow.size(), 3);
        const wrLekDane &r = m_baza.ListaWynikow.at(1);
        EXPECT_EQ(r.baza, "Rejestr leków");
        EXPECT_EQ(r.odplatnosc, "-");
        EXPECT_EQ(r.dostepnosc, "Rp");
        EXPECT_EQ(r.podmiot, zPodmiotem ? "Podmiot R" : "");
        const wrLekDane &f = m_baza.ListaWynikow.at(0);
        EXPECT_EQ(f.nazwa, "Apap R");
        EXPECT_EQ(f.postac, "tabl.");
        EXPECT_EQ(f.dawka, "10 mg,5 mg");
        EXPECT_EQ(f.substancja, "sc");
        EXPECT_EQ(f.doplata, "3,20");
        EXPECT_EQ(f.grupaLimitowa, "1001");
        EXPECT_EQ(f.wielkosc, "30");
        EXPECT_EQ(f.podmiot, zPodmiotem ? "Podmiot F" : "");
        EXPECT_EQ(m_baza.ListaWynikow.at(2).nazwa, "Bez, podziału");
    }
}

// The two "111" rows hold the same key here, and the one added later (2 mg) is listed first.
// "Apap000" sorts before both.
TEST_F(BazaLekowTest, EqualKeysListTheLaterRowFirst)
{
    WierszRejestru pierwszy = Rejestrowy("Apap", "111");
    pierwszy.moc = "1 mg";
    WierszRejestru drugi = Rejestrowy("APAP", "111");
    drugi.moc = "2 mg";
    Przygotuj({pierwszy, drugi, Rejestrowy("Apap", "000")}, {});
    Szukaj(QString());
    ASSERT_EQ(m_baza.ListaWynikow.size(), 3);
    EXPECT_EQ(m_baza.ListaWynikow.at(0).ean, "000");
    EXPECT_EQ(m_baza.ListaWynikow.at(1).dawka, "2 mg");
    EXPECT_EQ(m_baza.ListaWynikow.at(2).dawka, "1 mg");
}

// Wybierz fails for a row index past the end of the list. The chosen drug stays set through a
// later search that no longer lists it, and leaving picker mode clears it.
TEST_F(BazaLekowTest, ChosenDrugOutlivesTheNextRefresh)
{
    Przygotuj({Rejestrowy("Apap"), Rejestrowy("Witamina C")}, {});
    m_baza.UstawTrybWyboru(true, 0);
    Szukaj(QStringLiteral("apap"));
    ASSERT_TRUE(m_baza.Wybierz(0));
    EXPECT_FALSE(m_baza.Wybierz(5));
    Szukaj(QStringLiteral("witamina"));
    ASSERT_TRUE(m_baza.WybranyLek.has_value());
    EXPECT_EQ(m_baza.WybranyLek->nazwa, "Apap");
    m_baza.UstawTrybWyboru(false, 0);
    EXPECT_FALSE(m_baza.WybranyLek.has_value());
}

// An own-base row with the given id and name and fixed remaining fields, including the package
// text "20 tabl.".
WierszWlasny Wlasny(int idbl, const QString &nazwa)
{
    return {idbl, nazwa, "", "tabl.", "10 mg", "20 tabl.", "1x1", "1", "", "100%", ""};
}

// Only refund rows open the details panel. The range text shows the payment first, then a blank
// line, then the range, as in "Odpłatność: B\n\nCukrzyca typu 1". The group is the limit group.
// The RW row's index is looked up rather than assumed. Indices outside the list give a hidden,
// empty panel.
TEST_F(BazaLekowTest, DetailsPanelOnlyForRefundRows)
{
    Przygotuj({Rejestrowy("Apap")}, {Refundowany("Apap igła, szt., 1 szt.", "RW", "Cukrzyca typu 1", "B")});
    Szukaj(QStringLiteral("apap"));
    ASSERT_EQ(m_baza.ListaWynikow.size(), 2);
    const int rw = m_baza.ListaWynikow.at(0).baza == "RW" ? 0 : 1;
    const BazaLekow::Szczegoly panel = m_baza.SzczegolyWiersza(rw);
    EXPECT_TRUE(panel.widoczny);
    EXPECT_EQ(panel.grupa, "1001");
    EXPECT_EQ(panel.zakres, "Odpłatność: B\n\nCukrzyca typu 1");
    EXPECT_FALSE(m_baza.SzczegolyWiersza(1 - rw).widoczny);
    for (int poza : {-1, 2}) {
        const BazaLekow::Szczegoly brak = m_baza.SzczegolyWiersza(poza);
        EXPECT_FALSE(brak.widoczny);
        EXPECT_TRUE(brak.grupa.isEmpty() && brak.zakres.isEmpty());
    }
}

// DoUsuniecia names the row after the deleted one as its neighbour, or the row before when the
// deleted row is last. With ids A, B, C this gives 0→B, 1→A, 2→B. A successful Usun stores the
// neighbour in IdDoZaznaczenia, so the next search marks it. A failed Usun, here after closing the
// practice database, returns an error and leaves IdDoZaznaczenia as it was.
TEST_F(BazaLekowTest, DeleteTakesTheNeighbourBeforeElseAfter)
{
    PrzygotujWlasna({Wlasny(11, "Amol"), Wlasny(12, "Amoxil"), Wlasny(13, "Amyl")});
    m_baza.filtr.wlasna = true;
    Szukaj(QString());
    ASSERT_EQ(m_baza.ListaWynikow.size(), 3);
    auto id = [&](int wiersz) { return m_baza.ListaWynikow.at(wiersz).id; };
    const int pierwszy = id(0);
    const int drugi = id(1);
    const struct {
        int wiersz;
        int sasiad;
    } przypadki[] = {{0, drugi}, {1, pierwszy}, {2, drugi}};
    for (const auto &p : przypadki) {
        const std::optional<BazaLekow::Usuwany> u = m_baza.DoUsuniecia(p.wiersz);
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->id, id(p.wiersz));
        EXPECT_EQ(u->nazwa, m_baza.ListaWynikow.at(p.wiersz).nazwa);
        EXPECT_EQ(u->idSasiada, p.sasiad);
    }
    EXPECT_FALSE(m_baza.DoUsuniecia(3).has_value());
    EXPECT_EQ(m_baza.IdDoEdycji(1), drugi);

    ASSERT_TRUE(Udany(m_baza.Usun(m_dm, *m_baza.DoUsuniecia(0))));
    EXPECT_EQ(m_baza.IdDoZaznaczenia, drugi);
    BazaLekow::Wynik w = Szukaj(QString());
    ASSERT_EQ(m_baza.ListaWynikow.size(), 2);
    ASSERT_EQ(w.wierszDoZaznaczenia, 0);
    EXPECT_EQ(id(0), drugi);

    m_dm.ADOBaza.zamknij();
    // DoUsuniecia still works after the close because it reads the list kept in memory. Only Usun
    // needs the connection.
    const Rezultat<> nieusuniety = m_baza.Usun(m_dm, *m_baza.DoUsuniecia(0));
    EXPECT_FALSE(nieusuniety.ok());
    EXPECT_FALSE(nieusuniety.blad().isEmpty());
    EXPECT_EQ(m_baza.IdDoZaznaczenia, drugi);
}

// Register rows give no id for editing or deleting, yet Rekord returns them. Rekord returns
// nothing for an index past the end.
TEST_F(BazaLekowTest, OnlyOwnRowsAreEditedOrDeleted)
{
    Przygotuj({Rejestrowy("Apap")}, {});
    Szukaj(QStringLiteral("apap"));
    ASSERT_EQ(m_baza.ListaWynikow.size(), 1);
    EXPECT_FALSE(m_baza.IdDoEdycji(0).has_value());
    EXPECT_FALSE(m_baza.DoUsuniecia(0).has_value());
    EXPECT_TRUE(m_baza.Rekord(0).has_value());
    EXPECT_FALSE(m_baza.Rekord(1).has_value());
}

// The deletion question puts the name inside square brackets exactly as given, quotes included.
// The help text has four line breaks, so five lines. Switching the own base on enables group, add,
// delete and edit, and hides prescribing and the refund-only box.
TEST(BazaLekow, TextsAndOwnBaseSwitch)
{
    EXPECT_EQ(BazaLekow::PytanieOUsuniecie(QStringLiteral("Maść \"Żółć\" 'A'")),
              QStringLiteral("Czy chcesz usunąć wybrany lek [Maść \"Żółć\" 'A']?"));
    EXPECT_EQ(BazaLekow::OdmowaModyfikacji(), QStringLiteral("Modyfikować można tylko własną bazę leków!"));
    EXPECT_EQ(BazaLekow::TekstPomocy().count(QLatin1Char('\n')), 4);
    EXPECT_TRUE(BazaLekow::TekstPomocy().startsWith(QStringLiteral("1) Podczas wpisywania nazwy leku")));
    for (bool wlasna : {false, true}) {
        const BazaLekow::StanWlasnej stan = BazaLekow::StanPrzelacznikaWlasnej(wlasna);
        EXPECT_EQ(stan.przepiszWidoczny, !wlasna);
        EXPECT_EQ(stan.tylkoRefundacjaWidoczna, !wlasna);
        EXPECT_EQ(stan.grupaWlaczona, wlasna);
        EXPECT_EQ(stan.dodaj, wlasna);
        EXPECT_EQ(stan.usun, wlasna);
        EXPECT_EQ(stan.edytuj, wlasna);
    }
}

// Checks that the indexed searches, Rejestr and Refundacja, return the same rows in the same order
// as the plain statements, RejestrSql and RefundacjaSql. The check covers words with wildcards, a
// quote, an empty word, a row with an empty name, the limits 1, 200 and 5000, and every type and
// level pair.
TEST_F(BazaLekowTest, IndexGivesTheRowsOfThePlainStatement)
{
    QList<WierszRejestru> rejestr = LosowyRejestr(3000, 7);
    rejestr.append(Rejestrowy(QString()));
    Przygotuj(rejestr, LosowaRefundacja(600, 8));
    const std::vector<QStringList> slowa = {{},
                                            {"ła"},
                                            {"Ła", "25"},
                                            {"%um"},
                                            {"ż_l"},
                                            {"zó", "tabl"},
                                            {"b"},
                                            {"30%"},
                                            {"xa%"},
                                            {"'"},
                                            {""},
                                            {"brak"},
                                            {"ła%mi%a", "_5"},
                                            {"%a_a"},
                                            {"%%", "Ł"}};
    // A row is identified by its EAN and name run together. Reading moves the query to its end,
    // and the next pair of calls reuses a and b.
    auto wiersze = [](Zapytanie &q) {
        QStringList w;
        for (; !q.eof(); q.next()) {
            w << q.tekst("ean") + q.tekst("nazwa");
        }
        return w;
    };
    for (const QStringList &s : slowa) {
        SCOPED_TRACE(s.join('|').toStdString());
        for (int limit : {1, 200, 5000}) {
            Zapytanie a, b;
            ASSERT_TRUE(BazaLekowSzukaj::Rejestr(m_dm.ADOLeki, s, limit, a));
            ASSERT_TRUE(BazaLekowSzukaj::RejestrSql(m_dm.ADOLeki, s, limit, b));
            EXPECT_EQ(wiersze(a), wiersze(b));
            for (const char *typ : {"", "RW"}) {
                for (const char *poziom : {"", "Senior", "30%"}) {
                    ASSERT_TRUE(BazaLekowSzukaj::Refundacja(m_dm.ADOLekiRefundacja, s, typ, poziom, limit, a));
                    ASSERT_TRUE(BazaLekowSzukaj::RefundacjaSql(m_dm.ADOLekiRefundacja, s, typ, poziom, limit, b));
                    EXPECT_EQ(wiersze(a), wiersze(b));
                }
            }
        }
    }
}

// Statements run on a connection, for checking which of them reached the program's own connection.
class SladZapytan
{
public:
    explicit SladZapytan(const Polaczenie &baza)
        : m_db(baza.uchwyt())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SladZapytan::Zapisz, this);
    }
    ~SladZapytan() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }

    // QStringList::filter matches substrings with case sensitivity, so this counts the traced
    // statements whose text contains "kardelo_rowid".
    int PelneOdczyty() const { return int(m_sql.filter(QStringLiteral("kardelo_rowid")).size()); }

private:
    // SQLITE_TRACE_STMT hands over the statement as the third argument. sqlite3_sql gives its SQL
    // as prepared, without bound values.
    static int Zapisz(unsigned, void *kontekst, void *stmt, void *)
    {
        static_cast<SladZapytan *>(kontekst)->m_sql
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
        return 0;
    }

    sqlite3 *m_db;
    QStringList m_sql;
};

// Same row identity as in IndexGivesTheRowsOfThePlainStatement: EAN followed by name. The query is
// read to its end.
QStringList Wiersze(Zapytanie &q)
{
    QStringList w;
    for (; !q.eof(); q.next()) {
        w << q.tekst("ean") + q.tekst("nazwa");
    }
    return w;
}

// The copies are built in the background as the bases are connected: the first search, typed at once,
// waits for them instead of reading the whole table through the program's connection, and answers as
// the plain statements do.
TEST_F(BazaLekowTest, FirstSearchRightAfterConnectingWaitsForTheBackgroundCopy)
{
    Przygotuj(LosowyRejestr(20000, 11), LosowaRefundacja(4000, 12));
    // The traces are registered only after Przygotuj returns, so they count only statements the
    // searches below send through the program's connections.
    const SladZapytan rejestr(m_dm.ADOLeki);
    const SladZapytan refundacja(m_dm.ADOLekiRefundacja);
    const std::vector<QStringList> slowa = {{"ła"}, {"Ła", "25"}, {"%um"}, {}};
    for (const QStringList &s : slowa) {
        SCOPED_TRACE(s.join('|').toStdString());
        Zapytanie a, b;
        ASSERT_TRUE(BazaLekowSzukaj::Rejestr(m_dm.ADOLeki, s, 200, a));
        ASSERT_TRUE(BazaLekowSzukaj::RejestrSql(m_dm.ADOLeki, s, 200, b));
        EXPECT_EQ(Wiersze(a), Wiersze(b));
        ASSERT_TRUE(BazaLekowSzukaj::Refundacja(m_dm.ADOLekiRefundacja, s, QString(), QString(), 200, a));
        ASSERT_TRUE(BazaLekowSzukaj::RefundacjaSql(m_dm.ADOLekiRefundacja, s, QString(), QString(), 200, b));
        EXPECT_EQ(Wiersze(a), Wiersze(b));
    }
    EXPECT_EQ(rejestr.PelneOdczyty(), 0);
    EXPECT_EQ(refundacja.PelneOdczyty(), 0);
}

// Bases closed, replaced or dropped with their data module while their copies are still being built:
// every search answers from the base connected at that moment.
TEST_F(BazaLekowTest, BaseClosedOrReplacedWhileItsCopyIsBuilt)
{
    QList<WierszRejestru> pierwszy = LosowyRejestr(20000, 21);
    pierwszy.append(Rejestrowy(QStringLiteral("Apap")));
    Przygotuj(pierwszy, LosowaRefundacja(4000, 22));
    m_dm.ADOLeki.zamknij();
    BazaLekow::Wynik w = Szukaj(QStringLiteral("apap"));
    EXPECT_EQ(w.komunikaty, QStringList{"Brak aktualnej bazy: Rejestr leków."});
    EXPECT_EQ(Liczba("Rejestr leków"), 0);

    Przygotuj(LosowyRejestr(20000, 23), {Refundowany("Ibuprom R, tabl., 200 mg")});
    {
        // A data module ended before its copies are done.
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczLeki(m_katalog.filePath(QStringLiteral("RejestrLekowER_1.db"))));
    }
    Przygotuj({Rejestrowy("Ibuprom")}, {Refundowany("Ibuprom R, tabl., 200 mg")});
    w = Szukaj(QString());
    EXPECT_TRUE(w.komunikaty.isEmpty());
    ASSERT_EQ(m_baza.ListaWynikow.size(), 2);
    EXPECT_EQ(Liczba("Rejestr leków"), 1);
    EXPECT_TRUE(std::any_of(m_baza.ListaWynikow.begin(), m_baza.ListaWynikow.end(), [](const wrLekDane &l) {
        return l.nazwa == QStringLiteral("Ibuprom");
    }));
    EXPECT_EQ(Szukaj(QStringLiteral("apap")).komunikaty, QStringList());
    EXPECT_TRUE(m_baza.ListaWynikow.isEmpty());
}

// Slowa splits words at whitespace and control characters. A double-quoted group is one word, and
// a doubled quote inside it stands for one quote. "\"\"" gives one empty word, an unclosed quote
// runs to the end, and a quote inside a word is kept as it is. Czesci splits at '#' and line
// breaks, drops empty parts, and does not split at a '#' inside single quotes.
TEST(BazaLekowTekst, WordsAndParts)
{
    // The literal is broken after \x01 because a \x escape takes every following hex digit, and
    // 'c' is one.
    const std::vector<std::pair<const char *, QStringList>> slowa = {
        {"", {}},
        {"   ", {}},
        {" para  500 ", {"para", "500"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"a \"\"b\"\"\"", {"a \"b\""}},
        {"a\tb\x01"
         "c",
         {"a", "b", "c"}},
        {"\"\"", {""}},
        {"\"otwarty", {"otwarty"}},
        {"ab\"cd", {"ab\"cd"}},
    };
    for (const auto &[tekst, oczekiwane] : slowa) {
        EXPECT_EQ(BazaLekow::Slowa(QString::fromUtf8(tekst)), oczekiwane) << tekst;
    }
    // A NUL separates words like any other control character.
    EXPECT_EQ(BazaLekow::Slowa(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), (QStringList{"a", "b"}));
    const std::vector<std::pair<const char *, QStringList>> czesci = {
        {"X#tabl.#10 mg#5 mg", {"X", "tabl.", "10 mg", "5 mg"}},
        {"##A##B#", {"A", "B"}},
        {"A 'b#c'#D", {"A 'b#c'", "D"}},
        {"A\r\nB", {"A", "B"}},
    };
    for (const auto &[tekst, oczekiwane] : czesci) {
        EXPECT_EQ(BazaLekow::Czesci(QString::fromUtf8(tekst)), oczekiwane) << tekst;
    }
    struct Nazwa {
        const char *tekst, *nazwa, *postac, *dawka;
    };
    // PodzielNazweRefundacji splits at ", ". With three or more parts, the first is the name, the
    // second the form, and the rest are joined with ",". So "1 mg,  2 mg" gives "1 mg" and " 2
    // mg", which join to "1 mg, 2 mg". With two parts, the whole text stays the name and form and
    // dose stay empty.
    for (const Nazwa &n : {Nazwa{"X, tabl., 10 mg, 5 mg", "X", "tabl.", "10 mg,5 mg"},
                           Nazwa{"X, tabl.", "X, tabl.", "", ""},
                           Nazwa{"X, tabl., 1 mg,  2 mg", "X", "tabl.", "1 mg, 2 mg"}}) {
        wrLekDane lek;
        BazaLekow::PodzielNazweRefundacji(QString::fromUtf8(n.tekst), lek);
        EXPECT_EQ(lek.nazwa, QString::fromUtf8(n.nazwa));
        EXPECT_EQ(lek.postac, QString::fromUtf8(n.postac));
        EXPECT_EQ(lek.dawka, QString::fromUtf8(n.dawka));
    }
}

// BlokadaFiltru is set before each call to show that UstawTrybWyboru clears it. Type 1 limits the
// list to medical devices and type 2 to special-purpose food, each with its own caption and flag.
// The choose button shows only in picker mode.
TEST(BazaLekowTekst, PickerModeCaptions)
{
    BazaLekow baza;
    const std::vector<std::pair<int, const char *>> tytuly = {
        {0, "Baza leków"},
        {1, "Baza leków - [tylko wyroby medyczne]"},
        {2, "Baza leków - [tylko środki spożywcze specjalnego przeznaczenia żywieniowego - ŚSSPŻ]"}};
    for (const auto &[typ, tytul] : tytuly) {
        baza.BlokadaFiltru = true;
        baza.UstawTrybWyboru(typ != 0, typ);
        EXPECT_EQ(baza.Tytul, QString::fromUtf8(tytul));
        EXPECT_EQ(baza.TylkoWyroby, typ == 1);
        EXPECT_EQ(baza.TylkoSrodkiSpozywcze, typ == 2);
        EXPECT_EQ(baza.PrzyciskWyboruWidoczny, typ != 0);
        EXPECT_FALSE(baza.BlokadaFiltru);
    }
}

} // namespace

// Column 2 shows the row's own description for own-base rows and the active substance for every
// other base.
TEST(LekiModel, OwnBaseRowsShowTheirOwnDescription)
{
    wrLekDane lek;
    lek.nazwa = QStringLiteral("Maść");
    lek.substancja = QStringLiteral("substancja z rejestru");
    lek.tresc = QStringLiteral("opis własny");
    lek.baza = QStringLiteral("Własna");
    EXPECT_TRUE(LekiModel::Komorka(lek, 2).contains(QStringLiteral("opis własny")));
    lek.baza = QStringLiteral("Rejestr leków");
    EXPECT_TRUE(LekiModel::Komorka(lek, 2).contains(QStringLiteral("substancja z rejestru")));
}

// Only the first MaksSlow words are searched. Here those are "am" followed by nineteen "a", which
// Amol and Amoxil meet. The 180 "nic" words match nothing, so two rows can only come back if they
// are ignored. This holds for the own base and for both the register and the refund base.
TEST_F(BazaLekowTest, TwoHundredWordsSearchTheFirstTwentyInEveryBase)
{
    // Twenty words every row below meets, then 180 no row meets.
    QStringList slowa = {QStringLiteral("am")};
    for (int i = 1; i < BazaLekowSzukaj::MaksSlow; ++i) {
        slowa << QStringLiteral("a");
    }
    for (int i = slowa.size(); i < 200; ++i) {
        slowa << QStringLiteral("nic%1").arg(i);
    }
    // The word list above is built from MaksSlow, so the expected counts hold only while it is 20.
    ASSERT_EQ(BazaLekowSzukaj::MaksSlow, 20);
    const QString nazwa = slowa.join(QLatin1Char(' '));

    PrzygotujWlasna({Wlasny(11, "Amol"), Wlasny(12, "Amoxil"), Wlasny(13, "Bimol")});
    m_baza.filtr.wlasna = true;
    BazaLekow::Wynik w = Szukaj(nazwa);
    EXPECT_TRUE(w.wykonano);
    EXPECT_TRUE(w.bladWlasnej.isEmpty()) << qPrintable(w.bladWlasnej);
    EXPECT_EQ(m_baza.ListaWynikow.size(), 2);

    m_baza.filtr.wlasna = false;
    // Filter fields persist, so wlasna is turned off before the register and refund search.
    Przygotuj({Rejestrowy("Amol"), Rejestrowy("Bimol")}, {Refundowany("Amoxil, tabl., 1 mg"), Refundowany("Bimol")});
    w = Szukaj(nazwa);
    EXPECT_TRUE(w.wykonano);
    EXPECT_TRUE(w.komunikaty.isEmpty()) << qPrintable(w.komunikaty.join(QLatin1Char('\n')));
    EXPECT_EQ(Liczba("Rejestr leków"), 1);
    EXPECT_EQ(Liczba("RL"), 1);
}

// The message stacks a header, a blank line, the generic query failure, and then the connection's
// reason.
TEST_F(BazaLekowTest, FailedOwnBaseSearchIsReportedInPolish)
{
    m_baza.filtr.wlasna = true; // the practice database is not connected
    const BazaLekow::Wynik w = Szukaj(QStringLiteral("amol"));
    EXPECT_EQ(w.bladWlasnej, QStringLiteral("Nie można przeszukać własnej bazy leków.\n\nNie można wykonać zapytania do "
                                            "bazy danych!\nbrak połączenia z bazą"));
}

// ZmieniaTyp is true exactly when the new type differs from the one last set. Each case uses a
// fresh BazaLekow, so no earlier type carries over.
TEST(BazaLekow, PickerTypeChangeAsksForANewSearch)
{
    const struct {
        int obecny; // the type the window was last set to
        int nowy;
        bool zmienia;
    } przypadki[] = {{0, 0, false},
                     {0, 1, true},
                     {0, 2, true},
                     {1, 0, true},
                     {1, 1, false},
                     {1, 2, true},
                     {2, 0, true},
                     {2, 1, true},
                     {2, 2, false}};
    for (const auto &p : przypadki) {
        BazaLekow b;
        b.UstawTrybWyboru(true, p.obecny);
        EXPECT_EQ(b.ZmieniaTyp(p.nowy), p.zmienia) << p.obecny << "->" << p.nowy;
    }
}
