#include "data/Polaczenie.h"

#include "common/ZPowodem.h"
#include "data/KluczBazy.h"
#include "data/KomunikatBazy.h"
#include "data/PolskieSortowanie.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace {
// Another program may hold the file for a moment (a prescription being saved).
constexpr int kCzekanieNaBlokadeMs = 10000;
// The longest step of the wait, so the one told of it hears again soon.
constexpr int kKrokCzekaniaMs = 50;
} // namespace

Polaczenie::Polaczenie()
    : czekanieMs_(kCzekanieNaBlokadeMs)
{}

Polaczenie::~Polaczenie()
{
    zamknij();
}

Rezultat<> Polaczenie::otworz(const QString &plik, const QString &klucz, bool tylkoOdczyt)
{
    zamknij();
    Rezultat<> wynik = otworzPlik(plik, klucz, tylkoOdczyt);
    bladOtwarcia_ = wynik.blad();
    return wynik;
}

Rezultat<> Polaczenie::otworzPlik(const QString &plik, const QString &klucz, bool tylkoOdczyt)
{
    if (!QFileInfo(plik).isFile())
        return Rezultat<>::Blad(QStringLiteral("Brak pliku: ") + plik);
    // A key worked out here opens the file at once; anything it does not open gets the library's
    // own derivation, so messages and results stay those of the passphrase. A first attempt that
    // failed for another reason than the second adds its own under it.
    Rezultat<> surowym;
    if (!klucz.isEmpty()) {
        const Rezultat<std::optional<QByteArray>> surowy = KluczBazy::Surowy(plik, klucz);
        if (!surowy)
            return Rezultat<>::Blad(surowy.blad());
        if (*surowy) {
            surowym = otworzZKluczem(plik, **surowy, tylkoOdczyt);
            if (surowym)
                return {};
        }
    }
    Rezultat<> haslem = otworzZKluczem(plik, klucz.toUtf8(), tylkoOdczyt);
    if (haslem || surowym || surowym.blad() == haslem.blad())
        return haslem;
    return Rezultat<>::Blad(ZPowodem(haslem.blad(), surowym.blad()));
}

Rezultat<> Polaczenie::otworzZKluczem(const QString &plik, const QByteArray &klucz, bool tylkoOdczyt)
{
    const QByteArray sciezka = plik.toUtf8();
    // Each connection is used by one thread at a time: the UI thread, or the worker that opens the
    // practice database at start before handing it over.
    const int flagi = (tylkoOdczyt ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(sciezka.constData(), &db, flagi, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_busy_handler(db, &Polaczenie::czekaj, this);
    if (rc == SQLITE_OK && !klucz.isEmpty())
        rc = sqlite3_key(db, klucz.constData(), klucz.size());
    db_ = db;
    Rezultat<> wynik = rc == SQLITE_OK
                           ? przygotuj(plik, tylkoOdczyt)
                           : Rezultat<>::Blad(PowodBazy(
                               rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc))));
    if (!wynik) {
        sqlite3_close_v2(db);
        db_ = nullptr;
        return wynik;
    }
    plik_ = plik;
    return {};
}

Rezultat<> Polaczenie::przygotuj(const QString &plik, bool tylkoOdczyt)
{
    // The first read decides whether the key fits and the file is a database at all.
    if (Rezultat<> odczyt = wykonajTekst("select count(*) from sqlite_master"); !odczyt)
        return odczyt;
    // SQLite quietly falls back to reading when the file cannot be written; the practice
    // database must be writable or not opened at all.
    if (!tylkoOdczyt && sqlite3_db_readonly(db_, "main") == 1)
        return Rezultat<>::Blad(QStringLiteral("Plik jest tylko do odczytu: ") + plik);
    // Sorting a register in memory spares writing (and encrypting) temporary files.
    for (const char *pragma : {"PRAGMA foreign_keys=ON", "PRAGMA temp_store=MEMORY", "PRAGMA cache_size=-32000"})
        if (Rezultat<> ustawienie = wykonajTekst(pragma); !ustawienie)
            return ustawienie;
    if (const int rc = PolskieSortowanie::zarejestruj(db_); rc != SQLITE_OK)
        return Rezultat<>::Blad(PowodBazy(rc, QString::fromUtf8(sqlite3_errmsg(db_))));
    return {};
}

