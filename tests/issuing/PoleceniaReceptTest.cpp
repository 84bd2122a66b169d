/*
 * Drives WystawRecepte's new, edit and copy commands against a test database holding profile 1 and
 * patient 1, under a fixed clock. EdytorFake stands in for the editor: it records each call,
 * applies a scripted change to the record and then stores it through the ZapisRecepty it was
 * handed. The tests check which number a save takes from the D_PULE pools, with numerB as the last
 * number issued. They check that a cancelled or failed save leaves every table as it was, and
 * which message the user gets. Some tests open a second connection to the same file to change
 * pools or rows while the editor is open.
 */
#include "issuing/WystawRecepte.h"
#include "support/RezultatTestu.h"

#include "common/Clock.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/ProfilDokumentu.h"
#include "data/TDataModuleFak.h"
#include "issuing/WynikModalny.h"
#include "support/BazaTestowa.h"
#include "support/BlokadaZapisu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixed clock shows this moment, so new records are dated 2025-03-14.
const QDateTime kTeraz(QDate(2025, 3, 14), QTime(9, 0));
// The message a save gets when it takes a pool number and fails; KomunikatZPowodem adds the
// database's reason after it.
const QString kBladPuli =
    QStringLiteral("Nie można zaktualizować bieżącego numeru recepty w Puli numerów!\nRecepta nie została dodana!");

