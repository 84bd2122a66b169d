#include "data/PodzialOpakowania.h"

#include <gtest/gtest.h>

TEST(PodzialOpakowania, PackageTextsGiveTheirSizeAndUnit)
{
    const struct {
        const char *tekst, *wielkosc, *jednostka;
    } przypadki[] = {
        {"20", "20", ""},
        {"0", "0", ""},
        {"1000", "1000", ""},
        {" 28\t", "28", ""},
        {"30 kaps.", "30", "kaps."},
        {"20 szt", "20", "szt"},
        {"30 szt.", "30", "szt."},
        {"100  ml ", "100", "ml"},
        {"tuba", "1", "tuba"},
        {"tabl.", "1", "tabl."},
        {"blister 10", "1", "blister 10"},
        {"duże op.", "1", "duże op."},
        {"20szt", "1", "20szt"},
        {"99999999999", "1", "99999999999"},
        {"", "", ""},
    };
    for (const auto &p : przypadki) {
        const PodzialOpakowania podzial = PodzialOpakowania::Podziel(QString::fromUtf8(p.tekst));
        EXPECT_EQ(podzial.wielkosc, QString::fromUtf8(p.wielkosc)) << p.tekst;
        EXPECT_EQ(podzial.jednostka, QString::fromUtf8(p.jednostka)) << p.tekst;
    }
}
