#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>


// The program version check against the maker's server and the update page.
class SprawdzanieWersji
{
public:
    static QString KodProduktu() { return QStringLiteral("QX"); }

    static QString AdresSprawdzeniaWersji();
    static QString AdresStronyAktualizacji();

    // True when the server named a version other than gKonfiguracja.Foldery.WersjaProgramu (compared after trimming
    // white space); then "Sprawdz" is moved to today + 7 in the main INI at once. Every failure
    // counts as "no other version" and shows nothing.
    static bool SprawdzWersjeWSieci();

    // The start-up rule, the last step of the first activation: sets "Sprawdz" to today + 4 when
    // missing; when NowaWersjaCheck is on and the day has passed, checks and offers the update page:
    // zapytaj puts the question (Tak/Nie/Anuluj, "Tak" focused) and is true for "Tak".
    static void SprawdzPrzyStarcie(const std::function<bool(const QString &pytanie)> &zapytaj);

    // "Sprawdź czy jest nowa wersja": opens the update page in the user's browser.
    static void SprawdzNowaWersja();

    // Opens a web page in the user's browser; tests replace it.
    static std::function<void(const QUrl &)> OtworzStrone;

    // Whole days since 30 December 1899 (the day number kept in "Sprawdz").
    static int NumerDnia(const QDate &dzien);
};
