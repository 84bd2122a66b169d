#pragma once

// The program's windows opened as the program opens them on a laptop's screen, which the ctest
// entry of a test file sets, and looked at there: the window's frame, counted with a title bar and
// borders, and every button it shows lie on the screen, a button inside a scrolled area being
// reachable where that area is.
#include "support/TrybTestowyDialogow.h"

#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace NaEkranieLaptopa {

using Sprawdzenie = std::function<void(QWidget *)>;

struct Otwarcie {
    std::string nazwa;
    // Opens the window as the program does, has it looked at while it is up, and closes it.
    std::function<void(const Sprawdzenie &)> otworz;
};

void PrintTo(const Otwarcie &o, std::ostream *os);

// Opens the window, has it looked at while it is up, and fails the test when it never opened.
void Otworz(const Otwarcie &otwarcie, const Sprawdzenie &sprawdz);

// Layout changes a window made while opening, or after a step of the test, are carried out.
void Uloz();

// Where the control lies shown whole across, left edge to right, as the window shows it now: within
// the view of every scrolled area around it, the window and the screen, so no sideways scrolling
// brings it into view; with calkiem whole down too. Empty when it does, else what cuts it off.
std::string PozaWidokiem(const QWidget *kontrolka, bool calkiem);

// Every scrolled area of the window's form that scrolls sideways (the one fitting the screen made
// too), with how far. Empty when none does.
std::string PrzewijaNaBoki(const QWidget *okno);

// The window with its frame on a screen of that available area (the program's pixels), and its
// buttons on every page of its tabs. A maximised window can be no smaller than its least size,
// which the room must hold.
void SprawdzOkno(QWidget *okno, const QSize &ekran);

// The window made, shown, looked at and deleted.
template <class T>
Otwarcie Pokazane(const char *nazwa)
{
    return {nazwa, [](const Sprawdzenie &sprawdz) {
                std::unique_ptr<QWidget> w(new T);
                w->show();
                sprawdz(w.get());
            }};
}

// The window of the start-up table of that class.
Otwarcie ZTabeli(const std::string &klasa);
// The drug-line editor of a kind: "G", "R", "S" or "W".
Otwarcie Lek(const char *nazwa, const char *rodzaj);
// The prescription window over a new profile.
Otwarcie OknoRecepty();
// The profile editor on a new profile.
Otwarcie EdytorProfilu();
// "Recepty - zestaw" through its entry point, over a new set of coded blanks.
Otwarcie ZestawRecept();
// "Podgląd wydruku" through its entry point, over a paper prescription.
Otwarcie PodgladWydruku();
// Every window of the start-up table, the main panel and the busy windows as they first open,
// then the windows that grow with what they are opened for: the drug-line editor of each kind,
// the prescription window and the profile editor opened on a profile.
std::vector<Otwarcie> WszystkieOkna();

// Every window opened on its screen starts from the program's windows over a fresh database.
class OknaLaptopa : public ::testing::TestWithParam<Otwarcie>
{
protected:
    const TrybTestowyDialogow trybTestowy;

    void SetUp() override;
    void TearDown() override;
    // Opens the window of the parameter and looks at it on a screen of that available area.
    void SprawdzNaEkranie(const QSize &ekran);

    QWidget *glowne = nullptr;
    QTemporaryDir katalog;
};

} // namespace NaEkranieLaptopa
