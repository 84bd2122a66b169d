#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box, shown modally from "O programie" of the main window.
class TFormoprogramie : public QDialog
{
    Q_OBJECT

public:
    explicit TFormoprogramie(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *HTMLabel1 = nullptr; // second description; the main window hides it before showing
    QLabel *HTMLabel2 = nullptr; // the description shown
    QPushButton *Button4 = nullptr;

public slots:
    void Button4Click();
};

extern TFormoprogramie *Formoprogramie;
