/*
 * Tests how e-prescription lines and referrals are marked as possibly sent while a send or
 * cancellation is under way. A run claims a row through NiepewneWysylkiWBazie::Zajmij under a run
 * name. That claim value goes into the line's kluczPakiet (for a send) or status (for a
 * cancellation). LinieEReceptWBazie and ESkierowaniaWBazie then store keys, numbers or a
 * cancellation only when the caller hands back the value the row still holds. The fixture seeds
 * one patient and one profile, and its helpers add, read and claim rows so each test can trace the
 * mark through edits, copies, saves and releases.
 */
#include "data/NiepewneWysylkiWBazie.h"

#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

#include <QUuid>

namespace {

class NiepewneWysylkiTest : public BazaTestowa
{
protected:
    // Each test gets a patient and a profile of its own; their generated ids are kept so every
    // line and referral added later points at them.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Kowalski')"), {}, false));
        pacjent = int(q.ostatnieId());
        ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into D_SWIAD (PROFIL_NAZWA) values ('P')"), {}, false));
        profil = int(q.ostatnieId());
    }
    // Adds one line for the fixture's patient and profile and returns the id that Dodaj left in
    // w.ider. An empty status leaves the line unsent. Any other status marks it as already sent
    // under package key PAKIET, so later claims can tell the two apart.
    int linia(const QString &status)
    {
        WierszERecepty w;
        w.id_profil = profil;
        w.id_pacjent = pacjent;
        w.data = QDate(2027, 3, 1);
        w.typ = QStringLiteral("Rp");
        w.rodzaj = QStringLiteral("G");
        w.nazwa = QStringLiteral("Apap");
        w.tresc = QStringLiteral("lek_nazwa=Apap");
        const Rezultat<bool> dodano = LinieEReceptWBazie::Dodaj(*modul, w);
        EXPECT_TRUE(dodano && *dodano) << dodano.blad().toStdString();
        if (!status.isEmpty()) {
            Zapytanie q(&modul->ADOBaza);
            EXPECT_TRUE(
                q.wykonaj(QStringLiteral("update erecepty3 set status = ?, kluczPakiet = 'PAKIET' where ider = ?"),
                          {status, w.ider},
                          false));
        }
        return w.ider;
    }
    // On a failed read the expectation records the failure and a default row is returned, so the
    // test goes on instead of dereferencing an empty optional.
    WierszERecepty wczytajLinie(int ider)
    {
        const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, ider);
        EXPECT_TRUE(w && w->has_value()) << w.blad().toStdString();
        return w && w->has_value() ? **w : WierszERecepty();
    }
    WierszSkierowania wczytajSkierowanie(int ider)
    {
        const Rezultat<std::optional<WierszSkierowania>> w = ESkierowaniaWBazie::Wczytaj(*modul, ider);
        EXPECT_TRUE(w && w->has_value()) << w.blad().toStdString();
        return w && w->has_value() ? **w : WierszSkierowania();
    }

    // Claims one row for a run of its own, as read with an empty key column; the ids not claimed.
    QList<int> zajmij(NiepewneWysylkiWBazie::Zajecie zajecie, int ider, const QString &odczytana = QString(),
                      const QString &przebieg = QUuid::createUuid().toString())
    {
        // The third field, the value the row is expected to hold now, stays empty because a fresh
        // claim has nothing to hand back yet.
        QList<NiepewneWysylkiWBazie::ZajetyWiersz> wiersze{{ider, odczytana, QString()}};
        return WartoscRezultatu(NiepewneWysylkiWBazie::Zajmij(*modul, zajecie, przebieg, wiersze));
    }

    int pacjent = -1;
    int profil = -1;
};

} // namespace

TEST_F(NiepewneWysylkiTest, UnsentLinesAreMarkedEditsKeepTheMarkCopiesAndSentLinesGoWithout)
{
    // A line that was never sent can be claimed; one already sent under PAKIET cannot.
    const int niewyslana = linia(QString());
    const int wyslana = linia(QStringLiteral("OK"));
    // An empty list means the row was claimed. A claimed send writes its mark into the line, which
    // is why Niepewna turns true for it.
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, niewyslana), QList<int>());
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, wyslana), QList<int>{wyslana});
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(niewyslana)));
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(wyslana)));
    // A refused claim leaves the sent line's package key untouched.
    EXPECT_EQ(wczytajLinie(wyslana).kluczPakiet, QStringLiteral("PAKIET"));

    ASSERT_TRUE(LinieEReceptWBazie::ZmienTresc(*modul,
                                               niewyslana,
                                               QStringLiteral("Apap Extra"),
                                               QStringLiteral("lek_nazwa=Apap Extra"),
                                               QStringLiteral("Rp")));
    // Changing the text of a claimed line keeps the mark.
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(niewyslana))) << "the platform may still hold it";
    // The copy starts as a fresh line with no claim of its own, so it must not read as possibly
    // sent.
    const Rezultat<int> kopia = LinieEReceptWBazie::Powiel(*modul, niewyslana, profil, pacjent, QDate(2027, 3, 2));
    ASSERT_TRUE(kopia);
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(*kopia)));

    // The package key handed in is the claim value just read back. Because it matches what the row
    // holds, the save is accepted: the empty returned list means no row was refused, the mark goes
    // and PAKIET-2 replaces it.
    const Rezultat<QList<int>> zapisano = LinieEReceptWBazie::ZapiszWyslanie(*modul,
                                                                             {{niewyslana,
                                                                               wczytajLinie(niewyslana).kluczPakiet,
                                                                               QStringLiteral("0123"),
                                                                               QStringLiteral("1"),
                                                                               QStringLiteral("K")}},
                                                                             QStringLiteral("1234"),
                                                                             QStringLiteral("PAKIET-2"),
                                                                             QDate(2027, 3, 2));
    ASSERT_TRUE(zapisano);
    EXPECT_EQ(*zapisano, QList<int>());
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(niewyslana)));
    EXPECT_EQ(wczytajLinie(niewyslana).kluczPakiet, QStringLiteral("PAKIET-2"));
}

