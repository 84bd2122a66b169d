/*
 * Checks that data-module loaders fail, rather than report empty results, when the table they read
 * is missing. The fixture stores one row in each table the loaders touch and can rename any table
 * out of reach. Each case reads once with the table present, renames it, reads again expecting an
 * error naming the table, and then renames it back. Further tests check the usual database message
 * prefix, that a failed read leaves earlier rows and a patient record as they were, and that the
 * paged patient register stops at a page it cannot read.
 */
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

#include "data/BadaniaTypWBazie.h"
#include "data/DaneRecepty.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/PacjentInfo.h"
#include "data/PacjentIstniejeWBazie.h"
#include "data/ProfilePuleWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/RejestryNumerowWBazie.h"
#include "data/SL_SlownikList.h"
#include "data/SlownikiWBazie.h"
#include "data/ZestawyReceptWBazie.h"

#include <QSignalSpy>

#include <functional>

namespace {

// Every loader of the data module, run on a file whose table it reads is gone: each one fails
// with the database's reason, and none gives an empty list or "not found" as if that were the data.
class NieudaneOdczytyTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // One row per table gives every loader in the cases below something real to find before
        // its table is taken away.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
            "insert into D_SWIAD (ids, PROFIL_NAZWA) values (1, 'p'); insert into D_PACJENT (idp, pesel, nazwisko, "
            "imie, ulica, miejscowosc) values (1, '80010112345', 'Nowak', 'Jan', 'Długa', 'Łódź');"
            "insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) values (1, '1', '9', '', 1);"
            "insert into D_BADANIA_TYP (id_profil, nazwa) values (1, 'b');"
            "insert into D_RECEPTA (id_pacjent, numer) values (1, 'r');"
            "insert into sl_opisy_form (idst, typ, nazwa) values (1, 'UWAGI', 'u');"
            "insert into DANE_JEDNOSTKI (nazwa_skrot) values ('j'); insert into D_LEKI_BAZA (grupa) values ('g');"
            "insert into ZESTAWY_RECEPT (recepty_start, recepty_end) values ('1', '2')"));
    }

    // Takes the table out of reach, as a damaged or foreign file would.
    void usunTabele(const char *tabela)
    {
        // The table is renamed rather than dropped so a case can restore it by renaming it back,
        // data included.
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(
            (QByteArray("alter table ") + tabela + " rename to " + tabela + "_brak").constData())));
    }
};

