#pragma once

#include "data/Polaczenie.h"
#include "data/TDataModuleFak.h"
#include "support/RezultatTestu.h"

#include <sqlcipher/sqlite3.h>

#include <gtest/gtest.h>

// Another program on the practice database: a second connection to the file. The tested
// connection's busy wait ends at once, so a writer kept waiting is refused without any sleep.
class BlokadaZapisu
{
public:
    enum class Tryb {
        // Holds the write lock (an immediate transaction): a writer cannot begin.
        Trzyma,
        // As Trzyma, but lets go right after the first refusal, as a program that finishes just
        // after the writer gave up: a writer that went on anyway would write outside any transaction.
        ZwalniaPoOdmowie,
        // Stays in the middle of a read: a writer begins but cannot commit.
        Czyta,
        // As Czyta, but the tested connection keeps its own busy handler, with no time to wait:
        // what it tells while it waits is seen (odmowy() stays 0).
        CzytaWlasneCzekanie,
    };

    BlokadaZapisu(Polaczenie &testowane, const QString &plik, Tryb tryb = Tryb::Trzyma)
        : testowane_(testowane)
        , tryb_(tryb)
    {
        EXPECT_TRUE(Udany(inny_.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
        sqlite3_busy_timeout(inny_.uchwyt(), 0);
        const bool czyta = tryb == Tryb::Czyta || tryb == Tryb::CzytaWlasneCzekanie;
        EXPECT_TRUE(Udany(inny_.wykonajTekst(czyta ? "BEGIN; select count(*) from sqlite_master" : "BEGIN IMMEDIATE")));
        trzyma_ = true;
        if (tryb == Tryb::CzytaWlasneCzekanie) {
            czekanie_ = testowane_.czekanie();
            testowane_.ustawCzekanie(0);
        } else {
            sqlite3_busy_handler(testowane_.uchwyt(), &BlokadaZapisu::odmowa, this);
        }
    }

    ~BlokadaZapisu()
    {
        if (tryb_ == Tryb::CzytaWlasneCzekanie)
            testowane_.ustawCzekanie(czekanie_);
        else
            sqlite3_busy_handler(testowane_.uchwyt(), nullptr, nullptr);
        zwolnij();
    }

    BlokadaZapisu(const BlokadaZapisu &) = delete;
    BlokadaZapisu &operator=(const BlokadaZapisu &) = delete;

    // How often the tested connection was refused a lock.
    int odmowy() const { return odmowy_; }

private:
    static int odmowa(void *dane, int)
    {
        auto *blokada = static_cast<BlokadaZapisu *>(dane);
        ++blokada->odmowy_;
        if (blokada->tryb_ == Tryb::ZwalniaPoOdmowie)
            blokada->zwolnij();
        return 0; // give up waiting
    }

    void zwolnij()
    {
        if (!trzyma_)
            return;
        trzyma_ = false;
        EXPECT_TRUE(Udany(inny_.wykonajTekst("ROLLBACK")));
    }

    Polaczenie &testowane_;
    Tryb tryb_;
    Polaczenie inny_;
    bool trzyma_ = false;
    int odmowy_ = 0;
    int czekanie_ = 0;
};
