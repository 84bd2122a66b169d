#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/ImportPul.h"

#include <QDialog>
#include <QSet>

#include <memory>
#include <optional>

namespace Ui {
class TFormPodsumowanieW;
}

// "Informacja o wydruku": the provider, the counts and the booklets of a number file, to tick
// the booklets to take over. Ends with Accepted only when at least one is ticked.
class TFormPodsumowanieW final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPodsumowanieW(QWidget *parent = nullptr);
    ~TFormPodsumowanieW() override;

    void UstawNaglowek(const QString &nazwa, const QString &regon, int liczbaBloczkow, int liczbaRecept);
    // With wyczysc the list is emptied and the rest ignored; otherwise one unticked line is added.
    void DodajBloczek(const QString &zakres, int nr, int liczba, bool wyczysc, const QString &opis);
    // Whether line n (from 1) is ticked; false past the end.
    bool CzyZaznaczony(int n) const;
    // Shows the summary of a number file; the numbers (from 1) of the lines ticked, or nothing
    // when the user cancels.
    std::optional<QSet<int>> Wybierz(const ImportPul::Podsumowanie &p);

    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void zaznaczWszystkie(bool zaznacz);

    std::unique_ptr<Ui::TFormPodsumowanieW> ui;
};

extern OknoNaZadanie<TFormPodsumowanieW> FormPodsumowanieW;
