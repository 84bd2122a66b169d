#include "common/Rezultat.h"

#include <QStringList>

#include <gtest/gtest.h>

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
    const Rezultat<> porazka = Rezultat<>::Blad(QString());
    EXPECT_FALSE(porazka.ok()); // a failure without a text is still a failure
}

// Going on with a value that was never read would pass a failure off as data.
TEST(RezultatDeathTest, ReadingTheValueOfAFailureStopsAndNamesTheReason)
{
    const Rezultat<QStringList> nieudana = lista(false);
    EXPECT_DEATH(static_cast<void>(nieudana.wartosc()), "failed result: Błąd bazy danych");
    EXPECT_DEATH(static_cast<void>(nieudana->size()), "failed result: Błąd bazy danych");
    Rezultat<QStringList> przeniesiona = lista(false);
    EXPECT_DEATH(static_cast<void>(std::move(przeniesiona).wartosc()), "Błąd bazy danych");
}
