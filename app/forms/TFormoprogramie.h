#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box, shown modally from "O programie" of the main window.
class TFormoprogramie final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormoprogramie(QWidget *parent = nullptr);

    // Shows the box modally with its description (the second label stays hidden).
    void PokazOProgramie();
    // Caption "O programie [v.<wersja>]", set by the installed layout's first activation.
    void PokazWersjeWTytule(const QString &wersja);

public slots:
    void Button4Click();

private:
    QLabel *Image1 = nullptr;
    QLabel *HTMLabel1 = nullptr; // second description, never shown
    QLabel *HTMLabel2 = nullptr; // the description shown
    QPushButton *Button4 = nullptr;
};

extern TFormoprogramie *Formoprogramie;
