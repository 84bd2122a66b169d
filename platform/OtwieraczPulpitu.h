#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Opens a file or a web address in the application the desktop chooses for it, through the
// desktop's opener "xdg-open" (started directly, no shell). QDesktopServices counts an open as
// done once the opener has started, so on a machine without a browser or a viewer nothing opened
// and nothing was said; here the opener's exit status is read. The program waits for the opener
// behind a sign of work (Oczekiwanie), at most kCzasOtwieraniaMs, so a failure, which comes seconds
// later, is told before the user goes on rather than over the next window; an opener still running
// then (it may stay until the application it started is closed) is left to run.
class OtwieraczPulpitu
{
public:
    // Starts the opener. When it cannot start or ends with a failure, Zglos gets NieOtwarto with uwaga
    // (where the address is set, for one made from a setting) as its last paragraph.
    static void Otworz(const QUrl &adres, const QString &uwaga = QString());
    // Opens a file the program has just written for the user (an export); its failure says the
    // file was saved, so the user does not write it again (ZapisanyNieOtwarty).
    static void OtworzZapisany(const QString &plik);
    // "Nie można otworzyć pliku [<path>]" or "Nie można otworzyć strony [<address>]", then why
    // (kodWyjscia: the opener's exit code, none when it could not be started) and that the file or
    // page can be opened by hand from the place named, then uwaga when given.
    static QString NieOtwarto(const QUrl &adres, std::optional<int> kodWyjscia, const QString &uwaga = QString());
    // The same, its first line "Plik został zapisany, ale nie można go otworzyć [<path>]".
    static QString ZapisanyNieOtwarty(const QString &plik, std::optional<int> kodWyjscia);
    // Tells the user of a failed open; the window layer plugs in its message box. Without it
    // nothing is shown.
    static std::function<void(const QString &komunikat)> Zglos;
    // The window layer's sign of work with the text opis while czekaj runs: czekaj returns once the
    // opener has ended (its failure told) or kCzasOtwieraniaMs have passed. Without it the call
    // returns at once and a failure is told whenever it comes.
    static std::function<void(const QString &opis, const std::function<void()> &czekaj)> Oczekiwanie;
    static constexpr int kCzasOtwieraniaMs = 10000;
    // Waits until every opener started has ended and its failure, if any, was told, at most czasMs
    // in all; false when one still runs then (tests, where no Oczekiwanie waits for each opener).
    [[nodiscard]] static bool Zaczekaj(int czasMs);
};