// Builds a number from the prefix "01123456", the serial padded to 12 digits, the kind character
// and '0'; NumerZCyfraKontrolna then adds the check digit. For example, Numer(1) starts
// "01123456000000000001" followed by "80". The tests use '9' for the Rpw pool.
QString Numer(qint64 seryjny, char rodzaj = '8')
{
    return NumerZCyfraKontrolna(QStringLiteral("01123456") + QStringLiteral("%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                + QLatin1Char(rodzaj) + QLatin1Char('0'));
}

// The prescription editor as the commands see it: records each call, may change the record and
// answers with the scripted result; a store that fails is recorded as told, and the user then
// closes the editor.
struct EdytorFake {
    // A snapshot of one editor call, taken before zmiana or the save touches the record.
    struct Wywolanie {
        _ReceptaInfo recepta;
        bool brakUprawnien = false;
        std::optional<QString> szablon;
        bool pokaz = false;
    };
    QList<Wywolanie> wywolania;
    QStringList komunikaty;
    // Matters only when the editor is shown; a hidden call always counts as mrOk.
    int wynik = mrOk;
    // Stands for what the user types; it runs on the record after the call is recorded and before
    // the save.
    std::function<void(_ReceptaInfo &)> zmiana;

    WystawRecepte::EdytorRecepty Edytor()
    {
        WystawRecepte::EdytorRecepty e;
        // Captures this, so the fake must outlive every EdytorRecepty it hands out.
        e.edytuj = [this](_ReceptaInfo &r,
                          bool brak,
                          const std::optional<QString> &szablon,
                          bool pokaz,
                          const DaneRecepty::ZapisRecepty &zapis) {
            wywolania.append({r, brak, szablon, pokaz});
            if (zmiana) {
                zmiana(r);
            }
            // This is why a hidden editor, as in automatic copying, stores its record even when
            // wynik is mrCancel.
            const int zamkniety = pokaz ? wynik : int(mrOk);
            if (zamkniety != mrOk) {
                return zamkniety;
            }
            // Zapisz is called on a copy, because the ZapisRecepty reaches the lambda as a const
            // reference.
            DaneRecepty::ZapisRecepty przechowaj = zapis;
            // A failed store is recorded as its error text and reported as mrCancel, as when the
            // user closes the editor after the message.
            if (const Rezultat<ZmianaWiersza> zapisano = przechowaj.Zapisz(r); !zapisano) {
                komunikaty << zapisano.blad();
                return int(mrCancel);
            }
            // The stored record, with the id and number the save gave it, goes back to the caller
            // through r.
            r = przechowaj.Zapisany();
            return int(mrOk);
        };
        e.komunikat = [this](const QString &t) { komunikaty << t; };
        return e;
    }
};

// A drug line with only a name and a fixed dosage, enough for a save to store one D_LEKI row.
_LekInfo Lek(const QString &nazwa)
{
    _LekInfo l;
    l.nazwa = nazwa;
    l.Dawakowanie = QStringLiteral("1x1");
    return l;
}

class PoleceniaReceptTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        // The clock is installed before any test runs, so NowyRekord dates records with kTeraz.
        // The patient row in the database and okno.Pacjent carry the same entitlements, so
        // defaults can be compared with either.
        BazaTestowa::SetUp();
        Clock::setInstance(&m_zegar);
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_SWIAD (ids) values (1); insert into D_PACJENT (idp, "
                                                "uprawnienia, przewlekle, oddzialNFZ) values (1, 'IB', 'P', "
                                                "'07 - Mazowiecki')"));
        okno.Profil.ids = 1;
        okno.Pacjent.idp = 1;
        okno.Pacjent.uprawnienia = QStringLiteral("IB");
        okno.Pacjent.przewlekle = QStringLiteral("P");
        okno.Pacjent.oddzialNFZ = QStringLiteral("07 - Mazowiecki");
        // By default the editor adds one Apap line, so each save writes a prescription row and a
        // drug row.
        edytor.zmiana = [](_ReceptaInfo &r) { r.DodajLek(Lek(QStringLiteral("Apap"))); };
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        ustawienia.Ustawienia.DomyslnyOddzialNFZ.clear();
        BazaTestowa::TearDown();
    }

    // Adds an active pool for profile 1 running from Numer(od) to Numer(doNumeru), with numerB
    // empty because nothing has been issued yet. It reloads okno.Pule so the window sees the pool,
    // and returns the pool's id.
    int DodajPule(qint64 od, qint64 doNumeru, char rodzaj = '8')
    {
        EXPECT_TRUE(modul->WykonajSQL(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                                     "values (1, ?, ?, '', 1)"),
                                      false,
                                      {Numer(od, rodzaj), Numer(doNumeru, rodzaj)}));
        const int id = int(modul->ADOQuery.ostatnieId());
        okno.Pule = WartoscRezultatu(modul->WczytajPule(1));
        return id;
    }
    QString NumerB(int idPuli)
    {
        // Reads numerB straight from the database, apart from the copy held in okno.Pule.
        return jednaWartosc(QStringLiteral("select numerB from D_PULE where idpuli=?"), {idPuli}).toString();
    }
    // Every row of the prescription, line and pool tables as text.
    QString Stan()
    {
        // Dumps the three tables in a fixed order, one line per row with pipe-separated columns.
        // Equal dumps before and after a command show that it stored nothing and took no number.
        QString stan;
        for (const char *tabela : {"D_RECEPTA", "D_LEKI", "D_PULE"}) {
            Zapytanie q(&modul->ADOBaza);
            EXPECT_TRUE(q.wykonaj(QStringLiteral("select * from %1").arg(QLatin1String(tabela))));
            for (; !q.eof(); q.next()) {
                for (int k = 0; k < q.liczbaKolumn(); ++k) {
                    stan += q.wartosc(k).toString() + QLatin1Char('|');
                }
                stan += QLatin1Char('\n');
            }
        }
        return stan;
    }
    _ReceptaInfo Zapisana(int idr)
    {
        _ReceptyLista lista;
        // Reads patient 1's prescriptions again and returns the one with this idr, or an empty
        // record if it is gone.
        lista = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
        const _ReceptaInfo *r = lista.Znajdz(idr);
        return r ? *r : _ReceptaInfo();
    }
    int LiczbaRecept() { return jednaWartosc(QStringLiteral("select count(*) from D_RECEPTA")).toInt(); }
    bool Nowa(const QString &typ = QStringLiteral("Rp"), const QString &status = QString())
    {
        // Opens a new prescription through the fake editor, with the given type and eWUŚ status,
        // the flag false and no template.
        return okno.NowaRecepta(typ, false, QString(), status, edytor.Edytor());
    }

    // Members are built in this order. ustawienia must come before okno, which is constructed with
    // it, and the clock is ready before SetUp installs it.
    FixedClock m_zegar{kTeraz};
    Konfiguracja ustawienia;
    WystawRecepte okno{*DataModuleFak, ustawienia};
    EdytorFake edytor;
};

