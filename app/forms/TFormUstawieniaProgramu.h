#pragma once

#include "app/UstawieniaProgramu.h"
#include "platform/OknoNaZadanie.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QSpinBox;
struct _ReceptyWymiary;

namespace Ui {
class TFormUstawieniaProgramu;
}

// "Ustawienia programu": edits the program-wide settings and the three overprint dimension sets;
// "Zapisz" writes them to the INI file at once, as the main window's close does.
class TFormUstawieniaProgramu final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormUstawieniaProgramu(QWidget *parent = nullptr);
    ~TFormUstawieniaProgramu() override;

    // Strona := strona, IndeksZestawu := 0 (see UstawieniaProgramu).
    void UstawStrone(int strona);
    // The dimension set 0..2 shown when the window opens on page 2.
    void UstawIndeksZestawu(int indeks);
    // The main window's "Ustawienia programu": page "Ogólne", with the choice of the recipe
    // dictionary's source shown from now on; modal.
    void PokazUstawieniaProgramu();
    // The overprint page with the dimension set 0..2 chosen (profile editor, print dialog); modal.
    void PokazZestawNadruku(int indeksZestawu);

    // For the prescription window: true when the free numbers call for no warning. prog gets the
    // threshold of the chosen warning item; it is left alone when the warning is switched off.
    bool SprawdzProgWolnychNumerow(int wolne, int &prog) const;

    // eWUS::UstawSzablony on the program's eWUŚ client, called by "Zapisz" with the test-service
    // flag and whether any log-in value changed (the client then logs in afresh); tests replace it.
    static std::function<void(bool testowy, bool odnow)> UstawSzablonyEwus;

public slots:
    void FormActivate();
    void ButtonZapiszClick();
    void AdvOfficeComboBoxZestawChange();
    void Button1Click();
    void CheckBoxeWusClick();
    void AdvEditDomainChange();
    void ButtonWskazFolderLekiClick();
    void ButtonWskazFolderEwusClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    _ReceptyWymiary &wybranyZestaw() const;
    // Number fields of the overprint page and the set value each one edits.
    QList<QPair<QSpinBox *, int _ReceptyWymiary::*>> polaZestawu() const;
    void wypelnijZestaw();
    void zapiszZestaw();
    void wypelnijUstawienia();
    void zapiszUstawienia();
    QString wskazFolder(const QString &obecny);

    std::unique_ptr<Ui::TFormUstawieniaProgramu> ui;
    UstawieniaProgramu logika;
};

extern OknoNaZadanie<TFormUstawieniaProgramu> FormUstawieniaProgramu;
