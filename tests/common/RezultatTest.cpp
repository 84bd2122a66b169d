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
