/*
 * Runs one SQLite statement through the handle of a Polaczenie and copies every result row into
 * memory as lists of QVariant, so later reads touch no database state. wykonaj clears the previous
 * result, prepares the text, checks the parameter count and a rolled-back transaction, binds the
 * values through zwiazWartosc, steps to the end and hands the result code to the connection's
 * poPoleceniu. The field readers work on the current row biezacy_, which next advances until eof.
 * Lookups by name go through the lower-cased kolumny_ map, and dates go in and out as the texts of
 * tekstDaty and tekstDatyCzasu.
 */
#include "data/Zapytanie.h"

#include "data/Polaczenie.h"

#include <sqlcipher/sqlite3.h>

Zapytanie::Zapytanie(const Polaczenie *polaczenie)
    : polaczenie_(polaczenie)
{}

Zapytanie::~Zapytanie() = default;

void Zapytanie::ustawPolaczenie(const Polaczenie *polaczenie)
{
    // The old result came from the previous connection, so it is cleared before the switch and no
    // rows from it stay readable under the new one.
    zamknij();
    polaczenie_ = polaczenie;
}

void Zapytanie::zamknij()
{
    nazwy_.clear();
    kolumny_.clear();
    wiersze_.clear();
    // Rewinding to 0 with no rows makes eof true, so a read loop over a cleared query runs no
    // pass.
    biezacy_ = 0;
}

// Binds one value to the 1-based parameter i by its Qt type and returns SQLite's code. An invalid
// or null variant binds NULL, and any type not listed goes in as its UTF-8 text.
static int zwiazWartosc(sqlite3_stmt *stmt, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // All integer kinds go in through one 64-bit bind.
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    // An invalid date binds NULL rather than an empty text, so it reads back as null.
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            return sqlite3_bind_null(stmt, i);
        {
            const QByteArray t = Zapytanie::tekstDaty(v.toDate()).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is destroyed
            // when this block ends.
            return sqlite3_bind_text(stmt, i, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid())
            return sqlite3_bind_null(stmt, i);
        {
            const QByteArray t = Zapytanie::tekstDatyCzasu(v.toDateTime()).toUtf8();
            return sqlite3_bind_text(stmt, i, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, i, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

// Reads column k of the current row by the value's stored storage class, not the declared column
// type. Integers come back as qlonglong, so a bool column reads as 0 or 1, and NULL gives an
// invalid QVariant.
static QVariant wartoscKolumny(sqlite3_stmt *stmt, int k)
{
    switch (sqlite3_column_type(stmt, k)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, k)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, k));
    case SQLITE_TEXT:
        // The byte count is passed so the text is not cut at an embedded zero.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, k)),
                                          sqlite3_column_bytes(stmt, k)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, k)), sqlite3_column_bytes(stmt, k)));
    default:
        return {};
    }
}

Rezultat<> Zapytanie::wykonaj(const QString &sql, const QVariantList &parametry, bool zwracaWiersze)
{
    // Clearing first means a failure, even one before preparing, leaves no rows from an earlier
    // statement.
    zamknij();
    if (!polaczenie_ || !polaczenie_->polaczona())
        return Rezultat<>::Blad(QStringLiteral("brak połączenia z bazą"));
    sqlite3 *db = polaczenie_->uchwyt();
    // przedPoleceniem here and poPoleceniu below bracket each statement that gets this far. The
    // early return for a missing connection calls neither.
    polaczenie_->przedPoleceniem();
    const QByteArray tekst = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, tekst.constData(), int(tekst.size()), &stmt, nullptr);
    if (rc == SQLITE_OK && !stmt)
        rc = SQLITE_MISUSE; // empty statement
    // A mismatch is caught before binding. For example, two "?" with three values gives
    // SQLITE_RANGE and the message below, instead of silently binding NULL to a parameter.
    if (rc == SQLITE_OK && sqlite3_bind_parameter_count(stmt) != parametry.size())
        rc = SQLITE_RANGE;
    // A statement that writes is refused while the connection reports its transaction rolled back,
    // and the reason given is the connection's own. Read-only statements still run.
    if (rc == SQLITE_OK && !sqlite3_stmt_readonly(stmt) && polaczenie_->transakcjaWycofana())
        rc = SQLITE_ABORT_ROLLBACK;
    // Binding stops at the first failing value, and its code goes on to poPoleceniu.
    for (int i = 0; rc == SQLITE_OK && i < parametry.size(); ++i)
        rc = zwiazWartosc(stmt, i + 1, parametry.at(i));
    if (rc == SQLITE_OK) {
        const int n = sqlite3_column_count(stmt);
        // Names are collected only when rows are wanted. With zwracaWiersze false the statement is
        // still stepped to its end, but nothing is kept.
        if (zwracaWiersze)
            for (int i = 0; i < n; ++i) {
                nazwy_ << QString::fromUtf8(sqlite3_column_name(stmt, i));
                // A later column with the same lower-cased name replaces the earlier one in the
                // map, so a lookup by name finds the later column.
                kolumny_.insert(nazwy_.last().toLower(), i);
            }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!zwracaWiersze)
                continue;
            QVariantList wiersz;
            wiersz.reserve(n);
            for (int i = 0; i < n; ++i)
                wiersz << wartoscKolumny(stmt, i);
            wiersze_ << wiersz;
        }
        // SQLITE_DONE is the normal end of stepping; turning it into OK lets poPoleceniu see a
        // success.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    Rezultat<> wynik;
    if (rc == SQLITE_RANGE)
        wynik = Rezultat<>::Blad(QStringLiteral("liczba parametrów nie zgadza się z zapytaniem"));
    else if (rc == SQLITE_ABORT_ROLLBACK)
        wynik = Rezultat<>::Blad(polaczenie_->powodWycofania());
    else
        wynik = polaczenie_->poPoleceniu(rc, rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db)));
    // Finalize runs on every path after preparing, including the failures above; sqlite3_finalize
    // does nothing with a null statement.
    sqlite3_finalize(stmt);
    // Rows read before a step failed are dropped, so a failure leaves the query empty.
    if (!wynik)
        zamknij();
    return wynik;
}

