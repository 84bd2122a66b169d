#pragma once

#include "common/Rezultat.h"

#include <gtest/gtest.h>

#include <utility>

// A result as an assertion: ASSERT_TRUE(Udany(r)) names the reason when r failed.
template <typename T>
::testing::AssertionResult Udany(const Rezultat<T> &r)
{
    if (r.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qPrintable(r.blad());
}

// The value of a result a test goes on with; a failure fails the test and gives the default value.
template <typename T>
T WartoscRezultatu(Rezultat<T> r)
{
    EXPECT_TRUE(Udany(r));
    return r.ok() ? std::move(r).wartosc() : T();
}

// The message of a result that must fail; a success fails the test and gives an empty text.
template <typename T>
QString Odmowa(const Rezultat<T> &r)
{
    EXPECT_FALSE(r.ok()) << "expected a failure";
    return r.blad();
}
