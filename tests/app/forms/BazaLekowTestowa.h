#pragma once

#include <QByteArray>
#include <QString>

// Bytes of a small SQLite file (no key) made by the given statements.
QByteArray BazaSqlite(const QByteArray &sql);

// Bytes of a small drug base (no key): the table "rejestrlekow" or "A1" with the columns the drug
// search reads and one row.
QByteArray BazaLekowTestowa(const QString &tabela);