TEST_F(NiepewneWysylkiTest, AnUnsentReferralIsMarkedAndItsEditKeepsTheMark)
{
    // Built by hand rather than with linia, because referrals have their own table and loader.
    WierszSkierowania w;
    w.id_profil = profil;
    w.id_pacjent = pacjent;
    w.data = QDate(2027, 3, 1);
    w.typ = 10;
    w.nazwa = QStringLiteral("Konsultacja");
    w.tresc = QStringLiteral("Title=Konsultacja");
    const Rezultat<bool> dodano = ESkierowaniaWBazie::Dodaj(*modul, w);
    ASSERT_TRUE(dodano && *dodano) << dodano.blad().toStdString();
    // Adding alone does not mark a referral; only a claim does.
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaSkierowania, w.ider), QList<int>());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));
    w.tresc = QStringLiteral("Title=Konsultacja pilna");
    ASSERT_TRUE(ESkierowaniaWBazie::ZapiszEdycje(*modul, w));
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));

    // The key handed in is the referral's current klucz, which the claim has set, so the save is
    // accepted and the mark is cleared.
    const Rezultat<bool> zapisano = ESkierowaniaWBazie::ZapiszWyslanie(*modul,
                                                                       w.ider,
                                                                       wczytajSkierowanie(w.ider).klucz,
                                                                       QStringLiteral("NR"),
                                                                       QStringLiteral("7777"),
                                                                       QStringLiteral("KLUCZ"),
                                                                       QDate(2027, 3, 2));
    ASSERT_TRUE(zapisano && *zapisano);
    const WierszSkierowania wyslane = wczytajSkierowanie(w.ider);
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wyslane));
    EXPECT_EQ(wyslane.klucz, QStringLiteral("KLUCZ"));
    // A referral saved as sent is refused by a new claim and returned as not claimed, and its
    // stored key stays as it was.
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaSkierowania, w.ider), QList<int>{w.ider});
    EXPECT_EQ(wczytajSkierowanie(w.ider).klucz, QStringLiteral("KLUCZ")) << "a sent referral keeps its key";
}

namespace {

// A run's keys land only on a row that still holds its own claim: once a second run re-claimed the row (after
// "Tak" to the re-send question), the first run's keys and its cancellation store nothing.
TEST_F(NiepewneWysylkiTest, KeysAndCancellationsAreStoredOnlyOverTheRunsOwnClaim)
{
    // The first claim stores this run's value in kluczPakiet. The second claim hands that value
    // back as what it read, so it takes the row over under a different run name.
    const int id = linia(QString());
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, id), QList<int>());
    const QString pierwsza = wczytajLinie(id).kluczPakiet;
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, id, pierwsza), QList<int>());
    const QString druga = wczytajLinie(id).kluczPakiet;
    ASSERT_NE(druga, pierwsza);
    // Saves a send for the line, naming the claim value the saving run believes it holds.
    const auto zapisz = [&](const QString &zajeta) {
        return WartoscRezultatu(LinieEReceptWBazie::ZapiszWyslanie(
            *modul, {{id, zajeta, QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("K")}},
            QStringLiteral("1234"), QStringLiteral("PAK"), QDate(2027, 3, 2)));
    };
    // The first run's value no longer matches, so the row is returned as refused and its key stays
    // the second run's.
    EXPECT_EQ(zapisz(pierwsza), QList<int>{id});
    EXPECT_EQ(wczytajLinie(id).kluczPakiet, druga);
    // The second run still holds the row, so its save goes through and the line becomes sent with
    // status OK.
    EXPECT_EQ(zapisz(druga), QList<int>());
    EXPECT_EQ(wczytajLinie(id).status, QStringLiteral("OK"));

    // Claiming a cancellation reads the status OK and replaces it with the cancellation claim
    // value.
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::AnulowanieLinii, id, QStringLiteral("OK")), QList<int>());
    const QString anulowanie = wczytajLinie(id).status;
    // Handing back the stale OK stores nothing and reports false; only the value the claim wrote
    // lets the cancellation land as Anulowana.
    EXPECT_FALSE(WartoscRezultatu(LinieEReceptWBazie::ZapiszAnulowanie(*modul, id, QStringLiteral("OK"))));
    EXPECT_EQ(wczytajLinie(id).status, anulowanie);
    EXPECT_TRUE(WartoscRezultatu(LinieEReceptWBazie::ZapiszAnulowanie(*modul, id, anulowanie)));
    EXPECT_EQ(wczytajLinie(id).status, QStringLiteral("Anulowana"));
}

