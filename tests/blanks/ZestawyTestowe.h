/*
 * Test fixture over a practice database that pins Clock to a fixed moment and stores number pools
 * and prescription-blank sets through the data module. SetUp installs the fixed clock only after
 * the base fixture has opened its database, and TearDown removes it before the base is torn down,
 * so no code reads a clock that is already gone. numer builds the numbers that pulaProfilu and
 * zestaw store, and zestaw returns the new set's id so tests can read its columns back.
 */
#pragma once

#include "common/Clock.h"
#include "support/BazaTestowa.h"
#include "data/DaneRecepty.h"
#include "data/NumeryRecept.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "support/RezultatTestu.h"

// A practice database with a fixed clock and helpers that store blank-form sets.
class ZestawyTestowe : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        Clock::setInstance(&zegar);
    }

    void TearDown() override
    {
        // Removed before the base tear-down so nothing still running points at this fixture's
        // zegar.
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    // A 22-digit number "01" "123456" serial "8" with its check digit.
    static QString numer(qint64 seryjny, const QString &prefiks = QStringLiteral("01"))
    {
        // Two prefix characters, six fixed digits, the serial padded to twelve and "8" make 21
        // characters, and CyfraKontrolna adds the last: serial 120 gives "01", "123456",
        // "000000000120", "8" and its check digit.
        const QString cialo =
            prefiks + QStringLiteral("123456") + QString::number(seryjny).rightJustified(12, '0') + QStringLiteral("8");
        return cialo + CyfraKontrolna(cialo);
    }

    // A profile "Gabinet" whose pool holds the numbers od to doNumeru.
    void pulaProfilu(qint64 od, qint64 doNumeru)
    {
        _ReceptaWystawcaInfo profil;
        profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
        // The profile is loaded first so that profil.ids holds the id the pool is stored under.
        EXPECT_TRUE(modul->WczytajProfil(profil, -1, true));
        PuleWBazie::WierszPuli pula;
        pula.numerP = numer(od);
        pula.numerO = numer(doNumeru);
        const Rezultat<PuleWBazie::Wynik> dodano = PuleWBazie::DodajPule(*modul, profil.ids, pula);
        ASSERT_TRUE(dodano) << qPrintable(dodano.blad());
        // Any result but Zapisano stops the test as a fatal failure, which is why callers wrap
        // this helper in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(*dodano, PuleWBazie::Wynik::Zapisano);
    }

    // Stores a coded range set entered at wpr (uncoded with puste > 0).
    int zestaw(const QDateTime &wpr, qint64 od, int liczba, const QString &lekarz = QStringLiteral("Jan Nowak"),
               int puste = 0, bool druk = false)
    {
        _DaneRecepty z;
        z.data_wpr = wpr;
        z.recepty_zakres = true;
        z.recepty_puste = puste;
        // An uncoded set, with puste above 0, carries no start or end number, only its count.
        if (puste == 0) {
            z.recepty_start = numer(od);
            z.recepty_end = numer(od + liczba - 1);
        }
        z.recepty_ilosc = liczba;
        z.lek_nazwa = lekarz;
        z.sw_skrot = QStringLiteral("Zdrowie");
        z.sw_nazwa = QStringLiteral("Przychodnia Zdrowie");
        z.druk = druk;
        // data_druk is set only for a set stored as printed, and then equals its entry time.
        z.data_druk = druk ? wpr : QDateTime();
        EXPECT_TRUE(Udany(modul->ZapiszZestawRecept(-1, z, true, true, true, true)));
        // Returns the id found in z.idz after the save, which tests pass to their queries.
        return z.idz;
    }

    // A fixed noon, so entry times such as now() minus 60 seconds order the sets the same way in
    // every run.
    FixedClock zegar{QDateTime(QDate(2026, 5, 10), QTime(12, 0))};
};
