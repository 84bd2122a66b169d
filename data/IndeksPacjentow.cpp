/*
 * Keeps an in-memory copy of patient ids and surnames. The surname bytes of all rows are packed
 * into one buffer, and each row holds an offset and a length into it. aktualizuj rereads the table
 * only when this connection's change count or the file's data_version has moved since the last
 * read. szukaj then scans the rows with a LIKE matcher from a position the caller holds.
 */
#include "data/IndeksPacjentow.h"

#include "data/KomunikatBazy.h"
#include "data/Polaczenie.h"
#include "data/WzorzecLike.h"

#include <sqlcipher/sqlite3.h>

namespace {

// Changes made by other connections to the file; -1 when it cannot be read.
qint64 wersjaPliku(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    qint64 wersja = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        wersja = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return wersja;
}

} // namespace

void IndeksPacjentow::wyczysc()
{
    pozycje_.clear();
    tekst_.clear();
    wczytany_ = false;
}

Rezultat<> IndeksPacjentow::aktualizuj(const Polaczenie &baza)
{
    sqlite3 *db = baza.uchwyt();
    if (!db)
        return Rezultat<>::Blad(QStringLiteral("Brak połączenia z bazą danych."));
    // This connection's own writes and other programs' writes both make the copy stale.
    const qint64 zmiany = sqlite3_total_changes(db);
    const qint64 wersja = wersjaPliku(db);
    // A data_version that cannot be read (-1) always forces a full reread.
    if (wczytany_ && wersja >= 0 && zmiany == zmianyWlasne_ && wersja == wersjaPliku_)
        return {};
    wyczysc();
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "select idp, nazwisko from D_PACJENT "
                                "order by nazwisko collate PL, imie collate PL, idp",
                                -1, &st, nullptr);
    // Appends the column's UTF-8 bytes to tekst_ and records where they start; a NULL leaves the
    // default length -1.
    const auto pole = [&](int kolumna) {
        Pole p;
        if (sqlite3_column_type(st, kolumna) == SQLITE_NULL)
            return p;
        const auto *znaki = reinterpret_cast<const char *>(sqlite3_column_text(st, kolumna));
        p.od = static_cast<quint32>(tekst_.size());
        p.dlugosc = sqlite3_column_bytes(st, kolumna);
        tekst_.append(znaki, p.dlugosc);
        return p;
    };
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        Pozycja poz;
        poz.idp = sqlite3_column_int64(st, 0);
        poz.nazwisko = pole(1);
        pozycje_.push_back(poz);
        // Reset so that the loop condition steps again. The loop leaves with SQLITE_DONE at the
        // end, or with an error code, a failed prepare included.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        const QString powod = PowodBazy(rc, QString::fromUtf8(sqlite3_errmsg(db)));
        // A partial list is dropped and wczytany_ stays false, so the next call reads again.
        wyczysc();
        return Rezultat<>::Blad(powod);
    }
    wczytany_ = true;
    ++wersja_;
    zmianyWlasne_ = zmiany;
    wersjaPliku_ = wersja;
    return {};
}

bool IndeksPacjentow::pasuje(const QByteArray &wzorzec, const Pole &pole) const
{
    // An empty pattern matches every row, NULL surnames included.
    if (wzorzec.isEmpty())
        return true;
    if (pole.dlugosc < 0)
        return false;
    return WzorzecLike::pasuje(wzorzec.constData(), std::size_t(wzorzec.size()), tekst_.constData() + pole.od,
                               std::size_t(pole.dlugosc));
}

QList<qint64> IndeksPacjentow::szukaj(const QByteArray &wzorzecNazwiska, qsizetype &od, int ile) const
{
    QList<qint64> idp;
    const auto koniec = static_cast<qsizetype>(pozycje_.size());
    // Example: ile 2, matches at rows 1, 4 and 7, od 0: returns the idp of rows 1 and 4 and leaves
    // od at 5.
    for (; od < koniec && idp.size() < ile; ++od) {
        const Pozycja &p = pozycje_[std::size_t(od)];
        if (pasuje(wzorzecNazwiska, p.nazwisko))
            idp << p.idp;
    }
    return idp;
}
