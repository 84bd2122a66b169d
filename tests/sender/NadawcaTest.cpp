#include "ZapytanieTestowe.h"

#include "sender/Nadawca.h"

#include "common/Cp1250.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Nadawca, CommandLineChoosesTheMode)
{
    const QString kod = QStringLiteral("abcdeF12345");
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
        Nadawca n(p.argumenty, u, {});
        EXPECT_EQ(n.rozpoznajTryb(), p.tryb) << p.argumenty.join(QLatin1Char(' ')).toStdString();
    }
}

// The platform switch picks the host; passwords of standard input win and the request tab masks them.
TEST(Nadawca, RequestChoosesTheHostAndPasswordsStayMasked)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{N}.txt"));
    for (const char *platforma : {"Tak", "Nie"}) {
        TestSupport::writeAll(
            sciezka,
            Cp1250::encode(ZapytanieTestowe::recepty(1,
                                                     {{QStringLiteral("platforma_testowa"), QLatin1String(platforma)},
                                                      {QStringLiteral("birthPacjent"), QString()}})
                               .text()));
        UstawieniaNadawcy u;
        u.hostTestowy = QStringLiteral("test.host");
        u.hostProdukcyjny = QStringLiteral("prod.host");
        Nadawca n({QStringLiteral("client"), sciezka}, u, NameValueList(QStringLiteral("_CertTLSPass=z-wejscia")));
        ASSERT_EQ(n.rozpoznajTryb(), Nadawca::Tryb::Klient);
        ASSERT_TRUE(n.przygotujKlienta());
        ASSERT_TRUE(n.przygotujWysylke());
        EXPECT_EQ(n.etykietaWersji(),
                  QStringLiteral("Wersja 5.3.3.0 [%1]")
                      .arg(QLatin1String(platforma) == QLatin1String("Tak") ? QStringLiteral("test.host")
                                                                            : QStringLiteral("prod.host")));
        EXPECT_TRUE(n.widokZapytania().contains(QStringLiteral("_CertTLSPass=********")));
        EXPECT_FALSE(n.widokZapytania().contains(QStringLiteral("z-wejscia")));
        EXPECT_FALSE(n.widokZapytania().contains(TestowePki::haslo()));
    }
}

} // namespace
