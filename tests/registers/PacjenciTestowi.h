#pragma once

#include "support/BazaTestowa.h"

#include <QDate>
#include <QString>

// Synthetic patients for the register tests.
namespace PacjenciTestowi {

// A PESEL of the date and sex digit with its check digit (months +20 for 20xx).
inline QString Pesel(const QDate &data, int seria, int cyfraPlci)
{
    int miesiac = data.month() + (data.year() >= 2000 ? 20 : 0);
    QString p = QStringLiteral("%1%2%3%4%5")
                    .arg(data.year() % 100, 2, 10, QLatin1Char('0'))
                    .arg(miesiac, 2, 10, QLatin1Char('0'))
                    .arg(data.day(), 2, 10, QLatin1Char('0'))
                    .arg(seria, 3, 10, QLatin1Char('0'))
                    .arg(cyfraPlci);
    static const int wagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += wagi[i] * p.at(i).digitValue();
    return p + QString::number((10 - suma % 10) % 10);
}

} // namespace PacjenciTestowi

// A fresh practice database with a helper that adds one patient and returns its idp.
class BazaPacjentowTestowa : public BazaTestowa
{
protected:
    int dodaj(const QString &nazwisko, const QString &imie, const QString &pesel = QString(),
              const QString &dataUr = QString())
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            Udany(q.wykonaj(QStringLiteral("insert into D_PACJENT (nazwisko, imie, pesel, data_ur, miejscowosc, "
                                           "oddzialNFZ, uprawnienia) values (?, ?, ?, ?, 'Łódź', '05 - Łodzki', 'X')"),
                            {nazwisko, imie, pesel, dataUr},
                            false)));
        return int(q.ostatnieId());
    }

    int liczbaPacjentow() { return jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(); }
};
