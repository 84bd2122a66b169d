#pragma once

#include "data/Konfiguracja.h"

#include <QDate>
#include <QString>

// Names and addresses of the current period's drug bases on the maker's server.
class AdresyBazLekow
{
public:
    static QString OpisBaz() { return QStringLiteral("Baza leków refundowanych i Rejestr leków."); }

    // Names of the period's files on the server: "Refundacja_<Y>_<MM>_<N>.mdb" and
    // "RejestrLekowER_<Y>_<MM>_<N>.mdb", the period starting in the odd month of dzien and
    // N = (Y + M - 2000) * M.
    static QString NazwaNaSerwerzeRefundacji(const QDate &dzien);
    static QString NazwaNaSerwerzeRejestru(const QDate &dzien);
    // Full download addresses on the maker's server of aktualizacja ("/opisy/pliki/Leki/<name>").
    static QString AdresRefundacji(const Konfiguracja::SekcjaAktualizacja &aktualizacja, const QDate &dzien);
    static QString AdresRejestru(const Konfiguracja::SekcjaAktualizacja &aktualizacja, const QDate &dzien);
};