TEST_F(NieudaneOdczytyTest, EveryLoaderFailsWithTheReasonInsteadOfGivingNoRows)
{
    struct Przypadek {
        const char *odczyt;
        const char *tabela;
        std::function<Rezultat<>()> wczytaj;
    };
    // Drops the loaded value and keeps only success or the error text, so loaders with different
    // result types all fit the one std::function signature.
    const auto bezWartosci = [](const auto &r) { return r ? Rezultat<>() : Rezultat<>::Blad(r.blad()); };
    _ReceptaWystawcaInfo profil;
    _PacjentInfo pacjent;
    _DaneRecepty zestaw;
    const QList<Przypadek> przypadki = {
        {"profile", "D_SWIAD", [&] { return modul->WczytajProfil(profil, 1, false); }},
        {"profile list", "D_SWIAD", [&] { return bezWartosci(ProfilePuleWBazie::WczytajProfileWgNazwy(*modul)); }},
        {"pools", "D_PULE", [&] { return bezWartosci(modul->WczytajPule(1)); }},
        {"examination types", "D_BADANIA_TYP", [&] { return bezWartosci(modul->WczytajTypyBadan(1)); }},
        {"paper prescriptions", "D_RECEPTA", [&] { return bezWartosci(modul->WczytajReceptyPacjenta(1, 0, false)); }},
        {"dictionary", "sl_opisy_form", [&] { return modul->WczytajSlownik(QStringLiteral("UWAGI")); }},
        {"dictionary rows",
         "sl_opisy_form",
         [&] { return bezWartosci(SlownikiWBazie::Pozycje(*modul, QStringLiteral("UWAGI"))); }},
        {"patient by idp",
         "D_PACJENT",
         [&] {
             // The record is reset on each call because the read made while the table exists has
             // already filled it.
             pacjent = _PacjentInfo();
             pacjent.idp = 1;
             return modul->WczytajPacjenta(pacjent, false);
         }},
        {"patient still stored", "D_PACJENT", [&] { return bezWartosci(PacjentIstniejeWBazie::Sprawdz(*modul, 1)); }},
        {"register row", "D_PACJENT", [&] { return bezWartosci(PacjenciRejestrWBazie::WczytajWiersz(*modul, 1)); }},
        {"PESEL taken",
         "D_PACJENT",
         [&] { return bezWartosci(PacjenciRejestrWBazie::PeselZajety(*modul, QStringLiteral("80010112345"), -1)); }},
        {"person stored",
         "D_PACJENT",
         [&] {
             return bezWartosci(PacjenciRejestrWBazie::OsobaIstnieje(*modul,
                                                                     QStringLiteral("Nowak"),
                                                                     QStringLiteral("Jan"),
                                                                     QStringLiteral("Długa"),
                                                                     QStringLiteral("Łódź")));
         }},
        {"patients register", "D_PACJENT", [&] { return modul->ADOQueryPacjenci.odswiez(); }},
        {"providers' short names", "DANE_JEDNOSTKI", [&] { return bezWartosci(modul->ListaSkrotowJednostek()); }},
        {"drug groups", "D_LEKI_BAZA", [&] { return bezWartosci(modul->ListaGrupLekow()); }},
        {"set exists",
         "ZESTAWY_RECEPT",
         [&] { return bezWartosci(modul->ZestawReceptIstnieje(QStringLiteral("1"), QStringLiteral("3"))); }},
        {"set", "ZESTAWY_RECEPT", [&] { return modul->WczytajZestawRecept(1, zestaw); }},
        {"set overlap",
         "ZESTAWY_RECEPT",
         [&] {
             _DaneRecepty nowy;
             nowy.recepty_zakres = true;
             nowy.recepty_start = QStringLiteral("2");
             nowy.recepty_end = QStringLiteral("5");
             return bezWartosci(ZestawyReceptWBazie::NakladaSie(*modul, nowy, -1));
         }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odczyt);
        // A loader that failed even with its table present would make the second check
        // meaningless, hence the assert first.
        ASSERT_TRUE(Udany(p.wczytaj())) << "reads while the table is there";
        usunTabele(p.tabela);
        const Rezultat<> odczyt = p.wczytaj();
        EXPECT_FALSE(odczyt);
        // The database's own reason names the missing table, which shows the error came from the
        // database rather than from an invented message.
        EXPECT_TRUE(odczyt.blad().contains(QLatin1String(p.tabela))) << qPrintable(odczyt.blad());
        // The table is put back before the next case, since several cases read the same table.
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(
            (QByteArray("alter table ") + p.tabela + "_brak rename to " + p.tabela).constData())));
    }
}

