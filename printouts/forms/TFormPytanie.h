#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TFormPytanie;
}

// The one-line name prompt of the layout-set editor: OK on Enter, cancel on Escape.
class TFormPytanie final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPytanie(QWidget *parent = nullptr);
    ~TFormPytanie() override;

    // Shows the prompt modally; Odpowiedz then holds the text however the prompt closed.
    bool Zapytaj(const QString &caption, const QString &label, const QString &text);
    // The same question giving the text typed; true when confirmed.
    bool Zapytaj(const QString &caption, const QString &label, const QString &text, QString &odpowiedz);

    QString Odpowiedz;
    bool Zatwierdzono = false;

public slots:
    void FormActivate();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFormPytanie> ui;
};

extern OknoNaZadanie<TFormPytanie> FormPytanie;
