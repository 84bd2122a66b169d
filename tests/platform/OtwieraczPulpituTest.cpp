#include "platform/OtwieraczPulpitu.h"

#include "support/OtwieraczTestowy.h"
#include "support/StanUruchomionego.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"
#include "support/ZmiennaSrodowiska.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A failure names the file or address, says why, and where it can be opened by hand.
TEST(OtwieraczPulpitu, TheOpenersExitStatusDecidesAndAFailureNamesTheFileOrAddress)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("wydruk z dnia.pdf"));
    const QUrl strona(QStringLiteral("https://example.invalid/pomoc/e-recepta.html"));
    const struct {
        const char *opis;
        std::optional<int> kod;
        QUrl adres;
        QStringList otwarte;
        QStringList komunikaty;
    } przypadki[] = {
        {"file opened", 0, QUrl::fromLocalFile(plik), {plik}, {}},
        {"page opened", 0, strona, {strona.toString()}, {}},
        {"no application for the file",
         3,
         QUrl::fromLocalFile(plik),
         {plik},
         {QStringLiteral("Nie można otworzyć pliku [%1]\n\nBrak programu do otwierania plików tego rodzaju.\n"
                         "Plik można otworzyć samodzielnie z folderu [%2].")
              .arg(plik, katalog.path())}},
        {"the browser failed",
         4,
         strona,
         {strona.toString()},
         {QStringLiteral("Nie można otworzyć strony [https://example.invalid/pomoc/e-recepta.html]\n\n"
                         "Program xdg-open zgłosił błąd (kod 4).\n"
                         "Stronę można otworzyć samodzielnie w przeglądarce pod tym adresem.")}},
        {"no opener installed",
         std::nullopt,
         QUrl::fromLocalFile(plik),
         {},
         {QStringLiteral("Nie można otworzyć pliku [%1]\n\n"
                         "Brak programu xdg-open, którym otwierane są pliki i strony (pakiet xdg-utils).\n"
                         "Plik można otworzyć samodzielnie z folderu [%2].")
              .arg(plik, katalog.path())}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        OtwieraczTestowy opener(p.kod);
        OtwieraczPulpitu::Otworz(p.adres);
        EXPECT_EQ(opener.Otwarte(), p.otwarte);
        EXPECT_EQ(opener.Komunikaty(), p.komunikaty) << opener.Komunikaty().join(u'|').toStdString();
    }
}

// With the window layer's sign of work the call waits for the opener: its failure is told before the
// call returns, so it cannot come over the user's next window, and an opener that opened says nothing.
TEST(OtwieraczPulpitu, TheFailureOfAnOpenerWaitedForIsToldBeforeTheCallReturns)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("wydruk.doc"));
    const QUrl strona(QStringLiteral("https://example.invalid/pomoc.html"));
    const struct {
        const char *opis;
        std::optional<int> kod;
        QUrl adres;
        QString czekanie;
        QStringList komunikaty;
    } przypadki[] = {
        {"file opened", 0, QUrl::fromLocalFile(plik), QStringLiteral("Trwa otwieranie pliku…"), {}},
        {"no application for the file",
         3,
         QUrl::fromLocalFile(plik),
         QStringLiteral("Trwa otwieranie pliku…"),
         {OtwieraczPulpitu::ZapisanyNieOtwarty(plik, 3)}},
        {"the browser failed",
         4,
         strona,
         QStringLiteral("Trwa otwieranie strony…"),
         {OtwieraczPulpitu::NieOtwarto(strona, 4)}},
        {"no opener installed",
         std::nullopt,
         strona,
         QStringLiteral("Trwa otwieranie strony…"),
         {OtwieraczPulpitu::NieOtwarto(strona, std::nullopt)}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        OtwieraczTestowy opener(p.kod, false);
        QStringList komunikaty;
        const TestSupport::ZachowanaWartosc zglos(OtwieraczPulpitu::Zglos,
                                                  [&komunikaty](const QString &komunikat) { komunikaty << komunikat; });
        QStringList czekania;
        const TestSupport::ZachowanaWartosc oczekiwanie(
            OtwieraczPulpitu::Oczekiwanie, [&czekania](const QString &opis, const std::function<void()> &czekaj) {
                czekania << opis;
                czekaj();
            });
        if (p.adres.isLocalFile())
            OtwieraczPulpitu::OtworzZapisany(p.adres.toLocalFile());
        else
            OtwieraczPulpitu::Otworz(p.adres);
        EXPECT_EQ(czekania, QStringList{p.czekanie});
        EXPECT_EQ(komunikaty, p.komunikaty);
    }
}

// What the desktop's opener starts (a viewer, a browser) writes the user's files with the umask the
// user started Kardelo with, and a size limit may end it as any program of the user, whatever
// Kardelo set for itself at its start.
TEST(OtwieraczPulpitu, TheOpenerGetsTheUsersUmaskAndTheDefaultSigxfsz)
{
    QTemporaryDir katalog;
    const QString stan = katalog.filePath(QStringLiteral("stan"));
    ASSERT_TRUE(TestSupport::ZapiszProgramStanu(katalog.filePath(QStringLiteral("xdg-open")), stan));
    const TestSupport::ZmiennaSrodowiska path("PATH");
    path.Ustaw(QFile::encodeName(katalog.path()) + ':' + path.Poprzednia().value_or(QByteArray()));
    TestSupport::SprawdzStanPotomnego(stan, [&] {
        OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(katalog.filePath(QStringLiteral("wydruk.pdf"))));
        EXPECT_TRUE(OtwieraczPulpitu::Zaczekaj(TestSupport::kCzekanieMs));
    });
}

// A test's wait for an opener that does not end gives up at its bound instead of holding the test,
// and a later wait still sees the opener end.
TEST(OtwieraczPulpitu, TheWaitForTheOpenersIsBounded)
{
    QTemporaryDir katalog;
    const QByteArray kolejka = QFile::encodeName(katalog.filePath(QStringLiteral("dalej")));
    ASSERT_EQ(::mkfifo(kolejka.constData(), 0600), 0);
    const QString opener = katalog.filePath(QStringLiteral("xdg-open"));
    ASSERT_TRUE(TestSupport::writeAll(opener, "#!/bin/sh\nread wiersz < '" + kolejka + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const TestSupport::ZmiennaSrodowiska path("PATH", QFile::encodeName(katalog.path()));

    OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(katalog.filePath(QStringLiteral("wydruk.pdf"))));
    EXPECT_FALSE(OtwieraczPulpitu::Zaczekaj(0)) << "the opener waits on its line";
    // Opened for reading too, the queue takes the line before the opener opens it.
    const int zapis = ::open(kolejka.constData(), O_RDWR);
    ASSERT_GE(zapis, 0);
    EXPECT_EQ(::write(zapis, "\n", 1), 1);
    EXPECT_TRUE(OtwieraczPulpitu::Zaczekaj(TestSupport::kCzekanieMs));
    ::close(zapis);
}
