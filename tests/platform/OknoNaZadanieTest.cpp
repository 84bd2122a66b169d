/*
 * Tests OknoNaZadanie, a pointer holder whose builder, set with UstawBudowe, runs the first time
 * the holder is read as a pointer. Conversion, get and operator-> all read it that way, while
 * Istniejace only looks without building. Budowa is the builder the tests pass, and it keeps every
 * window it made so the tests can count them. A pointer assigned by hand takes the builder's
 * place. A builder that reads the holder while it runs sees null.
 */
#include "platform/OknoNaZadanie.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Okno {
    int numer = 0;
};

// Makes numbered windows and remembers them, so the test frees them.
struct Budowa {
    std::vector<std::unique_ptr<Okno>> zrobione;
    Okno *operator()()
    {
        zrobione.push_back(std::make_unique<Okno>());
        // Numbers start at 1, so numer 1 marks the first window made.
        zrobione.back()->numer = int(zrobione.size());
        return zrobione.back().get();
    }
};

TEST(OknoNaZadanie, IsMadeOnceAndOnlyWhenFirstAskedFor)
{
    Budowa budowa;
    OknoNaZadanie<Okno> okno;
    okno.UstawBudowe([&budowa] { return budowa(); });
    EXPECT_EQ(okno.Istniejace(), nullptr);
    EXPECT_TRUE(budowa.zrobione.empty()) << "made before it was asked for";

    // Reading the holder as a pointer is what runs the builder; Istniejace just before did not.
    Okno *pierwsze = okno;
    ASSERT_NE(pierwsze, nullptr);
    EXPECT_EQ(budowa.zrobione.size(), 1u);
    EXPECT_TRUE(okno);
    EXPECT_EQ(okno->numer, 1);
    EXPECT_EQ(okno.get(), pierwsze);
    EXPECT_EQ(okno.Istniejace(), pierwsze);
    EXPECT_EQ(budowa.zrobione.size(), 1u) << "made a second time";
}

TEST(OknoNaZadanie, WithoutABuilderItIsAPlainPointer)
{
    OknoNaZadanie<Okno> okno;
    EXPECT_FALSE(okno);
    Okno wlasne;
    okno = &wlasne;
    EXPECT_EQ(okno.get(), &wlasne);
    okno = nullptr;
    EXPECT_EQ(okno.get(), nullptr);
}

TEST(OknoNaZadanie, AWindowSetByHandOrTakenBackIsNotMadeAgain)
{
    Budowa budowa;
    OknoNaZadanie<Okno> okno;
    okno.UstawBudowe([&budowa] { return budowa(); });
    Okno wlasne;
    okno = &wlasne;
    EXPECT_EQ(okno.get(), &wlasne);
    // With the builder removed, resetting to null and reading get gives null without building
    // anything.
    okno.UstawBudowe({});
    okno = nullptr;
    EXPECT_EQ(okno.get(), nullptr);
    EXPECT_TRUE(budowa.zrobione.empty());
}

TEST(OknoNaZadanie, AWindowAskingForItselfWhileMadeGetsNoSecondInstance)
{
    Budowa budowa;
    OknoNaZadanie<Okno> okno;
    bool zapytano = false;
    Okno *widziane = nullptr;
    okno.UstawBudowe([&] {
        zapytano = true;
        // Inside the builder, get returns null instead of building again, so only one window is
        // made.
        widziane = okno.get();
        return budowa();
    });
    EXPECT_NE(okno.get(), nullptr);
    EXPECT_TRUE(zapytano);
    EXPECT_EQ(widziane, nullptr);
    EXPECT_EQ(budowa.zrobione.size(), 1u);
}

} // namespace
