/*
 * Unit tests for Nadawca, which turns a command line, UstawieniaNadawcy and a NameValueList of
 * standard-input values into one sender run. The tests cover the mode an argument list selects,
 * how a client run picks its host and masks passwords, and how the client exchange runs on a
 * thread of its own. Calls follow the order the class expects. rozpoznajTryb comes first. Then
 * either przygotujKlienta and przygotujWysylke, or uruchomKlientaWTle followed by czekajNaKlienta
 * before wynik is read.
 */
#include "ZapytanieTestowe.h"

#include "sender/Nadawca.h"

#include "common/Cp1250.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(Nadawca, CommandLineChoosesTheMode)
{
    // The developer code selects Deweloper mode only as the first argument, and only when the
    // settings hold the same code. With an empty code in the settings, the same arguments give
    // Koniec.
    const QString kod = QStringLiteral("abcdeF12345");
    // Each case gives the arguments, the code in the settings and the expected mode. Only exactly
    // two arguments select a mode: "client a.txt" gives Klient, while "client" alone, "client"
    // with a third argument, and the misspelled "klient" all give Koniec.
    struct {
        QStringList argumenty;
        QString kodWUstawieniach;
        Nadawca::Tryb tryb;
    } przypadki[] = {
        {{}, kod, Nadawca::Tryb::Koniec},
        {{QStringLiteral("client")}, kod, Nadawca::Tryb::Koniec},
        {{QStringLiteral("client"), QStringLiteral("a.txt"), QStringLiteral("b")}, kod, Nadawca::Tryb::Koniec},
        {{QStringLiteral("client"), QStringLiteral("a.txt")}, kod, Nadawca::Tryb::Klient},
        {{QStringLiteral("klient"), QStringLiteral("a.txt")}, kod, Nadawca::Tryb::Koniec},
        {{kod, QStringLiteral("a.txt")}, kod, Nadawca::Tryb::Deweloper},
        {{kod, QStringLiteral("a.txt")}, QString(), Nadawca::Tryb::Koniec},
    };
    for (const auto &p : przypadki) {
        UstawieniaNadawcy u;
        u.kodDewelopera = p.kodWUstawieniach;
        // The third argument holds the standard-input values, none here, so only the arguments and
        // the settings decide.
        Nadawca n(p.argumenty, u, {});
        // The streamed argument list names the case that failed.
        EXPECT_EQ(n.rozpoznajTryb(), p.tryb) << p.argumenty.join(QLatin1Char(' ')).toStdString();
    }
}

// The platform switch picks the host; passwords of standard input win and the request tab masks them.
TEST(Nadawca, RequestChoosesTheHostAndPasswordsStayMasked)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{N}.txt"));
    // "Tak" must select the test host and "Nie" the production host, as the version label shows
    // below.
    for (const char *platforma : {"Tak", "Nie"}) {
        // birthPacjent is emptied, which OdpornoscProgramuTest uses for a request that ends at the
        // first check without network.
        TestSupport::writeAll(
            sciezka,
            Cp1250::encode(ZapytanieTestowe::recepty(1,
                                                     {{QStringLiteral("platforma_testowa"), QLatin1String(platforma)},
                                                      {QStringLiteral("birthPacjent"), QString()}})
                               .text()));
        UstawieniaNadawcy u;
        u.hostTestowy = QStringLiteral("test.host");
        u.hostProdukcyjny = QStringLiteral("prod.host");
        // _CertTLSPass also comes from standard input; that value must take precedence over the
        // request's own password.
        Nadawca n({QStringLiteral("client"), sciezka}, u, NameValueList(QStringLiteral("_CertTLSPass=z-wejscia")));
        ASSERT_EQ(n.rozpoznajTryb(), Nadawca::Tryb::Klient);
        ASSERT_TRUE(n.przygotujKlienta());
        ASSERT_TRUE(n.przygotujWysylke());
        EXPECT_EQ(n.etykietaWersji(),
                  QStringLiteral("Wersja 5.3.3.0 [%1]")
                      .arg(QLatin1String(platforma) == QLatin1String("Tak") ? QStringLiteral("test.host")
                                                                            : QStringLiteral("prod.host")));
        // The password shows as eight asterisks, and neither the standard-input value nor the
        // request's own password (TestowePki::haslo) appears anywhere in the request view.
        EXPECT_TRUE(n.widokZapytania().contains(QStringLiteral("_CertTLSPass=********")));
        EXPECT_FALSE(n.widokZapytania().contains(QStringLiteral("z-wejscia")));
        EXPECT_FALSE(n.widokZapytania().contains(TestowePki::haslo()));
    }
}

