#pragma once

#include "platform/Kalkulator.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class OknoKalkulatora;
}

class QKeyEvent;

// The pop-up calculator of a quantity edit: the keys of Kalkulator as buttons and as typed keys
// (Enter is OK, Esc cancels). OK is enabled only while there is a result to write.
class OknoKalkulatora final : public QDialog
{
    Q_OBJECT

public:
    explicit OknoKalkulatora(const QString &poczatek, QWidget *parent = nullptr);
    ~OknoKalkulatora() override;

    // Opens the calculator under the edit's lower left corner, starting from its text; the result
    // after OK, none when cancelled or when there is no result.
    static std::optional<QString> Oblicz(QWidget *pole, const QString &poczatek);

    std::optional<QString> Wynik() const { return kalkulator_.Wynik(); }

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;

private:
    void nacisnij(QChar klawisz);
    void odswiez();

    std::unique_ptr<Ui::OknoKalkulatora> ui;
    Kalkulator kalkulator_;
};
