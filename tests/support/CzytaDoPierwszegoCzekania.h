#pragma once

#include "data/Polaczenie.h"
#include "data/TDataModuleFak.h"
#include "support/RezultatTestu.h"

#include <gtest/gtest.h>

#include <utility>

// Another program reads the data file and ends its read as soon as the tested connection is kept waiting
// for its lock: a store that waits gets the lock, one that does not wait fails at once. The tested
// connection keeps its own busy wait; how often it was kept waiting is counted.
class CzytaDoPierwszegoCzekania
{
public:
    CzytaDoPierwszegoCzekania(Polaczenie &testowane, const QString &plik)
        : testowane_(testowane)
    {
        EXPECT_TRUE(Udany(inny_.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
        EXPECT_TRUE(Udany(inny_.wykonajTekst("BEGIN; select count(*) from sqlite_master")));
        czyta_ = true;
        testowane_.ustawPrzyCzekaniu([this] {
            ++czekania_;
            if (std::exchange(czyta_, false)) {
                EXPECT_TRUE(Udany(inny_.wykonajTekst("ROLLBACK")));
            }
        });
    }
    ~CzytaDoPierwszegoCzekania()
    {
        testowane_.ustawPrzyCzekaniu({});
        if (czyta_) {
            EXPECT_TRUE(Udany(inny_.wykonajTekst("ROLLBACK")));
        }
    }
    CzytaDoPierwszegoCzekania(const CzytaDoPierwszegoCzekania &) = delete;
    CzytaDoPierwszegoCzekania &operator=(const CzytaDoPierwszegoCzekania &) = delete;

    int czekania() const { return czekania_; }

private:
    Polaczenie &testowane_;
    Polaczenie inny_;
    bool czyta_ = false;
    int czekania_ = 0;
};
