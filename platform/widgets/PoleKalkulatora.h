#pragma once

#include <QLineEdit>

class QAction;
class QKeyEvent;

// A decimal edit with a pop-up calculator: the button at its right end, or F4, opens it, and its
// OK writes the result into the edit as typed text, so the edit's change handlers follow.
class PoleKalkulatora final : public QLineEdit
{
    Q_OBJECT

public:
    explicit PoleKalkulatora(QWidget *parent = nullptr);

    QAction *PrzyciskKalkulatora() const { return przycisk_; }
    // Opens the calculator on the edit's text; true when its result was written.
    bool PokazKalkulator();

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;

private:
    QAction *przycisk_;
};
