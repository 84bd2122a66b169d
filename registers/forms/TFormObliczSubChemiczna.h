#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TFormObliczSubChemiczna;
}

class QPlainTextEdit;

// "Dodawanie szablonów": a plain list of template names, one a line, that the user reviews before
// they are added. "OK" accepts, "Anuluj" (also Esc) rejects.
class TFormObliczSubChemiczna final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormObliczSubChemiczna(QWidget *parent = nullptr);
    ~TFormObliczSubChemiczna() override;

    QPlainTextEdit *MemoBadani() const;
    // Shows the names, one a line, for review; the reviewed text, or nothing when rejected.
    std::optional<QString> Przejrzyj(const QString &nazwy);

    void Button3Click();

private:
    std::unique_ptr<Ui::TFormObliczSubChemiczna> ui;
};

extern OknoNaZadanie<TFormObliczSubChemiczna> FormObliczSubChemiczna;
