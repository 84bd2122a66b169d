#pragma once

class QKeyEvent;
class QLineEdit;
class QWidget;

// The keypad's "+" and "-" of the drug-line editors: one package more or less in `ilosc`, unless the
// focus is in another control that types the character. True when the key was used.
bool ZmienIloscOpakowanKlawiszem(const QKeyEvent &klawisz, const QWidget *fokus, QLineEdit *ilosc);