// A client exchange runs on its own thread: it reports once the request was read and at its end, in that
// order; the result file then still holds "INIT" until the caller writes the result. Other modes, and a
// request folder that does not exist, start no thread.
TEST(Nadawca, ClientExchangeRunsOnItsOwnThread)
{
    QTemporaryDir dir;
    const QString podglad = dir.filePath(QStringLiteral("{P}.txt"));
    // A preview request (GenerowaniePodglad=Tak) is the only case here that completes with OK.
    TestSupport::writeAll(
        podglad,
        Cp1250::encode(
            ZapytanieTestowe::recepty(1, {{QStringLiteral("GenerowaniePodglad"), QStringLiteral("Tak")}}).text()));
    // Cases traced. An existing preview request starts a thread, reports both steps and ends OK. A
    // missing request in an existing folder starts a thread that only reports its end, with INIT.
    // A missing folder, developer mode and a lone "client" start no thread.
    struct Przypadek {
        QStringList argumenty;
        bool watek;
        QStringList zgloszenia; // what the thread reported, in order
        QString status;
    } przypadki[] = {
        {{QStringLiteral("client"), podglad}, true, {"przygotowano", "zakonczono"}, "OK"},
        {{QStringLiteral("client"), dir.filePath(QStringLiteral("{BRAK}.txt"))}, true, {"zakonczono"}, "INIT"},
        {{QStringLiteral("client"), dir.filePath(QStringLiteral("brak/{B}.txt"))}, false, {}, "INIT"},
        {{QStringLiteral("abcdeF12345"), podglad}, false, {}, "INIT"},
        {{QStringLiteral("client")}, false, {}, "INIT"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(QLatin1Char(' ')).toStdString());
        UstawieniaNadawcy u;
        u.kodDewelopera = QStringLiteral("abcdeF12345");
        Nadawca n(p.argumenty, u, {});
        std::mutex m;
        QStringList zgloszenia;
        // Starts true and turns false as soon as one report runs on the test thread; with no
        // reports it stays true.
        bool obcyWatek = true;
        const std::thread::id test = std::this_thread::get_id();
        auto zglos = [&](const char *co) {
            // The callbacks run on the exchange thread, so the list and the flag are guarded.
            const std::lock_guard<std::mutex> blokada(m);
            zgloszenia << QLatin1String(co);
            obcyWatek = obcyWatek && std::this_thread::get_id() != test;
        };
        // The return value tells whether a thread was started.
        EXPECT_EQ(n.uruchomKlientaWTle([&] { zglos("przygotowano"); }, [&] { zglos("zakonczono"); }), p.watek);
        // This is also called when no thread started, so it must return at once in that case.
        n.czekajNaKlienta();
        EXPECT_EQ(zgloszenia, p.zgloszenia);
        EXPECT_TRUE(obcyWatek);
        EXPECT_EQ(n.wynik().Status, p.status);
    }
    // The preview case left its generated document in the request folder.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("recepta_valid.xml"))));
    // The preview's result file still says INIT: the in-memory result was OK, but only the caller
    // writes the final result.
    QFile wynik(dir.filePath(QStringLiteral("{P}.out")));
    ASSERT_TRUE(wynik.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wynik.readAll().contains("Status=INIT"));
}

} // namespace
