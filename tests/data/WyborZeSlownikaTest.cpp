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

TEST(WyborZeSlownika, Icd10CodesOfEntries)
{
    EXPECT_EQ(WyborZeSlownika::KodyICD10({QStringLiteral("I10 Nadciśnienie"),
                                          QStringLiteral(" bez"),
                                          QStringLiteral("I25.2 Stary zawał"),
                                          QStringLiteral("J45")}),
              QStringLiteral("I10, I25.2"));
}

} // namespace
