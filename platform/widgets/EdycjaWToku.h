#pragma once

class QWidget;

// What the user is typing and has not yet left, taken as the window's value before the window saves,
// prints or closes: a key (F5), a shortcut or a closed window does not move the focus as a click on a
// button does, so nothing else would take it. A grid's cell being edited is written into the grid, and
// every date field takes the date typed into it (PoleDaty::Zatwierdz).
namespace EdycjaWToku {

// False when a date field refused its text: the user was told, and the window should stay as it is.
[[nodiscard]] bool Zatwierdz(QWidget *okno);

} // namespace EdycjaWToku