void Polaczenie::zamknij()
{
    if (db_) {
        // Queries still holding statements keep the handle alive until they finalise them.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    plik_.clear();
    bladOtwarcia_.clear();
    ustawTransakcje(0);
}

void Polaczenie::przejmij(Polaczenie &inna)
{
    zamknij();
    std::swap(db_, inna.db_);
    std::swap(plik_, inna.plik_);
    std::swap(bladOtwarcia_, inna.bladOtwarcia_);
    std::swap(transakcje_, inna.transakcje_);
    std::swap(czekanieMs_, inna.czekanieMs_);
    std::swap(powodWycofania_, inna.powodWycofania_);
    // The busy handler is told of its connection object.
    if (db_)
        sqlite3_busy_handler(db_, &Polaczenie::czekaj, this);
}

bool Polaczenie::tylkoOdczyt() const
{
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

Rezultat<> Polaczenie::wykonajTekst(const char *sql)
{
    if (!db_)
        return Rezultat<>::Blad(QStringLiteral("brak połączenia z bazą"));
    przedPoleceniem();
    char *komunikat = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &komunikat);
    const QString tekst = rc == SQLITE_OK ? QString() : QString::fromUtf8(komunikat ? komunikat : sqlite3_errmsg(db_));
    sqlite3_free(komunikat);
    return poPoleceniu(rc, tekst);
}

void Polaczenie::przedPoleceniem() const
{
    zrezygnowano_ = false;
    wTransakcjiPrzed_ = db_ && sqlite3_get_autocommit(db_) == 0;
}

Rezultat<> Polaczenie::poPoleceniu(int rc, const QString &tekst) const
{
    QString tekstBiblioteki = tekst;
    if (rc == SQLITE_OK && zrezygnowano_) {
        rc = SQLITE_BUSY;
        tekstBiblioteki = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (rc == SQLITE_OK)
        return {};
    const QString powod = PowodBazy(rc, tekstBiblioteki, sqlite3_system_errno(db_));
    // Only a statement run in the live transaction can be what ended it (not a rollback after it).
    if (transakcje_ > 0 && wTransakcjiPrzed_ && powodWycofania_.isEmpty()
        && (KonczyTransakcje(rc) || sqlite3_get_autocommit(db_) != 0))
        powodWycofania_ = powod;
    return Rezultat<>::Blad(powod);
}

int Polaczenie::czekaj(void *dane, int proba)
{
    auto *polaczenie = static_cast<Polaczenie *>(dane);
    if (proba == 0)
        polaczenie->czekanie_.start();
    if (polaczenie->przyCzekaniu_)
        polaczenie->przyCzekaniu_();
    const qint64 pozostalo = polaczenie->czekanieMs_ - polaczenie->czekanie_.elapsed();
    // A statement that gave up once does not wait again: it fails as a whole.
    if (polaczenie->zrezygnowano_ || pozostalo <= 0) {
        polaczenie->zrezygnowano_ = true;
        return 0;
    }
    sqlite3_sleep(int(qMin<qint64>(pozostalo, qMin(kKrokCzekaniaMs, 1 + proba * 5))));
    return 1;
}

void Polaczenie::ustawTransakcje(int liczba)
{
    transakcje_ = liczba;
    if (transakcje_ == 0)
        powodWycofania_.clear();
}

bool Polaczenie::transakcjaWycofana() const
{
    return transakcje_ > 0 && (sqlite3_get_autocommit(db_) != 0 || !powodWycofania_.isEmpty());
}

QString Polaczenie::powodWycofania() const
{
    return powodWycofania_.isEmpty() ? kTransakcjaWycofana() : powodWycofania_;
}

QString Polaczenie::kTransakcjaWycofana()
{
    return QStringLiteral("transakcja, której częścią jest zapis, została wycofana przez bazę danych");
}
