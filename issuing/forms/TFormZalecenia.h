#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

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

    // Recommendations for the patient: the window is filled with tekst, or with ponownie shown again
    // as the user left it (text and caret); whatever the answer, the trimmed text comes back in tekst.
    // The modal result is mrOk after "Drukuj".
    int EdytujZalecenia(QString &tekst, bool ponownie);
    // The composition of a compounded drug typed by hand; none when the window was closed.
    std::optional<QString> WpiszSklad();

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