void Zapytanie::next()
{
    // At the end next does nothing, so biezacy_ never passes the row count.
    if (!eof())
        ++biezacy_;
}

QList<QVariantList> Zapytanie::zabierzWiersze()
{
    // Moving out leaves wiersze_ empty, and zamknij then clears the names and the position.
    QList<QVariantList> wiersze = std::move(wiersze_);
    zamknij();
    return wiersze;
}

int Zapytanie::liczbaKolumn() const
{
    return int(nazwy_.size());
}

QString Zapytanie::nazwaKolumny(int i) const
{
    return nazwy_.value(i);
}

int Zapytanie::kolumna(const QString &nazwa) const
{
    return kolumny_.value(nazwa.toLower(), -1);
}

const QVariant &Zapytanie::pole(const QString &nazwa) const
{
    // A static empty variant lets a reference be returned for an unknown column or a read past the
    // last row.
    static const QVariant brak;
    const int k = kolumna(nazwa);
    return (eof() || k < 0) ? brak : wiersze_.at(biezacy_).at(k);
}

bool Zapytanie::maPole(const QString &nazwa) const
{
    return kolumna(nazwa) >= 0;
}

bool Zapytanie::isNull(const QString &nazwa) const
{
    return pole(nazwa).isNull();
}

QVariant Zapytanie::wartosc(int k) const
{
    if (eof() || k < 0 || k >= liczbaKolumn())
        return {};
    return wiersze_.at(biezacy_).at(k);
}

QVariant Zapytanie::wartosc(const QString &nazwa) const
{
    return pole(nazwa);
}

QString Zapytanie::tekst(const QString &nazwa) const
{
    return pole(nazwa).toString();
}

int Zapytanie::liczba(const QString &nazwa, int gdyNull) const
{
    const QVariant &v = pole(nazwa);
    // gdyNull covers a stored NULL and also an unknown column or eof, because pole gives the
    // invalid variant in those cases.
    return v.isNull() ? gdyNull : v.toInt();
}

qint64 Zapytanie::liczba64(const QString &nazwa) const
{
    return pole(nazwa).toLongLong();
}

double Zapytanie::rzeczywista(const QString &nazwa) const
{
    return pole(nazwa).toDouble();
}

bool Zapytanie::logiczna(const QString &nazwa) const
{
    // Goes through liczba with 0 as the null value, so a NULL or unknown field reads as false.
    return liczba(nazwa) != 0;
}

QDate Zapytanie::data(const QString &nazwa) const
{
    // Only the first ten characters count, so a stored date-time text also reads as its date.
    return QDate::fromString(tekst(nazwa).left(10), Qt::ISODate);
}

QDateTime Zapytanie::dataCzas(const QString &nazwa) const
{
    const QString t = tekst(nazwa);
    // Ten characters or fewer are read as a date alone at midnight. A longer text must match the
    // pattern tekstDatyCzasu writes, or the result is invalid.
    if (t.size() <= 10)
        return QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 Zapytanie::ostatnieId() const
{
    // Gives -1 without an open connection. The value belongs to the connection, not to this query,
    // so any statement run on it in between changes it.
    return (polaczenie_ && polaczenie_->polaczona()) ? sqlite3_last_insert_rowid(polaczenie_->uchwyt()) : -1;
}

int Zapytanie::liczbaZmian() const
{
    return (polaczenie_ && polaczenie_->polaczona()) ? sqlite3_changes(polaczenie_->uchwyt()) : 0;
}

QString Zapytanie::tekstDaty(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

QString Zapytanie::tekstDatyCzasu(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
