#include "support/FakeP1Serwer.h"
#include "support/RezultatTestu.h"
#include "support/TestowePki.h"

#include "sender/Certyfikat.h"

#include "common/PolaczenieHttps.h"

#include "support/TestSupport.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A connection trusting the test CA, with the client certificate the fake server asks for.
void przygotuj(PolaczenieHttps &p)
{
    static Certyfikat tls;
    if (!tls.wczytany()) {
        EXPECT_TRUE(tls.wczytajPfx(TestowePki::plik(QStringLiteral("tls.p12")), TestowePki::haslo()));
    }
    p.ustawPlikCA(TestowePki::plik(QStringLiteral("ca.pem")));
    p.ustawCertyfikatKlienta(WartoscRezultatu(tls.certPem()), WartoscRezultatu(tls.kluczPem()));
    p.ustawLimityCzasu(10, 20);
}

ZadanieHttps zadanie(const FakeP1Serwer &serwer, const QByteArray &metoda, const QByteArray &sciezka)
{
    ZadanieHttps z;
    z.metoda = metoda;
    z.url = "https://" + serwer.host().toUtf8() + sciezka;
    if (metoda == "POST") {
        z.naglowki = {{"Content-Type", "text/xml"}};
        z.tresc = "<a/>";
    }
    return z;
}

TEST(PolaczenieHttps, GetAndPostReachTheServer)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    QTemporaryDir dir;
    const QString odp = dir.filePath(QStringLiteral("odp.xml"));
    TestSupport::writeAll(odp, "<ok/>");
    for (const char *metoda : {"GET", "POST"}) {
        SCOPED_TRACE(metoda);
        FakeP1Serwer serwer({{{QStringLiteral("/plik"), odp}}});
        ASSERT_TRUE(serwer.dziala());
        PolaczenieHttps p;
        przygotuj(p);
        const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, metoda, "/plik"));
        EXPECT_TRUE(w.ok) << w.blad.toStdString();
        EXPECT_EQ(w.kodHttp, 200);
        EXPECT_EQ(w.tresc, QByteArray("<ok/>"));
        ASSERT_EQ(serwer.zakoncz(), 1);
        EXPECT_EQ(serwer.koperta(1), QByteArray(metoda) == "POST" ? QByteArray("<a/>") : QByteArray());
    }
}

TEST(PolaczenieHttps, RedirectIsNotFollowed)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/stad"), QStringLiteral("!redirect")}}});
    ASSERT_TRUE(serwer.dziala());
    PolaczenieHttps p;
    przygotuj(p);
    const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, "GET", "/stad"));
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    EXPECT_EQ(w.kodHttp, 302);
    EXPECT_EQ(serwer.liczbaZapytan(), 1);
}

TEST(PolaczenieHttps, BodyCapAndCancelStopTheTransfer)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    for (bool anuluj : {false, true}) {
        SCOPED_TRACE(anuluj);
        FakeP1Serwer serwer({{{QStringLiteral("/bez-konca"), QStringLiteral("!endless")}}});
        ASSERT_TRUE(serwer.dziala());
        PolaczenieHttps p;
        przygotuj(p);
        qint64 najwiecej = 0;
        if (anuluj) {
            p.ustawPostep([&najwiecej](qint64 pobrane, qint64) {
                najwiecej = qMax(najwiecej, pobrane);
                return pobrane < 200000;
            });
        } else {
            p.ustawLimitTresci(100000);
        }
        const OdpowiedzHttps w = p.wykonaj(zadanie(serwer, "GET", "/bez-konca"));
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.tresc.isEmpty());
        EXPECT_EQ(w.zaDuza, !anuluj);
        EXPECT_EQ(w.anulowane, anuluj);
        if (anuluj) {
            EXPECT_GE(najwiecej, 200000);
        } else {
            EXPECT_EQ(w.blad, PolaczenieHttps::bladRozmiaru(100000));
        }
    }
}

// The transfer runs on a worker thread: the caller's event loop keeps running (a window keeps painting).
TEST(PolaczenieHttps, EventsAreHandledWhileARequestRuns)
{
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    FakeP1Serwer serwer({{{QStringLiteral("/wolno"), QStringLiteral("!slow")}}});
    ASSERT_TRUE(serwer.dziala());
    PolaczenieHttps p;
    przygotuj(p);
    int tykniecia = 0;
    QTimer zegar;
    QObject::connect(&zegar, &QTimer::timeout, [&tykniecia] { ++tykniecia; });
    zegar.start(50);
    const OdpowiedzHttps w = p.wykonajZPetla(zadanie(serwer, "POST", "/wolno"));
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    EXPECT_EQ(w.tresc, QByteArray("<wolno/>"));
    EXPECT_GT(tykniecia, 0);
}

} // namespace
