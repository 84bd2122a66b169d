/*
 * Checks that TekstDaty::Czytaj reads each user-written date text into the expected QDate, and
 * rejects the texts that are not dates.
 */
#include "platform/TekstDaty.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Dates as users write them, and texts that are none: nothing is guessed.
TEST(TekstDatyTest, ReadsTheDatesUsersWrite)
{
    // Each row pairs a text with the date expected from it. An empty QDate means no date may be
    // read: impossible days such as 31.02, wrong digit counts, stray characters and 1899 all fall
    // here.
    const struct {
        const char *tekst;
        QDate data;
    } przypadki[] = {
        {"15.03.2027", {2027, 3, 15}},
        {"15-03-2027", {2027, 3, 15}},
        {"15/03/2027", {2027, 3, 15}},
        {" 15 03 2027 ", {2027, 3, 15}},
        {"15. 3. 2027 r.", {2027, 3, 15}},
        {"15.03.2027r", {2027, 3, 15}},
        {"15032027", {2027, 3, 15}},
        {"150327", {2027, 3, 15}},
        {"15.3.27", {2027, 3, 15}},
        {"1.3.2027", {2027, 3, 1}},
        {"2027-03-15", {2027, 3, 15}},
        {"29.02.2028", {2028, 2, 29}},
        {"31.02.2027", {}},
        {"29.02.2027", {}},
        {"15.13.2027", {}},
        {"0.3.2027", {}},
        {"15.03.202", {}},
        {"15.03.20271", {}},
        {"15.035.2027", {}},
        {"15.03", {}},
        {"1503202", {}},
        {"abc", {}},
        {"15.03.2027x", {}},
        {"", {}},
        {"15.03.1899", {}},
        {".15.03.2027", {}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string("\"") + p.tekst + "\"");
        // value_or(QDate()) turns an empty result into a null QDate, so a rejected text compares
        // equal to a row's {}.
        EXPECT_EQ(TekstDaty::Czytaj(QString::fromUtf8(p.tekst)).value_or(QDate()), p.data);
    }
}

} // namespace
