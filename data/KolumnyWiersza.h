#pragma once

#include "data/StanWiersza.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The columns a store of one table writes, each with its value, declared once: the INSERT, the
// UPDATE and the columns its guard compares (WierszTabeli) all come from this one list, so no
// column can be written without being compared.
class KolumnyWiersza
{
public:
    KolumnyWiersza &dodaj(const QString &kolumna, const QVariant &wartosc);

    const QVariantList &wartosci() const { return wartosci_; }
    // "insert into T (a, b, extra) values (?, ?, ?)": the extra columns' values follow wartosci().
    QString insert(const QString &tabela, const QStringList &dodatkowe = {}) const;
    // "update T set a = ?, b = ? where key = ?": the key's value follows wartosci().
    QString update(const QString &tabela, const QString &klucz) const;
    // The row id of the table as its guard reads it: these columns.
    WierszTabeli wiersz(const QString &tabela, const QString &klucz, const QVariant &id) const;

private:
    QStringList kolumny_;
    QVariantList wartosci_;
};
