#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QString>

#include <memory>

class QPlainTextEdit;

namespace Ui {
class TFormZalecenia;
}

// "Zalecenia dla pacjenta": a free text in one memo, either recommendations for the patient
// ("Drukuj") or the composition of a compounded drug ("Zapisz").
class TFormZalecenia final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormZalecenia(QWidget *parent = nullptr);
    ~TFormZalecenia() override;

    // Sets the text and the mode (receptura: composition) before the window is shown.
    void UstawTresc(const QString &tresc, bool receptura);
    QString PobierzTresc() const;
    // The memo, for callers that take the text line by line.
    QPlainTextEdit *MemoNazwa() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void ButtonDrukujClick();

    std::unique_ptr<Ui::TFormZalecenia> ui;
};

extern OknoNaZadanie<TFormZalecenia> FormZalecenia;