TEST_F(PoleceniaReceptTest, NewPrescriptionTakesThePoolsNumberWithTheSave)
{
    const int pula = DodajPule(1, 9);
    ASSERT_TRUE(Nowa());
    ASSERT_EQ(edytor.wywolania.size(), 1);
    const EdytorFake::Wywolanie &w = edytor.wywolania.first();
    EXPECT_TRUE(w.pokaz);
    EXPECT_FALSE(w.szablon);
    EXPECT_FALSE(w.brakUprawnien);
    EXPECT_EQ(w.recepta.idr, -1);
    EXPECT_EQ(w.recepta.typRecepty, "Rp");
    // The editor gets a new record (idr -1) without a number; the number comes from the pool only
    // when the editor's save runs.
    EXPECT_EQ(w.recepta.numer, "");
    EXPECT_EQ(w.recepta.data, kTeraz.date());
    EXPECT_EQ(w.recepta.uprawnienia, "IB");
    EXPECT_EQ(w.recepta.przewlekle, "P");
    EXPECT_EQ(w.recepta.oddzialNFZ, "07 - Mazowiecki");

    // The stored number is the pool's first one, Numer(1). It passes SprawdzNumerRecepty and is
    // written back to numerB, both in the database and in okno.Pule.
    const QString numer = jednaWartosc(QStringLiteral("select numer from D_RECEPTA")).toString();
    EXPECT_TRUE(Udany(SprawdzNumerRecepty(numer)));
    EXPECT_EQ(numer, Numer(1));
    EXPECT_EQ(NumerB(pula), numer);
    EXPECT_EQ(okno.Pule[0].numerB, numer);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa from D_LEKI")).toString(), "Apap");
    EXPECT_TRUE(edytor.komunikaty.isEmpty());
}

// Another program deletes the profile, with its pools, while the editor of a new prescription is open: the save
// takes no number and stores nothing, and says that the profile was deleted.
TEST_F(PoleceniaReceptTest, ANewPrescriptionOfAProfileAnotherProgramDeletedIsNotStored)
{
    DodajPule(1, 9);
    okno.Profil.PROFIL_NAZWA = QStringLiteral("Gabinet");
    edytor.zmiana = [this](_ReceptaInfo &r) {
        r.DodajLek(Lek(QStringLiteral("Apap")));
        // The profile and its pools are deleted inside the editor, after the command has already
        // checked the pools.
        EXPECT_TRUE(Udany(modul->UsunProfil(1)));
    };
    EXPECT_FALSE(Nowa());
    // The message is built by KomunikatUsuniecia from the command's text and the profile's name.
    EXPECT_EQ(
        edytor.komunikaty.join(u'|').toStdString(),
        ProfilDokumentu::KomunikatUsuniecia(QStringLiteral("Recepta nie została dodana!"), QStringLiteral("Gabinet"))
            .toStdString());
    EXPECT_EQ(LiczbaRecept(), 0);
}

TEST_F(PoleceniaReceptTest, CancelledEditorStoresNothing)
{
    DodajPule(1, 9);
    const QString przed = Stan();
    // A shown editor closed with mrCancel never reaches the save, so no row is stored and no
    // number is taken.
    edytor.wynik = mrCancel;
    EXPECT_FALSE(Nowa());
    EXPECT_EQ(Stan(), przed);
    EXPECT_TRUE(okno.Pule[0].numerB.isEmpty());
}