// Every claim carries the name of its run, the first one of a row too, so no two runs write the same value and
// a run that ended acts only on the rows it holds; rows marked by earlier versions still read as possibly taken.
TEST_F(NiepewneWysylkiTest, EveryClaimNamesItsRunAndEarlierMarksStillReadAsPossiblyTaken)
{
    using Z = NiepewneWysylkiWBazie::Zajecie;
    // Runs the same claim and release rules once for a send and once for a cancellation. The mark
    // sits in kluczPakiet for a send and in status for a cancellation, which the oznaczenie lambda
    // picks between.
    struct Przypadek {
        const char *opis;
        Z zajecie;
        QString odczytana;
    };
    const int id = linia(QString());
    const int wyslana = linia(QStringLiteral("OK"));
    for (const Przypadek &p : {Przypadek{"a send", Z::WysylkaLinii, QString()},
                               Przypadek{"a cancellation", Z::AnulowanieLinii, QStringLiteral("OK")}}) {
        SCOPED_TRACE(p.opis);
        // A cancellation needs a line already sent, so that case uses the line created with status
        // OK.
        const int ider = p.zajecie == Z::WysylkaLinii ? id : wyslana;
        const auto oznaczenie = [&] {
            const WierszERecepty w = wczytajLinie(ider);
            return p.zajecie == Z::WysylkaLinii ? w.kluczPakiet : w.status;
        };
        // Fixed run names make each claim value predictable, so the stored mark can be compared
        // with WartoscZajecia for the same run.
        const QString a = QStringLiteral("{A0000000-0000-0000-0000-000000000000}");
        const QString b = QStringLiteral("{B0000000-0000-0000-0000-000000000000}");
        EXPECT_EQ(zajmij(p.zajecie, ider, p.odczytana, a), QList<int>());
        EXPECT_EQ(oznaczenie(), NiepewneWysylkiWBazie::WartoscZajecia(p.zajecie, a));
        // Releasing with the value the row holds gives it back, so run b can claim it next.
        ASSERT_TRUE(Udany(NiepewneWysylkiWBazie::Zwolnij(*modul, p.zajecie, {{ider, p.odczytana, oznaczenie()}})));
        EXPECT_EQ(zajmij(p.zajecie, ider, p.odczytana, b), QList<int>());
        const QString zajetaB = oznaczenie();
        EXPECT_NE(zajetaB, NiepewneWysylkiWBazie::WartoscZajecia(p.zajecie, a))
            << "the first claim of each run differs";
        // The run that ended gives back only what it holds: the second run's claim stays.
        ASSERT_TRUE(Udany(NiepewneWysylkiWBazie::Zwolnij(
            *modul, p.zajecie, {{ider, p.odczytana, NiepewneWysylkiWBazie::WartoscZajecia(p.zajecie, a)}})));
        // Writing a number under run a's stale value must change neither the mark nor idrecepty,
        // as the next two checks confirm.
        ASSERT_TRUE(Udany(
            NiepewneWysylkiWBazie::DopiszNumer(*modul,
                                               p.zajecie,
                                               {ider, p.odczytana, NiepewneWysylkiWBazie::WartoscZajecia(p.zajecie, a)},
                                               QStringLiteral("N-A"))));
        EXPECT_EQ(oznaczenie(), zajetaB);
        EXPECT_NE(wczytajLinie(ider).idrecepty, QStringLiteral("N-A"));
        // Run b releases its own claim so the row is free again when the loop moves to the next
        // case.
        ASSERT_TRUE(Udany(NiepewneWysylkiWBazie::Zwolnij(*modul, p.zajecie, {{ider, p.odczytana, zajetaB}})));
    }
    // Marks written in the bare form, or with a suffix after a colon, must still read as possibly
    // taken.
    for (const QString &dawny :
         {NiepewneWysylkiWBazie::kZnacznik,
          NiepewneWysylkiWBazie::kZnacznik + QStringLiteral(":0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0")})
        EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(QString(), dawny)) << dawny.toStdString();
    for (const QString &dawne :
         {NiepewneWysylkiWBazie::kAnulowanieNiepewne,
          NiepewneWysylkiWBazie::kAnulowanieNiepewne + QStringLiteral(":0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0")})
        EXPECT_TRUE(NiepewneWysylkiWBazie::AnulowanieNiepewne(dawne)) << dawne.toStdString();
}

} // namespace
