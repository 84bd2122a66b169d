/*
 * Checks PodzialOpakowania, which splits a package text into a size and a unit, and
 * JestWielkoscia, which decides whether a text is a package size. The tables cover plain numbers,
 * numbers followed by a unit, texts with no leading number, leading zeros, and numbers that cannot
 * be a package size.
 */
#include "data/PodzialOpakowania.h"

#include <gtest/gtest.h>

TEST(PodzialOpakowania, PackageTextsGiveTheirSizeAndUnit)
{
    const struct {
        const char *tekst, *wielkosc, *jednostka;
    } przypadki[] = {
        {"20", "20", ""},
        {"1000", "1000", ""},
        {" 28\t", "28", ""},
        {"20 ", "20", ""},
        {"999999999", "999999999", ""},
        {"30 kaps.", "30", "kaps."},
        {"30\tkaps.", "30", "kaps."},
        {"30\t kaps.", "30", "kaps."},
        {"20 szt", "20", "szt"},
        {"30 szt.", "30", "szt."},
        {"100  ml ", "100", "ml"},
        {"tuba", "1", "tuba"},
        {"tabl.", "1", "tabl."},
        {"blister 10", "1", "blister 10"},
        {"duże op.", "1", "duże op."},
        {"20szt", "1", "20szt"},
        {"dwadzieścia", "1", "dwadzieścia"},
        // Leading zeros of an older drug base are read as the number.
        {"020", "20", ""},
        {"020 tabl.", "20", "tabl."},
        {"0000000007\tamp.", "7", "amp."},
        {"0999999999", "999999999", ""},
        // A number that is no package size gives neither, so the line asks for both.
        {"0", "", ""},
        {"00", "", ""},
        {"-5", "", ""},
        {"+20", "", ""},
        {"-020 tabl.", "", ""},
        {"99999999999", "", ""},
        {"1000000000", "", ""},
        {"0 kaps.", "", ""},
        {"000 tabl.", "", ""},
        {"01000000000", "", ""},
        {"-5 ml", "", ""},
        {"", "", ""},
        {" \t", "", ""},
    };
    // Text that does not start with a size and blank-separated unit becomes the whole unit with
    // size "1", for example "20szt". A size that is zero, signed or 1000000000 or more gives two
    // empty strings.
    for (const auto &p : przypadki) {
        const PodzialOpakowania podzial = PodzialOpakowania::Podziel(QString::fromUtf8(p.tekst));
        EXPECT_EQ(podzial.wielkosc, QString::fromUtf8(p.wielkosc)) << p.tekst;
        EXPECT_EQ(podzial.jednostka, QString::fromUtf8(p.jednostka)) << p.tekst;
    }
}

// Only unsigned digits whose value is 1 to 999999999 count. Leading zeros are allowed, so
// "0999999999" passes while "01000000000" and "000" do not.
TEST(PodzialOpakowania, OnlyAWholePositiveNumberInDigitsIsASize)
{
    const struct {
        const char *tekst;
        bool wielkosc;
    } przypadki[] = {
        {"20", true},         {"1", true},      {"999999999", true}, {"020", true},     {"0020", true},
        {"0999999999", true}, {"", false},      {"0", false},        {"000", false},    {"+20", false},
        {"-20", false},       {"+020", false},  {"2,5", false},      {"2.5", false},    {"020,5", false},
        {"1/2", false},       {" 20", false},   {"20 ", false},      {"dwa", false},    {"20szt", false},
        {"1000000000", false}, {"01000000000", false},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(PodzialOpakowania::JestWielkoscia(QString::fromUtf8(p.tekst)), p.wielkosc) << p.tekst;
}
