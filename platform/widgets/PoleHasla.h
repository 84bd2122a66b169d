#pragma once

class QLineEdit;

// The one set-up of every password edit of the program.
class PoleHasla
{
public:
    // Hides the typed text, each character shown as "*".
    static void Ustaw(QLineEdit *pole);
};
