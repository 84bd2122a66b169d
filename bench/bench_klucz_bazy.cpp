// The practice database's key derivation, which the start waits for: the program's own PBKDF2 and
// OpenSSL's, at SQLCipher 3's iteration count, and a whole opening of the database both ways.
#include "data/DomyslneHasloBazy.h"
#include "data/KluczBazy.h"
#include "data/Polaczenie.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

namespace {

const QByteArray kHaslo = kDomyslneHasloBazy;
const QByteArray kSol = QByteArray::fromHex("00112233445566778899aabbccddeeff");
constexpr int kIteracje = 64000;

void BM_KluczWlasny(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KluczBazy::Pbkdf2Sha1(kHaslo, kSol, kIteracje, 32));
}
BENCHMARK(BM_KluczWlasny)->Unit(benchmark::kMillisecond);

void BM_KluczOpenSsl(benchmark::State &state)
{
    unsigned char klucz[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(kHaslo.constData(),
                               int(kHaslo.size()),
                               reinterpret_cast<const unsigned char *>(kSol.constData()),
                               int(kSol.size()),
                               kIteracje,
                               sizeof klucz,
                               klucz);
        benchmark::DoNotOptimize(klucz);
    }
}
BENCHMARK(BM_KluczOpenSsl)->Unit(benchmark::kMillisecond);

// Opening the template database: with the key worked out by the program (as the program opens it)
// and with the passphrase handed to the library.
void BM_OtwarcieBazy(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("recepty.rec"));
    if (!QFile::copy(QStringLiteral(KARDELO_BIN_DIR "/tempdb"), plik)) {
        state.SkipWithError("tempdb not built");
        return;
    }
    const bool przezBiblioteke = state.range(0) == 1;
    for (auto _ : state) {
        if (przezBiblioteke) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(plik.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_key(db, kHaslo.constData(), int(kHaslo.size()));
            benchmark::DoNotOptimize(sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr));
            sqlite3_close(db);
        } else {
            Polaczenie p;
            benchmark::DoNotOptimize(p.otworz(plik, QString::fromLatin1(kHaslo), false));
        }
    }
    state.SetLabel(przezBiblioteke ? "passphrase to SQLCipher" : "program's key");
}
BENCHMARK(BM_OtwarcieBazy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
