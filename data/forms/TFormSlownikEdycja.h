#pragma once

#include "data/SL_Item.h"
#include "data/SlownikEdycja.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QKeyEvent;

namespace Ui {
class TFormSlownikEdycja;
}

// Small modal editor of one dictionary entry: its text and its group. It edits the caller's
// row in place and, opened through Edytuj, stores it through the caller's store before it closes.
class TFormSlownikEdycja final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSlownikEdycja(QWidget *parent = nullptr);
    ~TFormSlownikEdycja() override;

    // Call before showing the window modally; the row must outlive the showing. "Zapisz" stores
    // it through zapis.
    void Przygotuj(SL_Item &pozycja, const QStringList &grupy, SlownikEdycja::ZapisPozycji zapis);
    // Edits the row and stores it through zapis; true once stored.
    bool Edytuj(SL_Item &pozycja, const QStringList &grupy, SlownikEdycja::ZapisPozycji zapis);

public slots:
    void FormActivate();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TFormSlownikEdycja> ui;
    SlownikEdycja m_logika;
};

extern OknoNaZadanie<TFormSlownikEdycja> FormSlownikEdycja;