TEST_F(PoleceniaReceptTest, ProfilesWithoutNumbersLeaveThePoolsAlone)
{
    struct Przypadek {
        int typ;
        int bezNumerow;
    };
    for (const Przypadek p : {Przypadek{1, 0}, Przypadek{0, 1}, Przypadek{1, 1}}) {
        // The trace reads 10, 1 or 11 for the profile settings of each case.
        SCOPED_TRACE(p.typ * 10 + p.bezNumerow);
        okno.Profil.TYP_PROFILU = p.typ;
        okno.Profil.TYP_PROFILU_BEZNUMEROW = p.bezNumerow;
        // The pool count joined with every numerB, so both a new pool and a changed number would
        // alter the string.
        const QString pule =
            jednaWartosc(QStringLiteral("select count(*) || group_concat(numerB) from D_PULE")).toString();
        const int przed = LiczbaRecept();
        ASSERT_TRUE(Nowa());
        ASSERT_EQ(LiczbaRecept(), przed + 1);
        // Ordered by descending idr, so this reads the row just stored; it has an empty number.
        EXPECT_EQ(jednaWartosc(QStringLiteral("select numer from D_RECEPTA order by idr desc")).toString(), "");
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) || group_concat(numerB) from D_PULE")).toString(), pule);
        // The first case runs with no pool at all; a profile without numbers needs none. The pool
        // added here gives the later cases a pool that must stay untouched.
        DodajPule(1, 9);
    }
    EXPECT_TRUE(edytor.komunikaty.isEmpty());
}

TEST_F(PoleceniaReceptTest, NoFreeNumberOfTheKindKeepsTheEditorClosed)
{
    // With no pool the command refuses before the editor opens.
    EXPECT_FALSE(Nowa());
    EXPECT_EQ(edytor.komunikaty,
              QStringList{"Brak zdefiniowanych puli numerów dla danego Profilu!\nPrzejdź do edycji profilu i dodaj "
                          "nowe pule numerów!"});
    DodajPule(1, 9);
    edytor.komunikaty.clear();
    // The only pool is of kind '8', which has no free Rpw numbers, so the refusal names the type
    // in brackets.
    EXPECT_FALSE(Nowa(QStringLiteral("Rpw")));
    EXPECT_EQ(edytor.komunikaty,
              QStringList{"W żadnej aktywnej puli numerów brak wolnych recept typu [Rpw]!\nPrzejdź do edycji profilu i "
                          "dodaj nowe pule numerów!"});
    EXPECT_TRUE(edytor.wywolania.isEmpty());
    EXPECT_EQ(LiczbaRecept(), 0);
}

TEST_F(PoleceniaReceptTest, NewRecordDefaultsFromThePatientAndEwus)
{
    struct Przypadek {
        const char *uprawnienia, *przewlekle, *oddzial, *status, *domyslny;
        const char *wUprawnienia, *wPrzewlekle, *wOddzial;
        bool brak;
    };
    // The entitlements, chronic flag and NFZ branch are copied from the patient. The eWUŚ status
    // "uprawnienie do świadczeń DN" sets the entitlement to DN, and an empty branch falls back to
    // DomyslnyOddzialNFZ. Empty patient values give "x", and only "brak uprawnień" makes
    // BrakUprawnienEwus true.
    const Przypadek przypadki[] = {
        {"IB", "P", "07 - Mazowiecki", "", "", "IB", "P", "07 - Mazowiecki", false},
        {"IB", "P", "", "uprawnienie do świadczeń DN", "12 - Śląski", "DN", "P", "12 - Śląski", false},
        {"", "", "", "", "", "x", "x", "", false},
        {"", "", "", "brak uprawnień", "", "x", "x", "", true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.status);
        okno.Pacjent.uprawnienia = QString::fromUtf8(p.uprawnienia);
        okno.Pacjent.przewlekle = QString::fromUtf8(p.przewlekle);
        okno.Pacjent.oddzialNFZ = QString::fromUtf8(p.oddzial);
        okno.Pacjent.proA = true;
        ustawienia.Ustawienia.DomyslnyOddzialNFZ = QString::fromUtf8(p.domyslny);
        const _ReceptaInfo r = okno.NowyRekord(QStringLiteral("Rpw"), QString::fromUtf8(p.status));
        EXPECT_EQ(r.uprawnienia, QString::fromUtf8(p.wUprawnienia));
        EXPECT_EQ(r.przewlekle, QString::fromUtf8(p.wPrzewlekle));
        EXPECT_EQ(r.oddzialNFZ, QString::fromUtf8(p.wOddzial));
        EXPECT_EQ(r.typRecepty, "Rpw");
        EXPECT_TRUE(r.proA);
        EXPECT_FALSE(r.proF || r.Realizacja || r.druk || r.cykliczna);
        EXPECT_EQ(r.data_realizacji, kTeraz.date());
        EXPECT_EQ(WystawRecepte::BrakUprawnienEwus(QString::fromUtf8(p.status)), p.brak);
    }
}

