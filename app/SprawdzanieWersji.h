#pragma once

#include "common/Rezultat.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>

struct Konfiguracja;

// The program version check against the maker's server and the update page. The server, its CA
// file, the program version, the main INI file and the check switch come from the settings.
class SprawdzanieWersji
{
public:
    static QString KodProduktu() { return QStringLiteral("QX"); }

    static QString AdresSprawdzeniaWersji(const Konfiguracja &ustawienia);
    static QString AdresStronyAktualizacji(const Konfiguracja &ustawienia);

    // True when the server named a version other than the program's (compared after trimming
    // white space); then Sprawdz is moved to today + 7 and stored in the main INI at once. An answer
    // that names no version is false; a request that brought no complete 200 answer fails with its
    // Polish reason. Shows nothing.
    [[nodiscard]] static Rezultat<bool> SprawdzWersjeWSieci(Konfiguracja &ustawienia);

    // The start-up rule, the last step of the first activation: sets Sprawdz (as read with the
    // settings) to today + 4 when not set, storing it at once; when NowaWersjaCheck is on and the
    // day has passed, checks and offers the update page: zapytaj puts the question (Tak/Nie/Anuluj,
    // "Tak" focused) and is true for "Tak". A failed check shows nothing: it comes again at the next start.
    static void SprawdzPrzyStarcie(Konfiguracja &ustawienia,
                                   const std::function<bool(const QString &pytanie)> &zapytaj);

    // "Sprawdź czy jest nowa wersja": opens the update page in the user's browser; a page that cannot
    // be opened is told with where its server is set.
    static void SprawdzNowaWersja(const Konfiguracja &ustawienia);

    // Opens a web page in the user's browser, its failure told with uwaga (where the address is set)
    // under the reason; tests replace it.
    static std::function<void(const QUrl &strona, const QString &uwaga)> OtworzStrone;

    // Whole days since 30 December 1899 (the day number kept in "Sprawdz").
    static int NumerDnia(const QDate &dzien);
};
