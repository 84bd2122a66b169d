#include "common/Rezultat.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

Rezultat<QStringList> lista(bool udana)
{
    if (!udana)
        return Rezultat<QStringList>::Blad(QStringLiteral("Błąd bazy danych"));
    return QStringList{QStringLiteral("a")};
}

} // namespace

// An empty list that was read and a read that failed must never look alike.
TEST(Rezultat, AnEmptyValueAndAFailureAreToldApart)
{
    const Rezultat<QStringList> pusta = QStringList{};
    EXPECT_TRUE(pusta.ok());
    EXPECT_TRUE(pusta->isEmpty());
    EXPECT_TRUE(pusta.blad().isEmpty());

    const Rezultat<QStringList> nieudana = lista(false);
    EXPECT_FALSE(nieudana.ok());
    EXPECT_EQ(nieudana.blad(), QStringLiteral("Błąd bazy danych"));

    Rezultat<QStringList> udana = lista(true);
    ASSERT_TRUE(udana);
    EXPECT_EQ(std::move(udana).wartosc(), QStringList{QStringLiteral("a")});
}

TEST(Rezultat, VoidResultSucceedsByDefaultAndCarriesItsReason)
{
    const Rezultat<> sukces;
    EXPECT_TRUE(sukces.ok());
    const Rezultat<> porazka = Rezultat<>::Blad(QStringLiteral("Dysk jest pełny"));
    EXPECT_FALSE(porazka.ok());
    EXPECT_EQ(porazka.blad(), QStringLiteral("Dysk jest pełny"));
}

// A failure passes up to a caller of another result type with its reason unchanged.
TEST(Rezultat, AFailurePassesUpAsAnotherResultType)
{
    const auto doListy = []() -> Rezultat<int> {
        const Rezultat<QStringList> r = lista(false);
        if (!r)
            return r.niepowodzenie();
        return 1;
    };
    const Rezultat<int> liczba = doListy();
    ASSERT_FALSE(liczba);
    EXPECT_EQ(liczba.blad(), QStringLiteral("Błąd bazy danych"));

    const Rezultat<> bezWartosci = liczba.niepowodzenie();
    EXPECT_FALSE(bezWartosci);
    EXPECT_EQ(bezWartosci.blad(), QStringLiteral("Błąd bazy danych"));
    const Rezultat<bool> odpowiedz = bezWartosci.niepowodzenie();
    EXPECT_EQ(odpowiedz.blad(), QStringLiteral("Błąd bazy danych"));
}

// A bare `return false;` must not compile as a success that says "no"; other values stay implicit.
static_assert(!std::is_convertible_v<bool, Rezultat<bool>>);
static_assert(std::is_constructible_v<Rezultat<bool>, bool>);
static_assert(std::is_convertible_v<QStringList, Rezultat<QStringList>>);
static_assert(std::is_convertible_v<int, Rezultat<int>>);

// A failure that says nothing would leave the user with an empty message.
TEST(RezultatDeathTest, AFailureWithoutAReasonIsRefused)
{
    EXPECT_DEATH(static_cast<void>(Rezultat<>::Blad(QString())), "without a reason");
    EXPECT_DEATH(static_cast<void>(Rezultat<bool>::Blad(QStringLiteral(" \n"))), "without a reason");
}

// Going on with a value that was never read would pass a failure off as data.
TEST(RezultatDeathTest, ReadingTheValueOfAFailureStopsAndNamesTheReason)
{
    const Rezultat<QStringList> nieudana = lista(false);
    EXPECT_DEATH(static_cast<void>(nieudana.wartosc()), "failed result: Błąd bazy danych");
    EXPECT_DEATH(static_cast<void>(nieudana->size()), "failed result: Błąd bazy danych");
    Rezultat<QStringList> przeniesiona = lista(false);
    EXPECT_DEATH(static_cast<void>(std::move(przeniesiona).wartosc()), "Błąd bazy danych");
    const Rezultat<> udana;
    EXPECT_DEATH(static_cast<void>(udana.niepowodzenie()), "failure of a successful result");
}