TEST_F(PoleceniaReceptTest, EmptyPrescriptionIsSavedWithoutTheEditor)
{
    DodajPule(1, 9);
    edytor.zmiana = nullptr;
    // The PustaRecepta template calls the editor hidden, so the record is stored at once with
    // Numer(1) and no drug lines.
    ASSERT_TRUE(okno.NowaRecepta(QStringLiteral("Rp"), true, WystawRecepte::PustaRecepta, "", edytor.Edytor()));
    ASSERT_EQ(edytor.wywolania.size(), 1);
    EXPECT_FALSE(edytor.wywolania.first().pokaz);
    EXPECT_EQ(edytor.wywolania.first().szablon, std::optional<QString>("!@#$_$#@!"));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numer from D_RECEPTA")).toString(), Numer(1));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_LEKI")).toInt(), 0);

    // Any other template name opens the shown editor with that name.
    ASSERT_TRUE(okno.NowaRecepta(QStringLiteral("Rp"), true, QStringLiteral("Grupa"), "", edytor.Edytor()));
    EXPECT_TRUE(edytor.wywolania.last().pokaz);
    EXPECT_EQ(edytor.wywolania.last().szablon, std::optional<QString>("Grupa"));
}

TEST_F(PoleceniaReceptTest, FailedLineInsertStoresNothingAndKeepsThePool)
{
    const int pula = DodajPule(1, 9);
    edytor.zmiana = [](_ReceptaInfo &r) { r.DodajLek(Lek(QStringLiteral("BLAD"))); };
    // The trigger makes the second statement of the save, the drug-line insert, fail.
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before insert on D_LEKI when "
                                            "new.nazwa='BLAD' begin select raise(abort, 'awaria'); end"));
    const QString przed = Stan();
    EXPECT_FALSE(Nowa());
    EXPECT_EQ(edytor.komunikaty,
              QStringList{
                  KomunikatZPowodem(kBladPuli, QStringLiteral("zapis narusza więzy spójności bazy danych (awaria)"))});
    // The prescription row and the pool number are undone together, in the database and in
    // okno.Pule.
    EXPECT_EQ(Stan(), przed);
    EXPECT_TRUE(NumerB(pula).isEmpty());
    EXPECT_TRUE(okno.Pule[0].numerB.isEmpty());

    edytor.zmiana = [](_ReceptaInfo &r) { r.DodajLek(Lek(QStringLiteral("Apap"))); };
    // The next save takes Numer(1), since the failed save consumed no number.
    ASSERT_TRUE(Nowa());
    EXPECT_EQ(NumerB(pula), Numer(1));
}

