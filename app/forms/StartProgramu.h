#pragma once

#include <QApplication>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

enum class TrybStartu {
    Normalny,   // the main window with the profile list
    Zdalny,     // "remote" with one argument: the prescription window answers another program
    ZdalnyPoId, // "showPL" with two or more arguments
};

// The program's start: the start mode, the data module and the windows in their fixed order.
class StartProgramu
{
public:
    // argumenty: the command line after the program name.
    static TrybStartu Tryb(const QStringList &argumenty);
    // Ties the hooks by which windows of earlier folders open the main panel, the settings and the
    // layout set editor to those windows, make the prescription window's e-document pages and store
    // a setting at once.
    static void PolaczOknaProgramu();
    // Creates the data module and the two main windows, and readies every other window of the
    // start-up table to be made on first use; returns the application's main window.
    static QWidget *UtworzOkna(TrybStartu tryb, const QStringList &argumenty);
    // A window of the start-up table by its class name, with a way to make a free-standing one.
    struct OknoTabeli {
        const char *klasa;
        std::function<QWidget *()> utworz;
    };
    // Every window of the start-up table (not its widget-free objects), for tests that go over all
    // windows.
    static std::vector<OknoTabeli> OknaTabeli();
    // Frees the windows and the data module (end of the program, tests).
    static void ZwolnijOkna();
    // The program's end, after its event loop: frees the windows and the data module, then gives up the drug-base copy
    // builds and an early opening of the data file nobody took, waiting for their threads, so none outlives it.
    static void Zakoncz();
    // The whole run; the exit code.
    static int Uruchom(int argc, char *argv[]);
};

// Keeps the program running when an event handler throws: the error is shown in Polish and the
// event loop goes on.
class AplikacjaKardelo : public QApplication
{
public:
    AplikacjaKardelo(int &argc, char **argv);
    bool notify(QObject *odbiorca, QEvent *zdarzenie) override;

    static void PokazBlad(const QString &opis);
};
