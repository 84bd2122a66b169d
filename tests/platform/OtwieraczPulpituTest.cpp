#include "platform/OtwieraczPulpitu.h"

#include "support/OtwieraczTestowy.h"
#include "support/StanUruchomionego.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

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

// What the desktop's opener starts (a viewer, a browser) writes the user's files with the umask the
// user started Kardelo with, and a size limit may end it as any program of the user, whatever
// Kardelo set for itself at its start.
TEST(OtwieraczPulpitu, TheOpenerGetsTheUsersUmaskAndTheDefaultSigxfsz)
{
    QTemporaryDir katalog;
    const QString stan = katalog.filePath(QStringLiteral("stan"));
    ASSERT_TRUE(TestSupport::ZapiszProgramStanu(katalog.filePath(QStringLiteral("xdg-open")), stan));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(katalog.path()) + ':' + path);
    TestSupport::SprawdzStanPotomnego(stan, [&] {
        OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(katalog.filePath(QStringLiteral("wydruk.pdf"))));
        OtwieraczPulpitu::Zaczekaj();
    });
    qputenv("PATH", path);
}