// A prescription saved while another program is on the database past the wait: nothing is stored,
// no number is taken, and the usual message says why.
TEST_F(PoleceniaReceptTest, SaveWhileAnotherProgramIsOnTheDatabaseStoresNothingAndSaysWhy)
{
    DodajPule(1, 9);
    // The first prescription takes Numer(1); every locked case below must leave that number as it
    // is.
    ASSERT_TRUE(Nowa());
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    const QString zajeta =
        QStringLiteral("\n\nBaza danych jest używana przez inny program. Spróbuj ponownie za chwilę.\n"
                       "plik bazy danych jest zablokowany przez inny program (database is locked)");
    struct Przypadek {
        const char *opis;
        int typProfilu;
        std::function<bool()> zapisz;
        QString komunikat;
    } przypadki[] = {
        {"new with a pool number", 0, [&] { return Nowa(); }, kBladPuli + zajeta},
        // A profile without numbers takes nothing from a pool: the pool is not what failed.
        {"new without a number", 1, [&] { return Nowa(); }, QStringLiteral("Recepta nie została dodana!") + zajeta},
        {"edited",
         0,
         [&] { return okno.EdytujRecepte(0, QString(), edytor.Edytor()); },
         QStringLiteral("Nie udało się zapisać recepty.") + zajeta},
    };
    const QString przed = Stan();
    // Each case runs under both modes of the lock, which another connection holds on the file
    // while the command saves.
    for (const auto tryb : {BlokadaZapisu::Tryb::Trzyma, BlokadaZapisu::Tryb::Czyta}) {
        for (const Przypadek &p : przypadki) {
            SCOPED_TRACE(p.opis);
            SCOPED_TRACE(static_cast<int>(tryb));
            okno.Profil.TYP_PROFILU = p.typProfilu;
            edytor.komunikaty.clear();
            {
                BlokadaZapisu blokada(modul->ADOBaza, plik, tryb);
                EXPECT_FALSE(p.zapisz());
                // One refused write is counted for each failing save.
                EXPECT_EQ(blokada.odmowy(), 1);
            }
            EXPECT_EQ(edytor.komunikaty, QStringList{p.komunikat});
            EXPECT_EQ(Stan(), przed);
            // The window's copy of the pool still shows the number taken before the lock.
            EXPECT_EQ(okno.Pule[0].numerB, Numer(1));
        }
    }
}

TEST_F(PoleceniaReceptTest, PoolAdvancedByAnotherProgramGivesTheNextNumber)
{
    const int pula = DodajPule(1, 9);
    // A second connection moves the pool to Numer(4) while the editor is open, and okno.Pule does
    // not see the change.
    edytor.zmiana = [this, pula](_ReceptaInfo &) {
        TDataModuleFak inny{gKonfiguracja.Ustawienia};
        ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
        ASSERT_TRUE(
            inny.WykonajSQL(QStringLiteral("update D_PULE set numerB=? where idpuli=?"), false, {Numer(4), pula}));
    };
    ASSERT_TRUE(Nowa());
    // The save gets Numer(5), so the number is worked out from the pool as stored at save time,
    // not from the window's copy.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numer from D_RECEPTA")).toString(), Numer(5));
    EXPECT_EQ(NumerB(pula), Numer(5));
    EXPECT_EQ(okno.Pule[0].numerB, Numer(5));
}

// Two programs on one data file: the other switches the profile's only pool off, then on again.
// The new prescription in between is refused as the profile has no active pool; the next one takes
// the pool's number.
TEST_F(PoleceniaReceptTest, PoolAnotherProgramSwitchedOffAndOnAgainServesTheNextPrescription)
{
    const int pula = DodajPule(1, 9);
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    const auto aktywna = [&](bool wlaczona) {
        ASSERT_TRUE(inny.WykonajSQL(QStringLiteral("update D_PULE set aktywna=? where idpuli=?"), false, {wlaczona, pula}));
    };
    aktywna(false);
    edytor.komunikaty.clear();
    // okno.Pule still holds the pool as active, so the refusal rests on the pool's state in the
    // database.
    EXPECT_FALSE(Nowa());
    EXPECT_EQ(edytor.komunikaty,
              QStringList{QStringLiteral("Brak zdefiniowanych puli numerów dla danego Profilu!\n"
                                         "Przejdź do edycji profilu i dodaj nowe pule numerów!")});
    EXPECT_EQ(LiczbaRecept(), 0);

    aktywna(true);
    edytor.komunikaty.clear();
    // After the pool is switched back on, it serves Numer(1), since the refused save took nothing.
    ASSERT_TRUE(Nowa()) << qPrintable(edytor.komunikaty.join('|'));
    EXPECT_EQ(jednaWartosc(QStringLiteral("select numer from D_RECEPTA")).toString(), Numer(1));
    EXPECT_EQ(NumerB(pula), Numer(1));
}

