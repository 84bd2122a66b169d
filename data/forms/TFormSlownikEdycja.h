#pragma once

#include "data/SL_Item.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

// Small modal editor of one dictionary entry: its text and its group. It edits the caller's
// row in place; storing the row is the caller's business.
class TFormSlownikEdycja : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSlownikEdycja(QWidget *parent = nullptr);

    // Call before showing the window modally; the row must outlive the showing.
    void Przygotuj(SL_Item &pozycja, const QStringList &grupy);

    QPlainTextEdit *MemoNazwa = nullptr;
    QComboBox *AdvComboBoxGrupa = nullptr;
    QPushButton *Button2 = nullptr; // "Zapisz"
    QPushButton *Button1 = nullptr; // "Zamknij"

public slots:
    void FormActivate();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UtworzKontrolki();

    SL_Item *pozycja = nullptr;
};

extern TFormSlownikEdycja *FormSlownikEdycja;
