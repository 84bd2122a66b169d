/*
 * Runs the built sender program end to end against a local server that answers the package-save
 * call from a fixture file. The first test builds a request through WymianaZNadawca from a test
 * patient and profile, saves it, starts the sender, reads its result, and checks two things: the
 * run's files are cleaned up, and the key password reaches neither the saved request nor the
 * envelope the server got. The second test swaps the fixture's package key for a 9000-character
 * one and caps file size, so the sender cannot write its result. The composed error message and
 * WynikZBledow must then still carry the key and access code. The steps run in a fixed order:
 * request start, patient data, drug, save, then sender.
 */
#include "edocs/WymianaZNadawca.h"

#include "common/Cp1250.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "edocs/NadawcaTestowy.h"
#include "edocs/PlikiPrzebiegu.h"
#include "support/FakeP1Serwer.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/TestowePki.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace NadawcaTestowy;

TEST(WymianaZVesperinem, RealSenderSendsThePackageToTheFakeP1AndTheResultReadsOk)
{
    QTemporaryDir dokumenty;
    // The test stops at once if the built sender cannot be set up in the temporary folder, which
    // lives until the test ends.
    ASSERT_TRUE(TestSupport::UstawFolderZbudowanegoNadawcy(dokumenty.path()));
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // The server gets one route, keyed by the service path and the call name joined by a bar,
    // whose answer is the fixture file; zakoncz and meta below read back what this server
    // recorded.
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"),
                           TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml"))}},
                         1,
                         true});
    ASSERT_TRUE(serwer.dziala());
    // Not read again; it is kept in scope so it holds for the whole test, while the sender runs.
    KonfiguracjaNadawcy konfiguracja(serwer.host());

    _ReceptaWystawcaInfo profil;
    profil.ids = 1;
    profil.ereceptadane = profilTestowy();
    WymianaZNadawca wymiana(pacjent(), profil, gKonfiguracja.Foldery);
    NameValueList zapytanie = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    QString komunikat;
    // On failure the collected messages are shown joined by bars.
    ASSERT_TRUE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) << komunikaty.join(u'|').toStdString();
    ASSERT_TRUE(WymianaZNadawca::SprawdzProfil(zapytanie, true, &komunikat)) << komunikat.toStdString();
    dodajLek(zapytanie);
    const Rezultat<QString> zapisane = wymiana.ZapiszZapytanie(zapytanie);
    ASSERT_TRUE(Udany(zapisane));
    const QString sciezka = *zapisane;
    // The saved request file must not contain the key password in its UTF-8 form.
    EXPECT_FALSE(TestSupport::readAll(sciezka).contains(TestowePki::haslo().toUtf8()));

    ASSERT_TRUE(Udany(wymiana.UruchomNadawce(sciezka)));
    // The result is read from the request's own path once the sender has finished.
    const Rezultat<WymianaZNadawca::Wynik> wynik = WymianaZNadawca::CzytajWynik(sciezka);
    ASSERT_TRUE(Udany(wynik));
    EXPECT_EQ(wynik->Status, QStringLiteral("OK")) << wynik->StatusInfo.toStdString() << wynik->Opis.toStdString();
    EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
    // After cleanup the request folder holds no files, hidden ones included.
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::Hidden),
              QStringList());

    // zakoncz gives the number of requests the server handled; exactly one means the package went
    // out once.
    ASSERT_EQ(serwer.zakoncz(), 1);
    // The first request's record must show its "verify" entry as OK.
    EXPECT_EQ(serwer.meta(1).value(QStringLiteral("verify")).toString(), QStringLiteral("OK"));
    // The envelope the server received must not contain the key password either.
    EXPECT_FALSE(serwer.koperta(1).contains(TestowePki::haslo().toUtf8()));
}