TEST_F(PoleceniaReceptTest, EditKeepsNumberAndPrintedMark)
{
    DodajPule(1, 9);
    ASSERT_TRUE(Nowa());
    const int idr = jednaWartosc(QStringLiteral("select idr from D_RECEPTA")).toInt();
    ASSERT_TRUE(modul->OznaczReceptyWydrukowane(1, {idr}));
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));

    // Index 1 lies past the one-entry list and gives false; a cancelled editor also gives false.
    EXPECT_FALSE(okno.EdytujRecepte(1, QString(), edytor.Edytor()));
    edytor.wynik = mrCancel;
    EXPECT_FALSE(okno.EdytujRecepte(0, QString(), edytor.Edytor()));
    edytor.wynik = mrOk;
    edytor.zmiana = [](_ReceptaInfo &r) {
        r.leki[0].nazwa = QStringLiteral("Apap Extra");
        r.cykliczna = true;
    };
    // The edit renames the drug and sets cykliczna. The stored row keeps its number and printed
    // mark, and no second row appears.
    ASSERT_TRUE(okno.EdytujRecepte(0, QString(), edytor.Edytor()));
    EXPECT_EQ(edytor.wywolania.last().recepta.idr, idr);
    const _ReceptaInfo r = Zapisana(idr);
    EXPECT_EQ(r.numer, Numer(1));
    EXPECT_TRUE(r.druk);
    EXPECT_TRUE(r.cykliczna);
    ASSERT_EQ(r.LiczbaLekow(), 1);
    EXPECT_EQ(r.Lek(0).nazwa, "Apap Extra");
    EXPECT_EQ(LiczbaRecept(), 1);

    // The list is read again after a save, as the window does; an edit starts from the stored row.
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create temp trigger awaria before update on D_RECEPTA begin select "
                                            "raise(abort, 'awaria'); end"));
    // A failing update gives the edit message with the database's reason.
    EXPECT_FALSE(okno.EdytujRecepte(0, QString(), edytor.Edytor()));
    EXPECT_EQ(edytor.komunikaty,
              QStringList{KomunikatZPowodem(QStringLiteral("Nie udało się zapisać recepty."),
                                            QStringLiteral("zapis narusza więzy spójności bazy danych (awaria)"))});
}

// The list still shows a prescription another program deleted: the editor does not open on it, the
// user is told, and the list is to be read again (true), so the next "Edytuj" does not meet it.
TEST_F(PoleceniaReceptTest, EditOfAPrescriptionDeletedMeanwhileSaysSo)
{
    DodajPule(1, 9);
    ASSERT_TRUE(Nowa());
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    const int wywolania = int(edytor.wywolania.size());
    TDataModuleFak inny{gKonfiguracja.Ustawienia};
    ASSERT_TRUE(inny.PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy()));
    ASSERT_TRUE(inny.WykonajSQL(QStringLiteral("delete from D_RECEPTA"), false, {}));
    edytor.komunikaty.clear();
    // true here means the list is to be read again.
    EXPECT_TRUE(okno.EdytujRecepte(0, QString(), edytor.Edytor())) << "the list is to be read again";
    EXPECT_EQ(edytor.komunikaty, QStringList{QStringLiteral("Recepta została usunięta z bazy danych.")});
    EXPECT_EQ(edytor.wywolania.size(), wywolania) << "the editor did not open";
}