// The pools and templates pages and the number checks read on their own; a read they cannot make
// is told with the program's usual database message and the database's reason under it.
TEST_F(NieudaneOdczytyTest, PoolTemplateAndNumberReadsAreToldWithTheUsualDatabaseMessage)
{
    struct Przypadek {
        const char *odczyt;
        const char *tabela;
        std::function<Rezultat<>()> wczytaj;
    };
    const auto bezWartosci = [](const auto &r) { return r ? Rezultat<>() : Rezultat<>::Blad(r.blad()); };
    // A full-length number, used as both ends of a one-number range to look up in the pools.
    const QString numer = QStringLiteral("0112345600000000010081");
    const QList<Przypadek> przypadki = {
        {"pools of a profile", "D_PULE", [&] { return bezWartosci(PuleWBazie::PuleProfilu(*modul, 1)); }},
        {"one pool", "D_PULE", [&] { return bezWartosci(PuleWBazie::CzytajPule(*modul, 1)); }},
        {"pool check before adding",
         "D_PULE",
         [&] {
             // The stored pool itself: found a duplicate while the table is there, nothing added.
             PuleWBazie::WierszPuli w;
             // These match the pool stored in SetUp, so while the table exists the check finds
             // that pool and adds nothing.
             w.numerP = QStringLiteral("1");
             w.numerO = QStringLiteral("9");
             return bezWartosci(PuleWBazie::DodajPule(*modul, 2, w));
         }},
        {"examination template",
         "D_BADANIA_TYP",
         [&] { return bezWartosci(BadaniaTypWBazie::CzytajSzablon(*modul, 1)); }},
        {"numbers in pools",
         "D_PULE",
         [&] {
             return bezWartosci(RejestryNumerowWBazie::WPulach(*modul, {{numer, numer}}));
         }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odczyt);
        ASSERT_TRUE(Udany(p.wczytaj())) << "reads while the table is there";
        usunTabele(p.tabela);
        const Rezultat<> odczyt = p.wczytaj();
        EXPECT_FALSE(odczyt);
        // The message must start with the program's usual database text followed by a newline,
        // with the database's reason after it.
        EXPECT_TRUE(odczyt.blad().startsWith(KomunikatBleduBazy() + QLatin1Char('\n'))) << qPrintable(odczyt.blad());
        EXPECT_TRUE(odczyt.blad().contains(QLatin1String(p.tabela))) << qPrintable(odczyt.blad());
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(
            (QByteArray("alter table ") + p.tabela + "_brak rename to " + p.tabela).constData())));
    }
}

TEST_F(NieudaneOdczytyTest, FailedReadsKeepNothingOfEarlierRowsAndNoPatientIsDropped)
{
    // The dictionary list keeps no rows of an earlier read.
    ASSERT_TRUE(Udany(modul->WczytajSlownik(QStringLiteral("UWAGI"))));
    // The earlier successful read filled the list with the one UWAGI row stored in SetUp.
    ASSERT_EQ(gSlownikList.Liczba(), 1);
    usunTabele("sl_opisy_form");
    EXPECT_FALSE(modul->WczytajSlownik(QStringLiteral("UWAGI")));
    // After the failed read the list holds none of the rows left from the earlier success.
    EXPECT_EQ(gSlownikList.Liczba(), 0);

    // A reload by key that cannot read the row leaves the record as it was, not emptied as "gone".
    _PacjentInfo pacjent;
    pacjent.idp = 1;
    pacjent.nazwisko = QStringLiteral("Nowak");
    usunTabele("D_PACJENT");
    // The read fails, yet the key and surname stay as set, so a caller cannot mistake the record
    // for a patient that was deleted.
    EXPECT_FALSE(modul->WczytajPacjenta(pacjent, false));
    EXPECT_EQ(pacjent.idp, 1);
    EXPECT_EQ(pacjent.nazwisko, QStringLiteral("Nowak"));
}

TEST_F(NieudaneOdczytyTest, APageTheRegisterCannotReadIsToldAndEndsTheList)
{
    // Adds 300 patients so the register has more rows than one page.
    ASSERT_TRUE(
        modul->ADOBaza.wykonajTekst("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                    "insert into D_PACJENT (nazwisko) select 'P' || i from n"));
    PacjenciRejestr &rejestr = modul->ADOQueryPacjenci;
    ASSERT_TRUE(Udany(rejestr.odswiez()));
    // Refreshing loads just the first page, leaving more to fetch.
    ASSERT_EQ(rejestr.rowCount(), PacjenciRejestr::RozmiarStrony);
    ASSERT_TRUE(rejestr.canFetchMore(QModelIndex()));
    QSignalSpy powody(&rejestr, &PacjenciRejestr::bladOdczytu);
    usunTabele("D_PACJENT");
    // Fetching the next page runs against the missing table.
    rejestr.fetchMore(QModelIndex());
    ASSERT_EQ(powody.size(), 1);
    EXPECT_TRUE(powody.first().first().toString().contains(QLatin1String("D_PACJENT")));
    // The failure is reported through bladOdczytu exactly once. The rows already loaded stay, and
    // canFetchMore turns false so a view stops asking for more.
    EXPECT_EQ(rejestr.rowCount(), PacjenciRejestr::RozmiarStrony);
    EXPECT_FALSE(rejestr.canFetchMore(QModelIndex()));
}

} // namespace
