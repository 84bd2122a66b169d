#include "data/WyborZeSlownika.h"
#include "data/SL_SlownikList.h"

#include <gtest/gtest.h>

namespace {

using Import = WyborZeSlownika::Import;

TEST(WyborZeSlownika, WildcardsAreStarAndQuestionMarkOnly)
{
    const struct {
        QString nazwa;
        QString szukaj;
        bool cala;
        bool wynik;
    } przypadki[] = {
        {"Morfologia krwi", "", false, true},
        {"Morfologia krwi", "morf", false, true},
        {"Morfologia krwi", "krwi", false, false},
        {"Morfologia krwi", "krwi", true, true},
        {"Morfologia krwi", "m?rf*krw", false, true},
        {"Wapń całkowity", "WAPŃ", false, true},
        {"Lek [b]", "lek [b", false, true},
        {"Lek b", "lek [b]", false, false},
        {"a\r\nb", "a*b", false, true},
        {"abc", "[", true, false},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(WyborZeSlownika::PasujeDoSzukania(p.nazwa, p.szukaj, p.cala), p.wynik)
            << p.nazwa.toStdString() << " / " << p.szukaj.toStdString();
    }
}

TEST(WyborZeSlownika, ImportTurnsClipboardTextIntoEntries)
{
    SL_SlownikList slownik;
    SL_Item istniejacy;
    istniejacy.nazwa = QStringLiteral("I10 Nadciśnienie");
    slownik.Dodaj(istniejacy);
    const QString schowek = QStringLiteral("I10 Nadciśnienie\r\nI25.2\tStary  zawał\r\nbez\r\n\r\n  J45 Astma\n");
    const struct {
        Import wariant;
        QStringList nazwy;
        QStringList grupy;
    } przypadki[] = {
        {Import::KodyTrzyznakowe, {"J45 Astma"}, {"J"}},
        {Import::KodyWszystkie, {"I25.2 Stary zawał", "J45 Astma"}, {"I", "J"}},
        {Import::TekstLinie,
         {"I10 Nadciśnienie", "I25.2 Stary zawał", "bez", "", "J45 Astma"},
         {"g", "g", "g", "g", "g"}},
        {Import::TekstCalosc, {"I10 Nadciśnienie\r\nI25.2 Stary  zawał\r\nbez\r\n\r\n  J45 Astma\r\n"}, {"g"}},
    };
    for (const auto &p : przypadki) {
        QStringList nazwy;
        QStringList grupy;
        for (const auto &pozycja : WyborZeSlownika::PozycjeImportu(schowek, p.wariant, QStringLiteral("g"), slownik)) {
            nazwy << pozycja.nazwa;
            grupy << pozycja.grupa;
        }
        EXPECT_EQ(nazwy, p.nazwy) << int(p.wariant);
        EXPECT_EQ(grupy, p.grupy) << int(p.wariant);
    }
    EXPECT_TRUE(WyborZeSlownika::PozycjeImportu(QString(), Import::TekstCalosc, QString(), slownik).isEmpty());
}

TEST(WyborZeSlownika, ClicksMarkOneOrToggleAndOkTakesTheSelectedRowWhenNothingIsMarked)
{
    const struct {
        const char *nazwa;
        bool wielokrotny;
        QString typ;
        QStringList klikniecia;
        QString wybrany;
        QStringList wpisy;
        QString kodyICD10;
    } przypadki[] = {
        {"single", false, "UWAGI", {"A", "B"}, "A", {"B"}, ""},
        {"multiple toggles", true, "UWAGI", {"A", "B", "A", ""}, "A", {"B"}, ""},
        {"nothing marked", true, "UWAGI", {}, "C", {"C"}, ""},
        {"nothing at all", false, "UWAGI", {}, "", {}, ""},
        {"ICD-10 codes",
         true,
         "ICD10",
         {"I10 Nadciśnienie", "Zdrowy", "I25.2 Zawał"},
         "",
         {"I10 Nadciśnienie", "Zdrowy", "I25.2 Zawał"},
         "I10, I25.2"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        WyborZeSlownika wybor;
        wybor.Otworz(p.wielokrotny, p.typ, nullptr);
        wybor.Zaladuj(QStringLiteral("Tytuł"), QString());
        EXPECT_FALSE(wybor.StronaKodow());
        for (const QString &nazwa : p.klikniecia) {
            wybor.PrzelaczWpis(nazwa);
        }
        const WyborZeSlownika::Wybor w = wybor.Zatwierdz(p.wybrany, QString());
        EXPECT_TRUE(w.zatwierdzony);
        EXPECT_EQ(w.typ, p.typ);
        EXPECT_EQ(w.wpisy, p.wpisy);
        EXPECT_EQ(w.kodyICD10, p.kodyICD10);
    }
}

TEST(WyborZeSlownika, CodePageTypesAndTheControlThatOpenedThePicker)
{
    WyborZeSlownika wybor;
    QObject pierwsza;
    QObject druga;
    const struct {
        QString typ;
        const QObject *kontrolka;
        bool kody;
        bool zmiana;
    } otwarcia[] = {
        {"ICD9", &pierwsza, true, true},
        {"SL_SKIEROWANIE_ICD10", &pierwsza, true, false},
        {"ICD10", &druga, false, true},
        {"ICD10", nullptr, false, true},
    };
    for (const auto &o : otwarcia) {
        wybor.Otworz(false, o.typ, o.kontrolka);
        EXPECT_EQ(wybor.StronaKodow(), o.kody) << o.typ.toStdString();
        EXPECT_EQ(wybor.ZmianaKontrolki(), o.zmiana) << o.typ.toStdString();
    }
    wybor.Otworz(true, QStringLiteral("ICD9"), nullptr);
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    wybor.PrzelaczKod(QStringLiteral("89.01 Wywiad"));
    wybor.PrzelaczKod(QStringLiteral("89.00 Porada"));
    EXPECT_EQ(wybor.Zatwierdz(QString(), QStringLiteral("99.99 Inny")).kody,
              QStringList{QStringLiteral("89.01 Wywiad")});
    wybor.WyczyscKody();
    EXPECT_EQ(wybor.Zatwierdz(QString(), QStringLiteral("99.99 Inny")).kody, QStringList{QStringLiteral("99.99 Inny")});
}

TEST(WyborZeSlownika, GroupsInPolishOrderEachOnceIgnoringCase)
{
    QStringList grupy;
    for (const char *g : {"zwierzęta", "Ćwiczenia", "dom", "DOM", "ćwiczenia", "", "Łąka"}) {
        WyborZeSlownika::DodajPosortowane(grupy, QString::fromUtf8(g));
    }
    EXPECT_EQ(grupy, (QStringList{"", "Ćwiczenia", "dom", "Łąka", "zwierzęta"}));
}

TEST(WyborZeSlownika, Icd10CodesOfEntries)
{
    EXPECT_EQ(WyborZeSlownika::KodyICD10({QStringLiteral("I10 Nadciśnienie"),
                                          QStringLiteral(" bez"),
                                          QStringLiteral("I25.2 Stary zawał"),
                                          QStringLiteral("J45")}),
              QStringLiteral("I10, I25.2"));
}

} // namespace