TEST_F(PoleceniaReceptTest, CopyIsStoredUnderANewNumberOfItsKind)
{
    DodajPule(1, 9);
    const int pulaRpw = DodajPule(1, 9, '9');
    ASSERT_TRUE(Nowa(QStringLiteral("Rpw")));
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    // The source is an Rpw prescription that is then marked printed. cykliczna and the old date
    // are set only in the window's list.
    const int zrodlo = okno.ReceptyPapierowe[0].idr;
    ASSERT_TRUE(modul->OznaczReceptyWydrukowane(1, {zrodlo}));
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    okno.ReceptyPapierowe[0].cykliczna = true;
    okno.ReceptyPapierowe[0].data = QDate(2024, 1, 2);

    struct Przypadek {
        int wynik;
        bool trybAuto;
    };
    int numer = 2;
    // Every case stores a copy, cancelled ones included. The copy takes its number before the
    // editor opens, which is why w.recepta already has an idr and a number. In automatic mode the
    // editor is hidden, so the fake ignores mrCancel.
    for (const Przypadek p : {Przypadek{mrCancel, false}, Przypadek{mrOk, false}, Przypadek{mrCancel, true}}) {
        SCOPED_TRACE(numer);
        edytor.wywolania.clear();
        edytor.wynik = p.wynik;
        okno.TrybAuto = p.trybAuto;
        okno.KopiaUtworzona = false;
        edytor.zmiana = [](_ReceptaInfo &r) { r.DodajLek(Lek(QStringLiteral("Dodany"))); };
        ASSERT_TRUE(okno.KopiujRecepte(0, QString(), edytor.Edytor()));
        EXPECT_TRUE(okno.KopiaUtworzona);
        ASSERT_EQ(edytor.wywolania.size(), 1);
        const EdytorFake::Wywolanie &w = edytor.wywolania.first();
        EXPECT_EQ(w.pokaz, !p.trybAuto);
        EXPECT_NE(w.recepta.idr, -1);
        // Copies take 2, 3 and 4 from the Rpw pool, since the source took 1.
        EXPECT_EQ(w.recepta.numer, Numer(numer, '9'));
        const _ReceptaInfo kopia = Zapisana(w.recepta.idr);
        EXPECT_EQ(kopia.numer, Numer(numer, '9'));
        EXPECT_EQ(kopia.typRecepty, "Rpw");
        // A copy is dated today, unprinted and not cyclic, whatever the source shows. It keeps the
        // source's lines, to which the editor adds Dodany.
        EXPECT_EQ(kopia.data, kTeraz.date());
        EXPECT_FALSE(kopia.druk);
        EXPECT_FALSE(kopia.cykliczna);
        EXPECT_EQ(kopia.uprawnienia, "IB");
        QStringList leki;
        for (const _LekInfo &l : kopia.leki) {
            leki << l.nazwa;
        }
        EXPECT_EQ(leki, (QStringList{"Apap", "Dodany"}));
        EXPECT_EQ(NumerB(pulaRpw), Numer(numer, '9'));
        ++numer;
    }
    // The source plus three copies.
    EXPECT_EQ(LiczbaRecept(), 4);
}

TEST_F(PoleceniaReceptTest, CopyWithoutAFreeNumberIsNotCreated)
{
    // A one-number pool that the first prescription uses up.
    const int pula = DodajPule(1, 1);
    ASSERT_TRUE(Nowa());
    okno.ReceptyPapierowe = WartoscRezultatu(modul->WczytajReceptyPacjenta(1, 0, false));
    okno.KopiaUtworzona = true;
    // Index 5 lies past the list, so the command fails and KopiaUtworzona keeps its earlier value.
    EXPECT_FALSE(okno.KopiujRecepte(5, QString(), edytor.Edytor()));
    EXPECT_TRUE(okno.KopiaUtworzona);
    edytor.wywolania.clear();
    // With no free number, the copy is refused before any row or editor call, and KopiaUtworzona
    // is cleared.
    EXPECT_FALSE(okno.KopiujRecepte(0, QString(), edytor.Edytor()));
    EXPECT_FALSE(okno.KopiaUtworzona);
    EXPECT_TRUE(edytor.wywolania.isEmpty());
    EXPECT_EQ(edytor.komunikaty,
              QStringList{"W żadnej aktywnej puli numerów recept nie ma wolnego numeru!\nPrzejdź do edycji profilu i "
                          "dodaj nowe pule numerów!"});
    EXPECT_EQ(NumerB(pula), Numer(1));
    EXPECT_EQ(LiczbaRecept(), 1);
}

} // namespace
