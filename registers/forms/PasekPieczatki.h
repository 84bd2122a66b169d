#pragma once

class QTextEdit;
class QToolButton;
class TFormSwiadczeniodawcaDodaj;

// The format buttons over a stamp's rich text, in the provider editor and in the blank-form set editor:
// the buttons follow the format at the cursor, and a click formats the text through the provider editor.
struct PasekPieczatki {
    QToolButton *pogrubienie = nullptr;
    QToolButton *kursywa = nullptr;
    QToolButton *podkreslenie = nullptr;
    QToolButton *doLewej = nullptr;
    QToolButton *doSrodka = nullptr;
    QToolButton *doPrawej = nullptr;

    void PokazFormat(const QTextEdit &tekst) const;
    // The button tagged `kod` was clicked; `tekst` null is the provider editor's own text.
    void Formatuj(TFormSwiadczeniodawcaDodaj &edytor, int kod, QTextEdit *tekst) const;
};
