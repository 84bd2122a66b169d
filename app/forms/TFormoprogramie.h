#pragma once

#include "platform/OknoNaZadanie.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormoprogramie;
}

// The about box, shown modally from "O programie" of the main window.
class TFormoprogramie final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormoprogramie(QWidget *parent = nullptr);
    ~TFormoprogramie() override;

    // Shows the box modally with its description (the second label stays hidden).
    void PokazOProgramie();
    // Caption "O programie [v.<wersja>]", set by the installed layout's first activation whether or
    // not the box has been made yet; "" gives back the plain caption (a new run).
    static void PokazWersjeWTytule(const QString &wersja);

public slots:
    void Button4Click();

private:
    void ustawTytul();

    std::unique_ptr<Ui::TFormoprogramie> ui;
};

extern OknoNaZadanie<TFormoprogramie> Formoprogramie;
