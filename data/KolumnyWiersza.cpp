/*
 * Keeps column names and values in two parallel lists in the order dodaj was called, and builds
 * statements from the names alone, so the values must be bound in that same order.
 */
#include "data/KolumnyWiersza.h"

KolumnyWiersza &KolumnyWiersza::dodaj(const QString &kolumna, const QVariant &wartosc)
{
    kolumny_ << kolumna;
    wartosci_ << wartosc;
    return *this;
}

QString KolumnyWiersza::insert(const QString &tabela, const QStringList &dodatkowe) const
{
    const QStringList nazwy = kolumny_ + dodatkowe;
    QStringList znaki;
    // One "?" per name, extras included: for a, b and the extra kod this gives "insert into T (a,
    // b, kod) values (?, ?, ?)".
    for (qsizetype i = 0; i < nazwy.size(); ++i)
        znaki << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(tabela, nazwy.join(QStringLiteral(", ")), znaki.join(QStringLiteral(", ")));
}

QString KolumnyWiersza::update(const QString &tabela, const QString &klucz) const
{
    QStringList przypisania;
    for (const QString &k : kolumny_)
        przypisania << k + QStringLiteral(" = ?");
    // The key's "?" comes last, after every set column.
    return QStringLiteral("update %1 set %2 where %3 = ?").arg(tabela, przypisania.join(QStringLiteral(", ")), klucz);
}

WierszTabeli KolumnyWiersza::wiersz(const QString &tabela, const QString &klucz, const QVariant &id) const
{
    // The guard compares only the dodaj columns, not the extras given to insert.
    return {tabela, klucz, id, kolumny_};
}
