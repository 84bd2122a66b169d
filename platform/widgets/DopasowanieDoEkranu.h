#pragma once

#include <QObject>
#include <QWidget>

// Keeps every window of the program (each dialog and main window) whole on the screen it opens on,
// a small laptop's too. A window is fitted as it is shown and again whenever it grows while shown:
// one larger than the room the screen's available area leaves, once a title bar and borders are
// counted, takes that room, and its contents scroll within it, each tab widget there as large as
// the page it shows, while its row of buttons at the bottom stays in view; its frame is placed
// whole on the area. What the window holds is unchanged, and a window that fits looks as it was
// drawn.
class DopasowanieDoEkranu final : public QObject
{
public:
    // The start-up fits every window from here on; Odinstaluj stops it (the program's end, tests).
    static void Zainstaluj();
    static void Odinstaluj();

    // Fits the window to its screen now.
    static void Dopasuj(QWidget *okno);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool wDopasowaniu_ = false;
};
