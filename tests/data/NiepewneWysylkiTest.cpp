#include "data/NiepewneWysylkiWBazie.h"

#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"

namespace {

class NiepewneWysylkiTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Kowalski')"), {}, false));
        pacjent = int(q.ostatnieId());
    }
    int linia(const QString &status)
    {
        WierszERecepty w;
        w.id_profil = 1;
        w.id_pacjent = pacjent;
        w.data = QDate(2027, 3, 1);
        w.typ = QStringLiteral("Rp");
        w.rodzaj = QStringLiteral("G");
        w.nazwa = QStringLiteral("Apap");
        w.tresc = QStringLiteral("lek_nazwa=Apap");
        const Rezultat<> dodano = LinieEReceptWBazie::Dodaj(*modul, w);
        EXPECT_TRUE(dodano) << dodano.blad().toStdString();
        if (!status.isEmpty()) {
            Zapytanie q(&modul->ADOBaza);
            EXPECT_TRUE(
                q.wykonaj(QStringLiteral("update erecepty3 set status = ?, kluczPakiet = 'PAKIET' where ider = ?"),
                          {status, w.ider},
                          false));
        }
        return w.ider;
    }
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

    // Claims one row for a send as read with an empty key column; the ids not claimed.
    QList<int> zajmij(NiepewneWysylkiWBazie::Zajecie zajecie, int ider, const QString &odczytana = QString())
    {
        QList<NiepewneWysylkiWBazie::ZajetyWiersz> wiersze{{ider, odczytana, QString()}};
        return WartoscRezultatu(NiepewneWysylkiWBazie::Zajmij(*modul, zajecie, wiersze));
    }

    int pacjent = -1;
};

} // namespace

TEST_F(NiepewneWysylkiTest, UnsentLinesAreMarkedEditsKeepTheMarkCopiesAndSentLinesGoWithout)
{
    const int niewyslana = linia(QString());
    const int wyslana = linia(QStringLiteral("OK"));
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, niewyslana), QList<int>());
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, wyslana), QList<int>{wyslana});
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(niewyslana)));
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(wyslana)));
    EXPECT_EQ(wczytajLinie(wyslana).kluczPakiet, QStringLiteral("PAKIET"));

    ASSERT_TRUE(LinieEReceptWBazie::ZmienTresc(*modul,
                                               niewyslana,
                                               QStringLiteral("Apap Extra"),
                                               QStringLiteral("lek_nazwa=Apap Extra"),
                                               QStringLiteral("Rp")));
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(niewyslana))) << "the platform may still hold it";
    const Rezultat<int> kopia = LinieEReceptWBazie::Powiel(*modul, niewyslana, 1, pacjent, QDate(2027, 3, 2));
    ASSERT_TRUE(kopia);
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajLinie(*kopia)));

    const Rezultat<QList<int>> zapisano = LinieEReceptWBazie::ZapiszWyslanie(
        *modul,
        {{niewyslana, NiepewneWysylkiWBazie::kZnacznik, QStringLiteral("0123"), QStringLiteral("1"), QStringLiteral("K")}},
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
    WierszSkierowania w;
    w.id_profil = 1;
    w.id_pacjent = pacjent;
    w.data = QDate(2027, 3, 1);
    w.typ = 10;
    w.nazwa = QStringLiteral("Konsultacja");
    w.tresc = QStringLiteral("Title=Konsultacja");
    const Rezultat<> dodano = ESkierowaniaWBazie::Dodaj(*modul, w);
    ASSERT_TRUE(dodano) << dodano.blad().toStdString();
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaSkierowania, w.ider), QList<int>());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));
    w.tresc = QStringLiteral("Title=Konsultacja pilna");
    ASSERT_TRUE(ESkierowaniaWBazie::ZapiszEdycje(*modul, w));
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wczytajSkierowanie(w.ider)));

    const Rezultat<bool> zapisano = ESkierowaniaWBazie::ZapiszWyslanie(*modul,
                                                                       w.ider,
                                                                       NiepewneWysylkiWBazie::kZnacznik,
                                                                       QStringLiteral("NR"),
                                                                       QStringLiteral("7777"),
                                                                       QStringLiteral("KLUCZ"),
                                                                       QDate(2027, 3, 2));
    ASSERT_TRUE(zapisano && *zapisano);
    const WierszSkierowania wyslane = wczytajSkierowanie(w.ider);
    EXPECT_FALSE(NiepewneWysylkiWBazie::Niepewna(wyslane));
    EXPECT_EQ(wyslane.klucz, QStringLiteral("KLUCZ"));
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaSkierowania, w.ider), QList<int>{w.ider});
    EXPECT_EQ(wczytajSkierowanie(w.ider).klucz, QStringLiteral("KLUCZ")) << "a sent referral keeps its key";
}

namespace {

// A run's keys land only on a row that still holds its own claim: once a second run re-claimed the row (after
// "Tak" to the re-send question), the first run's keys and its cancellation store nothing.
TEST_F(NiepewneWysylkiTest, KeysAndCancellationsAreStoredOnlyOverTheRunsOwnClaim)
{
    const int id = linia(QString());
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, id), QList<int>());
    const QString pierwsza = wczytajLinie(id).kluczPakiet;
    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::WysylkaLinii, id, pierwsza), QList<int>());
    const QString druga = wczytajLinie(id).kluczPakiet;
    ASSERT_NE(druga, pierwsza);
    const auto zapisz = [&](const QString &zajeta) {
        return WartoscRezultatu(LinieEReceptWBazie::ZapiszWyslanie(
            *modul, {{id, zajeta, QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("K")}},
            QStringLiteral("1234"), QStringLiteral("PAK"), QDate(2027, 3, 2)));
    };
    EXPECT_EQ(zapisz(pierwsza), QList<int>{id});
    EXPECT_EQ(wczytajLinie(id).kluczPakiet, druga);
    EXPECT_EQ(zapisz(druga), QList<int>());
    EXPECT_EQ(wczytajLinie(id).status, QStringLiteral("OK"));

    EXPECT_EQ(zajmij(NiepewneWysylkiWBazie::Zajecie::AnulowanieLinii, id, QStringLiteral("OK")), QList<int>());
    const QString anulowanie = wczytajLinie(id).status;
    EXPECT_FALSE(WartoscRezultatu(LinieEReceptWBazie::ZapiszAnulowanie(*modul, id, QStringLiteral("OK"))));
    EXPECT_EQ(wczytajLinie(id).status, anulowanie);
    EXPECT_TRUE(WartoscRezultatu(LinieEReceptWBazie::ZapiszAnulowanie(*modul, id, anulowanie)));
    EXPECT_EQ(wczytajLinie(id).status, QStringLiteral("Anulowana"));
}

} // namespace
