#pragma once

class QWidget;

// Whether the user types text into the control (an edit, an editable combo, a memo, a spin box);
// window-wide keys that also type a character are left to such a control.
bool PrzyjmujeTekst(const QWidget *w);
