#pragma once

#include "data/Konfiguracja.h"

#include <QString>
#include <QStringList>

#include <tuple>

// The rules of the settings window "Ustawienia programu": the page it opens on, the choice of
// the overprint dimension set, the branch rule of the eWUŚ page and the limits of saved values.
class UstawieniaProgramu
{
public:
    // Page shown on activation: 1 "Ogólne", 2 the overprint page, 3 the mail page.
    int Strona = 1;
    // Dimension set (0..2) shown when the window opens on page 2.
    int IndeksZestawu = 0;

    // Strona := strona, IndeksZestawu := 0.
    void UstawStrone(int strona);

    // The low-pool warning's threshold list and check, as the pools keep them.
    static const QStringList &Progi();
    static bool SprawdzProgWolnychNumerow(int komunikat, int wolne, int &prog);
    // "Typ kontrahenta" and the provider identifier are shown for every branch but these.
    static bool TypIIdentyfikatorWidoczne(const QString &oddzial);
    // The barcode scale as saved: limited to 50..150.
    static int SkalaDoZapisu(int wpisana);

    // The dimension set 0..2 of ustawienia (any other index: the first).
    static _ReceptyWymiary &Zestaw(Konfiguracja &ustawienia, int indeks);
    // The built-in values under the set's own name, the branch frame recomputed.
    static _ReceptyWymiary Domyslny(const QString &nazwa);
    // The branch frame's width follows the prescription and patient widths.
    static void PrzeliczRamkeOddzialu(_ReceptyWymiary &zestaw);

    // The eWUŚ log-in values; the client keeps its session unless one of them changed.
    static std::tuple<QString, QString, QString, QString, QString, bool>
    LogowanieEwus(const Konfiguracja::SekcjaUstawienia &u);
    // The test service is used exactly for the test log-in (letter case counts).
    static bool EwusTestowy(const Konfiguracja::SekcjaUstawienia &u);
    // What "Zapisz" tells when the settings file plik cannot be read, as it could not at start: it is
    // left as it was, so what was saved lasts until the program ends.
    static QString TylkoDoZamkniecia(const QString &plik);
};
