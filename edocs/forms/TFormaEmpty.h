#pragma once

#include "edocs/WymianaZNadawca.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormaEmpty;
}

// The result window of a failed exchange with P1: the sender's status, the text rows of the failure
// (editable, saved nowhere) and a button that copies them to the clipboard.
class TFormaEmpty final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormaEmpty(QWidget *parent = nullptr);
    ~TFormaEmpty() override;

    // Sets the status line (also when empty), empties the text and shows its page.
    void UstawStatus(const QString &status);
    // Appends "label:", the text and an empty line; an empty text appends nothing.
    void DodajWiersz(const QString &etykieta, const QString &tekst);

    // Failure display: a new window with the status and the rows, shown modally and freed.
    static void PokazWynik(const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze);

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFormaEmpty> ui;
};

extern OknoNaZadanie<TFormaEmpty> FormaEmpty;