// The platform takes the package, but the sender cannot write a result that holds its 9000-character key
// (each of its files may take only 8 KiB): Kardelo's missing-answer message names the key and access code.
TEST(WymianaZVesperinem, KeysOfAnAcceptedSendWhoseResultCannotBeWrittenAreShown)
{
    QTemporaryDir dokumenty;
    ASSERT_TRUE(TestSupport::UstawFolderZbudowanegoNadawcy(dokumenty.path()));
    ASSERT_FALSE(TestowePki::folder().isEmpty());
    // 9000 characters exceed the 8192-byte limit set below, so a result file holding this key
    // cannot be written.
    const QString klucz(9000, QLatin1Char('K'));
    QByteArray odpowiedz =
        TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/zapis_ok.xml")));
    // Every occurrence of the fixture's key text is replaced, encoded as Latin-1.
    odpowiedz.replace("KLUCZPAKIETU123", klucz.toLatin1());
    const QString plikOdpowiedzi = dokumenty.filePath(QStringLiteral("odpowiedz.xml"));
    ASSERT_TRUE(TestSupport::writeAll(plikOdpowiedzi, odpowiedz));
    FakeP1Serwer serwer({{{QStringLiteral("/services/ObslugaReceptyWS|urn:zapisPakietuRecept"), plikOdpowiedzi}}});
    ASSERT_TRUE(serwer.dziala());
    KonfiguracjaNadawcy konfiguracja(serwer.host());

    _ReceptaWystawcaInfo profil;
    profil.ids = 1;
    profil.ereceptadane = profilTestowy();
    WymianaZNadawca wymiana(pacjent(), profil, gKonfiguracja.Foldery);
    NameValueList zapytanie = wymiana.PoczatekZapytania();
    QStringList komunikaty;
    ASSERT_TRUE(wymiana.DodajDanePacjenta(zapytanie, &komunikaty)) << komunikaty.join(u'|').toStdString();
    dodajLek(zapytanie);
    QString sciezka;
    QString komunikat;
    {
        // The started sender inherits the limit.
        TestSupport::LimitRozmiaruPlikow limit(8192);
        // Wymien runs the whole exchange and fills sciezka with the request path, which the
        // cleanup at the end needs.
        const Rezultat<WymianaZNadawca::Wynik> wynik = wymiana.Wymien(zapytanie, &sciezka);
        EXPECT_FALSE(wynik);
        komunikat = wynik.blad();
    }
    // The sender's own reason stands under the message, as the one composer puts every reason.
    const QString naglowek = WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + WymianaZNadawca::kMogloPrzyjac;
    ASSERT_TRUE(komunikat.startsWith(naglowek)) << komunikat.left(300).toStdString();
    // ZPowodem(naglowek, "-") is the composed message with a one-character reason, so its size
    // minus one is where a reason begins; everything from there on is taken as the sender's own
    // reasons.
    const QString bledy = komunikat.mid(ZPowodem(naglowek, QStringLiteral("-")).size() - 1);
    // Rebuilding the message from the header and those reasons must give it back unchanged, so no
    // other text sits between them.
    EXPECT_EQ(komunikat, ZPowodem(naglowek, bledy)) << komunikat.left(300).toStdString();
    EXPECT_TRUE(komunikat.endsWith(QStringLiteral("Klucz: %1, kod dostępu: 4321, klucze recept: 1=KLUCZ-1").arg(klucz)))
        << komunikat.left(300).toStdString();
    EXPECT_FALSE(komunikat.contains(TestowePki::haslo()));
    // WynikZBledow holds the keys recovered from the error output even though no result file was
    // written.
    ASSERT_TRUE(wymiana.WynikZBledow());
    EXPECT_EQ(wymiana.WynikZBledow()->KluczPakietuRecept, klucz);
    EXPECT_EQ(wymiana.WynikZBledow()->KodPakietuRecept, QStringLiteral("4321"));
    EXPECT_EQ(serwer.zakoncz(), 1);
    EXPECT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(sciezka)));
}

} // namespace
