/*
 * Tests how the encrypted database is opened. The key derivation is checked against OpenSSL.
 * Reading the raw key from a file's header is tested for files that are too short or unreadable,
 * and for a raw key that opens what the passphrase opens. An opening started ahead is taken only
 * by a matching file and key, and only once. A failed opening's reason is kept on the connection
 * until the next opening or an explicit close.
 */
#include "data/DomyslneHasloBazy.h"
#include "data/KluczBazy.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/Polaczenie.h"
#include "support/BazaTestowa.h"

#include <QDir>

#include <sqlcipher/sqlite3.h>

#include <openssl/evp.h>

namespace {

// Reference PBKDF2-HMAC-SHA1 from OpenSSL, used to check KluczBazy::Pbkdf2Sha1 byte for byte.
QByteArray pbkdf2OpenSsl(const QByteArray &haslo, const QByteArray &sol, int iteracje, int dlugosc)
{
    QByteArray wynik(dlugosc, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(haslo.constData(),
                           int(haslo.size()),
                           reinterpret_cast<const unsigned char *>(sol.constData()),
                           int(sol.size()),
                           iteracje,
                           dlugosc,
                           reinterpret_cast<unsigned char *>(wynik.data()));
    return wynik;
}

class OtwarcieBazyTest : public BazaTestowa
{
protected:
    // Set in the constructor, which gtest runs before SetUp, so the base fixture's setup already
    // sees it. The tests here open the file themselves.
    OtwarcieBazyTest() { polaczOdRazu = false; }
};

} // namespace

TEST(KluczBazyTest, DerivationMatchesOpenSsl)
{
    struct Przypadek {
        QByteArray haslo;
        QByteArray sol;
        int iteracje;
        int dlugosc;
    };
    const QByteArray dlugie(100, 'k'); // longer than a SHA-1 block: hashed first
    // Cases cover one and many iterations, output longer than one hash block, an empty password, a
    // password longer than a block, and non-ASCII password bytes.
    const Przypadek przypadki[] = {
        {"password", "salt", 1, 20},
        {"password", "salt", 2, 20},
        {"password", "salt", 4096, 25}, // two output blocks, the second cut short
        {kDomyslneHasloBazy, QByteArray::fromHex("00112233445566778899aabbccddeeff"), 64000, 32},
        {QByteArray(), "sol", 3, 32},
        {dlugie, "sol", 10, 32},
        {"zażółć", QByteArray(16, '\xff'), 7, 40},
    };
    for (const Przypadek &p : przypadki) {
        EXPECT_EQ(KluczBazy::Pbkdf2Sha1(p.haslo, p.sol, p.iteracje, p.dlugosc).toHex(),
                  pbkdf2OpenSsl(p.haslo, p.sol, p.iteracje, p.dlugosc).toHex())
            << p.haslo.constData() << " " << p.iteracje;
    }
    // One fixed expected value as well, so the check does not rest only on agreement with OpenSSL.
    EXPECT_EQ(KluczBazy::Pbkdf2Sha1("password", "salt", 1, 20).toHex(), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
}

// A file too short to hold a salt leaves the key to the library; a file that cannot be read is a
// failure with the system's reason, never a key worked out from nothing.
TEST_F(OtwarcieBazyTest, RawKeyOfAShortFileIsLeftToTheLibraryAndAnUnreadableOneIsTold)
{
    const QString krotki = katalog.filePath(QStringLiteral("krotki.rec"));
    ASSERT_TRUE(TestSupport::writeAll(krotki, "SQLite"));
    // A six-byte file has no room for a salt, so no raw key is produced and nullopt is returned
    // without error.
    EXPECT_EQ(WartoscRezultatu(KluczBazy::Surowy(krotki, QStringLiteral("klucz"))), std::nullopt);

    const QString folder = katalog.filePath(QStringLiteral("folder.rec"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const Rezultat<std::optional<QByteArray>> klucz = KluczBazy::Surowy(folder, QStringLiteral("klucz"));
    ASSERT_FALSE(klucz);
    // A directory cannot be read as a file, and the error carries the path and the system's
    // reason.
    EXPECT_EQ(klucz.blad(), QStringLiteral("Nie można odczytać pliku %1: Jest katalogiem").arg(folder));
}

TEST_F(OtwarcieBazyTest, RawKeyOpensWhatThePassphraseOpensAndAWrongOneFailsAsBefore)
{
    const std::optional<QByteArray> klucz =
        WartoscRezultatu(KluczBazy::Surowy(plik, TDataModuleFak::DomyslneHasloBazy()));
    ASSERT_TRUE(klucz.has_value()) << "the installed SQLCipher is not of the expected generation";
    const QByteArray surowy = *klucz;

    // The raw key alone opens the file: the derivation is the library's.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(plik.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Opening straight through SQLCipher with the raw key and running a query proves the derived
    // key is the one the library itself would derive.
    ASSERT_EQ(sqlite3_key(db, surowy.constData(), int(surowy.size())), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Polaczenie p;
    EXPECT_TRUE(Udany(p.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    p.zamknij();

    // The checksum taken before the failed attempt shows a wrong key leaves the file byte-for-byte
    // unchanged.
    const QByteArray przed = sumaKontrolna(plik);
    const Rezultat<> zlymHaslem = p.otworz(plik, QStringLiteral("inne hasło"), false);
    EXPECT_FALSE(zlymHaslem);
    EXPECT_EQ(
        zlymHaslem.blad(),
        QStringLiteral(
            "plik nie jest bazą danych programu albo klucz bazy jest błędny (file is encrypted or is not a database)"));
    EXPECT_FALSE(p.polaczona());
    EXPECT_EQ(sumaKontrolna(plik), przed);
}

TEST_F(OtwarcieBazyTest, OpeningAheadIsTakenOnlyForTheSameFileAndKeyAndOnlyOnce)
{
    const QString klucz = TDataModuleFak::DomyslneHasloBazy();
    const QString inny = katalog.filePath(QStringLiteral("inny.rec"));
    ASSERT_TRUE(QFile::copy(plik, inny));

    Polaczenie cel;
    OtwarcieZWyprzedzeniem::Zacznij(plik, klucz);
    // A request for a different file gets nothing, and it also uses the opening up, so the next
    // request for the right file gets nothing either.
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(inny, klucz, cel));
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(plik, klucz, cel)) << "an opening is used up by its first taker";
    EXPECT_FALSE(cel.polaczona());

    OtwarcieZWyprzedzeniem::Zacznij(plik, QStringLiteral("złe hasło"));
    // An opening started with a wrong key is never handed over.
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(plik, QStringLiteral("złe hasło"), cel));

    const QString brak = katalog.filePath(QStringLiteral("brak.rec"));
    OtwarcieZWyprzedzeniem::Zacznij(brak, klucz);
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(brak, klucz, cel));
    // Starting an opening for a missing file gives nothing to take and does not create the file.
    EXPECT_FALSE(QFile::exists(brak));

    // The data module takes the opening over and finishes it as its own.
    OtwarcieZWyprzedzeniem::Zacznij(plik, klucz);
    // PolaczBaze takes over the opening started just above. It leaves nothing behind, so the
    // Odbierz after it returns false.
    ASSERT_TRUE(Udany(modul->PolaczBaze(plik, klucz)));
    EXPECT_EQ(modul->ADOBaza.plik(), plik);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_SWIAD")), QVariant(0));
    EXPECT_FALSE(OtwarcieZWyprzedzeniem::Odbierz(plik, klucz, cel));
}

// A connection left closed by a failed opening keeps why, for whoever finds it closed later; a
// successful opening or a close on purpose has nothing to tell.
TEST_F(OtwarcieBazyTest, FailedOpeningKeepsItsReasonUntilTheNextOpeningOrClose)
{
    const QString klucz = TDataModuleFak::DomyslneHasloBazy();
    const QString brak = katalog.filePath(QStringLiteral("brak.rec"));
    Polaczenie p;
    EXPECT_TRUE(p.bladOtwarcia().isEmpty());
    const Rezultat<> nieudane = p.otworz(brak, klucz, false);
    ASSERT_FALSE(nieudane);
    // The kept reason is the same text the failed call returned.
    EXPECT_EQ(p.bladOtwarcia(), nieudane.blad());
    EXPECT_EQ(p.bladOtwarcia(), QStringLiteral("Brak pliku: ") + brak);

    ASSERT_TRUE(Udany(p.otworz(plik, klucz, false)));
    // A successful opening clears the reason left by the failed one.
    EXPECT_TRUE(p.bladOtwarcia().isEmpty());

    EXPECT_FALSE(p.otworz(plik, QStringLiteral("inne hasło"), false));
    EXPECT_EQ(
        p.bladOtwarcia(),
        QStringLiteral(
            "plik nie jest bazą danych programu albo klucz bazy jest błędny (file is encrypted or is not a database)"));
    // Closing on purpose clears the reason too, so a later check finds nothing to report.
    p.zamknij();
    EXPECT_TRUE(p.bladOtwarcia().isEmpty());
}
