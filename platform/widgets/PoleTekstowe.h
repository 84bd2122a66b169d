#pragma once

class QWidget;

// Whether the user types text into the control: an edit, a memo or a number field that is not
// read-only, or an editable combo. Window-wide keys that also type a character are left to such a
// control. The one check of the program for it.
bool PrzyjmujeTekst(const QWidget *w);
