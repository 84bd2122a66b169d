#pragma once

#include <QByteArray>
#include <QString>

// Bytes of a small SQLite drug base (no key) holding one empty table with the given name.
QByteArray BazaLekowTestowa(const QString &tabela);
