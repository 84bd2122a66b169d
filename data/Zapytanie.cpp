#include "data/Zapytanie.h"

#include "data/Polaczenie.h"

#include <sqlcipher/sqlite3.h>

Zapytanie::Zapytanie(const Polaczenie *polaczenie)
    : polaczenie_(polaczenie)
{
}

Zapytanie::~Zapytanie()
{
    zamknij();
}

void Zapytanie::ustawPolaczenie(const Polaczenie *polaczenie)
{
    zamknij();
    polaczenie_ = polaczenie;
}

void Zapytanie::zamknij()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    kolumny_.clear();
    wiersz_ = false;
    bylWiersz_ = false;
}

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
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            return sqlite3_bind_null(stmt, i);
        {
            const QByteArray t = Zapytanie::tekstDaty(v.toDate()).toUtf8();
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

bool Zapytanie::wykonaj(const QString &sql, const QVariantList &parametry, bool zwracaWiersze)
{
    zamknij();
    blad_.clear();
    if (!polaczenie_ || !polaczenie_->polaczona()) {
        blad_ = QStringLiteral("brak połączenia z bazą");
        return false;
    }
    sqlite3 *db = polaczenie_->uchwyt();
    const QByteArray tekst = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, tekst.constData(), tekst.size(), &stmt_, nullptr);
    if (rc == SQLITE_OK && !stmt_)
        rc = SQLITE_MISUSE; // empty statement
    if (rc == SQLITE_OK && sqlite3_bind_parameter_count(stmt_) != parametry.size())
        rc = SQLITE_RANGE;
    for (int i = 0; rc == SQLITE_OK && i < parametry.size(); ++i)
        rc = zwiazWartosc(stmt_, i + 1, parametry.at(i));
    if (rc != SQLITE_OK) {
        blad_ = rc == SQLITE_RANGE ? QStringLiteral("liczba parametrów nie zgadza się z zapytaniem")
                                   : QString::fromUtf8(sqlite3_errmsg(db));
        zamknij();
        return false;
    }
    if (zwracaWiersze) {
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
            kolumny_.insert(QString::fromUtf8(sqlite3_column_name(stmt_, i)).toLower(), i);
    }
    if (!krok())
        return false;
    bylWiersz_ = wiersz_;
    if (!zwracaWiersze) {
        // Statements without rows are run to the end at once.
        while (wiersz_)
            if (!krok())
                return false;
        zamknij();
    }
    return true;
}

bool Zapytanie::krok()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        wiersz_ = true;
        return true;
    }
    wiersz_ = false;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_); // releases the read lock at the end of the rows
        return true;
    }
    blad_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    zamknij();
    return false;
}

void Zapytanie::next()
{
    if (wiersz_)
        krok();
}

int Zapytanie::liczbaKolumn() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Zapytanie::nazwaKolumny(int i) const
{
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, i)) : QString();
}

int Zapytanie::kolumna(const QString &nazwa) const
{
    return kolumny_.value(nazwa.toLower(), -1);
}

bool Zapytanie::maPole(const QString &nazwa) const
{
    return kolumna(nazwa) >= 0;
}

bool Zapytanie::isNull(const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    return !wiersz_ || k < 0 || sqlite3_column_type(stmt_, k) == SQLITE_NULL;
}

QVariant Zapytanie::wartosc(int k) const
{
    if (!wiersz_ || k < 0 || k >= liczbaKolumn())
        return {};
    switch (sqlite3_column_type(stmt_, k)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, k)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, k));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, k)),
                                          sqlite3_column_bytes(stmt_, k)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, k)),
                                   sqlite3_column_bytes(stmt_, k)));
    default:
        return {};
    }
}

QVariant Zapytanie::wartosc(const QString &nazwa) const
{
    return wartosc(kolumna(nazwa));
}

QString Zapytanie::tekst(const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    if (!wiersz_ || k < 0 || sqlite3_column_type(stmt_, k) == SQLITE_NULL)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, k)),
                             sqlite3_column_bytes(stmt_, k));
}

int Zapytanie::liczba(const QString &nazwa, int gdyNull) const
{
    const int k = kolumna(nazwa);
    if (!wiersz_ || k < 0 || sqlite3_column_type(stmt_, k) == SQLITE_NULL)
        return gdyNull;
    return sqlite3_column_int(stmt_, k);
}

qint64 Zapytanie::liczba64(const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    return (!wiersz_ || k < 0) ? 0 : sqlite3_column_int64(stmt_, k);
}

double Zapytanie::rzeczywista(const QString &nazwa) const
{
    const int k = kolumna(nazwa);
    return (!wiersz_ || k < 0) ? 0.0 : sqlite3_column_double(stmt_, k);
}

bool Zapytanie::logiczna(const QString &nazwa) const
{
    return liczba(nazwa) != 0;
}

QDate Zapytanie::data(const QString &nazwa) const
{
    return QDate::fromString(tekst(nazwa).left(10), Qt::ISODate);
}

QDateTime Zapytanie::dataCzas(const QString &nazwa) const
{
    const QString t = tekst(nazwa);
    if (t.size() <= 10)
        return QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 Zapytanie::ostatnieId() const
{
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
